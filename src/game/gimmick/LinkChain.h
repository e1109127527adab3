#pragma once
// A chain of box links hanging straight down from a fixed point, as ropes
// and chain balls are made: link i (top first) is centred PITCH * (i + 1) - 1
// pixels below the point, the top link turns freely about a pin PITCH / 2
// below the point, and each further link is pinned to the one above at
// their seam, within -0.5 .. 0.5 rad. Links are 16 px wide, bullets, of the
// default material and category 1 (so they never touch each other).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "physics/KSBox.h"
#include "physics/KSRef.h"

class KSWorld;
class UserData;

class LinkChain {
public:
    static constexpr double WIDTH = 8;           // half width of a link, pixels
    static constexpr double ElementLength = 20;  // pitch of the links, pixels
    static constexpr double LIMIT = 0.5;         // radians either way between two links

    // The number of links of a chain `length` pixels long (fraction cut off;
    // 0 for lengths below one pitch or above StageValue::MAX_SIZE).
    static unsigned linkCount(double length);

    // Builds `count` links of half height `halfHeight` hanging from (x, y)
    // pixels: masks from `maskOf(i)`, tags from `tagOf(i)`. False, with
    // nothing left in the world, when the world refused a link or a joint.
    bool make(KSWorld& world, double x, double y, unsigned count, double halfHeight,
              const std::function<std::uint16_t(unsigned)>& maskOf,
              const std::function<std::shared_ptr<UserData>(unsigned)>& tagOf);

    // Destroys every link (their joints with them) and forgets them.
    void destroy(KSWorld& world);

    std::size_t size() const { return links.size(); }
    b2Body* body(std::size_t i) const { return i < links.size() ? links[i]->body.get() : nullptr; }
    b2Body* last() const { return links.empty() ? nullptr : body(links.size() - 1); }

    std::vector<std::unique_ptr<KSBox>> links;  // top first
    std::vector<KSJointRef> joints;             // joint i holds link i (to the ground for i = 0)
};
