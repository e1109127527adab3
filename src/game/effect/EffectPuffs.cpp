/*
 * Composes short puffs out of timed segments. A generator draws random starting values, gets a
 * particle from EffectManager::addParticle and queues segments for its alpha, scale, position and
 * rotation; EffectManager::process plays them later, one step per call. Segments of one property
 * run in the order they are set, so each normally starts at the value the previous one aimed for.
 * Every particle gets at least one finishing segment, without which it would never leave the live
 * list. Keys with the same motion share a helper and differ only in its arguments.
 */
#include "effect/EffectPuffs.h"

#include <numbers>

#include "effect/EffectManager.h"

namespace {

constexpr double PI = std::numbers::pi;

// Each call consumes one number of the shared source, so adding, removing or reordering calls
// changes the whole puff under a replaced, repeatable source.
double u() { return EffectManager::random(); }
int wholePart(double v) { return static_cast<int>(v); }
// Needed because rotation on the image is in radians while rotation segments count in degrees.
double degrees(double radians) { return radians * 180 / PI; }

// The thrown puffs ("Star", "Candy", "Strawberry", "Leaf", "Frog"): a few
// particles tossed sideways and up from a spread about the point, fading in
// and out.
enum class Turn { None, Swing, LateSwing };  // Swing: 100 degrees either way; Late: after 4 steps

// The callers use designated initializers, which must follow the order of these fields. A key must
// be given, as the null default cannot be turned into a string.
struct Throw {
    const char* key = nullptr;
    int maxCount = 4;             // 1 to maxCount particles
    bool randomScale = true;      // s = u * scaleRange + 0.1; else 0.5
    double scaleRange = 0.8;
    bool oriented = false;        // a random orientation of u * pi radians
    Turn turn = Turn::None;
    // Steps the puff stays at full alpha between fading in and fading out.
    unsigned fadeOutWait = 4;
};

void toss(eng::Sprite& c, double x, double y, const Throw& style) {
    // As u() is below 1, a maxCount of 4 gives 1 to 4 and never 5.
    const int n = wholePart(u() * style.maxCount + 1);
    for (int i = 0; i < n; ++i) {
        const double px = x + u() * 64 - 32;
        EffectBase& p = EffectManager::addParticle(c, style.key, px, y);
        p.setScale(static_cast<float>(style.randomScale ? u() * style.scaleRange + 0.1 : 0.5));
        // Both fades take 23 steps: 5 of 0.1 up to 0.5, then 18 that each close a fifth of the
        // gap, until it is within 0.01. With the usual wait of 4 the puff lives 50 steps.
        p.setEaseIN(Elm::ALPHA, 0, 1, 0.1, 0.01, 0.8);
        p.setEaseIN(Elm::ALPHA, 1, 0, 0.1, 0.01, 0.8, true);
        p.getElm().setDelay(style.fadeOutWait);
        // The sideways throw is up to 128 pixels either way and the lift 32 to 96, both at no more
        // than 10 pixels a step.
        p.setEaseIN(Elm::X, px, px + u() * 256 - 128, 10);
        p.setEaseIN(Elm::Y, y, y - (u() * 64 + 32), 10);
        if (style.oriented) {
            const double orientation = u() * PI;
            p.rotation = static_cast<float>(orientation);
            // Without a turn the particle keeps its random orientation throughout its flight.
            if (style.turn != Turn::None) {
                // The turn starts at the orientation set on the image.
                const double start = degrees(orientation);
                const double by = u() < 0.5 ? -100 : 100;
                p.setEaseIN(Elm::ROTATION, start, start + by, 10);
                if (style.turn == Turn::LateSwing) p.getElm().setDelay(4);
            }
        }
    }
}

// Fades in from 0 to 1, then out to 0 (finishing): the alpha of spirals and flakes.
void glow(EffectBase& p) {
    p.setEaseIN(Elm::ALPHA, 0, 1, 0.05, 0.1);
    // Each step takes a tenth of the remaining alpha, which first falls below 0.02 after 38 steps.
    // This segment ends the particle, whatever its other segments are doing.
    p.setEaseIN(Elm::ALPHA, 1, 0, 0.1, 0.02, 0.9, true);
}

// Threshold is how near to 0 the alpha must come; it has to be above 0, since the shrinking steps
// approach 0 without reaching it. For pops (0.1, 0.1, 0.8, wait 8) that is 8 steps of waiting, 5
// steps down to 0.5 and 8 more to below 0.1, 21 in all.
void fadeOut(EffectBase& p, double maxStep, double threshold, double friction, unsigned wait) {
    p.setEaseIN(Elm::ALPHA, 1, 0, maxStep, threshold, friction, true);
    p.getElm().setDelay(wait);
}

void spiral(eng::Sprite& c, const char* key, double x, double y, bool spin) {
    const double s = u() * 0.1 + 0.1;
    EffectBase& p = EffectManager::addParticle(c, key, x, y);
    p.setScale(static_cast<float>(s));
    p.setEaseIN(Elm::SCALE, s, s + 0.5, 0.05, 0.99);
    p.setEaseIN(Elm::SCALE, s + 0.5, s + 0.6, 0.05);
    glow(p);
    // With no end set, 800 gives only the direction: the spin gains 1.5 degrees a step up to 30,
    // reached after 20 steps, and goes on until the glow finishes the particle.
    if (spin) p.setEaseOUT(Elm::ROTATION, 0, 800, 1.5, 30, false, true);
}

void flakes(eng::Sprite& c, const char* key, double x, double y) {
    const int n = wholePart(u() * 6 + 2);
    for (int i = 0; i < n; ++i) {
        const double px = x + u() * 64 - 32;
        const double py = y + u() * 64 - 32;
        const double s = u() * 0.05 + 0.02;
        EffectBase& p = EffectManager::addParticle(c, key, px, py);
        p.setScale(static_cast<float>(s));
        // A speed of 0 with no end leaves the movement to gravity, here a constant 0.55 to 1.65
        // pixels a step, drawn per flake.
        p.setNoEase(Elm::Y, py, py, 0, 0, false, true);
        p.getElm().setGravity((u() + 0.5) * 1.1, 1);
        p.setEaseINOUT(Elm::SCALE, s, 3 * s, 0.05, 0.05, 0.001, 0.9);
        glow(p);
        p.setEaseINOUT(Elm::ROTATION, 0, u() * 180 + 180, 1, 10, 1, 0.9);
        // Comes after the segments it is to delay; a value of 0 to 3 keeps the flakes from moving
        // in unison.
        p.setDelayALL(static_cast<unsigned>(wholePart(u() * 4)));
    }
}

void pops(eng::Sprite& c, const char* key, double x, double y) {
    for (int i = 0; i < 2; ++i) {
        const double px = x + u() * 128 - 64;
        const double py = y + u() * 256 - 128;
        EffectBase& p = EffectManager::addParticle(c, key, px, py);
        // Equals the start of the scale segment below, so the size does not jump when that begins.
        p.setScale(0.1f);
        p.setEaseIN(Elm::SCALE, 0.1, 0.5, 0.06, 0.05);
        fadeOut(p, 0.1, 0.1, 0.8, 8);
    }
}

}  // namespace

