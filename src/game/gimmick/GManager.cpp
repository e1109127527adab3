/*
 * Turns stage elements into gimmick objects, held per kind in static lists shared by the methods.
 * The calls depend on their order: init must come first, since an add without a world is refused;
 * the adds follow, then build, which works on the lists as they stand, so a gimmick added
 * afterwards gets no picture or callback from that call. During play, process feeds the frog
 * positions to the attackers, and reset takes the lists down again.
 */
#include "gimmick/GManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "chara/FrogBase.h"
#include "engine/display/Sprite.h"
#include "physics/KSContactListener.h"
#include "util/KMouse.h"

namespace {

// Reads one element into its kind list; a refused element adds nothing.
template <class T>
void add(GManager::List<T>& list, KSWorld* world, const pugi::xml_node& element) {
    // The world is null until init has run. T::read takes a reference, so the element is reported
    // and dropped here instead of dereferencing a null pointer.
    if (!world) {
        std::fprintf(stderr, "velmo: gimmick <%s> read before the registry has a world\n", element.name());
        return;
    }
    // A refused element takes no index: if the second of three crates is refused, the third is
    // stored at index 1.
    if (auto gimmick = T::read(*world, element)) list.push_back(std::move(gimmick));
}

// Adds the pictures in list order; a gimmick whose picture is null stays in its list but puts
// nothing into the layer.
template <class T>
void stack(eng::Sprite& layer, const GManager::List<T>& list) {
    for (const auto& g : list)
        if (auto picture = g->picture()) layer.addChild(picture);
}

// Pictures, then the pick body of each pickable gimmick under kind + index
// (the index counts every gimmick of the kind).
template <class T>
void stackPickable(eng::Sprite& layer, const GManager::List<T>& list, const char* kind) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& g = list[i];
        if (auto picture = g->picture()) layer.addChild(picture);
        // The index also advances over gimmicks that are not pickable: with crates 0 and 1 fixed
        // and crate 2 pickable, the one name registered is box2.
        if (g->pickable && g->pickBody()) KMouse::addPickBody(kind + std::to_string(i), g->pickBody());
    }
}

}  // namespace

void GManager::init(KSWorld& w) { world = &w; }

void GManager::addKinoko(const pugi::xml_node& e) { add(kinoko, world, e); }
void GManager::addPusher(const pugi::xml_node& e) { add(pusher, world, e); }
void GManager::addWaller(const pugi::xml_node& e) { add(waller, world, e); }
void GManager::addBox(const pugi::xml_node& e) { add(box, world, e); }
void GManager::addTsukushi(const pugi::xml_node& e) { add(tsukushi, world, e); }
void GManager::addBall(const pugi::xml_node& e) { add(ball, world, e); }
void GManager::addChainBall(const pugi::xml_node& e) { add(chainBall, world, e); }
void GManager::addGear(const pugi::xml_node& e) { add(gear, world, e); }
void GManager::addRinghole(const pugi::xml_node& e) { add(ringHole, world, e); }
void GManager::addRingBall(const pugi::xml_node& e) { add(ringBall, world, e); }
void GManager::addChainsaw(const pugi::xml_node& e) { add(chainsaw, world, e); }
void GManager::addMoveBar(const pugi::xml_node& e) { add(movebar, world, e); }
void GManager::addDuster(const pugi::xml_node& e) { add(duster, world, e); }
void GManager::addRope(const pugi::xml_node& e) { add(rope, world, e); }
void GManager::addWater(const pugi::xml_node& e) { add(water, world, e); }
void GManager::addWind(const pugi::xml_node& e) { add(wind, world, e); }
void GManager::addSpringBar(const pugi::xml_node& e) { add(springBar, world, e); }
void GManager::addAttacker(const pugi::xml_node& e) { add(attacker, world, e); }
void GManager::addBomb(const pugi::xml_node& e) { add(bomb, world, e); }
void GManager::addRotateBar(const pugi::xml_node& e) { add(rotatebar, world, e); }

