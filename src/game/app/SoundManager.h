#pragma once
// Plays the game's short embedded sounds by sound key. One switch, isSE,
// silences every one of them. Beside plain playing there are the rising coin
// series, a random croak and a random mushroom boing. The game plays no music.

#include <string>

class SoundManager {
public:
    SoundManager() = delete;

    // Sound effects on; written by the settings panel and the settings file.
    static bool isSE;

    // Builds the sound table (26 keys) and the croak list (6) from the
    // embedded catalog. Called once at boot; safe to call again. When no audio
    // device can be opened the game runs silently.
    static void loadSound();

    // Starts one playback of the key's sound from `start` milliseconds with
    // `count` extra repetitions. Plays nothing while isSE is off or when the
    // key is not in the table.
    static void play(const std::string& key, unsigned start = 0, unsigned count = 0);

    // Plays "coin" + the coin counter (1 to 8), then raises the counter unless
    // it is 8 already. Does nothing (counter included) while isSE is off.
    static void coinSE();
    static void resetCoinCount();

    // A random croak of the six.
    static void playFrog();
    // A random "kinoko1" to "kinoko5".
    static void playKinoko();

    // The number of the next coin sound, 1 to 8.
    static unsigned coinCount();
    // Whether the sound table holds the key.
    static bool hasKey(const std::string& key);
};