void EffectPuffs::makeStarParticle(eng::Sprite& c, double x, double y, double, Direction) {
    toss(c, x, y, {.key = EffectManager::TYPE_Star});
}

void EffectPuffs::makeCandyParticle(eng::Sprite& c, double x, double y, double, Direction) {
    toss(c, x, y, {.key = EffectManager::TYPE_Candy, .oriented = true, .turn = Turn::Swing});
}

void EffectPuffs::makeStrawberryParticle(eng::Sprite& c, double x, double y, double, Direction) {
    // The fade-out follows the fade-in without a pause, which makes this puff 4 steps shorter than
    // the other thrown ones. The scale stays between 0.1 and 0.5.
    toss(c, x, y,
         {.key = EffectManager::TYPE_Strawberry, .scaleRange = 0.4, .oriented = true, .turn = Turn::LateSwing,
          .fadeOutWait = 0});
}

void EffectPuffs::makeLeafParticle(eng::Sprite& c, double x, double y, double, Direction) {
    // Fixed scale of 0.5 and a random tilt that does not change in flight.
    toss(c, x, y, {.key = EffectManager::TYPE_Leaf, .randomScale = false, .oriented = true});
}

void EffectPuffs::makeFrogParticle(eng::Sprite& c, double x, double y, double, Direction) {
    toss(c, x, y, {.key = EffectManager::TYPE_Frog, .maxCount = 2, .randomScale = false, .oriented = true});
}

