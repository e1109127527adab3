#pragma once
// The rules of coins and clear points as plain computations: reading the
// colour and direction words of a coin element, the push of a coin, and the
// hit tests of coins and clear points (all in pixels). No display, no physics.

#include <string>

#include "engine/core/Geometry.h"

namespace coin_rules {

// The coin type (Coin::TYPE_*) named by a colour text: "normal" or "green",
// "red", "yellow", "blue", "gray", tested in that order, the last found
// winning; `known` (when given) says whether any word was found.
unsigned typeFromText(const std::string& text, bool* known = nullptr);

// The direction of direction words ("top", "left", "bottom", "right"; the
// later words of that order override the earlier ones; not normalised).
struct Direction {
    eng::Point vec;
    bool hasWord = false;       // at least one word
    bool contradictory = false; // both "top" and "bottom", or both "left" and "right"
};
Direction directionFromText(const std::string& text);

// The push factor of a coin type (N s per unit of its direction): green,
// yellow and gray 0.2, red 0.35, blue -0.2 (against its arrow).
double pushValue(unsigned type);

// The coin hit test: (tx, ty) is the frog's test point; (x, y) the coin's
// centre; hitW twice the coin picture's width, hitH half its height.
bool coinHits(double x, double y, double hitW, double hitH, double tx, double ty);

// The clear-point hit test: (x, y) is the base point of a clear point of the
// given picture size; (tx, ty) the frog's position.
bool clearPointHits(double x, double y, double width, double height, double tx, double ty);

}  // namespace coin_rules
