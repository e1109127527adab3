/*
 * Turns a screen name into a newly constructed screen on each call, comparing the names in turn; a
 * name that matches none of them goes into a NamedScreen, so a misspelt name still gives a screen
 * rather than null.
 */
#include "scene/SceneScreens.h"

#include "app/SceneManager.h"
#include "scene/Clear.h"
#include "scene/Loading.h"
#include "scene/NamedScreen.h"
#include "scene/Settings.h"
#include "scene/Skin.h"
#include "scene/StageSelect.h"
#include "scene/Title.h"

SceneScreenPtr makeSceneScreen(const std::string& name) {
    if (name == SceneManager::TITLE) return std::make_shared<Title>();
    if (name == SceneManager::STAGE_SELECT) return std::make_shared<StageSelect>();
    if (name == "Settings") return std::make_shared<Settings>();
    if (name == SceneManager::SKIN) return std::make_shared<Skin>();
    if (name == "Clear") return std::make_shared<Clear>();
    if (name == "Loading") return std::make_shared<Loading>(Loading::TYPE1);
    return std::make_shared<NamedScreen>(name);
}
