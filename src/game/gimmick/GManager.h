#pragma once
// The registry of the gimmicks of the stage in play. The stage reader hands
// every gimmick element to its add operation, which builds the gimmick in
// the stage world at once and appends it to its kind list (document order);
// `build` then stacks the pictures into the frog layer in kind order,
// registers each present kind's contact callbacks once, and registers the
// pick bodies with KMouse; `reset` empties the lists between builds.
//
// Each gimmick class X of this folder follows one contract:
//   static std::unique_ptr<X> read(KSWorld& world, const pugi::xml_node& element);
//       reads its element (maker/StageValue), builds itself in `world`
//       (bodies, joints, picture, its step on CallBack's normal list) and
//       gives null, after a warning, for data it cannot build;
//   eng::DisplayObjectPtr picture() const;   what `build` puts into the layer;
// the draggable kinds (GBox, Ball, ChainBall, Rope) further
//   bool pickable;  b2Body* pickBody() const;
// and contact callbacks are static functions of the class.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "gimmick/Attacker.h"
#include "gimmick/Ball.h"
#include "gimmick/Bomb.h"
#include "gimmick/ChainBall.h"
#include "gimmick/Chainsaw.h"
#include "gimmick/Duster.h"
#include "gimmick/GBox.h"
#include "gimmick/Gear.h"
#include "gimmick/Kinoko.h"
#include "gimmick/MoveBar.h"
#include "gimmick/Pusher.h"
#include "gimmick/RingBall.h"
#include "gimmick/RingHole.h"
#include "gimmick/Rope.h"
#include "gimmick/RotateBar.h"
#include "gimmick/SpringBar.h"
#include "gimmick/Tsukushi.h"
#include "gimmick/Waller.h"
#include "gimmick/Water.h"
#include "gimmick/Wind.h"

namespace eng {
class Sprite;
}
class KSWorld;
class FrogBase;

class GManager {
public:
    GManager() = delete;

    template <class T>
    using List = std::vector<std::unique_ptr<T>>;

    // Keeps the stage world, in which every add operation builds; once at start-up.
    static void init(KSWorld& world);
    static KSWorld* getWorld() { return world; }

    static void addKinoko(const pugi::xml_node& element);
    static void addPusher(const pugi::xml_node& element);
    static void addWaller(const pugi::xml_node& element);
    static void addBox(const pugi::xml_node& element);
    static void addTsukushi(const pugi::xml_node& element);
    static void addBall(const pugi::xml_node& element);
    static void addChainBall(const pugi::xml_node& element);
    static void addGear(const pugi::xml_node& element);
    static void addRinghole(const pugi::xml_node& element);
    static void addRingBall(const pugi::xml_node& element);
    static void addChainsaw(const pugi::xml_node& element);
    static void addMoveBar(const pugi::xml_node& element);
    static void addDuster(const pugi::xml_node& element);
    static void addRope(const pugi::xml_node& element);
    static void addWater(const pugi::xml_node& element);
    static void addWind(const pugi::xml_node& element);
    static void addSpringBar(const pugi::xml_node& element);
    static void addAttacker(const pugi::xml_node& element);
    static void addBomb(const pugi::xml_node& element);
    static void addRotateBar(const pugi::xml_node& element);

    // Pictures into `layer` (the frog layer), contact callbacks and pick
    // bodies; once per stage build, after the record is read.
    static void build(eng::Sprite& layer);
    // Gives each idle attacker the nearest frog within reach (frogs in
    // stage order; landed frogs are skipped); right after each physics step.
    static void process(const std::vector<FrogBase*>& frogs);
    // Empties the registry (bodies stay for the world to clear).
    static void reset();

    // A frog as the attacker targeting sees it: its position (pixels) and
    // whether it has landed on a clear point (and so has no bodies).
    struct FrogSpot {
        eng::Point position;
        bool landed = false;
    };
    // The index of the frog nearest to `from` among those that have not
    // landed, counting only distances strictly below `reach` pixels; the
    // earlier frog wins a tie. None when no frog is in reach.
    static std::optional<std::size_t> nearestFrog(eng::Point from, const std::vector<FrogSpot>& frogs,
                                                  double reach = Attacker::MAX_TARGET_LEN);
    // Targets one attacker: one that is idle (no target, not waiting) gets
    // the nearest frog's position, or waits when none is in reach.
    template <class A>
    static void giveTarget(A& attacker, const std::vector<FrogSpot>& frogs) {
        if (attacker.hasTarget || attacker.wait) return;
        if (const auto i = nearestFrog(attacker.getPosition(), frogs))
            attacker.setTargetPos(frogs[*i].position);
        else
            attacker.setWait();
    }

    // The kind lists, in the order `build` stacks them.
    static inline List<Kinoko> kinoko;
    static inline List<Pusher> pusher;
    static inline List<Waller> waller;
    static inline List<GBox> box;
    static inline List<Tsukushi> tsukushi;
    static inline List<Ball> ball;
    static inline List<ChainBall> chainBall;
    static inline List<Gear> gear;
    static inline List<RingHole> ringHole;
    static inline List<RingBall> ringBall;
    static inline List<Chainsaw> chainsaw;
    static inline List<MoveBar> movebar;
    static inline List<Duster> duster;
    static inline List<Rope> rope;
    static inline List<Water> water;
    static inline List<Wind> wind;
    static inline List<SpringBar> springBar;
    static inline List<Attacker> attacker;
    static inline List<Bomb> bomb;
    static inline List<RotateBar> rotatebar;

private:
    static inline KSWorld* world = nullptr;
};
