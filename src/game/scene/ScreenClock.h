#pragma once
// The global animation clock a screen's fades and slides run on: the clock of
// the stage the screen is shown on, else the GPU layer's.

namespace eng {
class DisplayObject;
class Juggler;
}  // namespace eng

// nullptr when the screen is on no stage and there is no GPU layer.
eng::Juggler* globalClockFor(const eng::DisplayObject& screen);
