/*
 * Runs the clear screen as a chain of timed steps on the main clock. First show takes the counts
 * from the stage, works out the stars, saves what is new and starts a fade; its end calls
 * showComplete, which lights the stars, and then showUI, which opens the badges and starts the
 * fireworks. Each spark is an image and a physics box held at the same index in effect and box,
 * and loop moves them frame by frame. Retry, Select and Next go through hide, which fades to
 * black, stops the frame loop and the fireworks timer, and only then hands over to the scene.
 */
#include "scene/Clear.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ad/Ad.h"
#include "app/Asset.h"
#include "BuildSettings.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "catalog/EmbedEF.h"
#include "effect/FireWorks.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/host/Browser.h"
#include "physics/KSManager.h"
#include "scene/SceneBase.h"
#include "scene/StageBase.h"
#include "sceneitem/AdBoxClear.h"

namespace {

constexpr float W = 480, H = 800;
constexpr double PI = 3.14159265358979323846;
constexpr unsigned FIREWORKS_AT_ONCE = 8;
constexpr double FIREWORKS_PERIOD = 1.0;  // seconds
// The star arrays share one slot order: left, right, middle. Stars are lit in that order too, so
// two stars light both sides and leave the middle one dark.
constexpr float UNLIT_SCALE[3] = {1.1f, 1.1f, 1.5f};
constexpr float LIT_START_SCALE[3] = {1.3f, 1.3f, 1.5f};
// Seconds from showComplete: 1.0, 1.5 and 2.3.
constexpr double LIT_DELAY[3] = {0.5 + 0.5, 0.5 + 1.0, 0.5 + Clear::star3Delay};
// Seconds from showUI, which itself runs half a second after showComplete.
constexpr double BADGE_DELAY[3] = {2.4, 2.5, 3.0};  // New, New_Stage, New_Skin
constexpr float BADGE_TOP[3] = {350, 400, 450};
constexpr float BUTTON_BOTTOM = 670;

eng::Juggler& mainClock() { return *Manager::getJuggler(Manager::JUGGLER_MAIN); }

double draw() { return eng::Random::next(); }  // uniform in [0, 1)

// The pivot in the middle makes setPosition place the centre and lets scale tweens grow the image
// evenly around it.
std::shared_ptr<eng::Image> centred(const std::string& name) {
    auto image = std::make_shared<eng::Image>(Asset::getTexture(name));
    image->pivotX = image->localWidth() / 2;
    image->pivotY = image->localHeight() / 2;
    image->touchable = false;
    return image;
}

// Only the x pivot is centred; y stays the top edge, so the height is taken off to make the lower
// edge rest on bottom.
std::shared_ptr<eng::Button> button(const std::string& name, float centreX, float bottom) {
    auto b = std::make_shared<eng::Button>(Asset::getTexture(name), "", Asset::getTexture(name + "_on"));
    b->pivotX = b->width() / 2;
    b->x = centreX;
    b->y = bottom - b->height();
    return b;
}

// Runs `fn` once the main clock has run `seconds` (nothing if the screen is gone).
void later(double seconds, const std::shared_ptr<bool>& alive, std::function<void()> fn) {
    // The callback holds only a weak token, so a waiting call does not keep the screen's token
    // alive, and dropping the token cancels it.
    mainClock().delayCall([weak = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
        if (weak.lock()) fn();
    }, seconds);
}

}  // namespace

// For example, 3 shots against a quota of 4 with 1 of 2 coins gives two stars: the clear and the
// shots.
unsigned clearStars(unsigned totalShot, unsigned maxShot, unsigned coinCount, unsigned maxCoinCount) {
    unsigned stars = 1;
    if (totalShot <= maxShot) ++stars;
    if (coinCount >= maxCoinCount) ++stars;
    return std::min(stars, 3u);
}

