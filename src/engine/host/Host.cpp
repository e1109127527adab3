/*
 * Joins a window, or an off-screen surface in headless runs, to two stacked layers: an optional
 * GPU layer and a native layer above it. run() paces frames by the clock and advance() steps them
 * on request; both go through advanceFrame(), which moves time on by a fixed step. Device input
 * read by pollEvents() and input made by callers meet in dispatchTouch() and dispatchKey(). Going
 * to the background sets a flag that stops frames and drawing until the return. The touch maps
 * live outside the class and have to be cleared along with the touches the layers hold, which
 * cancelTouches() does.
 */
#include "engine/host/Host.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL_image.h>

#include <algorithm>
#include <map>

#include "engine/anim/Timer.h"
#include "engine/assets/AssetSet.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/display/TextureData.h"
#include "engine/host/Browser.h"
#include "engine/net/HttpClient.h"
#include "engine/host/Files.h"

namespace eng {

namespace {
// The host constructed last; a host being destroyed clears it only while it still points to that
// host.
Host* theHost = nullptr;
// Which layer took each touch when it began (true: the native layer).
std::map<int, bool> touchOnNative;
// SDL finger ids mapped to small touch ids (the first finger down is 0).
std::map<SDL_FingerID, int> fingerIds;

// Escape and Backspace stand in for a phone's back key, so on a desktop either of them asks to
// leave unless a listener prevents it.
Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Key::Menu;
        case SDLK_AC_HOME: return Key::Home;
        case SDLK_AC_SEARCH: return Key::Search;
        default: return Key::Other;
    }
}
}  // namespace

Host* Host::instance() { return theHost; }

Host::Host(const HostConfig& config) : config_(config) {
    theHost = this;
#ifdef __GLIBC__
    // Bitmaps of a megabyte and more come and go with every bake: a fixed
    // threshold hands each back to the system when it goes (the C library
    // would otherwise raise it and keep them in its heap).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // The hints come before SDL_Init and before the window and renderer, which read them when they
    // are made.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Keeps SDL from also reporting the mouse as a finger, which would bring each click in twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    if (config_.seed) Random::seed(*config_.seed);
    if (!config_.documentsDir.empty()) Files::setDocumentsDir(config_.documentsDir);
    Browser::setHeadless(config_.headless);
    // A headless run never reaches the network unless a test opens it.
    HttpClient::shared().setReach(config_.headless ? HttpClient::Reach::None : HttpClient::Reach::Internet);
    Timer::advanceAll(0.0);  // timers count from this host's first frame

    if (config_.headless) {
        SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        deviceW_ = std::max(1, config_.width);
        deviceH_ = std::max(1, config_.height);
        // The software renderer draws straight into this surface, so a headless picture can be
        // read from memory without a window.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, deviceW_, deviceH_, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
            SDL_Log("host: SDL could not start: %s", SDL_GetError());
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config_.width, config_.height, SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);  // e.g. the dummy video driver
        }
        // The output size is in drawable pixels, which may be more than the window's points; the
        // window's size serves only when there is no renderer.
        if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &deviceW_, &deviceH_);
        else if (window_) SDL_GetWindowSize(window_, &deviceW_, &deviceH_);
    }
    // The host goes on without a renderer: time and input still work, while render() and
    // saveScreenshot() return early.
    if (!sdlRenderer_) SDL_Log("host: no renderer: %s", SDL_GetError());
    if (sdlRenderer_) renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    // Made last, because the native stage takes its size from the device size settled above.
    native_ = std::make_shared<NativeStage>(static_cast<float>(deviceW_), static_cast<float>(deviceH_));
}

Host::~Host() {
    // The layers go first, then the GPU copies of bitmaps, then the renderer. SDL textures belong
    // to the SDL renderer, so they have to be released before it is destroyed.
    gpu_.reset();
    native_.reset();
    TextureData::releaseAllGpuTextures();
    renderer_.reset();  // with its twins, before the SDL renderer they belong to
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    touchOnNative.clear();
    fingerIds.clear();
    if (theHost == this) theHost = nullptr;
}

GpuLayer& Host::createGpuLayer(GpuLayer::RootFactory rootFactory, SDL_Rect viewport, float logicalWidth,
                               float logicalHeight) {
    // The layer is made once: a later call gives the existing one and ignores its arguments.
    if (!gpu_) gpu_ = std::make_unique<GpuLayer>(std::move(rootFactory), viewport, logicalWidth, logicalHeight);
    return *gpu_;
}

int Host::addKeyDownListener(KeyListener fn) {
    // Ids count upwards and are not used again, so an old id cannot remove a newer listener.
    const int id = nextKeyListener_++;
    keyListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Host::removeKeyDownListener(int id) {
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(),
                                       [&](const auto& l) { return l.first == id; }),
                        keyListeners_.end());
}

