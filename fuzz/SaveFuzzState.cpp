// The fuzz build links the save-file readers without the rest of the game.
// These are the only statics of Manager and SoundManager that they touch.

#include "app/Manager.h"
#include "app/SoundManager.h"

std::vector<std::string> Manager::skin;
std::vector<std::string> Manager::effect;
bool SoundManager::isSE = true;
