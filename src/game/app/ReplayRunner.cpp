/*
 * Drives a whole game through its host without a player: boot waits for the title, startStage or
 * retry brings a stage to its playing state, and play feeds in a replay one frame at a time. The
 * game, scene and stage are looked up through the host's GPU layer at each use, so any of them may
 * be absent. play first turns the events into actions keyed by frame, then runs the actions of
 * each frame before advancing the host. Many points are worked out only when an action runs,
 * because they depend on where the frog, camera or button is by then.
 */
#include "app/ReplayRunner.h"

#include <map>
#include <sstream>

#include "app/Asset.h"
#include "app/Game.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/assets/AssetSet.h"
#include "engine/host/Host.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"

unsigned starCount(unsigned shots, unsigned quota, unsigned coins, unsigned coinQuota) {
    // One star is for the clear itself, so the count runs from 1 to 3. With 3 shots of a quota of
    // 3 and 4 coins of a quota of 5 it gives 1 + 1 + 0 = 2.
    return 1 + (shots <= quota ? 1 : 0) + (coins >= coinQuota ? 1 : 0);
}

std::string ReplayResult::json() const {
    std::ostringstream out;
    out << "{\"stage\":" << stage << ",\"cleared\":" << (cleared ? "true" : "false") << ",\"clearFrame\":" << clearFrame
        << ",\"shots\":" << shots << ",\"quota\":" << quota << ",\"coins\":" << coins << ",\"coinQuota\":" << coinQuota
        << ",\"stars\":" << stars << ",\"clearPoints\":[";
    for (std::size_t i = 0; i < clearPoints.size(); ++i) out << (i ? "," : "") << clearPoints[i];
    out << "]}";
    return out.str();
}

ReplayRunner::ReplayRunner(eng::Host& host) : host_(host) {}

Game* ReplayRunner::game() const {
    eng::GpuLayer* gpu = host_.gpuLayer();
    // The cast gives null while the layer has no root or another kind of root, which lets boot
    // poll from the first frame on.
    return gpu ? dynamic_cast<Game*>(gpu->root()) : nullptr;
}

Scene* ReplayRunner::scene() const {
    Game* g = game();
    return g ? g->scene() : nullptr;
}

StageBase* ReplayRunner::stage() const {
    Scene* s = scene();
    return s ? s->stage() : nullptr;
}

template <class F>
bool ReplayRunner::waitFor(F done, const char* what, std::string& error, const std::function<void()>& eachFrame) {
    // The condition is tested before each advance, so one that already holds costs no frame. An
    // exit request ends the wait early.
    for (int i = 0; i < WAIT_FRAMES && !host_.exitRequested(); ++i) {
        if (done()) return true;
        host_.advance(1);
        if (eachFrame) eachFrame();
    }
    // The loop ends right after an advance, so the last frame still needs its test.
    if (done()) return true;
    error = std::string("gave up waiting for ") + what;
    return false;
}

bool ReplayRunner::playing() const {
    Scene* s = scene();
    return s && s->stage() && s->isLoopRegistered() && !s->isPause && !s->isStart && !s->isTutorial;
}

bool ReplayRunner::boot(std::string& error) {
    // Step 5 is set before afterSkin makes the scene, so the scene and its menu are tested as
    // well.
    return waitFor([this] { return game() && game()->chainStep() >= 5 && scene() && scene()->menu; }, "the title",
                   error);
}

bool ReplayRunner::startStage(unsigned n, std::string& error, const std::function<void()>& eachFrame) {
    Scene* s = scene();
    Game* g = game();
    if (!s || !g) {
        error = "the game has not booted";
        return false;
    }
    // Drops the hook with which Game::afterSkin opens tutorials.
    s->tutorialStart = nullptr;
    // The stage select that opens a stage runs on the main clock (a paused
    // stage left it detached).
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
    if (Asset::manager) Asset::manager->purge();
    Asset::currentScene = SceneManager::NONE;
    s->make(SceneManager::SCENE_STAGE, n, g->stageWorld());
    if (!waitFor([this] { return playing(); }, "the stage to start", error, eachFrame)) return false;
    if (!stage() || !stage()->isValid()) {
        error = "stage " + std::to_string(n) + " could not be built";
        return false;
    }
    return true;
}

