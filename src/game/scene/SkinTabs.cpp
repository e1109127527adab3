// The skin screen's grids and previews, the player's choices, the two tabs
// with their cross-fades, and the frog slots.

#include <algorithm>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "chara/FrogBase.h"
#include "engine/anim/Juggler.h"
#include "scene/Skin.h"
#include "scene/SkinGrid.h"

namespace {

constexpr float PICTURE_UNIT = 64;  // a skin picture of this size shows the preview at scale 1
constexpr float NAME_W = 160, EFFECT_NAME_W = 260, NAME_H = 64;
constexpr float LIMIT_W = 160, LIMIT_H = 64, LIMIT_SIZE = 18;
constexpr float ICON_DX = -28, ICON_DY = 40;    // star icon's top-left from the tile's point
constexpr float LIMIT_DX = -62, LIMIT_DY = 16;  // limit box's top-left from the tile's point

// A texture key is the catalog key with the face digit appended: FrogBase's SKIN_NORMAL or
// SKIN_STONE for skins, 1 for the picture on an effect tile.
std::string face(const std::string& key, unsigned digit) { return key + std::to_string(digit); }

// Both helpers return references into Manager's live arrays, so the result changes when the slot's
// choice is written. Manager::currentFrog must be a valid index of both arrays; it is not checked
// here.
const std::string& slotSkin() { return Manager::skin[Manager::currentFrog]; }
const std::string& slotEffect() { return Manager::effect[Manager::currentFrog]; }

}  // namespace

// --- building ---------------------------------------------------------------

void Skin::addLimit(eng::Sprite& under, float tileX, float tileY, unsigned limit) {
    // `under` holds the icons, then the numbers, below the tiles: each kind
    // then draws in one run.
    if (under.numChildren() == 0) {
        // The first call creates both containers, and later calls find them by position: child 0
        // takes the icons, child 1 the numbers. Nothing else may be added to `under` ahead of
        // them.
        under.addChild(std::make_shared<eng::Sprite>());
        under.addChild(std::make_shared<eng::Sprite>());
        under.touchable = false;
    }
    auto icon = std::make_shared<eng::Image>(Asset::getTexture("stage_Star_icon_on"));
    icon->setScale(0.5f);
    icon->setPosition(tileX + ICON_DX, tileY + ICON_DY);
    icon->touchable = false;
    static_cast<eng::Sprite*>(under.getChildAt(0))->addChild(icon);
    // makeText wants the centre, while LIMIT_DX and LIMIT_DY give the top-left corner, so half the
    // box is added. The number is centred at tileX - 62 + 80 = tileX + 18 and tileY + 16 + 32 =
    // tileY + 48.
    auto text = makeText(LIMIT_W, LIMIT_H, LIMIT_SIZE, tileX + LIMIT_DX + LIMIT_W / 2, tileY + LIMIT_DY + LIMIT_H / 2);
    text->setText(std::to_string(limit));
    static_cast<eng::Sprite*>(under.getChildAt(1))->addChild(text);
}

