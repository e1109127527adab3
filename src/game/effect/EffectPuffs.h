#pragma once
// The directional-puff generators: one per effect key, the short effect of
// EffectManager::createParticleFromName (a clear point throws four "Star"
// puffs). Each builds its particles straight into the puff container, which
// EffectManager then places at (x, y) and turns by r - pi: with r = 0 what a
// generator moves up goes down on screen. Positions are pixels of the
// container before its turn. Only "Foot" reads the direction, and only its
// length.

#include "engine/core/Geometry.h"
#include "engine/display/Sprite.h"

class EffectPuffs {
public:
    EffectPuffs() = delete;

    using Direction = eng::Point;

    static void makeSmokeParticle(eng::Sprite& c, double x, double y, double r, Direction d);       // 1, 16 to 22
    static void makeFlowerParticle(eng::Sprite& c, double x, double y, double r, Direction d);      // 1, 47
    static void makeHeartParticle(eng::Sprite& c, double x, double y, double r, Direction d);       // 4, 50 to 56
    static void makeStarParticle(eng::Sprite& c, double x, double y, double r, Direction d);        // 1 to 4, 50
    static void makeSpiralParticle(eng::Sprite& c, double x, double y, double r, Direction d);      // 1, 63
    static void makeIceParticle(eng::Sprite& c, double x, double y, double r, Direction d);         // 2 to 7, 63 to 65
    static void makeSnowParticle(eng::Sprite& c, double x, double y, double r, Direction d);        // as Ice
    static void makeFootParticle(eng::Sprite& c, double x, double y, double r, Direction d);        // 2, 39 and 41
    static void makeCandyParticle(eng::Sprite& c, double x, double y, double r, Direction d);       // 1 to 4, 50
    static void makeRiceballParticle(eng::Sprite& c, double x, double y, double r, Direction d);    // 1, 63
    static void makeFireworks1Particle(eng::Sprite& c, double x, double y, double r, Direction d);  // 2, 21
    static void makeFireworks2Particle(eng::Sprite& c, double x, double y, double r, Direction d);  // 2, 21
    static void makeTwinkParticle(eng::Sprite& c, double x, double y, double r, Direction d);       // 1 to 4, 48
    static void makeStrawberryParticle(eng::Sprite& c, double x, double y, double r, Direction d);  // 1 to 4, 46
    static void makePinwheelParticle(eng::Sprite& c, double x, double y, double r, Direction d);    // 1, 25
    static void makeSpiderwebParticle(eng::Sprite& c, double x, double y, double r, Direction d);   // 2, 21
    static void makeScreenParticle(eng::Sprite& c, double x, double y, double r, Direction d);      // 1 to 4, 20
    static void makeLeafParticle(eng::Sprite& c, double x, double y, double r, Direction d);        // 1 to 4, 50
    static void makeFrogParticle(eng::Sprite& c, double x, double y, double r, Direction d);        // 1 or 2, 50
};
