#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundGen {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
}

float Random::Next()
{
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) / float(1u << 24);
}

Mix::Mix(float seconds) : samples_(std::size_t(seconds * kSampleRate), 0.0f) {}

void Mix::Tone(float start, float length, Wave wave, const Curve& frequency, const Curve& amplitude)
{
    const int first = int(start * kSampleRate);
    const int count = int(length * kSampleRate);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= int(samples_.size())) continue;
        const float t = i / float(kSampleRate);
        phase += frequency(t) / kSampleRate;
        phase -= std::floor(phase);
        float v = 0;
        switch (wave) {
        case Wave::Sine: v = std::sin(kTwoPi * phase); break;
        case Wave::Triangle: v = 1 - 4 * std::abs(phase - 0.5f); break;
        case Wave::Saw: v = 2 * phase - 1; break;
        case Wave::Square: v = phase < 0.5f ? 1.0f : -1.0f; break;
        }
        samples_[std::size_t(at)] += v * amplitude(t);
    }
}

void Mix::Noise(float start, float length, const Curve& amplitude, const Curve& lowpass, float highpass, std::uint32_t seed)
{
    Random random(seed);
    const int first = int(start * kSampleRate);
    const int count = int(length * kSampleRate);
    float low = 0, slow = 0;
    const float hpAlpha = highpass > 0 ? std::exp(-kTwoPi * highpass / kSampleRate) : 0;
    for (int i = 0; i < count; ++i) {
        const float t = i / float(kSampleRate);
        const float white = random.Next() * 2 - 1;
        const float a = std::exp(-kTwoPi * std::max(20.0f, lowpass(t)) / kSampleRate);
        low = low * a + white * (1 - a);
        float v = low;
        if (highpass > 0) {
            slow = slow * hpAlpha + low * (1 - hpAlpha);
            v = low - slow;
        }
        const int at = first + i;
        if (at >= 0 && at < int(samples_.size())) samples_[std::size_t(at)] += v * amplitude(t);
    }
}

std::vector<std::int16_t> Mix::Finish(float peak, float fadeIn, float fadeOut) const
{
    std::vector<float> s = samples_;
    // Remove any offset so the fades end at silence.
    double mean = 0;
    for (float v : s) mean += v;
    mean /= std::max<std::size_t>(1, s.size());
    for (float& v : s) v -= float(mean);
    const int in = int(fadeIn * kSampleRate), out = int(fadeOut * kSampleRate);
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        float g = 1;
        if (i < in) g = std::min(g, i / float(in));
        if (i >= n - out) g = std::min(g, (n - 1 - i) / float(out));
        s[std::size_t(i)] *= g * g * (3 - 2 * g);  // smooth step
    }
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    const float gain = top > 0 ? peak * 32767 / top : 0;
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) pcm[i] = std::int16_t(std::lround(std::clamp(s[i] * gain, -32767.0f, 32767.0f)));
    return pcm;
}

float Decay(float t, float tau) { return std::exp(-t / tau); }

float AttackDecay(float t, float attack, float tau)
{
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

float Hump(float t, float length)
{
    return t <= 0 || t >= length ? 0.0f : std::sin(std::numbers::pi_v<float> * t / length);
}

Curve Glide(float f0, float f1, float length)
{
    return [=](float t) { return t >= length ? f1 : f0 * std::pow(f1 / f0, t / length); };
}

}  // namespace SoundGen
