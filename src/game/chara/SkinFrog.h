#pragma once
// A frog picture of the skin screen: a tile of the skins grid, the skin
// preview, or the effect preview. An open tile takes taps and shows its happy
// face, enlarged, while selected; a locked tile takes no taps and is drawn
// with the erase blend, a dark cut-out of its picture. The effect preview
// shows the stone face and plays an effect's burst on itself.
//
// Its pivot lies at half its width and 45 units from its top, as the frog's
// own picture; a new face keeps the size of the picture it was made with.
// Scale changes run on the global clock and go when the picture goes.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Image.h"

namespace eng {
class Sprite;
class TouchEvent;
}  // namespace eng

class SkinFrog : public eng::Image {
public:
    static constexpr float PIVOT_Y = 45;           // units below the picture's top edge
    static constexpr float SELECTED_SCALE = 1.5f;
    static constexpr double SCALE_SECONDS = 0.3;
    static constexpr float PREVIEW_X = 240;        // where the effect preview stands
    static constexpr float PREVIEW_TOP = 64;       // its y is this plus half its height

    // `skinName` is the skin key, `name` its display name; a locked frog takes
    // no taps. The effect preview (`isEffect`) calls nothing when selected.
    SkinFrog(std::string skinName, std::string name, eng::TexturePtr texture, bool unLock = true,
             bool isEffect = false);
    ~SkinFrog() override;

    std::string skinName;
    std::string name;
    bool unLock;
    bool isSelected = false;
    bool isEffect;
    // Called with the skin key when the tile is selected (not for the effect preview).
    std::function<void(const std::string& skinKey)> callBack;
    eng::TexturePtr normalTexture;
    eng::TexturePtr stoneTexture;
    std::string effectName;  // the effect setStone plays

    // Calls callBack (unless this is the effect preview, or `quiet`), then
    // shows the happy face and grows to 1.5 over 0.3 s.
    void setSelect(bool quiet = false);
    // Only when selected: shows the normal face and returns to scale 1 over 0.3 s.
    void setNormal();
    void setStoneTexture(eng::TexturePtr texture);
    void setEffectName(const std::string& effectKey);
    // Shows the stone face, returns to the preview's place upright, unscaled
    // in time and opaque, and adds a burst of `effectName` at its point on top
    // of `layer`. Gives the burst's container (owned by `layer`).
    std::shared_ptr<eng::Sprite> setStone(eng::Sprite& layer);
    // Drops the touch listener and the callback and leaves the parent.
    void destroy();

private:
    void onTouch(eng::TouchEvent& event);
    // The face of this skin with a status digit, from the skin set.
    eng::TexturePtr face(unsigned digit) const;
    void scaleTo(float scale);
};

using SkinFrogPtr = std::shared_ptr<SkinFrog>;
