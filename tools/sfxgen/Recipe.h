#pragma once
// One sound to synthesise: its name (the WAV file's base name), its voices and
// what is done to the mix: an echo, and normalisation to a peak level.

#include <string>
#include <vector>

#include "Voice.h"

struct Recipe {
    std::string name;
    std::vector<Voice> voices;
    double peak = 0.5;       // of full scale, after mixing
    double length = 0;       // seconds; 0: to the end of the last voice (and echo)
    double echoDelay = 0;    // seconds; 0: no echo
    double echoGain = 0;     // feedback of each repeat
};