// Builds the preview first and the tiles after it, because selecting a tile writes to currentFrog
// and currentText. The first skin is only a start value: the closing setSkinCurrentPage puts the
// current slot's skin in its place.
void Skin::setFrogs() {
    const std::string& normal = Embed::fileName[0];
    currentFrog = std::make_shared<SkinFrog>(normal, nameArray[0],
                                             Asset::getTextureSkin(face(normal, FrogBase::SKIN_NORMAL)));
    currentFrog->touchable = false;
    currentFrog->setPosition(SKIN_PREVIEW_X, SKIN_PREVIEW_Y);
    sampleFrogLayer->addChild(currentFrog);
    currentText = makeText(NAME_W, NAME_H, 24, SKIN_PREVIEW_X, NAME_Y);
    sampleFrogLayer->addChild(currentText);

    const unsigned last = lastPage(Embed::SKIN_COUNT);
    std::vector<std::shared_ptr<eng::Sprite>> limits;
    for (unsigned p = 0; p <= last; ++p) {
        // The page containers stay at x 0, since tilePlace already counts 480 a page into each
        // tile's x. Moving skinLayer alone therefore turns the pages.
        skinPage.push_back(std::make_shared<eng::Sprite>());
        limits.push_back(std::make_shared<eng::Sprite>());
        // Added before any tile, so the limits lie under the tiles of their page.
        skinPage.back()->addChild(limits.back());
        skinLayer->addChild(skinPage.back());
    }
    for (unsigned i = 0; i < Embed::SKIN_COUNT; ++i) {
        const std::string& key = Embed::fileName[i];
        auto tile = std::make_shared<SkinFrog>(key, nameArray[i],
                                               Asset::getTextureSkin(face(key, FrogBase::SKIN_NORMAL)),
                                               isTileUnlocked(starCount, Embed::StarLimit[i]) || Manager::isDebug);
        tile->callBack = [this](const std::string& k) { onTouched(k); };
        const TilePlace place = tilePlace(i, skinTileShift(tile->width()));
        tile->setPosition(place.x, place.y);
        addLimit(*limits[place.page], place.x, place.y, Embed::StarLimit[i]);
        skinPage[place.page]->addChild(tile);
        frog.push_back(tile);
    }
    // From here on the tab buttons and changeFrogCallback may work on the skins grid, so the flag
    // goes up only once every tile exists.
    skinGridMade_ = true;

    // The grid and the preview fade in over a second.
    skinLayer->x = gridOffset(currentPage);
    eng::Juggler& clock = Manager::globalJuggler();
    // These three are also among the targets of stopFades, so a tab pressed during this opening
    // second drops these tweens before starting its own.
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(skinLayer.get()),
                                  static_cast<eng::DisplayObject*>(currentFrog.get()),
                                  static_cast<eng::DisplayObject*>(currentText.get())}) {
        o->alpha = 0;
        clock.tween(o, 2 * Manager::FADE_TIME, eng::Transition::EaseIn)->fadeTo(1);
    }
    setSkinCurrentPage();
}

void Skin::setEffect() {
    currentEffectText = makeText(EFFECT_NAME_W, NAME_H, 24, SKIN_PREVIEW_X, NAME_Y);
    sampleEffectLayer->addChild(currentEffectText);
    // skinsOpen and effectsOpen judge the open grid by `visible`, so this flag, and not just the
    // opacity, decides which grid the arrows and drags move.
    effectLayer->visible = false;
    sampleEffectLayer->visible = false;
    auto limits = std::make_shared<eng::Sprite>();
    // Unlike the skins, all effect pages share one layer. The limits container goes in first to
    // stay below the tiles.
    effectLayer->addChild(limits);
    for (unsigned i = 0; i < EmbedEF::EFFECT_COUNT; ++i) {
        const std::string& key = EmbedEF::fileName[i];
        auto tile = std::make_shared<SkinEffect>(key, enameArray[i],
                                                 Asset::getTextureEffect(EmbedEF::header + face(key, 1)),
                                                 isTileUnlocked(starCount, EmbedEF::StarLimit[i]) || Manager::isDebug);
        tile->callBack = [this](const std::string& k, const std::string& n) { onTouchedEffect(k, n); };
        const TilePlace place = tilePlace(i, SkinGrid::EFFECT_D);
        addLimit(*limits, place.x, place.y, EmbedEF::StarLimit[i]);
        tile->setPosition(place.x, place.y);
        tile->setScale(EFFECT_TILE_SCALE);
        effectLayer->addChild(tile);
        effect.push_back(tile);
    }
    effectGridMade_ = true;
    // Comes after currentEffectText is made, because remakeFrog also writes the name of the slot's
    // effect there.
    remakeFrog();
}

// --- previews ---------------------------------------------------------------

std::string Skin::effectDisplayName(const std::string& effectKey) const {
    // An unknown key gives the index one past the last key. The bounds check then returns an empty
    // name, provided enameArray is no longer than the key list.
    const auto it = std::find(EmbedEF::fileName.begin(), EmbedEF::fileName.end(), effectKey);
    const auto i = static_cast<std::size_t>(it - EmbedEF::fileName.begin());
    return i < enameArray.size() ? enameArray[i] : std::string();
}

// Replaces the whole effect preview, because its normal and stone faces both belong to the slot's
// skin. It must run again whenever the slot or its skin changes while the effects tab is chosen.
void Skin::remakeFrog() {
    if (!sampleEffectLayer) return;
    if (effectFrog) effectFrog->destroy();
    const std::string& key = slotSkin();
    effectFrog = std::make_shared<SkinFrog>(key, key, Asset::getTextureSkin(face(key, FrogBase::SKIN_NORMAL)), true,
                                            true);
    effectFrog->setStoneTexture(Asset::getTextureSkin(face(key, FrogBase::SKIN_STONE)));
    effectFrog->setEffectName(slotEffect());
    effectFrog->touchable = false;
    // PREVIEW_TOP is the upper edge, so half the picture's height is added to get the frog's y.
    effectFrog->setPosition(SkinFrog::PREVIEW_X, SkinFrog::PREVIEW_TOP + effectFrog->height() / 2);
    sampleEffectLayer->addChild(effectFrog);
    if (currentEffectText) currentEffectText->setText(effectDisplayName(slotEffect()));
}

