#include "app/Velmo.h"

#include "app/Game.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "app/Vibration.h"
#include "engine/display/TextField.h"
#include "engine/host/Host.h"

SDL_Rect Velmo::letterBox(int w, int h) {
    // Compare r = 800 / 480 with d = h / w without fractions.
    const long long tallSide = static_cast<long long>(Manager::HEIGHT) * w;  // r * w * 480
    const long long deviceSide = static_cast<long long>(h) * Manager::WIDTH;  // d * w * 480
    int vw = w, vh = h;
    if (tallSide < deviceSide) {
        vh = static_cast<int>(static_cast<long long>(w) * Manager::HEIGHT / Manager::WIDTH);
    } else if (tallSide > deviceSide) {
        vw = static_cast<int>(static_cast<long long>(h) * Manager::WIDTH / Manager::HEIGHT);
    }
    return SDL_Rect{(w - vw) / 2, (h - vh) / 2, vw, vh};
}

Velmo::Velmo(eng::Host& host) : _stage(&host.nativeStage()), host_(host) {
    // Native frame rate, and the native stage for the loading chain.
    host.setFrameRate(static_cast<int>(Manager::FPS));
    Game::stage = _stage;

    const int w = host.deviceWidth(), h = host.deviceHeight();
    const SDL_Rect viewport = letterBox(w, h);

    // Whatever the host put on the native stage goes.
    _stage->removeChildren(true);

    eng::GpuLayer& gpu = host.createGpuLayer([] { return std::make_shared<Game>(); }, viewport,
                                             static_cast<float>(Manager::WIDTH), static_cast<float>(Manager::HEIGHT));
    gpu.frameRate = static_cast<int>(Manager::FPS);
    gpu.stage().color = 0x000000;
    gpu.antiAliasing = 2;

    SoundManager::loadSound();
    Manager::_renderer = &gpu;
    Manager::Init(_stage);
    Vibration::Init();

    // The start-up text, sized to itself and centred on the device screen.
    loadingText = std::make_shared<eng::TextField>(0, 0, "Initializing...", "Kodomo", startupTextSize(w), 0xFFFFFF, true);
    loadingText->setAutoSize(eng::AutoSize::Both);
    loadingText->touchable = false;
    loadingText->name = Game::STARTUP_TEXT;
    const eng::Rectangle b = loadingText->getBounds(loadingText.get());
    loadingText->x = static_cast<float>(w) / 2 - b.width / 2;
    loadingText->y = static_cast<float>(h) / 2 - b.height / 2;
    _stage->addChild(loadingText);

    initStage();
}

void Velmo::initStage() {
    if (Manager::_renderer) Manager::_renderer->start();
}
