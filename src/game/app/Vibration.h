#pragma once
// Whether the device can vibrate, probed once at boot. The game never vibrates:
// the probe is all there is.

class Vibration {
public:
    Vibration() = delete;

    // The result of the support probe (false until Init).
    static bool isSupport;

    // Sets isSupport from the host's vibration probe; called once at boot.
    static void Init();
};
