#pragma once
// The icon arithmetic of the ad boxes: a downloaded picture made into a
// square bitmap of the box kind's icon size.

#include <SDL.h>

#include "engine/display/TextureData.h"

// A size x size bitmap of opaque white with `picture` drawn on it from the
// top-left corner, scaled by size / picture width both ways: the picture
// fills the width; what falls below the square is cut off. nullptr for an
// empty picture. The picture stays the caller's.
eng::TextureDataPtr prepareIcon(SDL_Surface* picture, unsigned size);
