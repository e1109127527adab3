#pragma once
// One firework of the clear screen: a random one of four kinds, shown as a
// sequence of rings that each fade in while growing slightly and then fade
// out. Its tweens run on the global clock, so pausing does not stop it. When
// it is done its rings are gone and `callBack` runs, once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

class FireWorks : public eng::Sprite {
public:
    static constexpr unsigned maxAsset = 4;
    static constexpr const char* bmdName = "Fireworks";

    // Places the firework at (x, y) of its parent with `scale`, draws its kind
    // and starts the rings at once. `kind` 0 draws one at random.
    FireWorks(double px, double py, double scale, unsigned kind = 0);
    ~FireWorks() override;

    // The creator's completion action (it removes and frees the firework).
    std::function<void()> callBack;

    unsigned kind() const { return kind_; }
    // Rings of a kind, and the ring whose fade-out ends the firework.
    static unsigned ringCount(unsigned kind);
    static unsigned completingRing(unsigned kind);
    // Seconds a ring of a kind waits before its fade-in.
    static double ringDelay(unsigned kind, unsigned ring);

    std::vector<std::shared_ptr<eng::Image>> imgArr;

private:
    void finish();
    unsigned kind_ = 1;
    bool finished_ = false;
};