bool ReplayRunner::retry(std::string& error) {
    Scene* s = scene();
    if (!s || !s->stage()) {
        error = "no stage to retry";
        return false;
    }
    // A cleared stage takes no pause: it is opened again instead.
    if (s->isClear) return startStage(s->currentStage, error);
    if (!s->isPause) s->pauseFunc();
    // The panel counts as ready once its x has reached 0, and the retry button is not used before
    // that.
    if (!waitFor([s] { return s->pausePanel && s->pausePanel->x >= 0; }, "the pause panel", error)) return false;
    s->onRetryBtn();
    // playing() has to be seen false first; the old stage could otherwise satisfy the second wait
    // before the retry takes hold.
    if (!waitFor([this] { return !playing(); }, "the retry to begin", error)) return false;
    return waitFor([this] { return playing(); }, "the retried stage to start", error);
}

void ReplayRunner::frames(int n) { host_.advance(n); }

ReplayResult ReplayRunner::result() const {
    // Without a stage or a scene, the matching fields keep their defaults.
    ReplayResult r;
    if (StageBase* st = stage()) {
        r.stage = st->currentStage;
        r.shots = st->shotCount;
        r.quota = st->shotCountQuota;
        r.coins = st->coinCount;
        r.coinQuota = st->coinQuota;
    }
    if (Scene* s = scene()) {
        r.cleared = s->isClear;
        r.clearPoints = s->clearTaken;
    }
    // An uncleared stage gets 0 stars, even if both quotas are met.
    r.stars = r.cleared ? starCount(r.shots, r.quota, r.coins, r.coinQuota) : 0;
    return r;
}

