#pragma once
// The bomb (<bomb>): a hanging bomb that pulses until a frog touches it.
// Then, counted in playing frames: the fuse (frames 0-9), six seeds fanned
// out below it (12), a blast that shocks the frogs entering its circle
// (14-15), two flashes (16, 18), and it is gone (20). A seed that hits a
// frog pushes and shocks it; seeds live up to 180 frames, then fade.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "physics/KSBall.h"

class KSWorld;
class UserData;

class Bomb {
public:
    static constexpr double size = 32;        // bomb radius, pixels
    static constexpr double sensorSize = 96;  // blast radius, pixels
    static constexpr int type = 1;            // picture "bomb" + type
    static constexpr int bredLife = 180;      // frames a seed lives
    static constexpr double bredSpeed = 0.01; // seed launch impulse, N s
    static constexpr int MAX_ANIM_COUNT = 50;

    Bomb() = default;
    ~Bomb();
    Bomb(const Bomb&) = delete;
    Bomb& operator=(const Bomb&) = delete;

    static std::unique_ptr<Bomb> read(KSWorld& world, const pugi::xml_node& element);

    // (x, y): the top of the bomb, pixels. Joins the normal list.
    void make(KSWorld& world, double x, double y);
    // One playing frame: nothing until a frog has touched the bomb.
    void process();
    // Shoots the six seeds.
    void shot();

    // Frog with the bomb: it breaks; frog with the live blast: shocked.
    static bool beginBombContact(b2Body* bodyA, b2Body* bodyB);
    // Frog with a seed: the seed slows to a quarter, the frog takes that as
    // an impulse, and both are marked (the seed for removal, the frog shocked).
    static bool beginBombBredContact(b2Body* bodyA, b2Body* bodyB);

    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBall ball;
    KSBall sensor;
    std::shared_ptr<UserData> tag;        // the bomb's: "isBreak", "sensorData"
    std::shared_ptr<UserData> sensorTag;  // the blast's: "enable"
    std::shared_ptr<eng::Sprite> sprite = std::make_shared<eng::Sprite>();
    std::shared_ptr<eng::Image> image;
    int animCount = 0;
    double x = 0, y = 0;
    // The live seeds and their pictures, same order.
    std::vector<std::unique_ptr<KSBall>> bred;
    std::vector<std::shared_ptr<eng::Image>> bredImage;

private:
    // A live seed's own state: its tag, held so that the mark a contact
    // writes into it ("destroy", set in place, so the pointer stays good)
    // is read without a lookup, and the frames it has left.
    struct SeedState {
        std::shared_ptr<UserData> tag;
        const bool* destroy = nullptr;
        int life = 0;
    };

    void showFlash(const char* texture);
    void sweepSeeds();
    KSWorld* world_ = nullptr;
    const bool* isBreak_ = nullptr;  // the bomb tag's "isBreak", read each frame
    std::vector<SeedState> bredState;  // same order as bred
};
