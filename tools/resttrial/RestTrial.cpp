/*
 * Plays recorded touches on a stage and finds the frame at which the frog comes to rest after
 * them. lastFrame() works out when the touches are over, and play() waits SHOT_GAP frames more
 * before it accepts a rest. The runner drives the frames; the callback's return value tells it
 * whether to go on.
 */
#include "RestTrial.h"

#include <algorithm>

#include "app/Manager.h"
#include "chara/FrogBase.h"
#include "scene/StageBase.h"

int RestTrial::lastFrame(const Replay& r) {
    int last = 0;
    for (const ReplayEvent& e : r.events) {
        int end = e.frame;
        const auto& v = e.numbers;
        // A shot at frame 10 with a hold of 5 ends at 16; without a hold value it ends at 12.
        if (e.kind == ReplayEvent::Kind::Shot) end += 1 + (v.size() > 2 ? static_cast<int>(v[2]) : 1);
        if (e.kind == ReplayEvent::Kind::Drag) {
            end += 1;
            if (v.size() == 4) end += 10;
            for (std::size_t k = 4; k < v.size(); k += 3) end += static_cast<int>(v[k]);
        }
        if (e.kind == ReplayEvent::Kind::Icon || e.kind == ReplayEvent::Kind::Zoom) end += 1;
        last = std::max(last, end);
    }
    return last;
}

RestTrial::Outcome RestTrial::play(const Replay& replay, int watchFrom, const std::function<void(int)>& perFrame) {
    Outcome o;
    // A touch may have left the stage (a pause panel's button): open it again.
    if (!runner_.retry(error_) && !runner_.startStage(stage_, error_)) {
        o.started = false;
        return o;
    }
    Replay r = replay;
    r.end = std::min(r.end, watchFrom + flightFrames);
    const int settle = std::max(watchFrom, lastFrame(replay)) + SHOT_GAP;
    o.result = runner_.play(r, [&](int frame) {
        if (perFrame) perFrame(frame);
        StageBase* st = runner_.stage();
        const bool flying = st && Manager::currentFrog < st->frog.size() &&
                            st->frog[Manager::currentFrog]->isBulletStone();
        if (frame >= settle && !flying && !Manager::stopProcess && !Manager::onTouchControl) {
            if (o.restFrame < 0) o.restFrame = frame;
            // With holdFrames 3 and a rest from frame 100, this is true at 100 and 101 and false
            // at 102, which stops the play. A frame that fails the test above starts the count
            // afresh.
            return frame - o.restFrame + 1 < holdFrames;
        }
        o.restFrame = -1;
        return true;
    });
    return o;
}
