/*
 * Turns a stage element into a push coin and runs it until it is taken. The constructor reads the
 * attributes, builds the pictures and registers process(); from then on process() counts steps
 * while checkHit() decides whether a frog's point takes the coin. Both work on count, enable, type
 * and vec, and getVec() makes the push of the moment from the last two. Init() has to fill the
 * texture lists before a coin is built, or its pictures get null textures. The registered step
 * holds a bare pointer to the coin, so destroy() or the destructor unregisters it.
 */
#include "chara/Coin.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "chara/CoinRules.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "maker/StageValue.h"
#include "util/CallBack.h"

namespace {

// The order has to match TYPE_NORMAL to TYPE_GRAY, since a type serves as the index into the lists
// built from these names.
constexpr const char* kColourNames[Coin::TYPE_COUNT] = {"green", "red", "yellow", "blue", "gray"};

// An unturned arrow points up, hence the added quarter turn: up (0, -1) has the angle -pi/2 and
// gives 0, right (1, 0) gives pi/2.
double arrowRotation(const eng::Point& v) { return std::atan2(v.y, v.x) + std::numbers::pi / 2; }

// A direction attribute: empty reads `fallback`; a text without a direction
// word is the zero vector (no push, the arrow pointing right), with a warning;
// a contradictory one keeps its later word.
eng::Point readDirection(const pugi::xml_node& element, const char* name, eng::Point fallback) {
    const std::string text = StageValue::text(element, name);
    if (text.empty()) return fallback;
    const coin_rules::Direction d = coin_rules::directionFromText(text);
    if (!d.hasWord)
        StageValue::warn(element, std::string(name) + " \"" + text + "\" names no direction; the coin gives no push");
    if (d.contradictory)
        StageValue::warn(element, std::string(name) + " \"" + text + "\" names opposite directions; the later one wins");
    return d.vec;
}

// An empty attribute quietly means green; only a text without a known colour word is reported.
unsigned readType(const pugi::xml_node& element, const char* name) {
    const std::string text = StageValue::text(element, name);
    if (text.empty()) return Coin::TYPE_NORMAL;
    bool known = false;
    const unsigned t = coin_rules::typeFromText(text, &known);
    if (!known) StageValue::warn(element, std::string(name) + " \"" + text + "\" names no coin colour; green is used");
    return t;
}

}  // namespace

// The lists are emptied first so that a second call replaces the pictures instead of appending
// another set.
void Coin::Init() {
    tex.clear();
    arrowTex.clear();
    for (const char* colour : kColourNames) {
        tex.push_back(Asset::getTexture(std::string("coin_") + colour));
        arrowTex.push_back(Asset::getTexture(std::string("coin_") + colour + "_arrow"));
    }
}

eng::TexturePtr Coin::textureOf(const std::vector<eng::TexturePtr>& list, unsigned t) {
    return t < list.size() ? list[t] : nullptr;
}

Coin::Coin(const pugi::xml_node& element) {
    x = static_cast<float>(StageValue::number(element, "x"));
    y = static_cast<float>(StageValue::number(element, "y"));
    type = readType(element, "type");
    vec = readDirection(element, "vec", eng::Point(0, -1));

    image = std::make_shared<eng::Image>(textureOf(tex, type));
    image->pivotX = image->width() / 2;
    image->pivotY = image->height() / 2;
    image->touchable = false;
    // Measured once from the first picture, so a later change of texture or scale leaves the hit
    // area as it is.
    hitW = 2.0 * image->width();
    hitH = image->height() / 2.0;
    addChild(image);

    arrow = std::make_shared<eng::Image>(textureOf(arrowTex, type));
    arrow->touchable = false;

    // A yellow coin's turn settings are read for every coin: a gray coin may
    // become yellow.
    const std::string lr = StageValue::text(element, "LR");
    // Only a text with neither "right" nor a capital R turns anticlockwise: "left" gives -1, a
    // missing attribute 1.
    rotLR = (lr.empty() || lr.find("right") != std::string::npos || lr.find('R') != std::string::npos) ? 1 : -1;
    // A count of 0 is kept: such a coin never turns.
    const std::string countText = StageValue::text(element, "count");
    if (!countText.empty()) {
        const std::optional<double> c = StageValue::toNumber(countText);
        // The bounds keep the cast to unsigned defined. A fraction is cut off, so 12.7 becomes 12;
        // a refused value leaves baseCount at its default.
        if (c && *c >= 0 && *c < 2e9) {
            baseCount = static_cast<unsigned>(*c);
        } else if (type == TYPE_YELLOW || type == TYPE_GRAY) {
            StageValue::warn(element, "count \"" + countText + "\" is not a number of steps; 30 is used");
        }
    }
    count = baseCount;

    if (type == TYPE_GRAY) {
        nextType = readType(element, "nextType");
        nextVec = readDirection(element, "nextVec", eng::Point(0, -1));
        nextArrow = std::make_shared<eng::Image>(textureOf(arrowTex, nextType));
        nextArrow->touchable = false;
        placeArrow(*nextArrow, 1, nextVec);
        nextArrow->alpha = 0;
        nextArrow->setScale(1.2f);
        addChild(nextArrow);
        auto pulse = eng::Tween::create(nextArrow.get(), BOB_TIME, eng::Transition::EaseOut);
        pulse->animate(&nextArrow->alpha, 0.5f).animate(&nextArrow->scaleX, 1).animate(&nextArrow->scaleY, 1);
        pulse->setRepeatCount(0).setReverse(true);
        Manager::addJuggler(pulse, Manager::JUGGLER_EFFECT);
    }

    addChild(arrow);
    if (type == TYPE_YELLOW) {
        placeArrow(*arrow, 1.5, vec);
    } else {
        // The turn has to be set before the bob starts, because startBob() takes its path from the
        // arrow's rotation.
        placeArrow(*arrow, 1, vec);
        startBob(*arrow);
    }

    CallBack::addCallBack(this, [this] { process(); });
    registered_ = true;
}