void Host::keepAwake(bool on) {
    keepAwake_ = on;
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void Host::advanceFrame() {
    // The step comes from the frame rate and not from the clock, so a slow machine plays slower
    // instead of taking larger steps. At 30 frames a second each step is 0.0333 s.
    const double dt = 1.0 / fps_;
    time_ += dt;
    ++frames_;
    // Timers take the total time, the layers below only the step.
    Timer::advanceAll(time_);
    HttpClient::shared().poll();  // network completions arrive between frames
    AssetSet::pumpAll(0.008);
    if (gpu_) gpu_->advanceTime(dt);
    native_->advanceTime(dt);
}

void Host::render() {
    if (!renderer_ || background_) return;  // a phone allows no drawing in the background
    ++framesDrawn_;
    renderer_->beginFrame(0x000000);
    // The GPU layer is drawn before the native one, which thus lies on top; dispatchTouch() asks
    // the native layer first to match.
    if (gpu_) gpu_->render(*renderer_);
    RenderContext ctx{*renderer_};
    native_->render(ctx, Matrix(), 1.0f);
    renderer_->endFrame();
    if (window_) SDL_RenderPresent(sdlRenderer_);
}

int Host::run() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    double next = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    while (!exitRequested_) {
        pollEvents();
        if (background_) {
            // With a null event this only waits and leaves what arrives in the queue for
            // pollEvents(). The loop sleeps in the background but still notices the return.
            SDL_WaitEventTimeout(nullptr, 100);
            next = static_cast<double>(SDL_GetPerformanceCounter()) / freq;  // no catching up afterwards
            continue;
        }
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
        if (now >= next) {
            advanceFrame();
            render();
            next += 1.0 / fps_;
            // At 30 frames a second, with next at 10.00 and now at 10.20, next becomes 10.033 and
            // the missed frames run one after another. With now at 10.40 the gap of 0.367 is over
            // the limit and they are dropped.
            if (now - next > 0.25) next = now;  // fell far behind: do not try to catch up
        } else {
            // The cast rounds down, so 12.7 ms left asks for 12 and the loop looks at the clock
            // again instead of asking to sleep past the due time.
            SDL_Delay(static_cast<Uint32>(std::max(0.0, (next - now) * 1000.0)));
        }
    }
    return 0;
}

void Host::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (handleHostEvent(e)) continue;
        switch (e.type) {
            case SDL_KEYDOWN: {
                // A key held down counts as one press; the system's repeats are dropped.
                if (e.key.repeat) break;
                KeyEvent key(keyOf(e.key.keysym.sym), e.key.keysym.sym);
                dispatchKey(key);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // SDL marks mouse events it makes from a finger with SDL_TOUCH_MOUSEID. The finger
                // events already bring that touch, so these are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                mouseTouch(TouchPhase::Began, e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                mouseTouch(TouchPhase::Moved, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                mouseTouch(TouchPhase::Ended, e.button.x, e.button.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id;
                if (auto it = fingerIds.find(e.tfinger.fingerId); it != fingerIds.end()) {
                    id = it->second;
                } else {
                    // A move or lift of an unknown finger is ignored. That happens after
                    // cancelTouches() has emptied the map while the finger stayed down.
                    if (e.type != SDL_FINGERDOWN) break;
                    id = 0;
                    // Takes the smallest free id: with 0 and 2 in use the new finger gets 1.
                    while (std::any_of(fingerIds.begin(), fingerIds.end(), [&](auto& f) { return f.second == id; }))
                        ++id;
                    fingerIds[e.tfinger.fingerId] = id;
                }
                const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                // SDL gives finger positions as fractions of the window, so 0.5 on a device 1080
                // pixels wide is 540.
                dispatchTouch(id, phase, e.tfinger.x * deviceW_, e.tfinger.y * deviceH_);
                // Freed only after the touch was delivered, so the id stays taken while its end is
                // handled.
                if (phase == TouchPhase::Ended) fingerIds.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelTouches();
                break;
            default: break;
        }
    }
}

void Host::dispatchKey(KeyEvent& event) {
    auto listeners = keyListeners_;  // a listener may add or remove listeners
    // The loop runs over a copy, so a listener removed by an earlier one still gets this event.
    for (auto& [id, fn] : listeners) {
        fn(event);
        if (event.isStopped()) break;
    }
    // Stopping the event only keeps it from later listeners; to keep the application open on Back,
    // a listener must prevent the default.
    if (event.key() == Key::Back && !event.isDefaultPrevented()) requestExit();
}

bool Host::pressKey(Key key, int code) {
    KeyEvent event(key, code);
    dispatchKey(event);
    return event.isDefaultPrevented();
}

Point Host::windowToDrawable(float x, float y, int windowW, int windowH, int drawableW, int drawableH) {
    // A window without a size would divide by zero, so the point is passed on unscaled. Otherwise
    // (100, 50) in a 400 x 800 window with 800 x 1600 drawable pixels becomes (200, 100).
    if (windowW <= 0 || windowH <= 0) return Point(x, y);
    return Point(x * static_cast<float>(drawableW) / static_cast<float>(windowW),
                 y * static_cast<float>(drawableH) / static_cast<float>(windowH));
}

