#pragma once
// The shoot (<tsukushi>): a box head on a stalk of small circle nodes whose
// lowest node is tied to a point below the stalk. Every frame the head is
// driven up the screen and the nodes lifted a little, so the stalk stands
// taut and springs back when a frog pushes it aside.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "gimmick/GimmickBase.h"
#include "physics/KSBall.h"
#include "physics/KSBox.h"
#include "physics/data/ObjectData.h"

class KSWorld;

class Tsukushi : public GimmickBase {
public:
    static constexpr double WIDTH = 34;   // default head size, pixels
    static constexpr double HEIGHT = 66;
    static constexpr double NODE_RADIUS = 8;  // pixels

    // `top` is the head's centre, `bottom` the stalk's bottom point (pixels);
    // `width` x `height` the head. Builds the shoot and joins the normal list.
    Tsukushi(KSWorld& world, eng::Point top, eng::Point bottom, double width = WIDTH, double height = HEIGHT,
             int nodeCount = 10);
    ~Tsukushi() override;
    Tsukushi(const Tsukushi&) = delete;
    Tsukushi& operator=(const Tsukushi&) = delete;

    // Reads a <tsukushi> element; null, after a warning, for a head of no size.
    static std::unique_ptr<Tsukushi> read(KSWorld& world, const pugi::xml_node& element);
    void destroy(KSWorld& world) override;

    // One playing frame: pictures follow, head and nodes are driven up.
    void process();

    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBox head;
    std::shared_ptr<eng::Sprite> sprite = std::make_shared<eng::Sprite>();
    std::shared_ptr<eng::Image> headImage;
    std::vector<std::shared_ptr<eng::Image>> chainImage;
    ObjectData data;
    int nodeCount = 0;
    eng::Point startPos, endPos;  // pixels: under the head, and the stalk's bottom
    double length = 0;            // pixels from startPos to endPos
    std::vector<std::unique_ptr<KSBall>> chain;  // the nodes, head end first
};
