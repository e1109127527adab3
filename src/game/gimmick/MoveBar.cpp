/*
 * Builds a bar that a motorised prismatic joint drives along a line, with optional discs at its
 * ends, and keeps its picture in place. The element is checked in read and passed to make, which
 * stores the turning distances and the speed in the shared tag, creates bodies, joint and picture,
 * and registers process. From then on process compares the bar's distance from its starting centre
 * with the stored values each frame, and pauses or reverses the motor.
 */
#include "gimmick/MoveBar.h"

#include <cmath>

#include "catalog/EmbedBlock.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSBall.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"
#include "util/UVMatrix.h"

namespace {

constexpr double MAX_MOTOR_FORCE = 2000;  // newtons
constexpr std::uint32_t OUTLINE = 0x9F9FA0;

// The fill matrix that puts the tile's place for stage point (x, y) at the
// local origin of a shape part (the texture matrix gives it in tile fractions).
eng::Matrix tileAnchor(double x, double y, double tileWidth, double tileHeight) {
    eng::Matrix m = UVMatrix::getUV(x, y, tileWidth, tileHeight);
    // The offset changes from a fraction to pixels and is turned round: 0.25 on a tile 64 pixels
    // wide becomes -16.
    m.tx = static_cast<float>(-m.tx * tileWidth);
    m.ty = static_cast<float>(-m.ty * tileHeight);
    return m;
}

}  // namespace

// Only the upper point gives the direction; the lower one counts by its distance alone. Corner
// (100, 100), upper (100, 40) and lower (100, 180) give up = 60, low = 80 and the axis (0, -1).
MoveBarTrack moveBarTrack(eng::Point corner, eng::Point upper, eng::Point lower) {
    MoveBarTrack t;
    const double ux = upper.x - corner.x, uy = upper.y - corner.y;
    t.up = std::hypot(ux, uy);
    t.low = std::hypot(lower.x - corner.x, lower.y - corner.y);
    // At a length of 1 or less there is no division, and the axis is not a unit vector; read
    // refuses such a track before anything is built.
    const double k = t.up > 1 ? 1 / t.up : t.up;
    t.axis = eng::Point(static_cast<float>(ux * k), static_cast<float>(uy * k));
    return t;
}

// The registered step holds a pointer to this object, so it must be withdrawn before the object
// goes.
MoveBar::~MoveBar() { CallBack::removeCallBack(this); }

std::unique_ptr<MoveBar> MoveBar::read(KSWorld& world, const pugi::xml_node& e) {
    const double left = StageValue::number(e, "left"), top = StageValue::number(e, "top");
    const double right = StageValue::number(e, "right"), bottom = StageValue::number(e, "bottom");
    const eng::Point upper(static_cast<float>(StageValue::number(e, "upperX")),
                           static_cast<float>(StageValue::number(e, "upperY")));
    const eng::Point lower(static_cast<float>(StageValue::number(e, "lowerX")),
                           static_cast<float>(StageValue::number(e, "lowerY")));
    if (right - left <= 0 || bottom - top <= 0) {
        StageValue::warn(e, "a moving bar needs right > left and bottom > top; skipped");
        return nullptr;
    }
    const MoveBarTrack track = moveBarTrack(eng::Point(static_cast<float>(left), static_cast<float>(top)), upper, lower);
    if (track.up <= 1) {
        StageValue::warn(e, "the upper point lies on the bar's corner: the track has no direction; skipped");
        return nullptr;
    }
    auto bar = std::make_unique<MoveBar>();
    bar->make(world,
              eng::Rectangle(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                             static_cast<float>(bottom - top)),
              upper, lower, StageValue::text(e, "position"), StageValue::number(e, "speed"));
    // A refused body is seen only here, because make returns nothing and just leaves the body
    // null.
    if (!bar->box.body) return nullptr;
    return bar;
}

