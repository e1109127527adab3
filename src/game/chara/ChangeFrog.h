#pragma once
// A frog icon of the in-game display: a plate with a small picture of one
// frog, mirroring that frog's face and turn. A tap that ends over it makes
// its frog current, calls `callback` and goes no further. The skin screen
// uses the same buttons without frogs to pick the frog slot being edited.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

class FrogBase;
namespace eng {
class TouchEvent;
}

class ChangeFrog : public eng::Sprite {
public:
    // Called after a button made its frog current (the owner fills it).
    static inline std::function<void()> callback;
    static constexpr double ADD_X_POS = 68;  // pixels between neighbouring buttons
    static constexpr float ACTIVE_ALPHA = 1;
    static constexpr float WAIT_ALPHA = 0.6f;
    static constexpr float IMAGE_SCALE = 0.8f;

    // `frog` may be null (the skin screen); it must outlive the button.
    ChangeFrog(const std::string& skinName, eng::TexturePtr texture, FrogBase* frog, unsigned no);

    unsigned no;
    unsigned status = 0;
    eng::ImagePtr image;
    eng::ImagePtr btn;
    std::string skinName;
    FrogBase* link;
    bool isStone = false;
    bool isClear = false;

    // Mirrors the linked frog's face (when its status changed) and rotation.
    void process();
    void setTexture(eng::TexturePtr texture);
    eng::TexturePtr getTexture() const;
    void destroy();
    void setActive();
    void setWait();
    void setStone();

private:
    void onTouch(eng::TouchEvent& event);
    void setPlate(const char* textureName, float imageAlpha);
    bool touchDown_ = false;
};

using ChangeFrogPtr = std::shared_ptr<ChangeFrog>;