// With 5 offers and a start of 4 this gives 4, 0, 1. With fewer than three offers some repeat: 2
// offers from 0 give 0, 1, 0.
std::vector<unsigned> clearAdWindow(unsigned first, unsigned count) {
    std::vector<unsigned> window;
    if (count == 0) return window;
    for (unsigned k = 0; k < 3; ++k) window.push_back((first + k) % count);
    return window;
}

Clear::Clear() {
    backQuad = std::make_shared<eng::Quad>(W, H, 0x000000);
    backQuad->alpha = 0.5f;
    addChild(backQuad);
    fireWorksBase = std::make_shared<eng::Sprite>();
    fireWorksBase->touchable = false;
    addChild(fireWorksBase);
    baseSprite = std::make_shared<eng::Sprite>();
    addChild(baseSprite);
    blackQuad = std::make_shared<eng::Quad>(W, H, 0x000000);
    blackQuad->visible = false;
    addChild(blackQuad);

    title = centred("StageClear");
    title->setPosition(240, 140);
    baseSprite->addChild(title);

    // The stars scale about (240, 260): the side ones lie a star's width and
    // 30 more to each side, a little lower than the middle one.
    const eng::TexturePtr lit = Asset::getTexture("stage_Star_on");
    const float w = lit ? lit->width() : 0, h = lit ? lit->height() : 0;
    // The offset grows with the slot's scale. A texture 100 wide puts the side stars at 240 - 130
    // * 1.1 = 97 and at 383.
    for (int slot = 0; slot < 3; ++slot) {
        const float s = UNLIT_SCALE[slot];
        const float dx = slot == 0 ? -(w + 30) * s : slot == 1 ? (w + 30) * s : 0;
        const float dy = slot == 2 ? h / 5 * s : h / 4 * s;
        starOff[slot] = centred("stage_Star_off");
        starOn[slot] = centred("stage_Star_on");
        // The unlit star is added first, so the lit one at the same place covers it once it fades
        // in.
        for (const auto& star : {starOff[slot], starOn[slot]}) {
            star->setPosition(240 + dx, 260 + dy);
            star->setScale(s);
            baseSprite->addChild(star);
        }
    }

    // Takes the top edge and turns it into a centre position, because the image pivots about its
    // middle.
    auto badge = [&](const char* texture, float top) {
        auto b = centred(texture);
        b->setPosition(240, top + b->localHeight() / 2);
        b->visible = false;
        baseSprite->addChild(b);
        return b;
    };
    newRecord = badge("New", BADGE_TOP[0]);
    newStage = badge("New_Stage", BADGE_TOP[1]);
    newItem = badge("New_Skin", BADGE_TOP[2]);

    btnRetry = button("btn_clear_retry", 100, BUTTON_BOTTOM);
    btnSelect = button("btn_clear_Select", 240, BUTTON_BOTTOM);
    btnNext = button("btn_clear_Next", 380, BUTTON_BOTTOM);
    btnRetry->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { retryEvent(); });
    btnSelect->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { selectEvent(); });
    btnNext->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { nextEvent(); });
    for (const auto& b : {btnRetry, btnSelect, btnNext}) baseSprite->addChild(b);

    if (!DataManager::isRate) setRateMe();
    if (Manager::ad) {
        Ad& ad = *Manager::ad;
        if (ad.isLoaded) {
            // Offers already loaded are built at once; otherwise the boxes wait for the completion
            // event.
            setAd();
        } else {
            ad.init();
            if (!ad.hasEventListener(Ad::AD_EVENT_COMPLETE))
                adListener_ = ad.addEventListener(Ad::AD_EVENT_COMPLETE, [this] { setAd(); });
        }
    }
}

Clear::~Clear() {
    // The listener calls setAd through a bare this pointer, so it must be gone before the object
    // is.
    if (adListener_ != 0 && Manager::ad) Manager::ad->removeEventListener(Ad::AD_EVENT_COMPLETE, adListener_);
}

// Gives all three boxes or none, since setAd assigns them together; testing the first is enough.
std::vector<std::shared_ptr<AdBoxClear>> Clear::adBoxes() const {
    if (!adBox1) return {};
    return {adBox1, adBox2, adBox3};
}

