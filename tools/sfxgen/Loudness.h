#pragma once
// How loud a short sound is heard: its samples weighted by the ear's curve
// used for broadcast loudness (a high shelf of +4 dB above about 1.7 kHz and
// a high-pass below about 40 Hz), then the mean square of the loudest
// 100 ms (the whole sound when shorter), in decibels of full scale. A full
// scale 1 kHz sine measures about 0 dB; silence gives -120 dB.

#include <vector>

namespace loudness {

// The sound's loudness in dB, as above.
double measure(const std::vector<double>& samples, int sampleRate);

// The weighted samples (exposed for checks of the curve).
std::vector<double> weighted(const std::vector<double>& samples, int sampleRate);

}  // namespace loudness
