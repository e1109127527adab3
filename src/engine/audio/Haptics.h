#pragma once
// The host's vibration probe. On phones SDL's haptic subsystem reports the
// vibrator; on the desktop there is none to speak of (a rumbling game pad is
// not the device vibrating), so the probe says false there.

namespace eng {

class Haptics {
public:
    Haptics() = delete;

    // Whether the device has a vibrator. Opens and closes SDL's haptic
    // subsystem on a phone; costs nothing on the desktop.
    static bool canVibrate();
};

}  // namespace eng