Coin::~Coin() {
    if (registered_) CallBack::removeCallBack(this);
}

// The pivot lies on the coin's centre, so changing the rotation alone swings the arrow around the
// coin. With a coin 40 high, an arrow 10 high and lift 1, pivotY is 30: the unturned arrow covers
// 30 to 20 pixels above the centre and just touches the coin picture's edge.
void Coin::placeArrow(eng::Image& a, double lift, const eng::Point& direction) const {
    // The pivot is taken from the arrow's own (unturned) size, then it turns.
    a.pivotX = a.localWidth() / 2;
    a.pivotY = static_cast<float>(image->localHeight() / 2 + lift * a.localHeight());
    a.rotation = static_cast<float>(arrowRotation(direction));
}

void Coin::startBob(eng::Image& a) {
    // One arrow height (the arrow picture's own) outwards along the arrow and back, for ever.
    const double dir = a.rotation - std::numbers::pi / 2;
    const double h = a.localHeight();
    auto bob = eng::Tween::create(&a, BOB_TIME, eng::Transition::EaseOut);
    bob->moveTo(static_cast<float>(a.x + std::cos(dir) * h), static_cast<float>(a.y + std::sin(dir) * h));
    bob->setRepeatCount(0).setReverse(true);
    Manager::addJuggler(bob, Manager::JUGGLER_EFFECT);
}

void Coin::process() {
    if (hasGot) return;
    // Waiting gray coin: with count at 20 the twentieth step enables it again, and only then do
    // the new type and direction take effect.
    if (!enable) {
        if (count > 0) --count;
        if (count == 0) {
            enable = true;
            vec = nextVec;
            type = nextType;
        }
        return;
    }
    if (type == TYPE_YELLOW) {
        // A count of 0 never turns: a yellow coin of count 0, or a gray coin
        // that became yellow (its wait ends with its count at 0).
        if (count == 0) return;
        if (--count == 0) {
            count = baseCount;
            // Example: an arrow pointing up has rotation 0; one clockwise turn makes it pi/4, r
            // becomes -pi/4 and vec about (0.71, -0.71), up and to the right.
            arrow->rotation += static_cast<float>(std::numbers::pi / 4 * rotLR);
            const double r = arrow->rotation - std::numbers::pi / 2;
            vec = eng::Point(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)));
        }
    }
}

bool Coin::checkHit(eng::Sprite* /*parent*/, double tx, double ty) {
    if (!enable || hasGot) return false;
    if (!coin_rules::coinHits(x, y, hitW, hitH, tx, ty)) return false;
    SoundManager::coinSE();
    if (type == TYPE_GRAY) {
        // The ghost takes the old picture, so it must be made before the texture is swapped below;
        // it grows and fades over the coin's new look.
        auto ghost = std::make_shared<eng::Image>(image->texture());
        ghost->pivotX = image->pivotX;
        ghost->pivotY = image->pivotY;
        ghost->touchable = false;
        addChild(ghost);
        auto grow = eng::Tween::create(ghost.get(), 0.5, eng::Transition::EaseInOut);
        grow->scaleTo(2).fadeTo(0);
        eng::Image* g = ghost.get();
        grow->onComplete = [g] { g->removeFromParent(true); };
        Manager::addJuggler(grow, Manager::JUGGLER_MAIN);

        image->setTexture(textureOf(tex, nextType));
        arrow->setTexture(textureOf(arrowTex, nextType));
        arrow->readjustSize();
        // The old bob has to go before the arrow returns to the centre: it would keep moving the
        // arrow along the old direction, and the new bob starts from the arrow's present place.
        Manager::removeTween(arrow.get(), Manager::JUGGLER_EFFECT);
        arrow->x = arrow->y = 0;
        placeArrow(*arrow, 1, nextVec);
        startBob(*arrow);
        if (nextArrow) {
            nextArrow->removeFromParent(true);
            nextArrow.reset();
        }
        // type and vec stay as they were during the wait, so getVec() called after this hit still
        // gives the gray coin's own push.
        count = GRAY_DELAY;
        enable = false;
        return true;
    }
    hasGot = true;
    auto take = eng::Tween::create(this, 0.5, eng::Transition::EaseInOut);
    take->scaleTo(scaleX * 2).fadeTo(0);
    take->onComplete = [this] { visible = false; };
    Manager::addJuggler(take, Manager::JUGGLER_MAIN);
    return true;
}

// For an arrow pointing up (0, -1), red gives (0, -0.35) and blue (0, 0.2), which is downwards.
eng::Point Coin::getVec() const { return vec * static_cast<float>(coin_rules::pushValue(type)); }

void Coin::destroy() {
    if (registered_) CallBack::removeCallBack(this);
    // Keeps the destructor from removing the callback a second time.
    registered_ = false;
    removeFromParent();
    dispose();
}
