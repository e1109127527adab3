/*
 * Fits a picture to the square's width over white, refusing empty input before any surface is
 * made.
 */
#include "ad/AdIcon.h"

#include <cmath>

eng::TextureDataPtr prepareIcon(SDL_Surface* picture, unsigned size) {
    if (!picture || picture->w <= 0 || picture->h <= 0 || size == 0) return nullptr;
    const int side = static_cast<int>(size);
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!square) return nullptr;
    SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 255, 255, 255, 255));
    const double f = static_cast<double>(size) / picture->w;
    // At size 50, a 200 x 100 picture becomes 50 x 25 with white beneath it.
    SDL_Rect to{0, 0, side, static_cast<int>(std::lround(picture->h * f))};
    if (to.h > 0) SDL_BlitScaled(picture, nullptr, square, &to);
    return eng::TextureData::fromSurface(square);
}
