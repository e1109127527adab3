// Pictures from the network: the header is read and checked before decoding.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "engine/net/WebImage.h"

namespace {

// A w x h picture encoded as PNG or JPEG in memory.
std::string encoded(int w, int h, bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    std::string out(4 * w * h + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if (png) IMG_SavePNG_RW(s, rw, 0);
    else IMG_SaveJPG_RW(s, rw, 0, 90);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// A PNG whose header claims w x h (the rest is a stub).
std::string pngClaiming(unsigned w, unsigned h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    b += std::string("\x08\x06\0\0\0", 5);
    return b + std::string(64, '\0');
}

// A JPEG whose first frame header claims w x h.
std::string jpegClaiming(int w, int h) {
    std::string b = "\xFF\xD8";
    b += std::string("\xFF\xE0\x00\x04\x00\x00", 6);  // an APP0 segment to skip
    b += std::string("\xFF\xC0\x00\x0B\x08", 5);
    b += static_cast<char>(h >> 8); b += static_cast<char>(h & 0xFF);
    b += static_cast<char>(w >> 8); b += static_cast<char>(w & 0xFF);
    return b + std::string("\x01\x01\x11\x00", 4);
}

TEST(WebImage, ReadsTheSizeFromTheHeader) {
    struct Case {
        std::string bytes;
        bool known;
        eng::WebImage::Format format;
        int w, h;
    };
    using eng::WebImage;
    const Case cases[] = {
        {encoded(37, 21, true), true, WebImage::Format::Png, 37, 21},
        {encoded(40, 30, false), true, WebImage::Format::Jpeg, 40, 30},
        {pngClaiming(100000, 100000), true, WebImage::Format::Png, 100000, 100000},
        {jpegClaiming(65535, 3), true, WebImage::Format::Jpeg, 65535, 3},
        {"GIF89a\x01\x00\x01\x00", false, {}, 0, 0},
        {"<html>not a picture</html>", false, {}, 0, 0},
        {pngClaiming(5, 5).substr(0, 20), false, {}, 0, 0},  // cut short
        {"\xFF\xD8\xFF\xDA\x00\x02", false, {}, 0, 0},       // scan before any frame
        {"", false, {}, 0, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto h = WebImage::probe(cases[i].bytes);
        ASSERT_EQ(h.has_value(), cases[i].known);
        if (!h) continue;
        EXPECT_EQ(h->format, cases[i].format);
        EXPECT_EQ(h->width, cases[i].w);
        EXPECT_EQ(h->height, cases[i].h);
    }
}

TEST(WebImage, DecodesOnlyPicturesWithinTheLimits) {
    using eng::WebImage;
    for (bool png : {true, false}) {
        SDL_Surface* s = WebImage::decode(encoded(64, 32, png), 2048);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 64);
        EXPECT_EQ(s->h, 32);
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(WebImage::decode(encoded(64, 32, true), 63), nullptr);  // one side over the limit
    EXPECT_EQ(WebImage::decode(pngClaiming(100000, 100000), 2048), nullptr);
    EXPECT_EQ(WebImage::decode(pngClaiming(0, 10), 2048), nullptr);
    EXPECT_EQ(WebImage::decode(pngClaiming(10, 10), 2048), nullptr);  // a header over garbage
    EXPECT_EQ(WebImage::decode(jpegClaiming(10, 10), 2048), nullptr);
}

}  // namespace