void Clear::setAd() {
    // The boxes are built once. A further completion event finds adBox1 set and changes nothing.
    if (!Manager::ad || adBox1) return;
    Ad& ad = *Manager::ad;
    const unsigned n = ad.getAdCount();
    const std::vector<unsigned> window = clearAdWindow(static_cast<unsigned>(draw() * n), n);
    if (window.empty()) return;
    // All three titles are checked before any box is made, so an incomplete offer leaves no
    // partial row and a later event can try again.
    for (unsigned i : window)
        if (ad.getAd(i)->title.empty()) return;
    std::shared_ptr<AdBoxClear> made[3];
    const float xs[3] = {100, 240, 380};
    for (int k = 0; k < 3; ++k) {
        made[k] = std::make_shared<AdBoxClear>(ad.getAd(window[k]));
        made[k]->make();
        made[k]->setImage();
        made[k]->visible = false;
        addChild(made[k]);
    }
    const float half = made[0]->width() / 2;
    for (int k = 0; k < 3; ++k) {
        made[k]->pivotX = half;
        made[k]->x = xs[k];
    }
    // Assigned only after every box is built and placed, because adBox1 being set marks the row as
    // ready.
    adBox1 = made[0];
    adBox2 = made[1];
    adBox3 = made[2];
}

void Clear::setRateMe() {
    rateBtn = std::make_shared<eng::Button>(Asset::getTexture("Rateme"), "", Asset::getTexture("Rateme_on"));
    rateBtn->pivotX = rateBtn->width() / 2;
    rateBtn->pivotY = rateBtn->height() / 2;
    rateBtn->x = 240;
    rateBtn->visible = false;
    // The press is remembered in the saved settings, so later shows take the offer branch instead
    // of this button.
    rateBtn->addEventListener(eng::EventType::TRIGGERED, [](eng::Event&) {
        SoundManager::play("select");
        eng::Browser::openURL(settings::STORE_URL);
        DataManager::isRate = true;
        DataManager::saveSettingData();
    });
    baseSprite->addChild(rateBtn);
}

void Clear::show() {
    blackQuad->visible = false;
    // The panel ignores touches until the fade-in ends. The same flag is what hide tests, so it
    // also blocks leaving early.
    baseSprite->touchable = false;
    baseSprite->alpha = 0;
    visible = true;
    alpha = 0;
    auto in = mainClock().tween(this, Manager::FADE_TIME, eng::Transition::EaseIn);
    in->fadeTo(1);
    in->onComplete = [this] { showComplete(); };

    clearSparks();
    // Without a stage the pointer is null and the counts keep their earlier values.
    stageBase = sceneBase && sceneBase->stageBase ? sceneBase->stageBase->base() : nullptr;
    if (stageBase) {
        totalShot = stageBase->shotCount;
        maxShot = stageBase->shotCountQuota;
        coinCount = stageBase->coinCount;
        maxCoinCount = stageBase->coinQuota;
    }
    starCount = clearStars(totalShot, maxShot, coinCount, maxCoinCount);

    const unsigned stage = sceneBase ? sceneBase->currentStage : 0;
    // The three checks come before the save, so they are asked against the progress as it stood
    // before this clear.
    isNewStage = DataManager::checkNewStage(stage);
    isNewItem = DataManager::checkNewSkin(stage, starCount);
    isNewRecord = DataManager::checkNewRecord(stage, starCount);
    if (isNewStage || isNewItem || isNewRecord) DataManager::saveClearData(stage, starCount);

    if (DataManager::isRate) showAd();
    else showRate();
    btnNext->visible = stage < Manager::MAX_STAGE;
    for (const auto& b : {newRecord, newStage, newItem}) b->visible = false;
    // The guard keeps a second show from adding another listener, which would step the spark world
    // twice a frame.
    if (!loopId_) loopId_ = addEventListener(eng::EventType::ENTER_FRAME, [this](eng::Event&) { loop(); });
}