void Skin::showEffect(const std::string& displayName) {
    if (!effectFrog || !sampleEffectLayer) return;
    // The effect is read from Manager::effect, not from the argument, so a caller must store a new
    // choice before calling. It is set ahead of setStone, which starts the burst.
    effectFrog->setEffectName(slotEffect());
    if (currentEffectText) currentEffectText->setText(displayName);
    bursts_.push_back(effectFrog->setStone(*sampleEffectLayer));
}

// --- the slot's tiles -------------------------------------------------------

void Skin::setSkinCurrentPage() {
    // A copy, not a reference: setSelect below runs onTouched, which assigns to the very entry
    // slotSkin refers to.
    const std::string key = slotSkin();
    // The fallback when no tile carries the slot's key: the grid keeps the page it has, or the one
    // it is due to come in on.
    unsigned page = comingIn_ ? incomingPage_ : currentPage;
    const auto it = std::find_if(frog.begin(), frog.end(), [&](const SkinFrogPtr& t) { return t->skinName == key; });
    if (it != frog.end()) {
        SkinFrog& tile = **it;
        currentFrog->setTexture(tile.texture());
        currentText->setText(tile.name);
        if (auto t = tile.texture()) {
            // The preview is scaled with its picture: one of 128 x 64 gives scaleX 2 and scaleY 1.
            currentFrog->scaleX = t->width() / PICTURE_UNIT;
            currentFrog->scaleY = t->height() / PICTURE_UNIT;
        }
        // Integer division turns the table index into a page: tiles 0 to 11 give page 0, tile 12
        // gives page 1.
        page = static_cast<unsigned>(it - frog.begin()) / SkinGrid::PAGE_TILES;
        tile.setSelect();  // runs onTouched: croak, the others back to normal
        // The texture is read again after setSelect, so the slot button takes the face the tile
        // shows once selected.
        if (Manager::currentFrog < changeFrog.size()) changeFrog[Manager::currentFrog]->setTexture(tile.texture());
    }
    showChosenPage(*skinLayer, page, lastPage(frog.size()));
}

void Skin::showChosenPage(eng::Sprite& grid, unsigned page, unsigned last) {
    // The grid is placed at once even during a tab change's first half; only currentPage and the
    // arrows wait, because the old grid still uses them.
    grid.x = gridOffset(page);
    if (comingIn_) {
        incomingPage_ = page;  // the old grid keeps the page and the arrows until it has faded out
        return;
    }
    currentPage = page;
    setArrowBtnVisiblity(last);
}

void Skin::selectSkinQuietly() {
    const std::string key = slotSkin();
    SkinFrog* chosen = nullptr;
    unsigned page = comingIn_ ? incomingPage_ : currentPage;
    for (auto& tile : frog) {
        // Only the first tile with the key is chosen; a duplicate further on is set to normal like
        // the rest.
        if (!chosen && tile->skinName == key) chosen = tile.get();
        else tile->setNormal();
    }
    // The current slot's button is left out here and gets the selected tile's texture further
    // down. The size test keeps a button's number from indexing past Manager::skin.
    for (auto& button : changeFrog)
        if (button->no != Manager::currentFrog && button->no < Manager::skin.size())
            button->setTexture(Asset::getTextureSkin(face(Manager::skin[button->no], FrogBase::SKIN_NORMAL)));
    if (chosen) {
        currentFrog->setTexture(chosen->normalTexture);
        currentText->setText(chosen->name);
        page = static_cast<unsigned>(std::find_if(frog.begin(), frog.end(),
                                                  [&](const SkinFrogPtr& t) { return t.get() == chosen; }) -
                                     frog.begin()) /
               SkinGrid::PAGE_TILES;
        chosen->setSelect(true);
        if (Manager::currentFrog < changeFrog.size()) changeFrog[Manager::currentFrog]->setTexture(chosen->texture());
    }
    // Must precede showChosenPage, since stopSlides may put the grid back on the old currentPage.
    // During a tab change's first half it is skipped: the slides then belong to the old grid,
    // which the player can still move.
    if (!comingIn_) stopSlides();
    showChosenPage(*skinLayer, page, lastPage(frog.size()));
}

