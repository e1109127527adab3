#pragma once
// The waller (<waller>): a wall block with a face that stands still until
// tapped; then it slides away from its face by its own size, turns grey and
// stays where it stopped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <box2d/box2d.h>
#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"
#include "gimmick/SaturationTint.h"
#include "physics/KSBox.h"
#include "physics/KSRef.h"

class KSWorld;

class Waller {
public:
    static constexpr std::uint32_t NormalColor = 0x056FB8;
    static constexpr double FACE_SCALE = 1.5;
    static constexpr double FACE_INSET = 50;  // pixels from the face's edge to the face's centre
    static constexpr double HOLD_PLAY = 1;    // pixels an ended wall may give to either side

    // Where the face of a w x h block is, from the `vec` words: the face side
    // as a unit vector, the slide distance (pixels), the face's offset from
    // the block's centre and its turn (degrees).
    struct Face {
        b2Vec2 side{0, 0};
        double slide = 0;
        double offsetX = 0, offsetY = 0;
        double turn = 0;
    };
    // The words are tested in the order right, bottom, left, top (or empty),
    // each overriding what it names. Text with none of them gives nothing.
    static std::optional<Face> faceOf(const std::string& vec, double w, double h);

    // Reads the element and builds the wall in `world`; null, with a warning,
    // for a rectangle without area. A `vec` with no direction word faces the top.
    static std::unique_ptr<Waller> read(KSWorld& world, const pugi::xml_node& element);

    Waller() = default;
    ~Waller();
    Waller(const Waller&) = delete;
    Waller& operator=(const Waller&) = delete;

    // Builds body, joint and picture of the rectangle (pixels, right > left,
    // bottom > top); registers the step and runs it once.
    void make(KSWorld& world, double left, double top, double right, double bottom, const std::string& vec);
    // The per-frame step: the picture follows the wall; a tapped wall greys
    // and ends its slide once it has gone its distance, held where it stops.
    void process();
    // A tap that begins on the wall while touches are allowed and it stands
    // starts the slide and stops the event; any other touch goes on.
    void touchEvent(eng::TouchEvent& event);

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBox box;
    eng::SpritePtr sprite;  // touchable
    eng::ImagePtr face;
    KSJointRef joint;  // prismatic, along the slide (away from the face)
    b2Vec2 downVec{0, -1};   // the face side; after the tap the velocity (m/s)
    b2Vec2 targetPos{0, 0};  // its length is the slide distance (pixels)
    b2Vec2 basePos{0, 0};    // the wall's starting centre (pixels)
    double mWidth = 0;       // 2 x width
    double mHeight = 0;      // height / 2; 2 x width once a side-facing wall slides
    bool isDown = false;
    bool end = false;
    double mVal = 0;  // grey level, -1 .. 0
    SaturationTint filter;

private:
    eng::DisplayObject::ListenerId touchListener_ = 0;
};
