// The cost of the physics wrapper in a stage frame: one stage-sized world
// (walls, ledges, a frog, two ropes, a chain ball, crates, balls, motorised
// planks, a ring of balls and a piston: 75 bodies) stepped at 1/15 s with 10
// and 10 iterations, through KSWorld::step (its contact listener with the
// frog's three callbacks, a wind controller over three crates) and through a
// bare b2World built the same way (no listener, the same wind applied by hand).
// Each iteration times 150 steps (10 s of play) of a freshly built world, so
// both runs see the same motion; the time shown is that of the 150 steps, and
// items per second are steps per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/ConstantAccelController.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"

namespace {

constexpr float kStep = 1.0f / 15;
constexpr int kSteps = 150;
const b2Vec2 kWind(3.0f, -2.0f);

// What a stage needs tagged and pushed; the bare world ignores both.
struct StageHooks {
    std::function<void(b2Body*, unsigned kind)> tag = [](b2Body*, unsigned) {};
    std::vector<b2Body*> windy;
    b2Body* frog = nullptr;
};

b2Body* body(b2World& w, b2BodyType type, b2Vec2 at, const b2Shape& shape, float density = 1,
             float friction = 0.8f, float restitution = 0.1f, float angle = 0) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    b2Body* b = w.CreateBody(&def);
    b2FixtureDef fix;
    fix.shape = &shape;
    fix.density = density;
    fix.friction = friction;
    fix.restitution = restitution;
    b->CreateFixture(&fix);
    return b;
}

b2PolygonShape box(float hx, float hy) {
    b2PolygonShape s;
    s.SetAsBox(hx, hy);
    return s;
}

b2CircleShape ball(float r) {
    b2CircleShape s;
    s.m_radius = r;
    return s;
}

void revolute(b2World& w, b2Body* a, b2Body* b, b2Vec2 at, bool limit = false, float lo = 0, float hi = 0,
              float motorSpeed = 0, float torque = 0) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, at);
    def.enableLimit = limit;
    def.lowerAngle = lo;
    def.upperAngle = hi;
    def.enableMotor = torque > 0;
    def.motorSpeed = motorSpeed;
    def.maxMotorTorque = torque;
    w.CreateJoint(&def);
}

