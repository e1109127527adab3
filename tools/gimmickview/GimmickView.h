#pragma once
// Plays the gimmick elements of one stage-record fragment in a stage world,
// as the frame loop does (the non-stop and normal per-frame lists, effects,
// then one physics step of 1/15 s, with the game's contact dispatch), with
// taps at given frames, and saves the screen at given frames.
//
// Besides gimmick elements the fragment may hold an <area width height> and
// test bodies <body x y half [halfWidth] kind="frog|box|wall">: tagged
// squares (a wall is a static slab) drawn as plain quads that follow them.

#include <string>
#include <vector>

class GimmickView {
public:
    struct Tap {
        int frame;
        float x, y;  // stage pixels
    };

    // Pictures go to `prefix` + "-" + frame + ".png". With `debug` the bodies
    // are drawn over the pictures.
    GimmickView(std::string xmlPath, std::string prefix, std::vector<int> frames, std::vector<Tap> taps, bool debug);

    // Also lays the saved frames side by side at half size into `path`.
    void setStrip(std::string path) { strip_ = std::move(path); }

    // Gives false (after a message) when the file or the textures cannot be read.
    bool run();

private:
    bool writeStrip(const std::vector<std::string>& paths, int width, int height) const;

    std::string xmlPath_, prefix_;
    std::vector<int> frames_;
    std::vector<Tap> taps_;
    bool debug_;
    std::string strip_;
};
