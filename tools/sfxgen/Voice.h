#pragma once
// One voice of a sound recipe: an oscillator or noise source with its pitch
// glide, vibrato, amplitude pulses, envelope and filters, placed at a time
// within the sound. Times are seconds, frequencies hertz, depths semitones.

#include <cstdint>
#include <vector>

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Partial {
    double ratio = 1;  // of the voice's frequency
    double amp = 1;
};

struct Voice {
    Wave wave = Wave::Sine;
    double start = 0;
    double dur = 0.2;
    double amp = 1;

    // Pitch: an exponential glide from freq to `to` over `glide` seconds (the
    // whole voice when 0), then vibrato whose depth fades with vibDecay.
    double freq = 440;
    double to = 0;  // 0: no glide
    double glide = 0;
    double vibRate = 0, vibDepth = 0, vibDecay = 0;

    // Shape of the square wave, fraction of the period that is high.
    double duty = 0.5;
    // Sine only: partials, the higher ones fading faster (partialDamp per
    // second and per step of ratio), as in a bell.
    std::vector<Partial> partials;
    double partialDamp = 0;

    // Envelope: a raised-cosine attack and release, with an exponential
    // decay (time constant; 0 holds) in between.
    double attack = 0.005, release = 0.02, decay = 0;
    // Amplitude pulses (a croak's trill): pulseRate per second, each open for
    // pulseWidth of its period, pulseDepth of the amplitude.
    double pulseRate = 0, pulseWidth = 0.5, pulseDepth = 1;
    // Soft saturation, 0 for none.
    double drive = 0;

    // A state-variable filter whose cutoff glides to cutoffTo and swells by
    // `swell` semitones in the middle of the voice.
    FilterKind filter = FilterKind::None;
    double cutoff = 1000, cutoffTo = 0, q = 0.707, swell = 0;
    // Formant band-passes mixed in parallel after the filter (a voice-like colour).
    std::vector<double> formants;
    double formantQ = 6;

    std::uint32_t seed = 0;  // noise; 0: derived from the sound's name
};