// A 480 x 800 px stage in metres (100 px to the metre, y down).
StageHooks buildStage(b2World& w, b2Body* ground, StageHooks hooks) {
    // Boundary walls and ledges.
    const b2PolygonShape wallH = box(2.4f, 0.1f), wallV = box(0.1f, 4.0f), ledge = box(0.8f, 0.1f);
    for (b2Vec2 at : {b2Vec2(2.4f, -0.1f), b2Vec2(2.4f, 8.1f)})
        hooks.tag(body(w, b2_staticBody, at, wallH, 200, 0.8f, 0), ID::WALL);
    for (b2Vec2 at : {b2Vec2(-0.1f, 4.0f), b2Vec2(4.9f, 4.0f)})
        hooks.tag(body(w, b2_staticBody, at, wallV, 200, 0.8f, 0), ID::WALL);
    for (int i = 0; i < 5; ++i)
        hooks.tag(body(w, b2_staticBody, b2Vec2(i % 2 ? 3.6f : 1.2f, 2.0f + i * 1.2f), ledge, 1, 0.8f, 0.1f,
                       i % 2 ? -0.15f : 0.15f),
                  ID::WALL);

    // The frog: main body, bottom body pinned under it, lotus body (inactive).
    const b2PolygonShape frogShape = box(0.16f, 0.15f), bottomShape = box(0.02f, 0.01f), lotusShape = box(0.75f, 0.1f);
    b2Body* frog = body(w, b2_dynamicBody, b2Vec2(1.0f, 7.6f), frogShape, 1, 1, 0.1f);
    frog->SetSleepingAllowed(false);
    frog->SetLinearDamping(0.2f);
    frog->SetAngularDamping(1);
    b2Body* bottom = body(w, b2_dynamicBody, b2Vec2(1.0f, 7.74f), bottomShape, 1, 1, 0.1f);
    b2Filter none;
    none.maskBits = 0;
    bottom->GetFixtureList()->SetFilterData(none);
    revolute(w, frog, bottom, bottom->GetPosition(), true, 0, 0);
    b2Body* lotus = body(w, b2_dynamicBody, b2Vec2(0, 0), lotusShape, 1, 1, 0.1f);
    lotus->SetEnabled(false);
    for (b2Body* b : {frog, bottom, lotus}) hooks.tag(b, ID::FROG);
    frog->ApplyLinearImpulseToCenter(b2Vec2(0.25f, -0.25f), true);  // a shot into the stage
    hooks.frog = frog;

    // Two ropes of 10 links and a chain ball of 8 links and a ball.
    const b2PolygonShape link = box(0.04f, 0.14f);
    auto chain = [&](b2Vec2 top, int links, unsigned kind) {
        b2Body* previous = nullptr;
        for (int i = 0; i < links; ++i) {
            b2Body* l = body(w, b2_dynamicBody, top + b2Vec2(0, 0.2f * i + 0.1f), link);
            hooks.tag(l, kind);
            if (previous)
                revolute(w, l, previous, l->GetPosition() - b2Vec2(0, 0.1f), true, -0.5f, 0.5f);
            else
                revolute(w, l, ground, top + b2Vec2(0, 0.1f));
            previous = l;
        }
        return previous;
    };
    chain(b2Vec2(1.8f, 0.4f), 10, ID::ROPE);
    chain(b2Vec2(3.2f, 0.4f), 10, ID::ROPE);
    b2Body* end = chain(b2Vec2(2.5f, 2.6f), 8, ID::CHAINBALL_ROPE);
    const b2CircleShape heavyBall = ball(0.2f);
    b2Body* chainBall = body(w, b2_dynamicBody, end->GetPosition() + b2Vec2(0.3f, 0.2f), heavyBall, 3);
    hooks.tag(chainBall, ID::CHAINBALL);
    revolute(w, chainBall, end, end->GetPosition() + b2Vec2(0, 0.1f));

    // Crates stacked on the ledges, balls dropped among them.
    const b2PolygonShape crate = box(0.2f, 0.2f);
    for (int i = 0; i < 15; ++i) {
        b2Body* c = body(w, b2_dynamicBody, b2Vec2(0.6f + 0.3f * (i % 12), 1.0f + 0.45f * (i / 3)), crate);
        hooks.tag(c, ID::BOX);
        if (i < 3) hooks.windy.push_back(c);
    }
    const b2CircleShape small = ball(0.1f);
    for (int i = 0; i < 10; ++i)
        hooks.tag(body(w, b2_dynamicBody, b2Vec2(0.5f + 0.4f * i, 0.5f + 0.1f * i), small), ID::BALL);

    // Two motorised planks, a motorised ring of balls, a piston on a motor.
    const b2PolygonShape plank = box(0.6f, 0.06f);
    for (b2Vec2 at : {b2Vec2(1.4f, 5.0f), b2Vec2(3.4f, 6.2f)}) {
        b2Body* p = body(w, b2_dynamicBody, at, plank);
        hooks.tag(p, ID::WALL);
        revolute(w, p, ground, at, false, 0, 0, 0.5f, 2000);
    }
    const b2CircleShape hubShape = ball(0.05f), ringBall = ball(0.12f);
    b2Body* hub = body(w, b2_dynamicBody, b2Vec2(2.4f, 4.2f), hubShape);
    b2Filter nothing;
    nothing.categoryBits = 0;
    nothing.maskBits = 0;
    hub->GetFixtureList()->SetFilterData(nothing);
    revolute(w, hub, ground, hub->GetPosition(), false, 0, 0, -0.5f, 2000);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * b2_pi / 2;
        b2Body* rb = body(w, b2_dynamicBody, hub->GetPosition() + 0.5f * b2Vec2(std::cos(a), std::sin(a)), ringBall);
        hooks.tag(rb, ID::RINGBALL);
        b2WeldJointDef weld;
        weld.Initialize(rb, hub, rb->GetPosition());
        w.CreateJoint(&weld);
    }
    const b2PolygonShape pistonShape = box(0.3f, 0.1f);
    b2Body* piston = body(w, b2_dynamicBody, b2Vec2(4.0f, 7.7f), pistonShape);
    hooks.tag(piston, ID::PUSHER);
    b2PrismaticJointDef slide;
    slide.Initialize(ground, piston, piston->GetPosition(), b2Vec2(0, -1));
    slide.enableLimit = true;
    slide.lowerTranslation = 0;
    slide.upperTranslation = 0.6f;
    slide.enableMotor = true;
    slide.maxMotorForce = 2000;
    slide.motorSpeed = 0.4f;
    w.CreateJoint(&slide);
    return hooks;
}

