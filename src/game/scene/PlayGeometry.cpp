/*
 * Holds stateless functions that turn offsets, touches and sample points into camera positions,
 * aims and drawing shapes. An aim goes through two of them: aimFromPull limits the pull and its
 * angle, then shotImpulse turns the result into a vector. forecastBand and pointerRotation both
 * read the same kind of sample list, ordered from the start of the path to its end.
 */
#include "scene/PlayGeometry.h"

#include <algorithm>
#include <cmath>

namespace play {

double followStep(double offset, double target, double gain) {
    const double step = std::clamp((target - offset) * gain, -MAX_CAMERA_MOVE, MAX_CAMERA_MOVE);
    // A step of exactly 0 is left out so that a gain of 0 holds the offset instead of jumping to
    // the target. With gain 0.3, a distance of 1000 gives 300, cut to 96, and a distance of 0.2
    // gives 0.06 and lands.
    if (step != 0 && step > -0.1 && step < 0.1) return target;
    return offset + step;
}

double tourStep(double offset, double target) {
    const double step = std::clamp((target - offset) * 0.3, -MAX_CAMERA_MOVE, MAX_CAMERA_MOVE);
    if (step > -1 && step < 1) return target;
    return offset + step;
}

eng::Point clampToStage(eng::Point offset, double stageWidth, double stageHeight) {
    // A stage 1000 wide allows x from -760 to 240. The size must not be negative, since std::clamp
    // needs its lower bound at or below the upper one.
    const double x = std::clamp<double>(offset.x, 240 - stageWidth, 240);
    const double y = std::clamp<double>(offset.y, 400 - stageHeight, 400);
    return {static_cast<float>(x), static_cast<float>(y)};
}

eng::Point flickTarget(eng::Point p0, eng::Point p1) {
    const eng::Point d = p0 - p1;
    const float len = d.length();
    // For d = (30, 40) the length is 50, so the target lies d * 5 = (150, 200) away from p0, a
    // distance of 250.
    return p0 - d * (len / 10);
}

double steerFor(double screenX) { return screenX < 240 ? -STEER : STEER; }

Aim aimFromPull(eng::Point pull, double maxPower) {
    Aim aim;
    aim.power = std::min<double>(pull.length(), maxPower);
    // Adding PI turns the pull round, so the shot goes against it: a pull straight down, PI / 2,
    // becomes 3 * PI / 2, straight up.
    double rad = std::atan2(static_cast<double>(pull.y), static_cast<double>(pull.x)) + PI;
    const double low = PI * 5 / 4, high = PI * 7 / 4;
    // Angles outside the upward quarter go to the nearer limit, split at PI / 2. A pull to the
    // right gives PI and becomes 5 * PI / 4; a pull to the left gives 2 * PI and becomes 7 * PI /
    // 4.
    if (rad > PI / 2 && rad < low) rad = low;
    else if (rad > high || rad <= PI / 2) rad = high;
    aim.rad = rad;
    return aim;
}

eng::Point shotImpulse(const Aim& aim) {
    const double j = aim.power / 34 * 0.1;
    return {static_cast<float>(std::cos(aim.rad) * j), static_cast<float>(std::sin(aim.rad) * j)};
}

double bandHalfWidth(unsigned k) { return k <= 2 ? 16.0 : 16.0 * std::pow(0.9, static_cast<double>(k - 2)); }

namespace {
eng::Point offsetAlong(eng::Point p, double angle, double distance) {
    return {static_cast<float>(p.x + std::cos(angle) * distance), static_cast<float>(p.y + std::sin(angle) * distance)};
}
double direction(eng::Point from, eng::Point to) { return std::atan2(to.y - from.y, to.x - from.x); }
}  // namespace

std::vector<BandSegment> forecastBand(const std::vector<eng::Point>& s) {
    std::vector<BandSegment> band;
    // Each segment looks one sample ahead, so fewer than four samples give an empty band.
    for (std::size_t i = 2; i + 1 < s.size() && i <= 20; ++i) {
        const double a = direction(s[i - 1], s[i]);
        const double b = direction(s[i], s[i + 1]);
        BandSegment seg;
        seg.halfWidthFrom = bandHalfWidth(static_cast<unsigned>(i - 1));
        seg.halfWidthTo = bandHalfWidth(static_cast<unsigned>(i));
        seg.a = offsetAlong(s[i - 1], a + PI / 2, seg.halfWidthFrom);
        seg.c = offsetAlong(s[i - 1], a - PI / 2, seg.halfWidthFrom);
        // The far edge uses the direction and width that the next segment uses for its near edge,
        // so neighbouring quads meet without a gap.
        seg.b = offsetAlong(s[i], b + PI / 2, seg.halfWidthTo);
        seg.d = offsetAlong(s[i], b - PI / 2, seg.halfWidthTo);
        // Alpha rises from 0.5 at i = 2 to about 0.91 at i = 20.
        seg.alpha = 0.5 + static_cast<double>(i - 2) * 0.5 / 22;
        band.push_back(seg);
    }
    return band;
}

double pointerRotation(const std::vector<eng::Point>& s) {
    if (s.size() < 2) return 0;
    return direction(s[s.size() - 1], s[s.size() - 2]) - PI / 2;
}

}  // namespace play
