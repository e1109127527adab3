#pragma once
// The boot object: fits the 480 x 800 logical screen into the device screen,
// creates the GPU layer with Game as its root, builds the sound table and the
// central state, and shows "Initializing..." on the native layer until the
// loading chain takes it away.

#include <SDL.h>

#include <memory>

namespace eng {
class Host;
class NativeStage;
class TextField;
}  // namespace eng

class Velmo {
public:
    explicit Velmo(eng::Host& host);

    // The letter-box viewport of a w x h device, in whole device pixels.
    static SDL_Rect letterBox(int w, int h);
    // Font size of the start-up text on a device w pixels wide.
    static float startupTextSize(int w) { return 0.05f * static_cast<float>(w); }

    // Keyboard focus to the native stage; starts the GPU layer.
    void initStage();

    std::shared_ptr<eng::TextField> loadingText;
    eng::NativeStage* _stage;

private:
    eng::Host& host_;
};