void Skin::setEffectCurrentPage() {
    const std::string key = slotEffect();
    SkinEffect* chosen = nullptr;
    unsigned page = comingIn_ ? incomingPage_ : currentPage;
    for (std::size_t i = 0; i < effect.size(); ++i) {
        if (!chosen && effect[i]->skinName == key) {
            chosen = effect[i].get();
            page = static_cast<unsigned>(i) / SkinGrid::PAGE_TILES;
        } else {
            effect[i]->setNormal();  // only the slot's tile stays enlarged
        }
    }
    if (chosen) {
        // A one-shot flag, raised by onEffectTab and changeFrogCallback just before they get here.
        // When no tile matches the slot's effect it stays raised.
        chosen->setSelect(isFirstEffect);
        isFirstEffect = false;
    }
    showChosenPage(*effectLayer, page, lastPage(effect.size()));
}

// --- choices ----------------------------------------------------------------

void Skin::onTouched(const std::string& skinKey) {
    SoundManager::playFrog();
    // Runs for a tap and also through setSelect in setSkinCurrentPage, where it writes back the
    // key the slot already has.
    Manager::skin[Manager::currentFrog] = skinKey;
    bool shown = false;
    for (auto& tile : frog) {
        // Reset before the texture is read, so the preview and the slot button get the normal
        // face. It also stands before the `continue`, so that no tile is passed over.
        tile->setNormal();
        if (shown || tile->skinName != skinKey) continue;
        shown = true;
        currentFrog->setTexture(tile->texture());
        currentText->setText(tile->name);
        if (auto t = tile->texture()) {
            currentFrog->scaleX = t->width() / PICTURE_UNIT;
            currentFrog->scaleY = t->height() / PICTURE_UNIT;
        }
        if (Manager::currentFrog < changeFrog.size()) changeFrog[Manager::currentFrog]->setTexture(tile->texture());
    }
    // A tap on the skins grid while it fades out for the effects tab: the
    // effect preview coming in shows the new skin.
    if (effectsTab_) remakeFrog();
}

void Skin::onTouchedEffect(const std::string& effectKey, const std::string& displayName) {
    SoundManager::play("stone");
    // Stored before showEffect, which reads the slot's effect back from Manager to play it.
    Manager::effect[Manager::currentFrog] = effectKey;
    for (auto& tile : effect) tile->setNormal();
    showEffect(displayName);
}

// --- frog slots -------------------------------------------------------------

void Skin::followSlot() {
    for (auto& button : changeFrog) {
        if (button->no == Manager::currentFrog) button->setActive();
        else button->setWait();
    }
    // Called for the burst; the empty name it sets is overwritten at once with that of the slot's
    // effect. Before the effect preview exists it does nothing.
    showEffect("");
    if (currentEffectText) currentEffectText->setText(effectDisplayName(slotEffect()));
}

void Skin::changeFrogCallback() {
    if (destroyed_) return;
    followSlot();
    // The chosen tab (the one shown, or coming in) follows the new slot at
    // once: its tile, its page and its preview.
    if (!effectsTab_ && skinGridMade_) {
        // While the skins grid is not made yet, neither branch runs and only the slot buttons
        // move. Nothing is lost, as setFrogs ends by selecting the tile of whichever slot is
        // current then.
        selectSkinQuietly();
    } else if (effectsTab_) {
        isFirstEffect = true;
        remakeFrog();
        if (!comingIn_) stopSlides();
        setEffectCurrentPage();
    }
}

// --- tabs -------------------------------------------------------------------

void Skin::onEffectTab() {
    // A drag or its snap blocks the change until isScroll falls. Both grids must exist, since one
    // fades out and the other takes over.
    if (isScroll || destroyed_ || !effectGridMade_ || !skinGridMade_) return;
    stopSlides();
    SoundManager::play("select");
    followSlot();
    effectsTab_ = true;
    isFirstEffect = true;
    remakeFrog();
    // Has to come before setEffectCurrentPage: it raises comingIn_, so the effect's page goes to
    // incomingPage_. In the reverse order currentPage and the arrows would jump while the skins
    // grid is still the open one.
    changeToEffect();
    setEffectCurrentPage();
    changeSkin->visible = true;
    changeSkin->setEnabled(true);
    changeEffect->visible = false;
}

