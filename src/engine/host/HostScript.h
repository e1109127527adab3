#pragma once
// A development script of host actions, one a line, for headless runs of the
// game binary: frames to run, taps, drags, the back key and screenshots.
// Points are logical (the GPU layer's 480 x 800). Blank lines and lines
// starting with '#' are skipped.
//
//   frames N                    run N frames (1 to 100000)
//   tap X Y                     touch down, one frame, touch up
//   drag X1 Y1 X2 Y2 [STEPS]    touch down, STEPS moves one frame apart (default 10), up
//   back                        the device back key, then one frame
//   shot FILE                   write a PNG of the current frame

#include <istream>
#include <string>
#include <vector>

namespace eng {

class Host;

struct ScriptStep {
    enum class Kind { Frames, Tap, Drag, Back, Shot };
    Kind kind = Kind::Frames;
    std::vector<float> numbers;  // frames: {N}; tap: {x, y}; drag: {x1, y1, x2, y2, steps}
    std::string file;            // shot
    int line = 0;
};

class HostScript {
public:
    // Reads a whole script; on a bad line gives false with `error` naming it,
    // and no steps.
    static bool parse(std::istream& in, std::vector<ScriptStep>& steps, std::string& error);
    // Reads a script file: only a regular file, of at most 16 MiB with lines
    // of at most 4 KiB (else false, with `error` saying which).
    static bool load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);
    // Runs the steps on the host, stopping early when the game asks to exit;
    // false (with `error`) when a screenshot could not be written.
    static bool run(Host& host, const std::vector<ScriptStep>& steps, std::string& error);
};

}  // namespace eng
