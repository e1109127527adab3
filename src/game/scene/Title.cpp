#include "scene/Title.h"

#include <cstdio>

#include "BuildSettings.h"
#include "app/Asset.h"
#include "app/Manager.h"
#include "app/Mobile.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/host/Browser.h"
#include "scene/ScreenKey.h"

namespace {

constexpr float START_Y = 440;   // top of Start; Settings and Quit follow below
constexpr float BUTTON_GAP = 15;
constexpr float MAKER_Y = 345;   // top of the maker's logo, under the title logo

std::shared_ptr<eng::Button> makeButton(const std::string& up, const std::string& down) {
    return std::make_shared<eng::Button>(Asset::getTexture(up), "", Asset::getTexture(down));
}

float centredX(const eng::Button& b) { return (static_cast<float>(Manager::WIDTH) - b.buttonWidth()) / 2; }

}  // namespace

Title::Title() = default;

Title::~Title() { destroy(); }

void Title::defaultExit() { Manager::exit(); }

std::string Title::makerURL() { return settings::MAKER_URL; }

void Title::make() {
    if (made_ || destroyed_) return;
    made_ = true;
    // The back key is consumed and does nothing here; the menu key has no action.
    Manager::backKeyCallBack = ScreenKey(this, [] {});
    Manager::menuKeyCallBack = nullptr;
    // The scene may have loaded the title's background set already; reloading
    // it would release the set whose completion may be running right now.
    if (Asset::getBackGroundTexture("titleBack")) {
        build();
        return;
    }
    std::weak_ptr<eng::DisplayObject> self = weak_from_this();
    const bool shared = !self.expired();
    Title* raw = this;
    Asset::loadBackGround(0, [self, shared, raw](float ratio) {
        if (ratio < 1 || (shared && self.expired())) return;
        raw->build();
    });
}

void Title::build() {
    if (destroyed_ || start_) return;
    const float w = static_cast<float>(Manager::WIDTH), h = static_cast<float>(Manager::HEIGHT);
    auto backdrop = std::make_shared<eng::Quad>(w, h, 0xFFFFFF);
    backdrop->touchable = false;
    addChild(backdrop);
    if (auto texture = Asset::getBackGroundTexture("titleBack")) {
        auto back = std::make_shared<eng::Image>(texture);
        back->blendMode = eng::BlendMode::None;
        back->touchable = false;
        addChild(back);
    }
    if (auto texture = Asset::getTexture("title_" + Mobile::Lang)) {
        auto logo = std::make_shared<eng::Image>(texture);
        logo->touchable = false;
        addChild(logo);
    } else {
        std::fprintf(stderr, "velmo: no title logo for language \"%s\"\n", Mobile::Lang.c_str());
    }

    auto makerLogo = Asset::getBackGroundTexture("kesaro");
    maker_ = std::make_shared<eng::Button>(makerLogo, "", makerLogo);
    maker_->setPosition(centredX(*maker_), MAKER_Y);
    maker_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onMaker(); });
    addChild(maker_);

    start_ = makeButton("btn_Start", "btn_Start_on");
    settings_ = makeButton("btn_Settings", "btn_Settings_on");
    quit_ = makeButton("btn_Quit", "btn_quit_on");
    float top = START_Y;
    for (auto* b : {start_.get(), settings_.get(), quit_.get()}) {
        b->setPosition(centredX(*b), top);
        top += b->buttonHeight() + BUTTON_GAP;
        addChild(b->shared_from_this());
    }
    start_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onStart(); });
    settings_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onSettings(); });
    quit_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onQuit(); });
}

void Title::onMaker() {
    if (leaving_ || destroyed_) return;
    SoundManager::play("select");
    // Browser opens only http(s) addresses, and never through a shell.
    if (!eng::Browser::openURL(makerURL()))
        std::fprintf(stderr, "velmo: the maker's address is not a web address: %s\n", makerURL().c_str());
}

void Title::onStart() {
    if (leaving_ || destroyed_) return;
    leaving_ = true;
    SoundManager::play("select");
    scene = SceneManager::STAGE_SELECT;
    call(SceneManager::SCENE);
}

void Title::onSettings() {
    if (leaving_ || destroyed_) return;
    if (auto open = callSettings) open();
}

void Title::onQuit() {
    if (leaving_ || destroyed_) return;
    leaving_ = true;
    SoundManager::play("stone_ng");
    // A black cover on top takes every touch from now on and fades in; then the app ends.
    cover_ = std::make_shared<eng::Quad>(static_cast<float>(Manager::WIDTH), static_cast<float>(Manager::HEIGHT), 0x000000);
    cover_->alpha = 0;
    addChild(cover_);
    auto finish = [this] {
        auto quit = exitApplication;
        if (quit) quit();
    };
    auto tween = Manager::globalJuggler().tween(cover_.get(), Manager::FADE_TIME, eng::Transition::EaseOut);
    tween->fadeTo(1);
    tween->onComplete = finish;
}

void Title::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    ScreenKey::clearIfOwned(Manager::backKeyCallBack, this);
    ScreenKey::clearIfOwned(Manager::menuKeyCallBack, this);
    for (const auto& child : children()) child->removeEventListeners();
    removeChildren(true);
    start_.reset();
    settings_.reset();
    quit_.reset();
    maker_.reset();
    cover_.reset();
    // Whoever holds this screen keeps it alive while it leaves its parent.
    auto keep = weak_from_this().lock();
    removeFromParent();
}
