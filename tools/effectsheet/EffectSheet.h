#pragma once
// The effect contact sheet: one row per effect (the 19 bursts with their
// puffs, then the clear-point stars and the water splash), one column per
// moment of its life, drawn by the headless host with the real effect
// textures. Every cell is started so many frames before the end that it has
// had exactly its column's number of steps when the picture is taken.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"

class EffectSheet {
public:
    // Frames of life shown for bursts (and the other whole effects) and for puffs.
    static constexpr int BURST_MOMENTS[] = {2, 6, 12, 20, 40};
    static constexpr int PUFF_MOMENTS[] = {2, 10, 25};
    static constexpr float CELL = 200;     // square cell, logical pixels
    static constexpr float LABELS = 170;   // width of the label column
    static constexpr float HEADER = 40;    // height of the column titles

    // `keys`: the effect keys to show (empty: all 19 plus the stars and the splash).
    explicit EffectSheet(std::vector<std::string> keys = {});

    // Boots a headless host, loads the effect set from the built assets,
    // runs the effects and writes the picture. False when something failed.
    bool render(const std::string& pngPath);

private:
    using Maker = std::function<void(const eng::SpritePtr& cell)>;
    struct Row {
        std::string title, subtitle;
        Maker burst;  // one whole effect in a cell
        Maker puff;   // empty: no puff column
    };
    struct Cell {
        eng::SpritePtr sprite;
        Maker make;
        int startFrame;
    };

    void buildRows(const std::vector<std::string>& keys);
    eng::SpritePtr buildPage(std::vector<Cell>& cells) const;

    std::vector<Row> rows_;
};
