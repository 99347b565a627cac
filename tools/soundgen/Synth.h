// A tiny synthesiser for the game's sound effects: oscillators and filtered
// noise with amplitude and pitch given as functions of time, mixed into a
// mono float buffer, then levelled and faded for writing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace SoundGen {

constexpr int kSampleRate = 22050;
// Every effect is levelled to about this loudness (RMS, dB of full scale)
// with its peaks at or under the ceiling (about -3.5 dBFS).
constexpr float kLoudnessDb = -18.0f;
constexpr float kPeakCeiling = 0.67f;

using Curve = std::function<float(float t)>;  // t in seconds from the voice's start

// Saw and Square are band-limited, so high notes do not alias.
enum class Wave { Sine, Triangle, Saw, Square };

class Mix {
public:
    explicit Mix(float seconds);

    // An oscillator with a frequency (Hz) and an amplitude curve.
    void Tone(float start, float length, Wave wave, const Curve& frequency, const Curve& amplitude);
    // White noise through a one-pole low-pass (cut-off curve, Hz) and an
    // optional one-pole high-pass (0 = none).
    void Noise(float start, float length, const Curve& amplitude, const Curve& lowpass,
               float highpass, std::uint32_t seed);

    // Fades of the given lengths at both ends, then levelled to the given
    // loudness (RMS in dBFS) with the peaks limited to kPeakCeiling.
    std::vector<std::int16_t> Finish(float loudnessDb = kLoudnessDb, float fadeIn = 0.004f,
                                     float fadeOut = 0.02f) const;

private:
    std::vector<float> samples_;
};

// Envelope shapes.
float Decay(float t, float tau);                      // exp(-t / tau)
float AttackDecay(float t, float attack, float tau);  // linear rise, then exponential fall
float Hump(float t, float length);                    // half a sine over the length
// Exponential glide from f0 to f1 over the length, holding f1 afterwards.
Curve Glide(float f0, float f1, float length);
inline Curve Constant(float v)
{
    return [v](float) { return v; };
}

// Deterministic random numbers in [0, 1).
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state_;
};

}  // namespace SoundGen
