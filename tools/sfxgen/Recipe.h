#pragma once
// One sound to synthesise: its name (the WAV file's base name), its voices and
// what is done to the mix: an echo, and levelling to the game's one loudness
// target (raised by `louder` dB for the few sounds that must stand out).

#include <string>
#include <vector>

#include "Voice.h"

struct Recipe {
    std::string name;
    std::vector<Voice> voices;
    double louder = 0;       // dB above the common loudness target
    double length = 0;       // seconds; 0: to the end of the last voice (and echo)
    double echoDelay = 0;    // seconds; 0: no echo
    double echoGain = 0;     // feedback of each repeat
};
