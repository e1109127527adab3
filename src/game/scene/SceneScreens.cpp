#include "scene/SceneScreens.h"

#include "scene/NamedScreen.h"

SceneScreenPtr makeSceneScreen(const std::string& name) { return std::make_shared<NamedScreen>(name); }