void GManager::build(eng::Sprite& layer) {
    using L = KSContactListener;
    // The callback is static and finds its mushroom through the body's tag, so one registration
    // serves the whole list.
    if (!kinoko.empty()) L::addBeginContactListener(&Kinoko::contactKinoko);
    for (const auto& k : kinoko)
        if (auto picture = k->picture()) layer.addChild(picture);
    stack(layer, pusher);
    stack(layer, waller);
    stackPickable(layer, box, "box");
    stack(layer, tsukushi);
    stackPickable(layer, ball, "ball");
    stackPickable(layer, chainBall, "chainBall");
    stack(layer, gear);
    stack(layer, ringHole);
    stack(layer, ringBall);
    stack(layer, chainsaw);
    stack(layer, movebar);
    if (!duster.empty()) L::addBeginContactListener(&Duster::DusterContact);
    stack(layer, duster);
    stackPickable(layer, rope, "rope");
    if (!water.empty()) {
        L::addBeginContactListener(&Water::beginContactWater);
        L::addEndContactListener(&Water::endContactListener);
    }
    stack(layer, water);
    if (!wind.empty()) {
        L::addBeginContactListener(&Wind::beginContactWind);
        L::addEndContactListener(&Wind::endContactWind);
    }
    stack(layer, wind);
    stack(layer, springBar);
    stack(layer, attacker);
    if (!bomb.empty()) {
        L::addBeginContactListener(&Bomb::beginBombContact);
        L::addBeginContactListener(&Bomb::beginBombBredContact);
    }
    stack(layer, bomb);
    stack(layer, rotatebar);
}

void GManager::process(const std::vector<FrogBase*>& frogs) {
    if (attacker.empty()) return;
    std::vector<FrogSpot> spots;
    spots.reserve(frogs.size());
    // Null frogs are left out, so an index into spots can differ from the index in frogs;
    // giveTarget therefore looks the position up in spots. A frog with hasClear set gets a default
    // point instead of a call to getPosition, and its landed flag keeps that point from being
    // measured.
    for (const FrogBase* f : frogs)
        if (f) spots.push_back({f->hasClear ? eng::Point() : f->getPosition(), f->hasClear});
    for (const auto& a : attacker) giveTarget(*a, spots);
}

std::optional<std::size_t> GManager::nearestFrog(eng::Point from, const std::vector<FrogSpot>& frogs, double reach) {
    std::optional<std::size_t> best;
    // Starting at reach makes the limit and the running minimum one test. With reach 100 and frogs
    // at 100, 80 and 80 pixels, the first fails the strict comparison, the second is taken and the
    // third does not replace it, so the result is index 1.
    double bestDistance = reach;
    for (std::size_t i = 0; i < frogs.size(); ++i) {
        if (frogs[i].landed) continue;
        const double d = std::hypot(frogs[i].position.x - from.x, frogs[i].position.y - from.y);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void GManager::reset() {
    // Each mushroom goes through destroy first, which takes off its tap listener while the object
    // is still whole; pop_back then runs the destructor, which ends its step and its tween.
    while (!kinoko.empty()) {
        if (world) kinoko.back()->destroy(*world);
        kinoko.pop_back();
    }
    pusher.clear();
    box.clear();
    tsukushi.clear();
    ball.clear();
    chainBall.clear();
    gear.clear();
    ringHole.clear();
    ringBall.clear();
    chainsaw.clear();
    movebar.clear();
    duster.clear();
    rope.clear();
    // This runs on each water and wind object before either list is cleared, because clearing
    // destroys the objects it is called on.
    for (auto& w : water) w->removeAllControllBody();
    for (auto& w : wind) w->removeAllControllBody();
    water.clear();
    wind.clear();
    springBar.clear();
    attacker.clear();
    bomb.clear();
    rotatebar.clear();
    waller.clear();
    // Pick bodies were entered under names such as box0, which the next stage forms again from its
    // own indices, so KMouse is reset along with the lists.
    KMouse::reset();
}