void Clear::showRate() {
    for (const auto& b : adBoxes()) b->visible = false;
    if (!rateBtn) return;
    rateBtn->visible = true;
    // Starts below the screen and bounces up. With its pivot in the middle, the button ends with
    // its lower edge 10 pixels above the bottom.
    rateBtn->y = H + 2 * rateBtn->height();
    auto t = mainClock().tween(rateBtn.get(), 2, eng::Transition::EaseOutBounce);
    t->moveTo(240, H - rateBtn->height() / 2 - 10);
}

void Clear::showAd() {
    const auto boxes = adBoxes();
    if (boxes.empty() || !Manager::ad) return;
    if (rateBtn) rateBtn->visible = false;
    Ad& ad = *Manager::ad;
    const unsigned n = ad.getAdCount();
    if (n == 0) return;
    // The row starts at a random offer on each show and takes the following ones, wrapping at n,
    // so the boxes change without being rebuilt.
    unsigned i = static_cast<unsigned>(draw() * n) % n;
    const float h = boxes[0]->height();
    for (const auto& b : boxes) {
        b->reLoad(ad.getAd(i));
        b->visible = true;
        b->y = H + 2 * h;
        // Each rise lasts between 1.5 and 2.5 seconds, drawn per box, so they do not land
        // together.
        auto t = mainClock().tween(b.get(), 1.5 + draw(), eng::Transition::EaseInOutBounce);
        t->moveTo(b->x, H - h - 5);
        i = (i + 1) % n;
    }
}

// Called when the screen's own fade ends. Touch is allowed from here, while the panel is still
// fading in, so a player can leave before the stars finish.
void Clear::showComplete() {
    baseSprite->touchable = true;
    auto in = mainClock().tween(baseSprite.get(), 0.5, eng::Transition::EaseIn);
    in->fadeTo(1);
    in->onComplete = [this] { showUI(); };

    for (const auto& star : starOn) star->alpha = 0;
    for (unsigned slot = 0; slot < starCount && slot < 3; ++slot) {
        const auto& star = starOn[slot];
        // Set back to the larger size on each show, since the previous tween left the star at its
        // resting scale; it then shrinks into place as it fades in.
        star->setScale(LIT_START_SCALE[slot]);
        auto t = mainClock().tween(star.get(), 0.2, eng::Transition::EaseInOut);
        t->fadeTo(1).scaleTo(UNLIT_SCALE[slot]).setDelay(LIT_DELAY[slot]);
    }
    // The bursts are timed to the stars: the left at 1.0 seconds, the right at 1.4, the middle at
    // 2.3, each only if that star was earned.
    later(1.0, alive_, [this] {
        makeClearStar(150, 280, SPARK_WIDTH);
        makeClearStar(130, 280, SPARK_WIDTH);
    });
    if (starCount >= 2)
        later(1.4, alive_, [this] {
            makeClearStar(330, 280, SPARK_WIDTH);
            makeClearStar(350, 280, SPARK_WIDTH);
        });
    if (starCount >= 3)
        later(2.3, alive_, [this] {
            makeClearStar(208, 250, SPARK_WIDTH);
            makeClearStar(240, 230, SPARK_WIDTH);
            makeClearStar(240, 250, SPARK_WIDTH);
            makeClearStar(288, 270, SPARK_WIDTH);
        });
}

