#pragma once
// Writes one atlas: packs its drawn pictures onto a page, copies each into its
// slot and saves NAME.png (straight alpha) and NAME.xml, the TextureAtlas
// description the engine reads:
//   <TextureAtlas imagePath="NAME.png"><SubTexture name x y width height/>...

#include "Art.h"
#include "Packer.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

class AtlasWriter {
public:
    explicit AtlasWriter(const Packer& packer) : packer_(packer) {}

    // surfaces[i] is the drawn pictures[i] of the atlas. Returns the page
    // layout; throws when the pictures do not fit the largest page or a file
    // cannot be written.
    PageLayout write(const AtlasSpec& spec, const std::vector<cairo_surface_t*>& surfaces,
                     const std::string& directory) const;

    // The XML description of a laid-out atlas.
    static std::string describe(const AtlasSpec& spec, const PageLayout& layout);

private:
    const Packer& packer_;
};

}  // namespace art
