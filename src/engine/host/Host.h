#pragma once
// The application host: a window (or, headless, an off-screen surface drawn by
// the software renderer), the fixed 30 Hz frame, touch and key input, the
// native layer and the GPU layer, keep-awake and exit.
//
// One frame: due timers fire, network transfers move on (their completions
// run here), queued assets load, the GPU layer advances its
// global clock and sends enter-frame events, the native layer does the same,
// then (in a window) everything is drawn. The headless host is driven frame by
// frame through the test API at the bottom.
//
// The application's lifecycle (phones): when it is about to go to the
// background the host cancels the touches in progress, pauses the sound and
// stops running and drawing frames; the game's state stays as it is. Back in
// the foreground it restores the textures if the graphics context was lost
// meanwhile and goes on. A low-memory warning is logged. These come as SDL's
// application events, read by the window's loop and by advance().

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/GpuLayer.h"
#include "engine/host/KeyEvent.h"
#include "engine/host/NativeStage.h"
#include "engine/render/Renderer.h"

namespace eng {

struct HostConfig {
    bool headless = false;
    int width = 480;   // device (window or surface) size in pixels
    int height = 800;
    std::string title = "Velmo";
    std::string documentsDir;            // empty: the default documents folder
    std::optional<std::uint64_t> seed;   // random source seed
    bool renderEveryFrame = true;        // headless: draw each frame (else only for screenshots)
};

class Host {
public:
    using KeyListener = std::function<void(KeyEvent&)>;

    explicit Host(const HostConfig& config);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The one host of the run (nullptr before it is made).
    static Host* instance();

    bool isHeadless() const { return config_.headless; }
    int deviceWidth() const { return deviceW_; }
    int deviceHeight() const { return deviceH_; }

    NativeStage& nativeStage() { return *native_; }
    // Makes the GPU layer (once); its root is made when it starts.
    GpuLayer& createGpuLayer(GpuLayer::RootFactory rootFactory, SDL_Rect viewport, float logicalWidth,
                             float logicalHeight);
    GpuLayer* gpuLayer() { return gpu_.get(); }

    int addKeyDownListener(KeyListener fn);
    void removeKeyDownListener(int id);

    void setFrameRate(int fps) { fps_ = fps > 0 ? fps : fps_; }
    int frameRate() const { return fps_; }
    void keepAwake(bool on);
    bool isKeptAwake() const { return keepAwake_; }
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    double time() const { return time_; }  // seconds of frames run so far
    std::uint64_t frameCount() const { return frames_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Between the application's going to the background and its return.
    bool isInBackground() const { return background_; }

    // Runs one frame of 1 / frameRate seconds.
    void advanceFrame();
    // Draws both layers into the window or the surface.
    void render();
    int drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }
    Renderer* renderer() { return renderer_.get(); }

    // Window main loop: runs frames at the frame rate until exit is requested.
    int run();

    // Test API, in logical points of the GPU layer (device pixels for the
    // native layer when there is no GPU layer yet).
    // Runs `frames` frames (fewer when exit is requested, a quit signal
    // included), drawing each when the configuration asks for it. Waiting
    // quit and application events are taken first; in the background a
    // frame passes without running.
    void advance(int frames);
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    // A key press as the device would report it; gives true when the host's
    // default action was suppressed by a listener.
    bool pressKey(Key key, int code = 0);
    bool pressBack() { return pressKey(Key::Back); }
    // A point of a window of windowW x windowH points in its drawable of
    // drawableW x drawableH pixels (the two differ on a high-density screen).
    static Point windowToDrawable(float x, float y, int windowW, int windowH, int drawableW, int drawableH);
    // Draws the current frame and writes it as PNG.
    bool saveScreenshot(const std::string& path);
    // The drawn picture of a headless host (nullptr in a window).
    SDL_Surface* surface() { return surface_; }

private:
    void pollEvents();
    // A mouse event at window point (x, y), as a touch of id 0.
    void mouseTouch(TouchPhase phase, int x, int y);
    // Takes the waiting quit (SIGINT, SIGTERM), application and render-reset
    // events off SDL's queue, leaving input events for the window's loop.
    void takeHostEvents();
    // Handles one of those; false for any other event.
    bool handleHostEvent(const SDL_Event& e);
    void enterBackground();
    void enterForeground();
    // Drops every touch in progress, telling the game each was cancelled.
    void cancelTouches();
    void dispatchTouch(int id, TouchPhase phase, float deviceX, float deviceY);
    void dispatchKey(KeyEvent& event);
    Point logicalToDevicePoint(float x, float y) const;

    HostConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int deviceW_ = 0, deviceH_ = 0;
    std::shared_ptr<NativeStage> native_;
    std::unique_ptr<GpuLayer> gpu_;
    std::vector<std::pair<int, KeyListener>> keyListeners_;
    int nextKeyListener_ = 1;
    int fps_ = 30;
    bool keepAwake_ = false;
    bool exitRequested_ = false;
    bool mouseDown_ = false;
    bool background_ = false;
    bool contextLost_ = false;  // textures to restore on the return to the foreground
    double time_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace eng
