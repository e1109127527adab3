/*
 * Turns the words of a coin element into a type and a direction, gives a type its signed push, and
 * tests a point against coins and clear points. The functions keep no state and work from their
 * arguments and constants alone, so they can be called in any order.
 */
#include "chara/CoinRules.h"

#include <cmath>

#include "chara/Coin.h"
#include "chara/FrogBase.h"

namespace coin_rules {

unsigned typeFromText(const std::string& text, bool* known) {
    struct Word {
        const char* word;
        unsigned type;
    };
    static constexpr Word words[] = {{"normal", Coin::TYPE_NORMAL}, {"green", Coin::TYPE_NORMAL},
                                     {"red", Coin::TYPE_RED},       {"yellow", Coin::TYPE_YELLOW},
                                     {"blue", Coin::TYPE_BLUE},     {"gray", Coin::TYPE_GRAY}};
    unsigned type = Coin::TYPE_NORMAL;
    bool found = false;
    // The search matches inside longer words and is case-sensitive. With no match the type stays
    // TYPE_NORMAL and only `known` tells the difference.
    for (const Word& w : words) {
        if (text.find(w.word) == std::string::npos) continue;
        type = w.type;
        found = true;
    }
    if (known) *known = found;
    return type;
}

Direction directionFromText(const std::string& text) {
    Direction d;
    const bool top = text.find("top") != std::string::npos;
    const bool left = text.find("left") != std::string::npos;
    const bool bottom = text.find("bottom") != std::string::npos;
    const bool right = text.find("right") != std::string::npos;
    // "top right" gives (1, -1), about 1.41 long.
    if (top) d.vec.y = -1;
    if (left) d.vec.x = -1;
    if (bottom) d.vec.y = 1;
    if (right) d.vec.x = 1;
    d.hasWord = top || left || bottom || right;
    d.contradictory = (top && bottom) || (left && right);
    return d;
}

double pushValue(unsigned type) {
    switch (type) {
        case Coin::TYPE_RED: return FrogBase::COIN_POWER_RED;
        case Coin::TYPE_BLUE: return -FrogBase::COIN_POWER_NORMAL;
        default: return FrogBase::COIN_POWER_NORMAL;
    }
}

bool coinHits(double x, double y, double hitW, double hitH, double tx, double ty) {
    // This box test drops distant points before the hypotenuse is computed; a point exactly hitW
    // away still goes on.
    if (std::abs(tx - x) > hitW || std::abs(ty - y) > hitW) return false;
    return std::hypot(tx - (x + hitH), ty - (y + hitH)) < hitH + 16;
}

bool clearPointHits(double x, double y, double width, double height, double tx, double ty) {
    // A 40 x 40 picture gives w = 30 and a centre 30 above the base, so the accepted heights run
    // from y - 60 to y, edges included.
    const double w = width * 3 / 4;
    const double cy = y - height * 3 / 4;
    return x - w <= tx && tx <= x + w && cy - w <= ty && ty <= cy + w;
}

}  // namespace coin_rules
