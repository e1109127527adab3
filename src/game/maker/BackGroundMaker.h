#pragma once
// What is drawn behind a stage: the sky colour and the theme picture chosen
// by stage number.

#include <string>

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

    // The sky colour chosen by the last getBackGroungName of a stage (not the title).
    static unsigned backColor;

    // The theme of a stage number; 0 is the title ("titleback").
    static std::string getBackGroungName(unsigned stageNo);
};
