// The skin screen: building, the loading of its textures, closing and
// destroying.

#include "scene/Skin.h"

#include <cstdio>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/Mobile.h"
#include "app/SoundManager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "chara/FrogBase.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "scene/ScreenKey.h"
#include "scene/SkinGrid.h"

namespace {

constexpr float W = static_cast<float>(Manager::WIDTH);
constexpr float H = static_cast<float>(Manager::HEIGHT);
constexpr unsigned TEXT_COLOR = 0x3B2A1E;  // the warm dark brown of the art's outlines
constexpr float STAR_X = 335, STAR_Y = 760;
constexpr float TOTAL_X = 410, TOTAL_W = 160;
constexpr float EDGE = 10;  // Close and the tab buttons stand this far in from the corners

// The slot's key, or "Normal" when the table does not know it.
void normaliseSlot(std::vector<std::string>& keys, unsigned slot, bool (*known)(const std::string&),
                   const std::string& normal, const char* what) {
    // A list that is too short grows to reach this slot, with the new entries set to the normal
    // key. For slot 2 and one stored key, entries 1 and 2 are added.
    if (keys.size() <= slot) keys.resize(slot + 1, normal);
    if (known(keys[slot])) return;
    std::fprintf(stderr, "velmo: frog slot %u has an unknown %s \"%s\"; it takes \"%s\"\n", slot, what,
                 keys[slot].c_str(), normal.c_str());
    // The replacement goes into the caller's list itself, so the texture name that load builds
    // from it uses a known key.
    keys[slot] = normal;
}

}  // namespace

// Calls Manager::minGC, which destroy answers with maxGC. The frame listener starts here, before
// load has made any layers, so loop has to cope with null layers.
Skin::Skin() {
    Manager::minGC();
    addEventListener(eng::EventType::ENTER_FRAME, [this](eng::Event&) { loop(); });
    starCount = DataManager::getStarCount();
    const bool indonesian = Mobile::Lang == "in";
    nameArray.assign(indonesian ? Embed::nameIN.begin() : Embed::nameE.begin(),
                     indonesian ? Embed::nameIN.end() : Embed::nameE.end());
    enameArray.assign(indonesian ? EmbedEF::effectNameIN.begin() : EmbedEF::effectName.begin(),
                      indonesian ? EmbedEF::effectNameIN.end() : EmbedEF::effectName.end());
}

Skin::~Skin() { destroy(); }

std::shared_ptr<eng::Button> Skin::makeButton(const std::string& up) {
    return std::make_shared<eng::Button>(Asset::getTexture(up), "", Asset::getTexture(up + "_on"));
}

std::shared_ptr<eng::TextField> Skin::makeText(float width, float height, float size, float centreX, float centreY) {
    auto text = std::make_shared<eng::TextField>(width, height, "", "Kodomo", size, TEXT_COLOR);
    text->setAutoScale(true);
    text->setPosition(centreX - width / 2, centreY - height / 2);
    text->touchable = false;
    return text;
}

