#pragma once
// Pure computations of stage play: the camera's follow and tour steps, the
// pan limits and the flick target, the aim's power and angle from a pull,
// and the geometry of the shot forecast band. Pixels unless said otherwise;
// nothing here touches the display or the physics.

#include <vector>

#include "engine/core/Geometry.h"

namespace play {

constexpr double MAX_CAMERA_MOVE = 96;  // pixels per frame and axis
constexpr double MAX_MOVE_POS = 200;    // pixels a flying frog is shown above its anchor
constexpr double AIM_RADIUS = 64;       // an aim starts this close to the frog (2 x CONTROL_RAD)
constexpr double STEER = 0.0625;        // m/s added per frame of steering
constexpr double PI = 3.14159265358979323846;

// One axis of the camera follow: the offset after one step of `gain` towards
// `target`, the step limited to +-96; a step in (-0.1, 0.1) other than 0 lands.
double followStep(double offset, double target, double gain);
// One axis of the start tour: a step of 0.3 of the way, limited to +-96; a
// step in (-1, 1) lands on the target.
double tourStep(double offset, double target);
// The camera offset that keeps the stage point under the screen point
// (240, 400) inside a stage of width x height pixels.
eng::Point clampToStage(eng::Point offset, double stageWidth, double stageHeight);
// The flick target from the two oldest pan samples: |d|^2 / 10 beyond p0,
// with d = p0 - p1.
eng::Point flickTarget(eng::Point p0, eng::Point p1);
// Steering velocity change for a touch at screen x (x = 240 steers right).
double steerFor(double screenX);

// Power (pixels, at most maxPower) and shot angle (radians in [5pi/4, 7pi/4],
// y down, 3pi/2 straight up) of a pull vector from the frog to the finger.
struct Aim {
    double power = 0;
    double rad = 0;
};
Aim aimFromPull(eng::Point pull, double maxPower = 124);
// The shot impulse (N s) of an aim: (cos, sin) of the angle x power / 34 x 0.1.
eng::Point shotImpulse(const Aim& aim);

// One segment of the forecast band: the quad A, B, D, C between two samples,
// its fill alpha, and the half-widths at its two ends.
struct BandSegment {
    eng::Point a, b, c, d;
    double alpha = 0;
    double halfWidthFrom = 0, halfWidthTo = 0;
};
// The half-width of the band at sample k (16 at s1 and s2, then x 0.9 each).
double bandHalfWidth(unsigned k);
// The 19 segments for i = 2..20 of 22 samples s0..s21 (fewer samples give
// what they can).
std::vector<BandSegment> forecastBand(const std::vector<eng::Point>& samples);
// The pointer's rotation at the last sample: the angle from the last sample
// back to the one before, minus pi/2.
double pointerRotation(const std::vector<eng::Point>& samples);

}  // namespace play
