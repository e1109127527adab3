/*
 * Takes an atlas whose pictures are already drawn and turns it into one page image and its XML
 * description. The picture sizes go to the packer, each surface is copied into the slot the packer
 * chose, and the finished page is converted to straight alpha before the PNG and then the XML are
 * saved. Pictures, surfaces and layout positions are parallel lists joined by index, so all three
 * must keep the same order and length.
 */
#include "AtlasWriter.h"

#include "EdgeBleed.h"
#include "Surface.h"

#include <fstream>
#include <stdexcept>

namespace art {

namespace {

// Works one input character at a time, so the ampersands it adds are not escaped a second time:
// a<b becomes a&lt;b.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string AtlasWriter::describe(const AtlasSpec& spec, const PageLayout& layout) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + escaped(spec.name) +
                      ".png\">\n";
    for (size_t i = 0; i < spec.pictures.size(); ++i) {
        const Picture& p = spec.pictures[i];
        const Position& at = layout.positions[i];
        xml += "  <SubTexture name=\"" + escaped(p.name) + "\" x=\"" + std::to_string(at.x) + "\" y=\"" +
               std::to_string(at.y) + "\" width=\"" + std::to_string(p.width) + "\" height=\"" +
               std::to_string(p.height) + "\"/>\n";
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

PageLayout AtlasWriter::write(const AtlasSpec& spec, const std::vector<cairo_surface_t*>& surfaces,
                              const std::string& directory) const {
    std::vector<Size> sizes;
    for (const Picture& p : spec.pictures) sizes.push_back({p.width, p.height});
    std::optional<PageLayout> layout = packer_.pack(sizes);
    // No layout means the pictures do not fit; the area and page side are worked out just for the
    // message.
    if (!layout) {
        long long area = 0;
        // Widened before multiplying, so the sum does not overflow int.
        for (const Size& s : sizes) area += static_cast<long long>(s.width) * s.height;
        // Calling back() on an empty list is undefined, hence the fallback to 0.
        const int side = packer_.pageSides().empty() ? 0 : packer_.pageSides().back();
        throw std::runtime_error("atlas " + spec.name + " does not fit on a " + std::to_string(side) + " x " +
                                 std::to_string(side) + " page (" + std::to_string(spec.pictures.size()) +
                                 " pictures, " + std::to_string(area) + " px); split it");
    }

    SurfacePtr page = makeSurface(layout->width, layout->height);
    ContextPtr cr(cairo_create(page.get()));
    // SOURCE replaces the page's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < spec.pictures.size(); ++i) {
        const Position& at = layout->positions[i];
        // The offset puts the surface's own origin at the slot's corner; the rectangle then limits
        // the copy to that slot.
        cairo_set_source_surface(cr.get(), surfaces[i], at.x, at.y);
        cairo_rectangle(cr.get(), at.x, at.y, spec.pictures[i].width, spec.pictures[i].height);
        cairo_fill(cr.get());
    }
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(page.get());

    // Straight alpha with colour under the see-through pixels and each
    // picture's edges extruded into the gap around it (no dark fringes).
    RgbaPage rgba = straightFromCairo(page.get());
    for (size_t i = 0; i < spec.pictures.size(); ++i) {
        const SlotRect slot{layout->positions[i].x, layout->positions[i].y, spec.pictures[i].width,
                            spec.pictures[i].height};
        bleedColour(rgba, slot, 2);
        extrudeEdges(rgba, slot);
    }

    const std::string base = directory + "/" + spec.name;
    if (!writeRgbaPng(rgba, (base + ".png").c_str())) throw std::runtime_error("cannot write " + base + ".png");
    std::ofstream xml(base + ".xml", std::ios::binary);
    xml << describe(spec, *layout);
    // A failed open also ends up here, because writing to a failed stream leaves it failed. By
    // then the PNG is already on disk.
    if (!xml) throw std::runtime_error("cannot write " + base + ".xml");
    return *layout;
}

}  // namespace art
