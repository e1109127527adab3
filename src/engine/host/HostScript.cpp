/*
 * Reads a text script into a list of steps, then plays that list on a host. Reading comes first
 * and checks the whole text, so a mistake on the last line shows before the host has moved at all.
 * The play loop leans on this: it indexes the numbers of a step and casts them to int without
 * looking at them again, so steps built by hand must follow the same layout and ranges. Host
 * frames advance only inside steps, which makes the timing of touches and keys part of the script.
 */
#include "engine/host/HostScript.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "engine/host/Files.h"
#include "engine/host/Host.h"

namespace eng {

namespace {

constexpr float MAX_FRAMES = 100000;
constexpr float MAX_STEPS = 1000;
constexpr float MAX_COORD = 100000;  // logical units; far off screen is still allowed

// Appends to `out` as it goes, so after a failure the numbers read before the bad one stay there.
// The limit holds in both directions, and for frame counts too: raising MAX_FRAMES above MAX_COORD
// would have no effect.
bool readNumbers(std::istringstream& words, std::size_t count, std::vector<float>& out) {
    for (std::size_t i = 0; i < count; ++i) {
        float v = 0;
        if (!(words >> v) || !std::isfinite(v) || std::fabs(v) > MAX_COORD) return false;
        out.push_back(v);
    }
    return true;
}

// 2.5 fails because its floor is 2. What passes can be cast to int without loss.
bool wholeIn(float v, float low, float high) { return v == std::floor(v) && v >= low && v <= high; }

}  // namespace

bool HostScript::load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    const std::optional<std::string> text = Files::readTextFile(path, "script", error);
    if (!text) {
        steps.clear();
        return false;
    }
    std::istringstream in(*text);
    return parse(in, steps, error);
}

bool HostScript::parse(std::istream& in, std::vector<ScriptStep>& steps, std::string& error) {
    std::vector<ScriptStep> out;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::istringstream words(text);
        std::string verb;
        // Skipped lines are counted too, so error messages match the file. A '#' further along is
        // no comment: "back # now" fails on its extra words.
        if (!(words >> verb) || verb[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        bool ok = true;
        if (verb == "frames") {
            step.kind = ScriptStep::Kind::Frames;
            ok = readNumbers(words, 1, step.numbers) && wholeIn(step.numbers[0], 1, MAX_FRAMES);
        } else if (verb == "tap") {
            step.kind = ScriptStep::Kind::Tap;
            ok = readNumbers(words, 2, step.numbers);
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            ok = readNumbers(words, 4, step.numbers);
            // The count goes in as the fifth number even when the line leaves it out, since run()
            // reads n[4] for any drag. The word is read through a stream of its own so that
            // something like "12;" is refused instead of passing as 12.
            float moves = 10;
            std::string word;
            if (ok && (words >> word)) {
                std::istringstream value(word);
                std::string rest;
                ok = (value >> moves) && !(value >> rest) && wholeIn(moves, 1, MAX_STEPS);
            }
            step.numbers.push_back(moves);
        } else if (verb == "back") {
            step.kind = ScriptStep::Kind::Back;
        } else if (verb == "shot") {
            step.kind = ScriptStep::Kind::Shot;
            // The name is a single word, so a path with spaces is refused by the check for extra
            // words below.
            ok = static_cast<bool>(words >> step.file);
        } else {
            ok = false;
        }
        std::string extra;
        if (ok && (words >> extra)) ok = false;
        if (!ok) {
            error = "script line " + std::to_string(number) + ": cannot read \"" + text + "\"";
            return false;
        }
        out.push_back(std::move(step));
    }
    steps = std::move(out);
    return true;
}

bool HostScript::run(Host& host, const std::vector<ScriptStep>& steps, std::string& error) {
    for (const ScriptStep& s : steps) {
        // Exit is looked at between steps; a drag under way still goes on to its touchUp. Stopping
        // here counts as success.
        if (host.exitRequested()) break;
        const auto& n = s.numbers;
        switch (s.kind) {
            case ScriptStep::Kind::Frames: host.advance(static_cast<int>(n[0])); break;
            case ScriptStep::Kind::Tap:
                host.touchDown(n[0], n[1]);
                // Gives the press a frame of its own. No frame follows the release, so its effects
                // wait for the frames of a later step.
                host.advance(1);
                host.touchUp(n[0], n[1]);
                break;
            case ScriptStep::Kind::Drag: {
                const int count = static_cast<int>(n[4]);
                host.touchDown(n[0], n[1]);
                for (int i = 1; i <= count; ++i) {
                    // Runs from 1/count to exactly 1. "drag 0 0 100 50 4" moves to (25, 12.5),
                    // (50, 25), (75, 37.5) and (100, 50), so the release falls on the point of the
                    // last move.
                    const float t = static_cast<float>(i) / static_cast<float>(count);
                    host.advance(1);
                    host.touchMove(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
                }
                host.touchUp(n[2], n[3]);
                break;
            }
            case ScriptStep::Kind::Back:
                host.pressBack();
                host.advance(1);
                break;
            case ScriptStep::Kind::Shot:
                if (!host.saveScreenshot(s.file)) {
                    error = "script line " + std::to_string(s.line) + ": could not write " + s.file;
                    return false;
                }
                break;
        }
    }
    return true;
}

}  // namespace eng