void Clear::showUI() {
    const bool tests[3] = {isNewRecord, isNewStage, isNewItem};
    const std::shared_ptr<eng::Image> badges[3] = {newRecord, newStage, newItem};
    for (int k = 0; k < 3; ++k) {
        if (!tests[k]) continue;
        const auto badge = badges[k];
        badge->visible = true;
        // Only the width starts at zero, so the badge opens sideways from its centre at full
        // height.
        badge->scaleX = 0;
        badge->scaleY = 1;
        auto grow = mainClock().tween(badge.get(), 0.25, eng::Transition::EaseIn);
        grow->scaleTo(1).setDelay(BADGE_DELAY[k]);
        // Runs once the delay and the growth are over, so the sparks appear a third of the width
        // to either side of a fully open badge, and the pulse does not compete with the opening
        // tween.
        grow->onComplete = [this, badge] {
            const float third = badge->localWidth() / 3;
            makeClearStar(badge->x - third, badge->y, SPARK_WIDTH);
            makeClearStar(badge->x + third, badge->y, SPARK_WIDTH);
            auto pulse = mainClock().tween(badge.get(), 1.0 / 6, eng::Transition::EaseOut);
            pulse->scaleTo(1.1f).setRepeatCount(0).setRepeatDelay(3);
        };
    }
    setFireWorks();
    SoundManager::play("clear");
}

void Clear::setFireWorks() {
    // The first volley is fired by hand, as the timer brings the next one only after a full
    // period.
    fireWorksEvent();
    fireWorksTimer = std::make_unique<eng::Timer>(FIREWORKS_PERIOD, 0);
    fireWorksTimer->setOnTimer([this] { fireWorksEvent(); });
    fireWorksTimer->start();
}

void Clear::fireWorksEvent() {
    for (unsigned i = 0; i < FIREWORKS_AT_ONCE; ++i) makeFireworks();
}

void Clear::makeFireworks() {
    // Fireworks start anywhere across the screen but only in its upper 400 pixels, at half to
    // double size.
    const double fx = draw() * W, fy = draw() * 400, s = 0.5 + draw() * 1.5;
    auto fw = std::make_shared<FireWorks>(fx, fy, s);
    fireWorksBase->addChild(fw);
    // The callback is stored in the firework itself, so a strong pointer here would form a cycle
    // and keep it alive for good.
    fw->callBack = [weak = std::weak_ptr<FireWorks>(fw)] {
        if (auto f = weak.lock()) f->removeFromParent(true);
    };
}

void Clear::makeClearStar(double cx, double cy, double width) {
    const unsigned variants = EmbedEF::data[2];  // the "Star" key
    for (unsigned n = 0; n < SPARKS_PER_BURST; ++n) {
        // Texture numbers start at 1, so the truncated draw is shifted up: with 4 variants a draw
        // of 0.5 gives number 3.
        const unsigned k = 1 + static_cast<unsigned>(draw() * variants);
        auto spark = std::make_shared<eng::Image>(Asset::getTextureEffect("effect_Star" + std::to_string(k)));
        spark->pivotX = spark->localWidth() / 2;
        spark->pivotY = spark->localHeight() / 2;
        spark->touchable = false;
        // A width of 64 spreads sparks from -32 to 32 pixels sideways, while the height runs from
        // -24 to 6, mostly above the given point.
        const double dx = draw() * width - width / 2;
        const double dy = draw() * starRandomPosHeight - 24;
        spark->setPosition(static_cast<float>(cx + dx), static_cast<float>(cy + dy));
        spark->setScale(static_cast<float>(0.4 + draw() * 0.6));
        addChild(spark);
        auto fade = mainClock().tween(spark.get(), draw() * 4, eng::Transition::EaseOut);
        fade->fadeTo(0);

        auto body = std::make_unique<KSBox>();
        body->setFix();
        body->setSize(10, 10);
        body->setBits(0, 0);
        body->setBodyType(2);
        body->setDefPosition(spark->x, spark->y);
        // A spark without a body is still shown and fades where it stands.
        if (b2Body* b = body->build(world)) {
            // The push takes the sign of the offset on each axis, so sparks fly away from the
            // centre of the burst. The spin is at most half a turn a second either way.
            const double sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
            const b2Vec2 impulse(static_cast<float>(sx * draw() * starRandomMoveX / KSManager::SCALE),
                                 static_cast<float>(sy * draw() * starRandomMoveY / KSManager::SCALE));
            b->ApplyLinearImpulse(impulse, b->GetWorldCenter(), true);
            b->SetAngularVelocity(static_cast<float>(draw() * 2 * PI - PI));
        }
        // Both lists grow together, body or not, because loop and clearSparks rely on equal
        // indices.
        effect.push_back(spark);
        box.push_back(std::move(body));
    }
}

