#pragma once
// Owning handles for cairo surfaces and contexts, and the drawing of one
// picture into a surface of its own.

#include "Art.h"

#include <cairo.h>

#include <memory>
#include <stdexcept>

namespace art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

inline SurfacePtr makeSurface(int width, int height) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " surface");
    return s;
}

// Draws the picture on a fresh transparent surface of its size; throws when
// the drawing leaves cairo in an error state. A sprite (neither a tile nor a
// frame filler) is drawn one pixel smaller on every side, keeping a clear rim
// that edge filtering and the atlas gaps can rely on.
inline SurfacePtr drawPicture(const Picture& picture) {
    SurfacePtr surface = makeSurface(picture.width, picture.height);
    ContextPtr cr(cairo_create(surface.get()));
    if (!picture.tiles && !picture.fillsFrame && picture.width > 4 && picture.height > 4) {
        cairo_translate(cr.get(), 1, 1);
        cairo_scale(cr.get(), (picture.width - 2.0) / picture.width, (picture.height - 2.0) / picture.height);
    }
    picture.draw(cr.get(), picture.width, picture.height);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("drawing " + picture.name + " failed: " +
                                 cairo_status_to_string(cairo_status(cr.get())));
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace art
