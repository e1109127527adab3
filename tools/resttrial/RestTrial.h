#pragma once
// Plays replays on one stage for the stage tools: every play starts from the
// stage retried through the pause panel (or opened anew when a touch has left
// it) and runs until the current frog rests after the replay's last touch,
// or the stage is cleared, or a frame limit.

#include <functional>
#include <string>

#include "app/Replay.h"
#include "app/ReplayRunner.h"

class RestTrial {
public:
    // What a play achieved and the frame at which the frog's rest began (-1
    // when it never rested).
    struct Outcome {
        ReplayResult result;
        int restFrame = -1;
        bool started = true;  // false when the stage could not be opened again (see error)
    };

    // Frames between a rest and the next shot the tools add.
    static constexpr int SHOT_GAP = 4;

    RestTrial(ReplayRunner& runner, unsigned stage) : runner_(runner), stage_(stage) {}

    // A play stops this many frames after `watchFrom`.
    int flightFrames = 450;
    // Frames a rest must last before the play stops (a frog may stop flying
    // on a slope and still slide on).
    int holdFrames = 1;

    // Plays `replay` until the frog rests at or after its last touch plus
    // SHOT_GAP (and after `watchFrom`); `perFrame(f)` runs after every playing frame.
    Outcome play(const Replay& replay, int watchFrom, const std::function<void(int)>& perFrame = nullptr);

    // The frame of a replay's last touch: a drag's up comes after its moves,
    // a shot's after its hold.
    static int lastFrame(const Replay& r);

    // Why the last play could not start.
    const std::string& error() const { return error_; }

private:
    ReplayRunner& runner_;
    unsigned stage_;
    std::string error_;
};