void MoveBar::make(KSWorld& world, const eng::Rectangle& rect, eng::Point upper, eng::Point lower,
                   const std::string& position, double speed) {
    // The bar and its end discs share this one tag, so contacts see each of them as a wall; it
    // also carries the numbers that process reads.
    userData = std::make_shared<UserData>(ID::WALL);
    const double w = rect.width, h = rect.height;
    const double cx = rect.x + w / 2, cy = rect.y + h / 2;
    // The centre at rest, in pixels, from which process measures the travel.
    baseX = cx;
    baseY = cy;

    box.setFix();
    box.setSize(w / 2, h / 2);
    box.setBits(Bit::CATEGORY_WALL, Bit::MASK_WALL);
    box.setBodyType(2);
    box.setDefPosition(cx, cy);
    b2Body* bar = box.build(world, userData);
    if (!bar) return;

    const MoveBarTrack track = moveBarTrack(eng::Point(rect.x, rect.y), upper, lower);
    // One pixel short of the full length, so that the turn is triggered before the joint's limit
    // stops the bar: a length of 60 gives 59.
    userData->set("upTransition", track.up - 1);
    userData->set("lowerTransition", track.low - 1);
    userData->set("speed", speed);

    // Bar first, ground second: the joint's translation is minus the bar's
    // travel towards the upper point, so a positive speed first moves it away.
    b2PrismaticJointDef def;
    def.Initialize(bar, world.getGroundBody(), bar->GetWorldCenter(),
                   b2Vec2(static_cast<float>(track.axis.x), static_cast<float>(track.axis.y)));
    def.enableLimit = true;
    // The joint works in metres, hence the division by SCALE. These limits pair with the tests in
    // process: the run at positive motor speed is bounded by track.up and the run at negative
    // speed by track.low, so both places must change together.
    def.lowerTranslation = static_cast<float>(-track.low / KSManager::SCALE);
    def.upperTranslation = static_cast<float>(track.up / KSManager::SCALE);
    def.enableMotor = true;
    def.maxMotorForce = static_cast<float>(MAX_MOTOR_FORCE);
    // The sign from the stage data picks only the first direction; process later applies the
    // absolute value with a sign of its own.
    def.motorSpeed = static_cast<float>(speed);
    joint = world.createJoint(def);

    // End discs, tested in this order; a side disc takes half the height.
    struct Disc {
        const char* word;
        double x, y;        // centre, stage pixels
        double lx, ly;      // centre in the picture
        double ax, ay;      // fill anchor in the picture
    };
    // The fill anchor is the top left corner of the square around the disc. For a bar of 200 by 20
    // the left disc is centred at (0, 10) with radius 10, so its anchor is (-10, 0).
    const Disc discs[] = {
        {"left", rect.x, cy, 0, h / 2, -h / 2, 0},
        {"right", rect.x + w, cy, w, h / 2, w - h / 2, 0},
        {"top", cx, rect.y, w / 2, 0, 0, -w / 2},
        {"bottom", cx, rect.y + h, w / 2, h, 0, h - w / 2},
    };
    shape = std::make_shared<eng::Shape>();
    eng::Graphics& g = shape->graphics();
    const eng::TexturePtr tile = EmbedBlock::get(EmbedBlock::MoveBar);
    const double tw = tile ? tile->width() : 1, th = tile ? tile->height() : 1;
    double r = w / 2;
    KSJoint joints;
    for (const Disc& d : discs) {
        // The word may stand anywhere in the text, so one position value can ask for several
        // discs.
        if (position.find(d.word) == std::string::npos) continue;
        if (d.word[0] == 'l' || d.word[0] == 'r') r = h / 2;
        KSBall disc;
        disc.setFix();
        disc.setSize(r);
        disc.setBits(Bit::CATEGORY_WALL, Bit::MASK_WALL);
        disc.allowSleep(false);
        disc.setBodyType(2);
        disc.setDefPosition(d.x, d.y);
        if (b2Body* body = disc.build(world, userData)) {
            // With both angle limits at 0 the disc keeps its angle to the bar.
            joints.setRotateJointLimitAngle(world, d.word, 0, 0, body, bar);
        }
        g.lineStyle(0, OUTLINE);
        if (tile) g.beginBitmapFill(tile, tileAnchor(d.ax, d.ay, tw, th));
        else g.beginFill(OUTLINE);
        g.drawCircle(static_cast<float>(d.lx), static_cast<float>(d.ly), static_cast<float>(r));
    }
    g.lineStyle(0, OUTLINE);
    if (tile) g.beginBitmapFill(tile, tileAnchor(0, 0, tw, th));
    else g.beginFill(OUTLINE);
    // Drawn after the discs, so the rectangle covers their inner halves and only the rounded ends
    // show.
    g.drawRect(0, 0, static_cast<float>(w), static_cast<float>(h));
    g.endFill();

    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    sprite->addChild(shape);
    sprite->pivotX = static_cast<float>(w / 2);
    sprite->pivotY = static_cast<float>(h / 2);
    sprite->setPosition(static_cast<float>(cx), static_cast<float>(cy));

    process();
    // Reached only when the bar's body exists; after the early return above there is no sprite for
    // the step to move.
    CallBack::addCallBack(this, [this] { process(); });
}

void MoveBar::process() {
    b2Body* bar = box.body;
    auto* prismatic = static_cast<b2PrismaticJoint*>(joint.get());
    if (!bar || !prismatic) return;
    const b2Vec2 p = box.getPosition();
    // A prismatic joint lets the bar slide but not turn, so the picture needs a position and no
    // rotation.
    sprite->setPosition(p.x, p.y);
    // This distance has no sign, so the sign of the motor speed has to decide which of the two
    // ends is being tested.
    const double d = std::hypot(p.x - baseX, p.y - baseY);
    const double speed = std::fabs(userData->getNumber("speed"));

    // One chain: an end that has just turned the bar is not tested again in
    // the same frame, or the bar could never leave its first end.
    if (prismatic->GetMotorSpeed() >= 0 && d > userData->getNumber("upTransition")) {
        // The motor stays off while waitCount runs down by one per frame. Its stored speed keeps
        // its sign meanwhile, so the direction is not lost. Once the count is 0 the motor comes
        // back on with the opposite sign, and the count is reloaded for the next stop.
        prismatic->EnableMotor(false);
        if (waitCount > 0) {
            --waitCount;
        } else {
            prismatic->EnableMotor(true);
            waitCount = WAIT_TIME;
            prismatic->SetMotorSpeed(static_cast<float>(-speed));
        }
    } else if (prismatic->GetMotorSpeed() < 0 && d >= userData->getNumber("lowerTransition")) {
        // The same pause for the run at negative speed, after which the speed is positive again.
        prismatic->EnableMotor(false);
        if (waitCount > 0) {
            --waitCount;
        } else {
            waitCount = WAIT_TIME;
            prismatic->EnableMotor(true);
            prismatic->SetMotorSpeed(static_cast<float>(speed));
        }
    }
}
