/*
 * Turns downloaded PNG or JPEG bytes into an SDL surface, reading the size from the header before
 * any pixels are decoded. decode() calls probe(), which tries PNG and then JPEG, and turns away
 * sizes out of range before the decoder allocates for them. The format found also picks the
 * loader, and the decoded size must match the header.
 */
#include "engine/net/WebImage.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// Big-endian. Each byte is widened before its shift, as a first byte of 0x80 or more would
// overflow a signed int.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

std::optional<WebImage::Header> probePng(const unsigned char* b, size_t n) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of "IHDR",
    // then 4 each for width and height.
    if (n < 24 || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = be32(b + 16), h = be32(b + 20);
    // Larger values would not fit the int fields of the header.
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return WebImage::Header{WebImage::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

// Walks the JPEG markers up to the first start-of-frame, which holds the size.
std::optional<WebImage::Header> probeJpeg(const unsigned char* b, size_t n) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return std::nullopt;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        const int len = be16(b + i + 2);
        if (len < 2) return std::nullopt;
        // C4, C8 and CC lie in the same range but are no frame headers: Huffman tables, a reserved
        // code and arithmetic coding settings.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // From `i` come marker (2), length (2), precision (1), height (2) and width (2), so
            // height is at i + 5 and width at i + 7.
            if (len < 7 || i + 9 > n) return std::nullopt;
            return WebImage::Header{WebImage::Format::Jpeg, be16(b + i + 7), be16(b + i + 5)};
        }
        // The length counts its own two bytes but not the marker: from 2, a segment of length 16
        // leads to 20.
        i += 2 + static_cast<size_t>(len);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WebImage::Header> WebImage::probe(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (auto png = probePng(b, bytes.size())) return png;
    return probeJpeg(b, bytes.size());
}

SDL_Surface* WebImage::decode(std::string_view bytes, int maxSide) {
    const auto header = probe(bytes);
    if (!header) {
        std::fprintf(stderr, "picture: not a PNG or JPEG file\n");
        return nullptr;
    }
    if (header->width < 1 || header->height < 1 || header->width > maxSide || header->height > maxSide) {
        std::fprintf(stderr, "picture: %d x %d pixels is outside 1 to %d on a side\n", header->width,
                     header->height, maxSide);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = header->format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The loaders leave the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (!s) {
        std::fprintf(stderr, "picture: cannot decode: %s\n", IMG_GetError());
        return nullptr;
    }
    // The decoder may disagree with the header it was checked by.
    if (s->w != header->width || s->h != header->height) {
        std::fprintf(stderr, "picture: decoded size differs from its header\n");
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The caller now owns the surface and has to free it.
    return s;
}

}  // namespace eng
