/*
 * Runs a paged grid of stage leaves in one wide layer that is moved sideways by drags and arrow
 * taps. Touches reach onTouch, which either turns a page through pushNext and pushPrev or drags
 * the layer and snaps it; both ways end in slideToPage. isScroll_ blocks leaf taps and arrows
 * during a drag or arrow slide, isBtnScroll_ blocks touch handling during an arrow slide, and
 * leaving_ lets one scene change through. After destroy() the screen cannot be built again.
 */
#include "scene/StageSelect.h"

#include <cmath>

#include "ad/Ad.h"
#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "scene/ScreenKey.h"
#include "scene/StagePages.h"
#include "sceneitem/AdBoxSelect.h"

namespace {

std::shared_ptr<eng::Button> makeButton(const std::string& up, const std::string& down) {
    return std::make_shared<eng::Button>(Asset::getTexture(up), "", Asset::getTexture(down));
}

// Whether the touch lies inside the button's area on screen.
bool inside(const eng::Button& button, const eng::Touch& touch) {
    // The point is in the button's own coordinates, so the same test serves the mirrored `prev`
    // arrow. The right and bottom edges count as outside.
    const eng::Point p = touch.getLocation(&button);
    return p.x >= 0 && p.y >= 0 && p.x < button.buttonWidth() && p.y < button.buttonHeight();
}

}  // namespace

StageSelect::StageSelect() { currentStage = 1; }

StageSelect::~StageSelect() { destroy(); }

void StageSelect::make() {
    // A second call would add every child and listener twice, so only the first one builds, and
    // none after destroy().
    if (made_ || destroyed_) return;
    made_ = true;
    // The key action is tied to this screen, which lets destroy() clear it only while it is still
    // this screen's own.
    Manager::backKeyCallBack = ScreenKey(this, [this] { backToHome(); });
    Manager::menuKeyCallBack = nullptr;
    addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });

    // Backdrop (it receives the drags), header band, Home, Skin and the heading.
    backdrop_ = std::make_shared<eng::Quad>(static_cast<float>(Manager::WIDTH), static_cast<float>(Manager::HEIGHT),
                                            0xFFFFFF);
    addChild(backdrop_);
    auto header = std::make_shared<eng::Quad>(static_cast<float>(Manager::WIDTH), HEADER_HEIGHT, Manager::headerBackColor);
    addChild(header);
    home_ = makeButton("btn_select_Home", "btn_select_Home_on");
    home_->setPosition(8, (HEADER_HEIGHT - home_->buttonHeight()) / 2);
    home_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { backToHome(); });
    addChild(home_);
    skin_ = makeButton("btn_select_Skin", "btn_select_Skin_on");
    skin_->setPosition(static_cast<float>(Manager::WIDTH) - 8 - skin_->buttonWidth(),
                       (HEADER_HEIGHT - skin_->buttonHeight()) / 2);
    skin_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) {
        // Opening the skins does not set leaving_, so this is not treated as a departure from the
        // screen.
        if (leaving_) return;
        SoundManager::play("select");
        call(SceneManager::SKIN);
    });
    addChild(skin_);
    if (auto heading = Asset::getTexture("SelectStage")) {
        auto picture = std::make_shared<eng::Image>(heading);
        picture->setPosition((static_cast<float>(Manager::WIDTH) - heading->width()) / 2,
                             (HEADER_HEIGHT - heading->height()) / 2);
        picture->touchable = false;
        addChild(picture);
    }

    // The leaves, in stage order, in one container inside the leaf layer.
    layer_ = std::make_shared<eng::Sprite>();
    auto leaves = std::make_shared<eng::Sprite>();
    layer_->addChild(leaves);
    const auto cleared = [](unsigned index) { return DataManager::getClearStage(index); };
    button_.clear();
    for (unsigned n = 1; n <= Manager::MAX_STAGE; ++n) {
        auto leaf = std::make_unique<StageButton>();
        leaf->callBack = [this](bool c, const std::string& level, unsigned stage) { selectStageCallback(c, level, stage); };
        const LeafPlace place = leafPlace(n);
        // Stages count from 1 but the saved data from 0: stage 5 reads its clear flag and stars at
        // index 4, and opens by the flag of stage 4 at index 3.
        leaves->addChild(leaf->setClear(DataManager::getClearStage(n - 1), isStageUnlocked(n, cleared),
                                        DataManager::getClearStars(n - 1), place.x, place.y, n));
        // The leaf's tap handler points into this StageButton, so button_ has to keep it for as
        // long as the leaf can be tapped.
        button_.push_back(std::move(leaf));
    }
    addChild(layer_);

    // The arrows at mid-height, above the leaves; `prev` is `next` mirrored.
    next_ = makeButton("Arrow_off", "Arrow_on");
    next_->setPosition(static_cast<float>(Manager::WIDTH) - next_->buttonWidth(),
                       (static_cast<float>(Manager::HEIGHT) - next_->buttonHeight()) / 2);
    addChild(next_);
    prev_ = makeButton("Arrow_off", "Arrow_on");
    prev_->scaleX = -1;
    // Mirroring makes the arrow extend left from its x. One 60 px wide would cover -60 to 0, so x
    // = 60 brings it to 0 to 60, flush with the left edge.
    prev_->setPosition(prev_->buttonWidth(), next_->y);
    addChild(prev_);
    showArrows();

    requestAdBox();
}