void Skin::load() {
    // Builds once, and not after destroy, so a repeated call can't add a second set of controls
    // and listeners.
    if (built_ || destroyed_) return;
    built_ = true;
    Manager::currentFrog = 0;

    // The backdrop takes the drags; the four layers go above it.
    quad = std::make_shared<eng::Quad>(W, H, Manager::BackGroundColor);
    quad->addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });
    addChild(quad);
    for (auto* layer : {&skinLayer, &sampleFrogLayer, &sampleEffectLayer, &effectLayer}) {
        *layer = std::make_shared<eng::Sprite>();
        addChild(*layer);
    }

    // The frog-slot buttons.
    const unsigned slots = slotsShown(DataManager::getCurrentClearStage(), Embed::FrogCount, Manager::MAX_FROGS);
    // Index i ties together the button, Manager::skin[i] and Manager::effect[i], and both keys are
    // checked before the texture is looked up. Slot 0 starts active to agree with the currentFrog
    // = 0 set above.
    for (unsigned i = 0; i < slots; ++i) {
        normaliseSlot(Manager::skin, i, &Embed::isSkinKey, Embed::fileName[0], "skin");
        normaliseSlot(Manager::effect, i, &EmbedEF::isEffectKey, EmbedEF::fileName[0], "effect");
        const std::string& key = Manager::skin[i];
        auto button = std::make_shared<ChangeFrog>(
            key, Asset::getTextureSkin(key + std::to_string(FrogBase::SKIN_NORMAL)), nullptr, i);
        button->setPosition(SLOT_X + static_cast<float>(ChangeFrog::ADD_X_POS) * static_cast<float>(i), SLOT_Y);
        if (i == 0) button->setActive();
        else button->setWait();
        addChild(button);
        changeFrog.push_back(button);
    }
    // Wrapped with this screen as its owner, so that destroy can recognise the action and leave
    // one set later by another screen in place.
    ChangeFrog::callback = ScreenKey(this, [this] { changeFrogCallback(); });

    // Close, and the two tab buttons at the top right (disabled until the grids exist).
    back = makeButton("btn_Close");
    back->setPosition(EDGE, EDGE);
    back->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { close(); });
    addChild(back);
    changeEffect = makeButton("skin_effect_btn");
    changeSkin = makeButton("skin_skin_btn");
    for (auto& tab : {changeEffect, changeSkin}) {
        // Both tabs are placed against the same corner, so one of them has to be hidden;
        // changeEffect is the one shown first.
        tab->setPosition(W - tab->buttonWidth() - EDGE, EDGE);
        tab->setEnabled(false);
        addChild(tab);
    }
    changeSkin->visible = false;
    changeEffect->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onEffectTab(); });
    changeSkin->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onSkinTab(); });

    loading = std::make_shared<Loading>(Loading::TYPE2);
    addChild(loading);

    // The star total at the bottom right.
    coinImage = std::make_shared<eng::Image>(Asset::getTexture("stage_Star_icon_on"));
    // With the pivot in the middle of the image, setPosition places its centre, which lines it up
    // with the text centred on STAR_Y.
    coinImage->pivotX = coinImage->width() / 2;
    coinImage->pivotY = coinImage->height() / 2;
    coinImage->setPosition(STAR_X, STAR_Y);
    coinImage->touchable = false;
    addChild(coinImage);
    coinText = makeText(TOTAL_W, coinImage->height(), 24, TOTAL_X, STAR_Y);
    coinText->setText(std::to_string(DataManager::getStarCount()));
    addChild(coinText);

    // Back key: Close, while the screen is open.
    previousBackKey_ = Manager::backKeyCallBack;
    Manager::backKeyCallBack = ScreenKey(this, [this] { close(); });

    if (Asset::hasLoadSkin()) {
        loadSkinComplete();
    } else {
        // Loading can outlast the screen, so the callback holds a weak pointer and checks
        // destroyed_ too. Progress below 1 is ignored. When the textures are already there, the
        // branch above finishes within this call instead.
        std::weak_ptr<Skin> weak = self();
        Asset::loadSkinAssets([weak](double ratio) {
            auto s = weak.lock();
            if (s && ratio >= 1 && !s->destroyed_) s->loadSkinComplete();
        });
    }
}

// Starts the fade of the loading animation and, without waiting for it, the effects. The two can
// end in either order, so each path calls enableEffectTab and the later one finds both grids made.
void Skin::loadSkinComplete() {
    // The bounce shows for a second, then fades; the skins grid follows it.
    std::weak_ptr<Skin> weak = self();
    auto fade = Manager::globalJuggler().tween(loading.get(), Manager::FADE_TIME, eng::Transition::EaseOut);
    fade->fadeTo(0);
    fade->setDelay(LOADING_SHOW);
    fade->onComplete = [weak] {
        // The tween may outlive the screen, so the screen is looked up again here. The grid is set
        // up after the animation is gone, and the tab is enabled last.
        auto s = weak.lock();
        if (!s || s->destroyed_) return;
        if (s->loading) s->loading->destroy();
        s->loading.reset();
        s->setArrowBtn();
        s->setFrogs();
        s->enableEffectTab();
    };

    if (Asset::hasLoadEffect()) {
        // enableEffectTab isn't needed here, because the end of the fade calls it after setFrogs.
        setEffect();
    } else {
        Asset::loadEffect([weak](double ratio) {
            auto s = weak.lock();
            if (s && ratio >= 1 && !s->destroyed_) s->loadEffectComplete();
        });
    }
}

