// Fuzz target of the movie reader: any text is either refused with a message
// or read into a movie that keeps the promises the player relies on.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/movie/MovieParser.h"

namespace {

// A trap ends the process even in builds where NDEBUG turns assert off, so a broken promise still
// stops the fuzzer on the input that caused it.
void require(bool condition) {
    if (!condition) __builtin_trap();
}

void check(const eng::MovieData& m) {
    require(m.width > 0 && m.height > 0 && m.fps > 0 && m.frames > 0);
    // With the next line, this makes the scenes cover 1 to m.frames without gap or overlap: for 25
    // frames, 1-10 and 11-25 pass, 1-10 and 12-25 trap.
    require(!m.scenes.empty() && m.scenes.front().first == 1 && m.scenes.back().last == m.frames);
    for (std::size_t i = 1; i < m.scenes.size(); ++i) require(m.scenes[i].first == m.scenes[i - 1].last + 1);
    for (const eng::MovieLabel& l : m.labels) {
        const eng::MovieScene* s = m.scene(l.scene);
        require(s && l.frame >= s->first && l.frame <= s->last);
        // Looking a label up by name must lead back to its own frame, so one name on two frames of
        // the same scene traps.
        require(m.labelFrame(l.name, l.scene) == l.frame);
    }
    for (const eng::MovieLayer& layer : m.layers) {
        for (std::size_t i = 0; i < layer.keys.size(); ++i) {
            const eng::MovieKeyframe& k = layer.keys[i];
            require(k.frame >= 1 && k.frame <= m.frames);
            require(i == 0 || k.frame > layer.keys[i - 1].frame);
            require(k.runStart >= 0 && static_cast<std::size_t>(k.runStart) <= i);
            require(m.keyAt(layer, k.frame) == static_cast<int>(i));
            // Samples the key's own frame and up to two after it, stopping at the movie's end: a
            // key on frame 9 of 10 is tried at 9 and 10.
            for (int f = k.frame; f < k.frame + 3 && f <= m.frames; ++f) {
                const eng::MoviePlacement p = eng::placementAt(layer, static_cast<int>(i), f);
                require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.scaleX) && std::isfinite(p.alpha));
            }
        }
    }
    for (const auto& [frame, actions] : m.scripts) {
        require(frame >= 1 && frame <= m.frames && !actions.empty());
        for (const eng::MovieAction& a : actions)
            if (a.op == eng::MovieAction::Op::GotoAndPlay)
                require(m.labelFrame(a.a, a.b).has_value());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::MovieParseResult r = eng::parseMovie(text);
    // Exactly one of the two must be present: a refusal without a message traps, and so does a
    // movie that comes with one.
    require(r.movie.has_value() == r.error.empty());
    if (r.movie) check(*r.movie);
    return 0;
}