void StageSelect::showArrows() {
    if (!next_ || !prev_) return;
    // With four pages, `next` hides on page 3 and `prev` on page 0.
    next_->visible = currentPage_ + 1 < StagePages::PAGE_COUNT;
    prev_->visible = currentPage_ > 0;
}

// A one-way latch: the first caller gets true, and later ones get false, so a repeated tap or back
// key asks for nothing more.
bool StageSelect::leave() {
    if (leaving_ || destroyed_) return false;
    leaving_ = true;
    return true;
}

void StageSelect::requestScene() {
    call(SceneManager::SCENE);  // the request may tear this screen down
}

void StageSelect::selectStageCallback(bool, const std::string&, unsigned n) {
    if (isScroll_ || leaving_ || destroyed_) return;
    leave();
    // Cleanup comes before the request because this object may be gone once requestScene()
    // returns; nothing after that call may touch a member.
    destroy();
    SoundManager::play("select");
    scene = SceneManager::SCENE_STAGE;
    currentStage = n;
    requestScene();
}

void StageSelect::backToHome() {
    if (!leave()) return;
    SoundManager::play("select");
    scene = SceneManager::TITLE;
    requestScene();
    destroy();
}

void StageSelect::onTouch(eng::TouchEvent& event) {
    if (isBtnScroll_ || destroyed_ || !layer_) return;

    // The arrows: a release inside one turns the page; nothing else hears it.
    for (auto* arrow : {next_.get(), prev_.get()}) {
        const eng::Touch* t = event.getTouch(arrow);
        if (!t) continue;
        // Set while a finger that went down on an arrow is held, so that other touches in the
        // meantime do not drag the layer.
        if (t->phase == eng::TouchPhase::Began) arrowBtn_ = true;
        if (t->phase == eng::TouchPhase::Cancelled) arrowBtn_ = false;
        if (t->phase == eng::TouchPhase::Ended) {
            arrowBtn_ = false;
            if (inside(*arrow, *t)) {
                event.stopPropagation();
                if (arrow == next_.get()) pushNext();
                else pushPrev();
            }
        }
        return;
    }
    if (arrowBtn_) return;

    // A swipe that ends, or is taken away, snaps to the nearest page.
    if (event.getTouch(this, eng::TouchPhase::Ended) || event.getTouch(this, eng::TouchPhase::Cancelled)) {
        // At x = -700 the layer is 1.46 pages along and settles on page 1; at x = -730 it is 1.52
        // pages along and goes on to page 2. A plain tap also comes through here and keeps its
        // page.
        currentPage_ = snapPage(layer_->x);
        // Cleared at the release, not at the end of the snap, so leaves can be tapped and the
        // layer caught again while it still moves.
        isScroll_ = false;
        moveCount_ = 0;
        slideToPage(Manager::FADE_TIME, eng::Transition::EaseOut, false);
        showArrows();
        return;
    }
    if (const eng::Touch* t = event.getTouch(this, eng::TouchPhase::Began)) {
        // A new finger stops a snap still under way: the layer follows it from here.
        Manager::globalJuggler().removeTweens(layer_.get());
        moveCount_ = 0;
        downPos_ = prePos_ = t->getLocation(nullptr);
        return;
    }
    if (const eng::Touch* t = event.getTouch(this, eng::TouchPhase::Moved)) {
        // prePos_ stays at the touch-down point while these moves are dropped, so no travel is
        // lost: down at x = 300 and a fifth move at x = 270 shifts the layer by -30 at once.
        if (moveCount_ < MOVE_DEAD_ZONE) {
            ++moveCount_;
            return;
        }
        const eng::Point p = t->getLocation(nullptr);
        layer_->x += p.x - prePos_.x;
        prePos_ = p;
        // Vertical travel counts too, although the layer moves only sideways. Once set, the flag
        // holds until the release, even if the finger returns to its start.
        if (std::hypot(p.x - downPos_.x, p.y - downPos_.y) > 1) isScroll_ = true;
    }
}

