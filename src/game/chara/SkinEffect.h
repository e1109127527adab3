#pragma once
// A tile of the skin screen's effects grid: the first picture of one effect,
// centred on the tile's point at its own size (one wider than TILE_SIZE units
// is scaled down to that width), with an invisible TILE_SIZE square that takes
// taps as well. An open tile takes taps and grows while selected; a locked one
// takes none and is drawn with the erase blend, a dark cut-out of its picture.
// Scale changes run on the global clock and go when the tile goes.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace eng {
class TouchEvent;
}

class SkinEffect : public eng::Sprite {
public:
    // Units of the square, and the widest picture shown, before the tile's scale.
    static constexpr float TILE_SIZE = 128;
    static constexpr float SELECTED_GROWTH = 0.3f;
    static constexpr double SCALE_SECONDS = 0.3;

    // `skinName` is the effect key, `name` its display name.
    SkinEffect(std::string skinName, std::string name, eng::TexturePtr texture, bool unLock = false);
    ~SkinEffect() override;

    // The scale of a picture `width` units wide: 1, or less for a picture
    // wider than TILE_SIZE, which it brings to TILE_SIZE wide.
    static float pictureScale(float width);

    std::string skinName;
    std::string name;
    bool unLock;
    bool isSelected = false;
    float baseScale = 1;  // scale when not selected
    eng::ImagePtr img;
    // Called with the effect key and display name when the tile is selected.
    std::function<void(const std::string& effectKey, const std::string& name)> callBack;

    // Calls callBack unless `quiet`, then grows to baseScale + 0.3 over 0.3 s.
    void setSelect(bool quiet = false);
    // Only when selected: shrinks back to baseScale over 0.3 s.
    void setNormal();
    // Sets the scale now, and baseScale with it.
    void setScale(float s);
    // Drops the children and the touch listener and leaves the parent.
    void destroy();

    const std::shared_ptr<eng::Quad>& hitSquare() const { return square_; }

private:
    void onTouch(eng::TouchEvent& event);
    void scaleTo(float scale);

    std::shared_ptr<eng::Quad> square_;
};

using SkinEffectPtr = std::shared_ptr<SkinEffect>;
