#pragma once
// The duster (<duster>): a block that shoots bursts of small tumbling boxes
// up or down the screen, resting between bursts. Each box lives DUST_LIFE
// playing frames, then fades away.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "physics/KSBox.h"

class KSWorld;

class Duster {
public:
    static constexpr int DUST_LIFE = 100;  // frames
    static constexpr const char* USERDATA_NAME = "lifeCount";
    static constexpr double size = 10;     // half the side of a dust box, pixels

    Duster() = default;
    ~Duster();
    Duster(const Duster&) = delete;
    Duster& operator=(const Duster&) = delete;

    // Reads a <duster> element; null, after a warning, for a block of no size.
    static std::unique_ptr<Duster> read(KSWorld& world, const pugi::xml_node& element);

    // The block's rectangle in pixels; `vec` "top" shoots up, "bottom" down;
    // shotWait frames of rest, a box every shotSpan frames of a shotTime burst.
    void make(KSWorld& world, double left, double top, double right, double bottom, const std::string& vec = "top",
              int shotWait = 2, int shotSpan = 2, int shotTime = 50);
    // One playing frame (nothing while a frog lands on a clear point).
    void process();
    // Destroys dust box i and fades its picture; the caller drops it from the lists.
    void removeFunc(std::size_t i);
    void destroy(KSWorld& world);

    static bool DusterContact(b2Body* bodyA, b2Body* bodyB);

    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBox shooter;
    std::shared_ptr<eng::Sprite> sprite = std::make_shared<eng::Sprite>();
    std::shared_ptr<eng::Sprite> dustSprite = std::make_shared<eng::Sprite>();
    std::shared_ptr<eng::Sprite> imageSprite = std::make_shared<eng::Sprite>();
    std::shared_ptr<eng::Image> offImage, onImage;
    std::shared_ptr<eng::Shape> shape;
    eng::Point position;  // the block's centre, pixels
    double width = 0, height = 0;
    eng::Point shotVec;
    int spanCount = 1;
    int shotCount = 0;
    int shotMaxTime = 0;
    int shotSpanCount = 0;
    int spanMaxCount = 0;
    std::vector<std::unique_ptr<KSBox>> dust;
    std::vector<std::shared_ptr<eng::Image>> dustImage;

private:
    void shoot();
    KSWorld* world_ = nullptr;
};
