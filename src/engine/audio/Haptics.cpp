/*
 * Counts SDL's haptic devices on phone builds, holding the subsystem only for the query; other
 * builds answer false.
 */
#include "engine/audio/Haptics.h"

#include <SDL.h>

namespace eng {

bool Haptics::canVibrate() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    const bool found = SDL_NumHaptics() > 0;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return found;
#else
    return false;
#endif
}

}  // namespace eng
