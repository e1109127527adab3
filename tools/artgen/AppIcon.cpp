#include "AppIcon.h"

#include "FrogBody.h"
#include "Style.h"
#include "Surface.h"

#include <stdexcept>

namespace art {

void paintAppIcon(cairo_t* cr, int size) {
    using namespace style;
    const double s = size;
    // Sky, lighter towards the horizon.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0x8E / 255.0, 0xD0 / 255.0, 0xEE / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, 0xDD / 255.0, 0xF3 / 255.0, 0xFA / 255.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The meadow: a broad hill over the lower third.
    ellipse(cr, s * 0.5, s * 1.18, s * 0.95, s * 0.48);
    setColor(cr, palette::leaf);
    cairo_fill(cr);

    // The frog (64 x 64 picture units, body centre near (32, 44)), about
    // three fifths of the icon wide, sitting on the hill, clear of the corners
    // that the launchers round off.
    FrogLook look;
    look.colours = frogGreens();
    const double scale = s / 66.0;
    cairo_save(cr);
    cairo_translate(cr, s * 0.5 - 32 * scale, s * 0.57 - 44 * scale);
    cairo_scale(cr, scale, scale);
    paintFrog(cr, look, FrogFace::Happy);
    cairo_restore(cr);
}

void writeAppIcon(const std::string& path, int size) {
    if (size < 16 || size > 4096) throw std::runtime_error("an icon size from 16 to 4096 pixels");
    SurfacePtr surface = makeSurface(size, size);
    {
        ContextPtr cr(cairo_create(surface.get()));
        paintAppIcon(cr.get(), size);
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(std::string("drawing the icon: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace art
