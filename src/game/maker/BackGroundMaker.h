#pragma once
// What is drawn behind a stage: the sky colour and the theme picture chosen
// by stage number, a tile of the stage's wall pattern around the stage
// rectangle, and moving particles (clouds on the first stages, snow on the
// late ones) stepped from the non-stop per-frame list, so they move also
// while the game is paused. One per stage, kept through retries.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "maker/BackObj.h"
#include "maker/SnowFall.h"

class BackGroundMaker {
public:
    static constexpr unsigned FIELD_COLOR = 0xEAF1F1;
    static constexpr unsigned FOREST_COLOR = 0x9CD2E7;
    static constexpr unsigned SNOW_COLOR1 = 0x0093A8;
    static constexpr unsigned SNOW_COLOR2 = 0xBDE3E7;
    static constexpr unsigned SWEETS_COLOR = 0xDFF2FC;

    // Last stage of each theme.
    static constexpr unsigned F1 = 5, F2 = 9, F3 = 13;
    static constexpr unsigned FO1 = 18, FO2 = 22, FO3 = 26, FO4 = 30, FO5 = 34;
    static constexpr unsigned S1 = 38, S2 = 42, S3 = 46;
    static constexpr unsigned SW1 = 50, SW2 = 54;

    static constexpr unsigned CLOUD_COUNT = 14;
    static constexpr unsigned SNOW_COUNT = 100;

    // The sky colour chosen by the last getBackGroungName of a stage (not the title).
    static unsigned backColor;

    // The theme of a stage number; 0 is the title ("titleback").
    static std::string getBackGroungName(unsigned stageNo);

    // The rectangle the wall pattern's tile fills around a stage of w x h
    // pixels (its inside is covered by the sky).
    static eng::Rectangle tileArea(double w, double h);

    BackGroundMaker() = default;
    ~BackGroundMaker();
    BackGroundMaker(const BackGroundMaker&) = delete;
    BackGroundMaker& operator=(const BackGroundMaker&) = delete;

    eng::Sprite* sprite = nullptr;  // the back layer's "backImage" container
    unsigned stageNo = 0;
    eng::ShapePtr backTileShape;
    eng::ImagePtr picture;  // the theme picture
    double stageWidth = 0, stageHeight = 0;  // pixels
    std::vector<std::shared_ptr<BackObj>> obj;

    // `parent` is the back layer (holding a quad "backQuad" and a container
    // "backImage"; missing ones are made), `tileLayer` the layer below it,
    // `tileBmd` the stage's wall pattern. Loads the stage's background set
    // and builds everything at once.
    void make(eng::Sprite& parent, eng::Sprite& tileLayer, unsigned stageNo, double stageWidth, double stageHeight,
              eng::TexturePtr tileBmd);
    // Registers process again after a retry emptied the per-frame lists.
    void remake();
    // One frame of every particle.
    void process();
    // Removes the particles and the tile fill.
    void destroy();

    // The particles a stage gets over an area of at least 480 x 800.
    void makeObject();

private:
    // The effect clock's time at the last frame, to sway the snow by.
    const eng::Juggler* effectClock_ = nullptr;
    double effectTime_ = 0;
    SnowFall snow_;                // the snowflakes among obj
    std::vector<BackObj*> drift_;  // the other particles of obj, each drifting on its own

    void build(eng::Sprite& parent, eng::Sprite& tileLayer, const eng::TexturePtr& tileBmd);
};