// Removes faded sparks and closes the gaps in one pass: live pairs move down to kept and the
// leftover tail is cut off. If the second of five has faded, the last three move down one place
// and both lists shrink to four.
void Clear::loop() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < effect.size(); ++i) {
        KSBox& b = *box[i];
        auto& spark = effect[i];
        if (spark->alpha <= 0) {
            // The body leaves the world before its box is overwritten or cut off below.
            b.destroy(world);
            spark->removeFromParent(true);
            continue;
        }
        if (b.body) {
            const b2Vec2 p = b.getPosition();
            spark->setPosition(p.x, p.y);
            spark->rotation = static_cast<float>(b.getAngle());
        }
        if (kept != i) {
            effect[kept] = std::move(effect[i]);
            box[kept] = std::move(box[i]);
        }
        ++kept;
    }
    effect.resize(kept);
    box.resize(kept);
    // The step comes after the images are placed, so each frame shows the result of the step
    // before it.
    world.step();
}

// Used before a show, after a hide and on destroy, so no spark of one attempt is carried into the
// next.
void Clear::clearSparks() {
    for (auto& spark : effect) spark->removeFromParent(true);
    effect.clear();
    box.clear();
    world.clearWorld();
}

void Clear::retryEvent() {
    SoundManager::play("select");
    Manager::enableJuggler(Manager::JUGGLER_UI);
    hide([this] {
        if (sceneBase) sceneBase->reTryStage();
    });
}

void Clear::selectEvent() {
    SoundManager::play("select");
    hide([this] {
        if (!sceneBase) return;
        sceneBase->scene = SceneManager::STAGE_SELECT;
        sceneBase->make(SceneManager::STAGE_SELECT, 0, sceneBase->world);
    });
}

void Clear::nextEvent() {
    SoundManager::play("select");
    hide([this] {
        if (!sceneBase) return;
        // Raised inside the callback, which hide drops when a press is refused, so repeated
        // presses advance one stage only.
        ++sceneBase->currentStage;
        sceneBase->scene = SceneManager::SCENE_STAGE;
        if (sceneBase->currentStage > Manager::MAX_STAGE + 1) {
            sceneBase->scene = SceneManager::STAGE_SELECT;
            sceneBase->currentStage = SceneManager::STAGE_1;
        }
        sceneBase->make(sceneBase->scene, sceneBase->currentStage, sceneBase->world);
    });
}

void Clear::hide(std::function<void()> then) {
    // One press only: the panel takes no touch from here on.
    if (!baseSprite->touchable) return;
    baseSprite->touchable = false;
    blackQuad->visible = true;
    blackQuad->alpha = 0;
    auto out = mainClock().tween(blackQuad.get(), Manager::FADE_TIME, eng::Transition::EaseIn);
    out->fadeTo(1);
    // The handover comes last: by then the screen is hidden, the loop is off and isUp is false, so
    // the scene can start its next stage with nothing here still running.
    out->onComplete = [this, then = std::move(then)] {
        blackQuad->visible = false;
        visible = false;
        fireWorksTimer.reset();
        if (loopId_) removeEventListener(eng::EventType::ENTER_FRAME, loopId_);
        loopId_ = 0;
        clearSparks();
        if (then) then();
    };
}

void Clear::destroy() {
    *alive_ = false;
    // Replacing the token drops the last strong reference to the old one, so spark bursts still
    // waiting do nothing, while bursts scheduled later use the new one.
    alive_ = std::make_shared<bool>(true);
    for (const auto& b : {btnRetry, btnSelect, btnNext}) b->removeEventListeners(eng::EventType::TRIGGERED);
    fireWorksTimer.reset();
    if (loopId_) removeEventListener(eng::EventType::ENTER_FRAME, loopId_);
    loopId_ = 0;
    clearSparks();
}
