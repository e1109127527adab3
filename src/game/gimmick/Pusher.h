#pragma once
// The push block (<push>): a piston driven up and down its stroke by a
// motorised crank and a rod. A tap knocks it out for DOWN_COUNT frames (motor
// off, greying); then it comes back with a happy face for ANIM_HAPPY frames.

#include <cstdint>
#include <memory>

#include <box2d/box2d.h>
#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"
#include "gimmick/GimmickBase.h"
#include "gimmick/SaturationTint.h"
#include "physics/KSBall.h"
#include "physics/KSBox.h"
#include "physics/KSRef.h"

class KSWorld;

class Pusher : public GimmickBase {
public:
    // Values of `type`: only CIRCLE adds the head disc.
    static constexpr int NORMAL = 0;
    static constexpr int CIRCLE = 1;
    static constexpr int RECT = 2;
    static constexpr std::uint32_t NormalColor = 0xEF7C32;
    static constexpr unsigned DOWN_COUNT = 300;  // frames
    static constexpr unsigned ANIM_HAPPY = 60;   // frames
    static constexpr int STATUS_NORMAL = 0;
    static constexpr int STATUS_DOWN = 1;
    static constexpr int STATUS_ANGRY = 2;  // never entered
    static constexpr int STATUS_HAPPY = 3;
    static constexpr int STATUS_SLEEP = 4;  // never entered
    static constexpr double MOTOR_TORQUE = 2000;  // N m

    // Reads the element and builds the block in `world`; null, with a
    // warning, when its width or height is not positive.
    static std::unique_ptr<Pusher> read(KSWorld& world, const pugi::xml_node& element);

    // A block of width x height pixels centred at (x, y), its stroke of
    // `height` pixels along `rotate` - 90 degrees (0: up the screen); `speed`
    // is the crank's motor speed (rad/s); `movepos` 1 starts it half a turn on.
    // Width and height must be positive. Registers its step and runs it once.
    Pusher(KSWorld& world, double speed, double x, double y, double width, double height, double rotate = 0,
           double movepos = 0, int type = NORMAL);
    ~Pusher() override;
    Pusher(const Pusher&) = delete;
    Pusher& operator=(const Pusher&) = delete;

    // The per-frame step: the picture follows the piston, the counters run
    // and the grey level moves by 0.1.
    void process();
    // A tap that begins on the block while touches are allowed and it is not
    // down knocks it out and stops the event; any other touch goes on.
    void touchEvent(eng::TouchEvent& event);
    void destroy(KSWorld& world) override;

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }

    // The unit direction of the stroke for `rotate` degrees (0: (0, -1)).
    static b2Vec2 strokeAxis(double rotate);
    // The face's scale on a block of width x height for a face texture
    // `textureWidth` wide.
    static eng::Point faceScale(double width, double height, double textureWidth);

    double speed;       // rad/s
    KSJointRef motor;     // the crank's revolute joint (crank first, ground second)
    KSJointRef boxJoint;  // the piston's prismatic joint (ground first)
    KSJointRef rod;       // the distance joint of length `height`
    KSBox box;            // piston
    KSBall gear;          // crank
    std::unique_ptr<KSBall> head;  // only for CIRCLE
    eng::SpritePtr sprite;         // touchable
    eng::ImagePtr face;
    int status = STATUS_NORMAL;
    bool isDown = false;
    unsigned downCount = 0;
    unsigned animCount = 0;
    double mVal = 0;  // grey level, -1 .. 0
    SaturationTint filter;

private:
    void setFace(const char* textureName);

    double width_, height_;
    eng::DisplayObject::ListenerId touchListener_ = 0;
};