// The frog's three contact callbacks of a stage, as the stage registers them.
void registerFrogCallbacks() {
    KSContactListener::resetContactListener();
    KSContactListener::addBeginContactListener([](b2Body* a, b2Body* b) {
        UserData* frog = UserData::isKind(a, ID::FROG) ? UserData::of(a)
                                                       : (UserData::isKind(b, ID::FROG) ? UserData::of(b) : nullptr);
        if (frog) frog->set("touchCount", 0.0);
        return false;
    });
    KSContactListener::addPostSolveContactListener([](b2Body* a, b2Body* b) {
        UserData* frog = UserData::isKind(a, ID::FROG) ? UserData::of(a)
                                                       : (UserData::isKind(b, ID::FROG) ? UserData::of(b) : nullptr);
        if (!frog) return false;
        const double count = frog->getNumber("touchCount") + 1;
        frog->set("touchCount", count > 20 ? 0.0 : count);
        if (count > 20) frog->set("Touching", true);
        return false;
    });
    KSContactListener::addEndContactListener([](b2Body* a, b2Body* b) {
        UserData* frog = UserData::isKind(a, ID::FROG) ? UserData::of(a)
                                                       : (UserData::isKind(b, ID::FROG) ? UserData::of(b) : nullptr);
        if (frog) {
            frog->set("Touching", false);
            frog->set("touchCount", 0.0);
        }
        return false;
    });
}

// A KSWorld stage: tagged bodies, the stage listener, a wind over three crates.
struct WrappedStage {
    KSWorld world{0, 1.5, 1.0 / 15, 10, 10};
    StageHooks hooks;
    WrappedStage(bool withCallbacks) {
        auto frogTag = std::make_shared<UserData>(ID::FROG);
        StageHooks tagging;
        tagging.tag = [&](b2Body* b, unsigned kind) {
            world.setUserData(b, kind == ID::FROG ? frogTag : std::make_shared<UserData>(kind));
        };
        hooks = buildStage(world.engine(), world.getGroundBody(), tagging);
        auto wind = std::make_shared<eng::ConstantAccelController>(kWind);
        for (b2Body* b : hooks.windy) wind->addBody(b);
        world.addController(wind);
        if (withCallbacks)
            registerFrogCallbacks();
        else
            KSContactListener::resetContactListener();
        world.setContactListener(std::make_unique<KSContactListener>());
    }
    void step() { world.step(kStep, 10, 10); }
    int bodies() const { return world.engine().GetBodyCount() - 1; }  // less the ground body
};

// The same stage on a bare Box2D world, the wind applied by hand.
struct BareStage {
    b2World world{b2Vec2(0, 1.5f)};
    StageHooks hooks;
    BareStage() {
        world.SetContinuousPhysics(true);
        b2BodyDef groundDef;
        hooks = buildStage(world, world.CreateBody(&groundDef), StageHooks());
    }
    void step() {
        for (b2Body* b : hooks.windy)
            if (b->IsAwake()) b->SetLinearVelocity(b->GetLinearVelocity() + kStep * kWind);
        world.Step(kStep, 10, 10);
    }
    int bodies() const { return world.GetBodyCount() - 1; }
};

template <class Stage, class... Args>
void run(benchmark::State& state, Args... args) {
    for (auto _ : state) {
        Stage stage(args...);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) stage.step();
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stage.hooks.frog->GetPosition());
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kSteps);  // items: steps
    state.counters["bodies"] = Stage(args...).bodies();
}

void BM_StepBareB2World(benchmark::State& state) { run<BareStage>(state); }
void BM_StepKSWorldWithFrogCallbacks(benchmark::State& state) { run<WrappedStage>(state, true); }
void BM_StepKSWorldEmptyLists(benchmark::State& state) { run<WrappedStage>(state, false); }

}  // namespace

// With repetitions, the fastest run is the least disturbed by a busy machine.
static double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

#define STAGE_BENCHMARK(fn) \
    BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0)->ComputeStatistics("min", fastest)
STAGE_BENCHMARK(BM_StepBareB2World);
STAGE_BENCHMARK(BM_StepKSWorldWithFrogCallbacks);
STAGE_BENCHMARK(BM_StepKSWorldEmptyLists);

int main(int argc, char** argv) {
    // Both worlds must move alike, or the comparison means nothing.
    BareStage bare;
    WrappedStage wrapped(true);
    for (int i = 0; i < kSteps; ++i) {
        bare.step();
        wrapped.step();
    }
    const b2Vec2 a = bare.hooks.frog->GetPosition(), b = wrapped.hooks.frog->GetPosition();
    std::printf("frog after %d steps: bare (%.5f, %.5f), KSWorld (%.5f, %.5f); %d and %d bodies\n", kSteps, a.x, a.y,
                b.x, b.y, bare.bodies(), wrapped.bodies());
    if (a.x != b.x || a.y != b.y) {
        std::fprintf(stderr, "the two worlds diverged\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