void Skin::onSkinTab() {
    if (isScroll || destroyed_ || !skinGridMade_) return;
    stopSlides();
    SoundManager::play("select");
    // Cleared before setSkinCurrentPage, whose selection runs onTouched; with the flag still up,
    // that would rebuild the effect preview.
    effectsTab_ = false;
    followSlot();
    // As in onEffectTab, the fade starts first so that the slot's page is held back in
    // incomingPage_.
    changeToSkin();
    setSkinCurrentPage();
    changeSkin->visible = false;
    changeEffect->visible = true;
    changeEffect->setEnabled(true);
}

eng::TweenPtr Skin::alphaTween(eng::DisplayObject& target) {
    target.visible = true;
    target.alpha = 0;
    auto tween = Manager::globalJuggler().tween(&target, Manager::FADE_TIME, eng::Transition::Linear);
    tween->fadeTo(1);
    return tween;
}

void Skin::fadeOut(eng::DisplayObject& target, std::function<void()> then) {
    // The fade starts from the present opacity, so a grid caught half faded goes on from there
    // without a jump. The closures passed in hold raw pointers, so their objects must outlive the
    // tween.
    auto tween = Manager::globalJuggler().tween(&target, Manager::FADE_TIME, eng::Transition::Linear);
    tween->fadeTo(0);
    tween->onComplete = std::move(then);
}

void Skin::comeIn(eng::Sprite& incoming, unsigned last) {
    // The old grid's slides stop and a finger on it lets go: the pages and
    // the arrows now belong to the grid coming in, on the slot's page.
    stopArrowSlide();
    // Also drops the delayed end of a hold, which could otherwise clear isScroll in the middle of
    // a drag on the new grid.
    stopSnap();
    isMoving = false;
    isScroll = false;
    // onTouch now ignores the moves and the release of a finger still down, until a new touch
    // begins; otherwise that release would snap the new grid.
    touchDown_ = false;
    comingIn_ = false;
    // With the skins on page 2 and the slot's effect on page 0, currentPage stays 2 through the
    // fade-out and becomes 0 here.
    currentPage = incomingPage_;
    incoming.x = gridOffset(currentPage);
    setArrowBtnVisiblity(last);
}

void Skin::stopFades() {
    eng::Juggler& clock = Manager::globalJuggler();
    // Opacity and visibility stay as the dropped tweens left them. Any further object that the tab
    // changes fade must join this list, or its old fade would run against the new one.
    for (eng::DisplayObject* o :
         {static_cast<eng::DisplayObject*>(skinLayer.get()), static_cast<eng::DisplayObject*>(effectLayer.get()),
          static_cast<eng::DisplayObject*>(sampleEffectLayer.get()),
          static_cast<eng::DisplayObject*>(currentFrog.get()), static_cast<eng::DisplayObject*>(currentText.get())})
        if (o) clock.removeTweens(o);
}

void Skin::changeToEffect() {
    // Comes first because a change to the skins may still be under way: its completion would call
    // comeIn for the wrong grid.
    stopFades();
    // While it fades out the old grid is still the open one: arrows, swipes
    // and taps act on it.
    eng::Sprite* grid = skinLayer.get();
    comingIn_ = true;
    fadeOut(*grid, [this, grid] {
        // Hidden before anything else, since skinsOpen goes by this flag; alphaTween then makes
        // effectLayer visible and so the open grid.
        grid->visible = false;
        comeIn(*effectLayer, lastPage(effect.size()));
        alphaTween(*effectLayer);
        alphaTween(*sampleEffectLayer);
    });
    SkinFrog* preview = currentFrog.get();
    fadeOut(*preview, [preview] { preview->visible = false; });
    eng::TextField* title = currentText.get();
    // The title begins its fade from full opacity, whatever an interrupted change left it at.
    title->visible = true;
    title->alpha = 1;
    fadeOut(*title, [title] { title->visible = false; });
}

void Skin::changeToSkin() {
    stopFades();
    eng::Sprite* grid = effectLayer.get();
    // Raised for the 0.5 s of the fade-out and cleared by comeIn; until then the effects grid
    // keeps currentPage and the arrows.
    comingIn_ = true;
    fadeOut(*grid, [this, grid] {
        grid->visible = false;
        comeIn(*skinLayer, lastPage(frog.size()));
        alphaTween(*skinLayer);
        alphaTween(*currentFrog);
        alphaTween(*currentText);
    });
    eng::Sprite* samples = sampleEffectLayer.get();
    fadeOut(*samples, [samples] { samples->visible = false; });
    // A preview left half faded by an interrupted change disappears at once, then waits at opacity
    // 0 for the second half to fade it in.
    currentFrog->visible = true;
    currentFrog->alpha = 0;
}