void Skin::loadEffectComplete() {
    setEffect();
    enableEffectTab();
}

void Skin::enableEffectTab() {
    // Only once both grids exist, so that the effects tab always has one to show.
    if (skinGridMade_ && effectGridMade_ && changeEffect) changeEffect->setEnabled(true);
}

void Skin::loop() {
    if (destroyed_ || !sampleEffectLayer) return;
    EffectManager::process(sampleEffectLayer.get());
    // A burst whose particles have all ended leaves an empty container behind.
    for (auto it = bursts_.begin(); it != bursts_.end();) {
        if ((*it)->numChildren() == 0) {
            (*it)->removeFromParent(true);
            // erase gives the element after the removed one, so the iterator moves on by itself
            // just in the other branch.
            it = bursts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Skin::close() {
    // The Close button and the back key both lead here, so the flag keeps a second press from
    // saving and calling backListener again.
    if (closed_ || destroyed_) return;
    closed_ = true;
    SoundManager::play("select");
    // A failed save is reported, and the screen closes all the same.
    if (!DataManager::saveSettingData()) std::fprintf(stderr, "velmo: the settings file could not be written\n");
    if (backListener) backListener();
}

// Runs from the destructor as well as from an explicit call, and the flag makes the second one do
// nothing. It is set first, so late loader and tween callbacks see it and stop.
void Skin::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& tile : frog) {
        // The callback is cleared before the tile is destroyed, so the tile can't call back into a
        // screen that is being taken apart.
        tile->callBack = nullptr;
        tile->destroy();
    }
    for (auto& tile : effect) {
        tile->callBack = nullptr;
        tile->destroy();
    }
    for (auto& button : changeFrog) button->destroy();
    frog.clear();
    effect.clear();
    changeFrog.clear();
    ScreenKey::clearIfOwned(ChangeFrog::callback, this);
    // The earlier back action returns just when the slot still holds this screen's own. If a newer
    // screen has taken the slot since, its action stays.
    if (Manager::backKeyCallBack.target<ScreenKey>() &&
        Manager::backKeyCallBack.target<ScreenKey>()->owner() == this)
        Manager::backKeyCallBack = previousBackKey_;
    previousBackKey_ = nullptr;

    removeEventListeners();
    // These listeners capture a plain this, so they are removed while the pointers still lead to
    // the buttons; a button held elsewhere then can't reach the screen. The next and prev pointers
    // may still be null.
    for (auto* b : {back.get(), changeEffect.get(), changeSkin.get(), next.get(), prev.get()})
        if (b) b->removeEventListeners();
    if (loading) loading->destroy();
    // Disposing takes every fade, slide and scale tween of the screen with it.
    removeChildren(true);
    // The members below hold references of their own, so removing the children alone wouldn't free
    // the objects.
    bursts_.clear();
    skinPage.clear();
    quad.reset();
    skinLayer.reset();
    effectLayer.reset();
    sampleFrogLayer.reset();
    sampleEffectLayer.reset();
    currentFrog.reset();
    effectFrog.reset();
    currentText.reset();
    currentEffectText.reset();
    back.reset();
    changeEffect.reset();
    changeSkin.reset();
    next.reset();
    prev.reset();
    loading.reset();
    coinImage.reset();
    coinText.reset();
    Manager::maxGC();
}
