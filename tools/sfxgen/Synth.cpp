/*
 * Builds a sound in one buffer of doubles that the stages of render change in place. lengthOf
 * fixes the size, renderVoice adds each voice, and then come echo, high-pass and fades. Levelling
 * is last because it measures the finished shape, and it repeats since the limiter itself lowers
 * the loudness. Within a voice each sample passes through pitch, source, drive and filters before
 * the envelope is applied.
 */
#include "Synth.h"

#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFadeIn = 0.002;   // seconds
constexpr double kFadeOut = 0.008;  // seconds

// Topology-preserving state-variable filter (trapezoidal integration), stable
// while its cutoff moves.
class Svf {
public:
    // Changes only the coefficients and keeps the filter's state, so it can be called for every
    // sample without a click. The upper clamp keeps tan away from its pole at half the rate; the
    // floor on q avoids dividing by 0.
    void tune(double cutoff, double q, double rate) {
        const double fc = std::clamp(cutoff, 10.0, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // v1 is the band-pass and v2 the low-pass signal, and the high-pass is what remains of the
    // input. tune must come first: with the coefficients at 0, low-pass and band-pass give
    // silence.
    double process(double x, FilterKind kind) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
            case FilterKind::LowPass: return v2;
            case FilterKind::HighPass: return x - k_ * v1 - v2;
            case FilterKind::BandPass: return k_ * v1;  // unity gain at the centre
            case FilterKind::None: break;
        }
        return x;
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Band-limited step correction for the square and saw waves.
double polyBlep(double t, double dt) {
    // Nonzero only within one sample step dt of the wrap of phase t, where it rounds the jump.
    // With dt = 0.01, t = 0.005 gives -0.25 and t = 0.995 gives 0.25, so a square rising from -1
    // to 1 passes through -0.75 and 0.75.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

std::uint32_t nameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

double raisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

}  // namespace

// A set length is taken as it is, even if voices run past it. Otherwise an echo of gain 0.3 needs
// ceil(3.82) = 4 repeats, which at a delay of 0.12 adds 0.48 seconds. The closing fade is added so
// that it falls after the last voice.
double Synth::lengthOf(const Recipe& recipe) const {
    if (recipe.length > 0) return recipe.length;
    double end = 0;
    for (const Voice& v : recipe.voices) end = std::max(end, v.start + v.dur);
    if (recipe.echoDelay > 0 && recipe.echoGain > 0) {
        // Until the repeats have fallen to -40 dB.
        end += recipe.echoDelay * std::ceil(std::log(0.01) / std::log(recipe.echoGain));
    }
    return end + kFadeOut;
}

void Synth::renderVoice(const Voice& v, std::uint32_t seed, std::vector<double>& mix) const {
    const double rate = rate_;
    const auto first = static_cast<std::size_t>(std::lround(v.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(v.dur * rate));
    const double glide = v.glide > 0 ? v.glide : v.dur;
    const double cutoffTo = v.cutoffTo > 0 ? v.cutoffTo : v.cutoff;
    // A fixed cutoff needs only the one tune below, which spares a tan for every sample.
    const bool moving = v.filter != FilterKind::None && (cutoffTo != v.cutoff || v.swell != 0);

    Svf filter;
    filter.tune(v.cutoff, v.q, rate);
    std::vector<Svf> formants(v.formants.size());
    for (std::size_t i = 0; i < formants.size(); ++i) formants[i].tune(v.formants[i], v.formantQ, rate);

    // Zero would stay zero through the shifts and xors below, giving a constant instead of noise.
    std::uint32_t noise = seed ? seed : 1;
    double phase = 0, pulsePhase = 0;
    std::vector<double> partialPhase(v.partials.size(), 0.0);
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;

        // Pitch.
        double f = v.freq;
        // Equal times cover equal intervals: halfway from 440 to 880 the pitch is about 622 Hz.
        // After `glide` seconds it stays at `to`.
        if (v.to > 0) f *= std::pow(v.to / v.freq, std::min(t / glide, 1.0));
        if (v.vibRate > 0 && v.vibDepth != 0) {
            const double depth = v.vibDecay > 0 ? v.vibDepth * std::exp(-t / v.vibDecay) : v.vibDepth;
            f *= std::pow(2.0, depth / 12.0 * std::sin(kTwoPi * v.vibRate * t));
        }
        // At most half a period, so that the two ranges in polyBlep cannot overlap.
        const double dt = std::min(f / rate, 0.5);

        // Source.
        double s = 0;
        switch (v.wave) {
            case Wave::Sine:
                if (!v.partials.empty()) {
                    for (std::size_t k = 0; k < v.partials.size(); ++k) {
                        const Partial& p = v.partials[k];
                        // Ratio 1 does not fade; with partialDamp 2 a partial of ratio 3 falls as
                        // exp(-4t).
                        const double fade = v.partialDamp > 0 ? std::exp(-t * v.partialDamp * (p.ratio - 1)) : 1;
                        // Partials near or above half the sample rate would alias, so they are
                        // left out, yet their phase runs on for when the pitch falls again.
                        if (p.ratio * f < 0.48 * rate) s += p.amp * fade * std::sin(kTwoPi * partialPhase[k]);
                        // Each partial keeps its own phase: a ratio that is not whole
                        // would jump whenever the fundamental's phase wraps.
                        partialPhase[k] += p.ratio * f / rate;
                        partialPhase[k] -= std::floor(partialPhase[k]);
                    }
                } else {
                    s = std::sin(kTwoPi * phase);
                }
                break;
            case Wave::Triangle: s = 1 - 4 * std::abs(phase - 0.5); break;
            case Wave::Square: {
                s = (phase < v.duty ? 1.0 : -1.0) + polyBlep(phase, dt);
                // The falling edge lies at phase `duty`; the shift moves it to 0, where polyBlep
                // expects the jump.
                s -= polyBlep(std::fmod(phase + 1 - v.duty, 1.0), dt);
                break;
            }
            case Wave::Saw: s = 2 * phase - 1 - polyBlep(phase, dt); break;
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = static_cast<double>(noise) / 2147483648.0 - 1.0;
                break;
        }
        // Summing the steps, rather than multiplying time by f, keeps the wave continuous while
        // the pitch moves.
        phase += f / rate;
        phase -= std::floor(phase);

        // Amplitude: envelope and pulses.
        double env = v.amp;
        if (v.attack > 0) env *= raisedCosine(t / v.attack);
        if (v.release > 0) env *= raisedCosine((v.dur - t) / v.release);
        if (v.decay > 0) env *= std::exp(-t / v.decay);
        if (v.pulseRate > 0) {
            // A squared sine is 0 at both ends of the open part and 1 in its middle, so pulses
            // start and stop smoothly.
            const double open = pulsePhase < v.pulseWidth ? std::pow(std::sin(std::numbers::pi * pulsePhase / v.pulseWidth), 2) : 0;
            env *= 1 - v.pulseDepth + v.pulseDepth * open;
            pulsePhase += v.pulseRate / rate;
            pulsePhase -= std::floor(pulsePhase);
        }
        // Dividing by tanh(drive) keeps an input of 1 at 1, so drive changes the shape and not the
        // peak.
        if (v.drive > 0) s = std::tanh(v.drive * s) / std::tanh(v.drive);

        // Colour.
        if (v.filter != FilterKind::None) {
            if (moving) {
                double fc = v.cutoff * std::pow(cutoffTo / v.cutoff, t / v.dur);
                // The sine is 0 at both ends and 1 halfway, so a swell of 12 doubles the cutoff in
                // the middle of the voice.
                if (v.swell != 0) fc *= std::pow(2.0, v.swell / 12.0 * std::sin(std::numbers::pi * t / v.dur));
                filter.tune(fc, v.q, rate);
            }
            s = filter.process(s, v.filter);
        }
        if (!formants.empty()) {
            double sum = 0, weight = 1;
            for (Svf& band : formants) {
                sum += weight * band.process(s, FilterKind::BandPass);
                weight *= 0.6;
            }
            s = sum;
        }
        // The envelope comes after the filters, so their ringing fades with the voice.
        mix[first + i] += s * env;
    }
}

std::vector<float> Synth::render(const Recipe& recipe) const {
    const auto n = static_cast<std::size_t>(std::ceil(lengthOf(recipe) * rate_));
    std::vector<double> mix(n, 0.0);
    const std::uint32_t base = nameSeed(recipe.name);
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        const Voice& v = recipe.voices[i];
        // The multiplier is odd, so voices without a seed of their own get different ones within a
        // sound.
        renderVoice(v, v.seed ? v.seed : base + static_cast<std::uint32_t>(i) * 2654435761u, mix);
    }

    if (recipe.echoDelay > 0 && recipe.echoGain > 0) {
        const auto d = static_cast<std::size_t>(std::lround(recipe.echoDelay * rate_));
        // Going upwards in place, mix[i - d] already holds its own echo, which makes the repeats
        // fall as gain, gain squared and so on.
        for (std::size_t i = d; i < n; ++i) mix[i] += recipe.echoGain * mix[i - d];
    }

    // One-pole high-pass at about 20 Hz keeps thuds from leaving an offset.
    const double r = std::exp(-kTwoPi * 20.0 / rate_);
    double prevIn = 0, prevOut = 0;
    for (double& x : mix) {
        const double y = x - prevIn + r * prevOut;
        prevIn = x;
        prevOut = y;
        x = y;
    }

    const auto fadeIn = static_cast<std::size_t>(kFadeIn * rate_);
    const auto fadeOut = static_cast<std::size_t>(kFadeOut * rate_);
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < fadeIn) g *= raisedCosine(static_cast<double>(i) / static_cast<double>(fadeIn));
        // The last sample gets 0, as does the first. A fade of zero samples never reaches its
        // division.
        if (n - 1 - i < fadeOut) g *= raisedCosine(static_cast<double>(n - 1 - i) / static_cast<double>(fadeOut));
        mix[i] *= g;
    }

    // Level to the target; a soft knee above 2/3 of the ceiling keeps peaks
    // under it, and the gain is corrected for what the knee took.
    const double target = kTargetLoudness + recipe.louder;
    const double knee = kCeiling * 2 / 3;
    auto limited = [&](double x) {
        const double a = std::abs(x);
        if (a <= knee) return x;
        const double span = kCeiling - knee;
        // tanh starts with slope 1, so the curve joins the straight part without a corner. With
        // the knee at 0.6 and a span of 0.3, an input of 0.9 gives about 0.83.
        return std::copysign(knee + span * std::tanh((a - knee) / span), x);
    };
    double gain = std::pow(10.0, (target - loudness::measure(mix, rate_)) / 20);
    std::vector<double> levelled(n);
    // Each pass raises or lowers the gain by the remaining error in dB, stopping within 0.05 dB or
    // after four passes.
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < n; ++i) levelled[i] = limited(mix[i] * gain);
        const double got = loudness::measure(levelled, rate_);
        if (std::abs(got - target) < 0.05) break;
        gain *= std::pow(10.0, (target - got) / 20);
    }
    std::vector<float> out(n);
    // Computed afresh from mix, because the gain may have changed since `levelled` was filled.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(std::clamp(limited(mix[i] * gain), -1.0, 1.0));
    return out;
}
