/*
 * Holds the shared static state of the game and the functions that act on it. Init stores the
 * stage, gives each clock slot a new juggler and attaches only the main one, clears the flow flags
 * and fills the frog slots. The other clocks advance only after enableJuggler attaches them to the
 * global clock. Key events pass through onDeviceKeyDown to the callbacks that are set at that
 * moment, and exit releases the assets before it asks the host to quit.
 */
#include "app/Manager.h"

#include <array>
#include <memory>

#include "ad/Ad.h"
#include "app/Asset.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Filter.h"
#include "engine/host/GpuLayer.h"
#include "engine/host/Host.h"
#include "engine/host/KeyEvent.h"
#include "engine/host/NativeStage.h"

double Manager::stepTime = 2.0 / Manager::FPS;
unsigned Manager::iteration = 10;
unsigned Manager::posIteration = 10;
double Manager::WallFriction = 1;
double Manager::MAX_POWER_LENGTH = 124;
unsigned Manager::processAimCount = 22;
bool Manager::quality = Manager::QUALITY_HIGH;
double Manager::gravityY = Manager::GRAVITY_Y;
bool Manager::isDebug = false;
bool Manager::isDebugDraw = false;
bool Manager::cancelTutorial = false;
bool Manager::holdDeviceKeys = false;

bool Manager::stopWorld = false;
bool Manager::stopProcess = false;
bool Manager::shot = false;
bool Manager::onTouchControl = false;
double Manager::powerLength = 0;
double Manager::shotRad = 0;
unsigned Manager::currentFrog = 0;
bool Manager::mEnableTouch = false;

std::vector<std::string> Manager::skin;
std::vector<std::string> Manager::effect;

std::function<void()> Manager::backKeyCallBack;
std::function<void()> Manager::menuKeyCallBack;
std::function<void()> Manager::destroyCallBack;

eng::NativeStage* Manager::_stage = nullptr;
eng::GpuLayer* Manager::_renderer = nullptr;
Ad* Manager::ad = nullptr;

namespace {
// The slots are null until Init fills them, and an id of 4 or more has no slot. The functions
// below ignore both cases, so a bad id or an early call does nothing.
std::array<eng::JugglerPtr, Manager::MAX_JUGGLER_COUNT> clocks;

// The clock the four clocks attach to: the GPU layer's own, or (in tests
// without a GPU layer) one kept here.
eng::Juggler& globalClock() {
    static eng::Juggler fallback;
    // Chosen anew at each call: a clock attached before _renderer is set stays on the fallback, so
    // set _renderer before Init.
    return Manager::_renderer ? Manager::_renderer->stage().juggler() : fallback;
}
}  // namespace

eng::Juggler& Manager::globalJuggler() { return globalClock(); }

bool Manager::enableTouch() { return mEnableTouch; }
void Manager::setEnableTouch(bool on) { mEnableTouch = on; }

eng::Juggler* Manager::getJuggler(unsigned id) {
    return id < clocks.size() ? clocks[id].get() : nullptr;
}

void Manager::addJuggler(const eng::AnimatablePtr& animation, unsigned id) {
    if (eng::Juggler* j = getJuggler(id)) j->add(animation);
}

void Manager::removeTween(const void* target, unsigned id) {
    if (eng::Juggler* j = getJuggler(id)) j->removeTweens(target);
}

void Manager::enableJuggler(unsigned id) {
    if (id < clocks.size() && clocks[id]) globalClock().add(clocks[id]);
}

void Manager::disableJuggler(unsigned id) {
    if (id < clocks.size() && clocks[id]) globalClock().remove(clocks[id].get());
}

bool Manager::isJugglerEnabled(unsigned id) {
    return id < clocks.size() && clocks[id] && globalClock().contains(clocks[id].get());
}

void Manager::clearAllJugger() {
    // Empties the clocks but leaves them attached, so animations added afterwards run without
    // another enableJuggler.
    for (auto& c : clocks)
        if (c) c->purge();
}

void Manager::Init(eng::NativeStage* nativeStage) {
    _stage = nativeStage;
    for (unsigned id = 0; id < MAX_JUGGLER_COUNT; ++id) {
        // On a second Init the old clock must be detached before its slot is overwritten, or the
        // global clock would keep advancing it beside the new one.
        if (clocks[id]) globalClock().remove(clocks[id].get());
        clocks[id] = std::make_shared<eng::Juggler>();
    }
    enableJuggler(JUGGLER_MAIN);
    reset();
    // assign also cuts a list that had grown longer back to four slots, each with the first
    // catalog key.
    skin.assign(MAX_FROGS, Embed::fileName[0]);
    effect.assign(MAX_FROGS, EmbedEF::fileName[0]);
    // The offer-wall client lives for the run; its first request starts here.
    if (!ad) ad = new Ad();
    ad->init();
}

// Clears these four flags only; powerLength, shotRad and currentFrog keep their values.
void Manager::reset() {
    onTouchControl = false;
    shot = false;
    stopWorld = false;
    stopProcess = false;
}

void Manager::onDeviceKeyDown(eng::KeyEvent& event) {
    if (holdDeviceKeys) {
        if (event.key() == eng::Key::Back) event.preventDefault();  // nor does the host leave
        event.stopImmediatePropagation();
        return;
    }
    switch (event.key()) {
        case eng::Key::Home:
        case eng::Key::Search: break;
        case eng::Key::Menu:
            if (menuKeyCallBack) menuKeyCallBack();
            break;
        case eng::Key::Back: {
            // The back key never leaves the game by itself.
            event.preventDefault();
            event.stopImmediatePropagation();
            if (backKeyCallBack) {
                auto action = backKeyCallBack;  // the action may replace itself
                action();
            }
            break;
        }
        case eng::Key::Other: break;
    }
}

void Manager::exit() {
    Asset::destroy();
    if (eng::Host* host = eng::Host::instance()) {
        if (keyListenerId) host->removeKeyDownListener(keyListenerId);
        // With the id at 0, a second exit does not remove the listener again.
        keyListenerId = 0;
        host->requestExit();
    }
}

bool Manager::getBooleanFromXML(const std::string& text) { return text == "true"; }

// Finds the words anywhere in the text, with y growing downwards: "bottomleft" gives (-1, 1).
// "bottom" is tested after "top" and "right" after "left", so the later test wins if both occur.
// Text with none of them gives (0, 0).
eng::Point Manager::getVecVal(const std::string& text) {
    eng::Point v(0, 0);
    if (text.empty()) return v;
    if (text.find("top") != std::string::npos) v.y = -1;
    if (text.find("left") != std::string::npos) v.x = -1;
    if (text.find("bottom") != std::string::npos) v.y = 1;
    if (text.find("right") != std::string::npos) v.x = 1;
    return v;
}

// Scales the pull from pixels: the longest pull, 124, gives about 3.65.
double Manager::getPower() { return powerLength / 34; }

std::string Manager::getCoinText() { return "120/200"; }

// There is no garbage collector to hint: memory is released as objects go.
void Manager::minGC() {}
void Manager::maxGC() {}

void Manager::makeTextStatus(eng::DisplayObject& text) {
    // Measured in the text's own space, so its position, scale and rotation do not shift the
    // pivot.
    const eng::Rectangle b = text.getBounds(&text);
    text.pivotX = b.width / 2;
    text.pivotY = b.height / 2;
    text.filter = std::make_shared<eng::GlowFilter>(0xFFFFFF, 1.0f, 6.0f, 6.0f, 100.0f);
}

int Manager::keyListenerId = 0;
