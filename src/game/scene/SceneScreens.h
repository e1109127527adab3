#pragma once
// The screens of the game by name: "Title", "StageSelect", "Settings",
// "Skin", "Clear" and "Loading". A screen that is not built yet comes as a
// NamedScreen that shows its name.

#include <string>

#include "scene/SceneScreen.h"

SceneScreenPtr makeSceneScreen(const std::string& name);