void EffectPuffs::makeSmokeParticle(eng::Sprite& c, double x, double y, double, Direction) {
    const double px = x + u() * 16 - 8;
    const double s = u() * 0.5 + 0.3;
    EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Normal, px, y);
    p.setScale(static_cast<float>(s));
    // Two finishing chains: whichever ends first finishes the puff.
    p.setEaseIN(Elm::ALPHA, 1, 0, 0.08, 0.01, 0.8, true);
    // The scale wins this race: from s below 0.8 it gets to 0.01 in at most 22 steps, while the
    // alpha above needs 25.
    p.setEaseIN(Elm::SCALE, s, 0, 0.08, 0.01, 0.8, true);
}

void EffectPuffs::makeFlowerParticle(eng::Sprite& c, double x, double y, double, Direction) {
    const double px = x + u() * 64 - 32;
    const double s = u() * 0.2 + 0.1;
    EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Flower, px, y);
    p.setScale(static_cast<float>(s));
    // Starts half visible, so the flower shows from its first step.
    p.setEaseIN(Elm::ALPHA, 0.5, 1, 0.1, 0.05, 0.8);
    p.setEaseIN(Elm::ALPHA, 1, 0, 0.08, 0.01, 0.8, true);
    p.getElm().setDelay(12);
    p.setEaseIN(Elm::SCALE, s, s + 0.5, 0.08, 0.01, 0.8);
}

void EffectPuffs::makeHeartParticle(eng::Sprite& c, double x, double y, double r, Direction) {
    for (int i = 0; i < 4; ++i) {
        const double px = x + u() * 128 - 64;
        const double py = y + u() * 128 - 64;
        const double s = u() * 0.1 + 0.1;
        EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Heart, px, py);
        p.setScale(static_cast<float>(s));
        p.rotation = static_cast<float>(-r + PI);  // cancels the container's turn: upright on screen
        p.setEaseIN(Elm::ALPHA, 0, 1, 0.1, 0.05, 0.8);
        p.setEaseIN(Elm::ALPHA, 1, 0, 0.08, 0.01, 0.8, true);
        p.getElm().setDelay(10);
        // A small beat: the heart swells by 0.1, waits 4 steps, then eases back by half of that.
        // The linear segment lands exactly on s + 0.1, where the next one starts.
        p.setNoEase(Elm::SCALE, s, s + 0.1, 0.08);
        p.setEaseIN(Elm::SCALE, s + 0.1, s + 0.05, 0.08, 0.01, 0.8);
        p.getElm().setDelay(4);
        // Staggers the four hearts by shifting all segments of each one by the same random amount
        // of 0 to 7.
        p.setDelayALL(static_cast<unsigned>(wholePart(u() * 8)));
    }
}

void EffectPuffs::makeSpiralParticle(eng::Sprite& c, double x, double y, double, Direction) {
    spiral(c, EffectManager::TYPE_Spiral, x, y, true);
}

void EffectPuffs::makeRiceballParticle(eng::Sprite& c, double x, double y, double, Direction) {
    spiral(c, EffectManager::TYPE_Riceball, x, y, false);
}

void EffectPuffs::makeIceParticle(eng::Sprite& c, double x, double y, double, Direction) {
    flakes(c, EffectManager::TYPE_Ice, x, y);
}