namespace {

// One touch or key action at a playing frame, its point worked out when it runs.
struct Action {
    enum class Kind { Down, Move, Up, Back } kind;
    // Empty for Back, which needs no point.
    std::function<eng::Point()> point;
};

eng::Point centreOf(const eng::DisplayObject* o) {
    // A point far outside the 480 x 800 screen stands for a missing object, so the touch is still
    // sent but lands on nothing.
    if (!o) return {-1000, -1000};
    const eng::Rectangle r = o->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

ReplayResult ReplayRunner::play(const Replay& replay, const std::function<bool(int)>& afterFrame) {
    // Actions with an equal key keep their insertion order, so events on one frame run in the
    // order of the replay. After "5 shot 10 0" and "7 down 50 50", frame 7 lifts the shot's finger
    // before it puts the new one down.
    std::multimap<int, Action> actions;
    auto at = [&](int frame, Action::Kind kind, std::function<eng::Point()> point) {
        actions.emplace(frame, Action{kind, std::move(point)});
    };
    // Added to a point in stage pixels, this gives the screen point. It is called when an action
    // runs, because the layer moves during play.
    auto offset = [this] {
        Scene* s = scene();
        return s ? eng::Point(s->mainLayer->x, s->mainLayer->y) : eng::Point();
    };
    // Reads currentFrog when called, since earlier actions may have switched frogs.
    auto frogOnScreen = [this, offset] {
        StageBase* st = stage();
        if (!st || Manager::currentFrog >= st->frog.size()) return eng::Point(-1000, -1000);
        const FrogBase& f = *st->frog[Manager::currentFrog];
        return eng::Point(f.x, f.y) + offset();
    };
    for (const ReplayEvent& e : replay.events) {
        const auto& v = e.numbers;
        const int f = e.frame;
        // The cases index v without a check and rely on the number counts that Replay::parse
        // enforces; a replay built by hand must keep to them.
        switch (e.kind) {
        case ReplayEvent::Kind::Down:
        case ReplayEvent::Kind::Move:
        case ReplayEvent::Kind::Up: {
            const eng::Point p(static_cast<float>(v[0]), static_cast<float>(v[1]));
            const auto kind = e.kind == ReplayEvent::Kind::Down ? Action::Kind::Down
                              : e.kind == ReplayEvent::Kind::Move ? Action::Kind::Move
                                                                  : Action::Kind::Up;
            at(f, kind, [p] { return p; });
            break;
        }
        case ReplayEvent::Kind::Back: at(f, Action::Kind::Back, nullptr); break;
        case ReplayEvent::Kind::Shot: {
            // The frog's screen point is taken at the down and kept for the pull.
            auto from = std::make_shared<eng::Point>();
            const eng::Point pull(static_cast<float>(v[0]), static_cast<float>(v[1]));
            // "10 shot -30 40 5" puts the finger down at frame 10, moves it at 11 and lifts it at
            // 16. Without the hold it goes up at 12.
            const int hold = v.size() > 2 ? static_cast<int>(v[2]) : 1;
            at(f, Action::Kind::Down, [from, frogOnScreen] { return *from = frogOnScreen(); });
            at(f + 1, Action::Kind::Move, [from, pull] { return *from + pull; });
            at(f + 1 + hold, Action::Kind::Up, [from, pull] { return *from + pull; });
            break;
        }
        case ReplayEvent::Kind::Drag: {
            // The camera offset is taken at the down and kept for the whole drag.
            auto base = std::make_shared<eng::Point>();
            eng::Point a(static_cast<float>(v[0]), static_cast<float>(v[1]));
            at(f, Action::Kind::Down, [base, a, offset] { return a + (*base = offset()); });
            int frameAt = f;
            // leg is the index of a leg's target X: 2, then 5, 8 and so on. "0 drag 0 0 100 0 4
            // 100 50 2" moves in frames 1 to 4 by 25 pixels each to (100, 0), in frames 5 and 6 to
            // (100, 50), and goes up at frame 7.
            for (std::size_t leg = 2; leg + 1 < v.size() || leg == 2; leg += 3) {
                const eng::Point b(static_cast<float>(v[leg]), static_cast<float>(v[leg + 1]));
                const int n = leg + 2 < v.size() ? static_cast<int>(v[leg + 2]) : 10;
                for (int k = 1; k <= n; ++k) {
                    // t reaches exactly 1 at the last move, so the finger ends on the leg's
                    // target.
                    const float t = static_cast<float>(k) / static_cast<float>(n);
                    at(frameAt + k, Action::Kind::Move, [base, a, b, t] { return a + (b - a) * t + *base; });
                }
                frameAt += n;
                a = b;
            }
            at(frameAt + 1, Action::Kind::Up, [base, a] { return a + *base; });
            break;
        }
        case ReplayEvent::Kind::Icon:
        case ReplayEvent::Kind::Zoom: {
            const bool icon = e.kind == ReplayEvent::Kind::Icon;
            const unsigned i = icon ? static_cast<unsigned>(v[0]) : 0;
            auto where = std::make_shared<eng::Point>();
            // The button is looked up at the down and its centre kept, so the up lands on the same
            // point even if the button has moved. An icon number past the stage's frogs leaves o
            // null.
            at(f, Action::Kind::Down, [this, where, icon, i] {
                StageBase* st = stage();
                const eng::DisplayObject* o = nullptr;
                if (st && icon && i < st->changeFrog.size()) o = st->changeFrog[i]->btn.get();
                if (st && !icon) o = st->zoomBtn.get();
                return *where = centreOf(o);
            });
            at(f + 1, Action::Kind::Up, [where] { return *where; });
            break;
        }
        }
    }

    Scene* s = scene();
    // Taken before the loop so that clearFrame starts at its default, which the loop tests for
    // being negative.
    ReplayResult r = result();
    int frame = 0;
    // The end is exclusive: "end 3000" plays frames 0 to 2999, and actions set for later frames do
    // not run. The loop also stops once the stage is cleared.
    for (; frame < replay.end && s && !s->isClear && !host_.exitRequested(); ++frame) {
        auto [first, last] = actions.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            const Action& a = it->second;
            const eng::Point p = a.point ? a.point() : eng::Point();
            switch (a.kind) {
            case Action::Kind::Down: host_.touchDown(p.x, p.y); break;
            case Action::Kind::Move: host_.touchMove(p.x, p.y); break;
            case Action::Kind::Up: host_.touchUp(p.x, p.y); break;
            case Action::Kind::Back: host_.pressBack(); break;
            }
        }
        // The actions go in before the advance, so the frame they are listed under is the one that
        // handles them.
        host_.advance(1);
        if (s->isClear && r.clearFrame < 0) r.clearFrame = frame;
        if (afterFrame && !afterFrame(frame)) {
            // break skips the loop's own increment, so the frame just played is counted here.
            ++frame;
            break;
        }
    }
    // result() builds a new record that knows nothing of the clear frame, so it is carried across.
    const int clearFrame = r.clearFrame;
    r = result();
    r.clearFrame = clearFrame;
    r.frames = frame;
    return r;
}
