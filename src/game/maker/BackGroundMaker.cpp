#include "maker/BackGroundMaker.h"

#include <array>

unsigned BackGroundMaker::backColor = BackGroundMaker::FIELD_COLOR;

std::string BackGroundMaker::getBackGroungName(unsigned stageNo) {
    if (stageNo == 0) return "titleback";
    struct Theme {
        unsigned last;
        const char* name;
        unsigned color;
    };
    static constexpr std::array<Theme, 12> themes = {{
        {F1, "field1", FIELD_COLOR},   {F2, "field2", FIELD_COLOR},   {F3, "field3", FIELD_COLOR},
        {FO1, "forest1", FOREST_COLOR}, {FO2, "forest2", FOREST_COLOR}, {FO3, "forest3", FOREST_COLOR},
        {FO4, "forest4", FOREST_COLOR}, {FO5, "forest5", FOREST_COLOR}, {S1, "snow1", SNOW_COLOR1},
        {S2, "snow2", SNOW_COLOR1},     {S3, "snow3", SNOW_COLOR2},     {SW1, "sweets1", SWEETS_COLOR},
    }};
    for (const Theme& t : themes) {
        if (t.last >= stageNo) {
            backColor = t.color;
            return t.name;
        }
    }
    backColor = SWEETS_COLOR;
    return "sweets2";
}