void EffectPuffs::makeSnowParticle(eng::Sprite& c, double x, double y, double, Direction) {
    flakes(c, EffectManager::TYPE_Snow, x, y);
}

void EffectPuffs::makeFireworks1Particle(eng::Sprite& c, double x, double y, double, Direction) {
    pops(c, EffectManager::TYPE_FW1, x, y);
}

void EffectPuffs::makeFireworks2Particle(eng::Sprite& c, double x, double y, double, Direction) {
    pops(c, EffectManager::TYPE_FW2, x, y);
}

void EffectPuffs::makeFootParticle(eng::Sprite& c, double x, double y, double, Direction d) {
    // Two prints, the second a step of the direction's length behind the first.
    const double stride = d.length();
    // With a direction 40 pixels long the prints lie at (x + 0..32, y) and (x - 0..32, y + 40),
    // before the container's turn.
    const double spots[2][2] = {{u() * 32, 0}, {-u() * 32, stride}};
    // The longer wait lets the second print outlast the first by 2 steps.
    const unsigned waits[2] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Foot, x + spots[i][0], y + spots[i][1]);
        p.setScale(static_cast<float>(u() * 0.1 + 0.2));
        p.rotation = static_cast<float>(PI);  // with the container's turn: turned by r on screen
        fadeOut(p, 0.1, 0.02, 0.9, waits[i]);
    }
}

void EffectPuffs::makeTwinkParticle(eng::Sprite& c, double x, double y, double, Direction) {
    const int n = wholePart(u() * 4 + 1);
    for (int i = 0; i < n; ++i) {
        const double px = x + u() * 128 - 64;
        const double py = y + u() * 128 - 64;
        const double s = u() * 0.4 + 0.3;
        EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Twink, px, py);
        p.setScale(static_cast<float>(s));
        p.rotation = static_cast<float>(u() * PI);
        p.setEaseIN(Elm::SCALE, s, 2 * s, 0.06, 0.49);
        // Stops shrinking at a scale of 0.299 or below instead of going to nothing; the fade-out
        // is what ends the particle.
        p.setEaseIN(Elm::SCALE, 2 * s, 0, 0.02, 0.299, 0.9);
        fadeOut(p, 0.08, 0.02, 0.9, 10);
    }
}

void EffectPuffs::makePinwheelParticle(eng::Sprite& c, double x, double y, double, Direction) {
    EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Pinwheel, x, y);
    p.setScale(0.8f);
    fadeOut(p, 0.08, 0.01, 0.8, 0);
    // The turn runs at 40 degrees a step, and the fade-out lasts 25 steps, which adds up to the
    // 1000 degrees named here. With no end set, it is the fade that stops it.
    p.setEaseOUT(Elm::ROTATION, 0, -1000, 1, 40, false, true);
}

void EffectPuffs::makeSpiderwebParticle(eng::Sprite& c, double x, double y, double, Direction) {
    for (int i = 0; i < 2; ++i) {
        const double px = x + u() * 128 - 64;
        const double py = y + u() * 128 - 64;
        const double s = u() * 0.8 + 0.4;
        EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Spiderweb, px, py);
        p.setScale(static_cast<float>(s));
        // Shrinks towards half size while the fade-out, after its wait of 8 steps, ends the
        // particle.
        p.setEaseIN(Elm::SCALE, s, s / 2, 0.06, 0.05);
        fadeOut(p, 0.1, 0.1, 0.8, 8);
    }
}

void EffectPuffs::makeScreenParticle(eng::Sprite& c, double x, double y, double, Direction) {
    const int n = wholePart(u() * 4 + 1);
    for (int i = 0; i < n; ++i) {
        // All copies share place, size and timing and differ only in the texture variant drawn, so
        // they overlay each other.
        EffectBase& p = EffectManager::addParticle(c, EffectManager::TYPE_Screen, x, y);
        p.setScale(0.1f);
        p.setEaseIN(Elm::SCALE, 0.1, 1.1, 0.5, 0.2);
        fadeOut(p, 0.1, 0.05, 0.8, 4);
    }
}
