#pragma once
// The burst generators: one per effect key, the one-shot effect a frog's
// chosen effect plays when it takes a coin or lands on a clear point (and the
// "Star" burst of a clear point). Each builds one effect container of
// particles inside `outer`, with its pivot and position at the emit point and
// turned by r radians (three keys pick their own turn), appends its particles
// to the live list and tracks the container (EffectManager).
//
// Positions are pixels of the outer container, y downwards; rotation chains
// count degrees. Lives are counted in process() steps, first to last.

#include "engine/display/Sprite.h"

class EffectBursts {
public:
    EffectBursts() = delete;

    static void makeSmoke(eng::Sprite& outer, double x, double y, double r);       // "Normal": 4, life 31
    static void makeFlower(eng::Sprite& outer, double x, double y, double r);      // 10, life 63
    static void makeHeart(eng::Sprite& outer, double x, double y, double r);       // 10, life 63
    static void makeStar(eng::Sprite& outer, double x, double y, double r);        // 16, life 57
    static void makeSpiral(eng::Sprite& outer, double x, double y, double r);      // 1 to 3, life 63
    static void makeIce(eng::Sprite& outer, double x, double y, double r);         // 10, life 63, never turned
    static void makeSnow(eng::Sprite& outer, double x, double y, double r);        // 10, life 46, never turned
    static void makeFoot(eng::Sprite& outer, double x, double y, double r);        // 1 to 4, life 20
    static void makeCandy(eng::Sprite& outer, double x, double y, double r);       // 4, lives 63 to 65
    static void makeRiceball(eng::Sprite& outer, double x, double y, double r);    // 1, life 57
    static void makeFireworks1(eng::Sprite& outer, double x, double y, double r);  // 1, life 21, random turn
    static void makeFireworks2(eng::Sprite& outer, double x, double y, double r);  // 3, life 21
    static void makeTwink(eng::Sprite& outer, double x, double y, double r);       // 16, life 48
    static void makeStrawberry(eng::Sprite& outer, double x, double y, double r);  // 8, life 26
    static void makePinwheel(eng::Sprite& outer, double x, double y, double r);    // 4, life 46
    static void makeSpiderweb(eng::Sprite& outer, double x, double y, double r);   // 1 to 4, lives 21 to 32
    static void makeScreen(eng::Sprite& outer, double x, double y, double r);      // 20, lives 24 to 32
    static void makeLeaf(eng::Sprite& outer, double x, double y, double r);        // 6, life 35, random turn
    static void makeFrog(eng::Sprite& outer, double x, double y, double r);        // 8 to 15, life 57
};
