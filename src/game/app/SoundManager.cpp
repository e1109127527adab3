#include "app/SoundManager.h"

bool SoundManager::isSE = true;