void StageSelect::slideToPage(double seconds, eng::Transition transition, bool arrowSlide) {
    const float target = pageOffset(currentPage_);
    eng::Juggler& clock = Manager::globalJuggler();
    // An older tween would go on writing the same x, so it is removed before the new one starts.
    clock.removeTweens(layer_.get());
    auto tween = clock.tween(layer_.get(), seconds, transition);
    tween->animate(&layer_->x, target);
    // Only an arrow slide has locks to lift. Without this callback isBtnScroll_ would stay set and
    // onTouch would ignore every later touch.
    if (arrowSlide) tween->onComplete = [this] { isScroll_ = isBtnScroll_ = false; };
}

void StageSelect::pushNext() {
    if (isScroll_ || destroyed_ || currentPage_ + 1 >= StagePages::PAGE_COUNT) return;
    isScroll_ = isBtnScroll_ = true;
    SoundManager::play("select");
    // The page number changes before the slide ends, so showArrows() already shows the arrows of
    // the target page.
    ++currentPage_;
    slideToPage(Manager::FADE_TIME, eng::Transition::EaseInOut, true);
    showArrows();
}

void StageSelect::pushPrev() {
    // currentPage_ is unsigned, so going below page 0 would wrap to a huge number.
    if (isScroll_ || destroyed_ || currentPage_ == 0) return;
    isScroll_ = isBtnScroll_ = true;
    SoundManager::play("select");
    --currentPage_;
    slideToPage(Manager::FADE_TIME, eng::Transition::EaseInOut, true);
    showArrows();
}

void StageSelect::requestAdBox() {
    if (!Manager::ad || destroyed_) return;
    Ad& ad = *Manager::ad;
    if (ad.isLoaded) {
        makeAdBox();
        return;
    }
    ad.init();
    // This screen listens for the reply while it lives, so a screen made
    // before the offers arrive still gets its box; destroy() stops it.
    if (adListener_ == 0) adListener_ = ad.addEventListener(Ad::AD_EVENT_COMPLETE, [this] { makeAdBox(); });
}

void StageSelect::makeAdBox() {
    // The existing box is kept if the offers are reported complete again.
    if (!Manager::ad || destroyed_ || adBox_) return;
    Ad& ad = *Manager::ad;
    // With 3 offers, a draw of 0.5 gives 1.5 and so index 1. If that offer has no title, no box is
    // made and there is no second draw.
    const auto index = pickOffer(ad.getAdCount(), eng::Random::next(),
                                 [&ad](std::size_t i) { return !ad.getAd(i)->title.empty(); });
    if (!index) return;
    auto box = std::make_shared<AdBoxSelect>(ad.getAd(*index));
    box->setImage();
    setAdBox(box);
}

void StageSelect::setAdBox(const eng::DisplayObjectPtr& box) {
    if (destroyed_) return;
    // A null `box` just removes the current one.
    if (adBox_) adBox_->removeFromParent(true);
    adBox_ = box;
    if (!box) return;
    addChild(box);  // the box has placed itself at the bottom edge
}

void StageSelect::destroy() {
    if (destroyed_) return;
    // Set first, so that calls arriving during the teardown return at their own checks.
    destroyed_ = true;
    // The listener captures this screen and must not outlive it in the ad object.
    if (adListener_ != 0 && Manager::ad) Manager::ad->removeEventListener(Ad::AD_EVENT_COMPLETE, adListener_);
    adListener_ = 0;
    ScreenKey::clearIfOwned(Manager::backKeyCallBack, this);
    ScreenKey::clearIfOwned(Manager::menuKeyCallBack, this);
    removeEventListeners();
    for (auto* b : {home_.get(), skin_.get(), next_.get(), prev_.get()})
        if (b) b->removeEventListeners();
    // Everything but the backdrop goes; the scene's fade-out runs over it.
    for (int i = numChildren() - 1; i >= 0; --i)
        if (getChildAt(i) != backdrop_.get()) removeChildAt(i, true);
    // button_ is left filled on purpose of lifetime: a leaf tap reaches destroy() from inside a
    // StageButton's handler, which must not be freed while it runs.
    layer_.reset();
    adBox_.reset();
    home_.reset();
    skin_.reset();
    next_.reset();
    prev_.reset();
}
