#pragma once
// A mushroom (<kinoko>): a fixed, very bouncy disc (restitution 2) that
// throws a frog on along its travel and wobbles when touched, by a frog or
// by a tap on its picture.

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "gimmick/GimmickBase.h"
#include "physics/KSBall.h"

class KSWorld;
class UserData;

class Kinoko : public GimmickBase {
public:
    static constexpr double RESTITUTION = 2;
    static constexpr double TEXTURE_RADIUS = 30;  // the radius the pictures are drawn for, pixels
    static constexpr unsigned TEXTURE_COUNT = 6;  // "kinoko1" to "kinoko6"
    static constexpr unsigned TOUCH_FRAMES = 4;   // frames after a wobble in which none starts
    // The wobble: per tween its seconds and its scales as multiples of the
    // resting scale.
    struct WobbleStep {
        double seconds, scaleX, scaleY;
    };
    static constexpr WobbleStep WOBBLE[6] = {{0.08, 0.6, 1.4}, {0.08, 1.2, 0.8}, {0.05, 0.8, 1.2},
                                             {0.05, 1.1, 0.9}, {0.05, 0.9, 1.1}, {0.05, 1, 1}};

    // Builds the static disc of `radius` pixels centred at (x, y), tagged
    // KINOKO with the wobble as its hook, and the picture (only it turns, by
    // `rotate` degrees); registers the step and listens for taps.
    Kinoko(KSWorld& world, eng::TexturePtr texture, double x, double y, double radius = 30, double rotate = 0);
    ~Kinoko() override;
    Kinoko(const Kinoko&) = delete;
    Kinoko& operator=(const Kinoko&) = delete;

    // Reads <kinoko x y radius rotate> with a random mushroom texture; null,
    // with a warning, for a radius that is not positive.
    static std::unique_ptr<Kinoko> read(KSWorld& world, const pugi::xml_node& element);

    // The per-frame step: the picture follows the body; the touch count runs down.
    void process();
    // Starts the wobble and a mushroom sound, unless one started within the
    // last TOUCH_FRAMES frames.
    void startBoundAnimation();
    // A touch that begins on the picture wobbles it (whatever the game allows,
    // and the touch goes on to the stage).
    void touchKinoko(eng::Event& event);
    // Begin-contact callback: a frog touching a mushroom has its velocity
    // replaced by a push of the frog's coin power along its travel, and the
    // mushroom wobbles. Gives false (stays registered).
    static bool contactKinoko(b2Body* bodyA, b2Body* bodyB);
    // Stops listening for taps (the body goes with the world).
    void destroy(KSWorld& world) override;
    b2Body* getBody() const { return ball.body; }

    // Registry contract.
    eng::DisplayObjectPtr picture() const { return image; }

    KSBall ball;
    eng::ImagePtr image;  // touchable
    double baseScale = 1;
    std::uint32_t touchCount = 0;

private:
    std::shared_ptr<UserData> tag_;
    eng::DisplayObject::ListenerId touchListener_ = 0;
};
