#pragma once
// Names of the scenes and the keys of a screen's callback table.

class SceneManager {
public:
    SceneManager() = delete;
    static constexpr const char* SCENE = "Scene";
    static constexpr const char* NONE = "NONE";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* SKIN = "Skin";
    static constexpr const char* STAGE_SELECT = "StageSelect";
    static constexpr const char* SCENE_STAGE = "Stage";
    static constexpr unsigned STAGE_1 = 1;
};
