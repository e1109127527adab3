#pragma once
// A replay of a stage: timed player actions, one a line, frames counted from
// the first playing frame (after the Start sign). Blank lines and lines
// starting with '#' are skipped; events must come in frame order.
//
//   F down X Y               a finger touches the screen at (X, Y) logical points
//   F move X Y               the finger moves there
//   F up X Y                 the finger goes up there
//   F back                   the device back key
//   F shot DX DY [HOLD]      an aim from the current frog: down on it at F, a move
//                            to the frog + (DX, DY) at F+1, up there HOLD frames
//                            later (default 1)
//   F drag X1 Y1 X2 Y2 [N] [X3 Y3 N3]...
//                            stage pixels: down at (X1, Y1), N moves (default 10)
//                            one a frame to (X2, Y2), then N3 to (X3, Y3) and so
//                            on, then up
//   F icon I                 a tap on frog icon I (down at F, up at F+1)
//   F zoom                   a tap on the zoom button (down at F, up at F+1)
//   end F                    play at most F frames (default 3000)
//   seed N                   the random seed of the run (default 1)

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct ReplayEvent {
    enum class Kind { Down, Move, Up, Back, Shot, Drag, Icon, Zoom };
    int frame = 0;
    Kind kind = Kind::Down;
    std::vector<double> numbers;
    int line = 0;
};

class Replay {
public:
    static constexpr int DEFAULT_END = 3000;
    static constexpr int MAX_FRAME = 1'000'000;

    std::vector<ReplayEvent> events;
    int end = DEFAULT_END;
    std::uint64_t seed = 1;

    // Reads a whole replay; on a bad line gives false with `error` naming the
    // line and what is wrong, and leaves this replay empty.
    bool parse(std::istream& in, std::string& error);
    // Reads a replay file: only a regular file, of at most 16 MiB with lines
    // of at most 4 KiB (else false, with `error` saying which).
    bool load(const std::string& path, std::string& error);
    // The replay as text that parse reads back.
    std::string write() const;
    static const char* kindName(ReplayEvent::Kind kind);
};