void Host::mouseTouch(TouchPhase phase, int x, int y) {
    // The mouse arrives in window points; the device size (and the viewport)
    // is in drawable pixels, which differ on a high-density screen.
    int ww = deviceW_, wh = deviceH_;
    // Without a window both sizes stay equal and the point is not scaled.
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const Point p = windowToDrawable(static_cast<float>(x), static_cast<float>(y), ww, wh, deviceW_, deviceH_);
    dispatchTouch(0, phase, p.x, p.y);
}

void Host::dispatchTouch(int id, TouchPhase phase, float deviceX, float deviceY) {
    bool native;
    if (phase == TouchPhase::Began) {
        // Without a GPU layer the native one takes every touch, also where it hits nothing.
        native = native_->hitTest({deviceX, deviceY}) != nullptr || !gpu_;
        // The choice holds until the touch ends, so a drag that crosses onto the other layer still
        // reports to the one it began on.
        touchOnNative[id] = native;
    } else {
        auto it = touchOnNative.find(id);
        if (it == touchOnNative.end()) return;
        native = it->second;
    }
    // Removed before the layers run their handlers; the answer is already in a local, so a handler
    // that cancels touches cannot disturb it.
    if (phase == TouchPhase::Ended) touchOnNative.erase(id);
    if (native) {
        native_->processTouch(id, phase, deviceX, deviceY);
    } else if (gpu_ && gpu_->isStarted()) {
        Point p = gpu_->deviceToLogical(deviceX, deviceY);
        gpu_->stage().processTouch(id, phase, p.x, p.y);
    }
}

// dispatchTouch() expects device pixels, so logical points are converted here and back again for
// the GPU stage. Touches made by callers thus pass the same layer choice as real ones.
Point Host::logicalToDevicePoint(float x, float y) const { return gpu_ ? gpu_->logicalToDevice(x, y) : Point(x, y); }

// True means the event was dealt with here, even where nothing had to be done, and pollEvents()
// then looks at it no further.
bool Host::handleHostEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: requestExit(); return true;
        case SDL_APP_WILLENTERBACKGROUND: enterBackground(); return true;
        case SDL_APP_DIDENTERFOREGROUND: enterForeground(); return true;
        case SDL_APP_LOWMEMORY: SDL_Log("host: the system is low on memory"); return true;
        case SDL_APP_TERMINATING:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND: return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The graphics context was lost: dropping the GPU copies makes the
            // next drawn frame upload the bitmaps kept, and bake again the
            // pictures whose bitmaps went after upload; in the background that
            // waits for the return.
            contextLost_ = true;
            // Outside the background this call only drops the GPU copies and returns before it
            // touches the audio.
            if (!background_) enterForeground();
            return true;
        default: return false;
    }
}

void Host::enterBackground() {
    if (background_) return;
    background_ = true;
    // The end of a touch may not arrive while in the background, so the touches are ended here.
    cancelTouches();
    Audio::setPaused(true);
}

void Host::enterForeground() {
    // Done before the background flag falls, so that no frame is drawn with textures of the lost
    // context.
    if (contextLost_) {
        TextureData::releaseAllGpuTextures();
        if (renderer_) renderer_->releaseTwins();
    }
    contextLost_ = false;
    if (!background_) return;
    background_ = false;
    Audio::setPaused(false);
}

void Host::cancelTouches() {
    if (gpu_) gpu_->stage().cancelTouches();
    native_->cancelTouches();
    touchOnNative.clear();
    // Fingers and a button still down are forgotten; their later moves and lifts are ignored until
    // a new press.
    fingerIds.clear();
    mouseDown_ = false;
}

void Host::takeHostEvents() {
    // SDL turns SIGINT and SIGTERM into a quit event; only a window's main
    // loop reads events, so a run driven frame by frame looks here.
    SDL_PumpEvents();
    // Only the two ranges of host events are taken out; keys, mouse and fingers stay in the queue.
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_APP_DIDENTERFOREGROUND) > 0) handleHostEvent(e);
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET) > 0)
        handleHostEvent(e);
}

void Host::advance(int frames) {
    for (int i = 0; i < frames && !exitRequested_; ++i) {
        takeHostEvents();
        if (exitRequested_) break;
        // A frame in the background is used up without moving time: advance(10) spent there wholly
        // leaves the clock where it was.
        if (background_) continue;
        advanceFrame();
        if (config_.renderEveryFrame) render();
    }
}

void Host::touchDown(float x, float y, int id) {
    Point d = logicalToDevicePoint(x, y);
    dispatchTouch(id, TouchPhase::Began, d.x, d.y);
}

void Host::touchMove(float x, float y, int id) {
    Point d = logicalToDevicePoint(x, y);
    dispatchTouch(id, TouchPhase::Moved, d.x, d.y);
}

void Host::touchUp(float x, float y, int id) {
    Point d = logicalToDevicePoint(x, y);
    dispatchTouch(id, TouchPhase::Ended, d.x, d.y);
}

bool Host::saveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // The headless picture already lies in this surface and can be saved directly; with a window
    // the pixels are first read back from the renderer.
    if (surface_) {
        render();
        return IMG_SavePNG(surface_, path.c_str()) == 0;
    }
    render();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, deviceW_, deviceH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
