#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundGen {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The band-limited step correction (polyBLEP) for a wave that jumps by 2 at
// phase 0: subtracting it from a naive saw or square removes most of the
// harmonics that would fold back below the Nyquist frequency as whistles.
float PolyBlep(float phase, float step)
{
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1;
    }
    if (phase > 1 - step) {
        const float x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

float Rms(const std::vector<float>& s)
{
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

// Lowers the gain wherever a sample would pass `ceiling`, smoothly: the
// needed gain is spread over a few milliseconds on both sides (a minimum
// filter, then a box average of the same width, which never rises above the
// gain any sample inside it needs), so peaks are tamed without clicks.
void Limit(std::vector<float>& s, float ceiling)
{
    const int n = int(s.size());
    const int half = kSampleRate / 600;  // about 1.7 ms
    std::vector<float> need(s.size(), 1.0f), held(s.size(), 1.0f);
    for (int i = 0; i < n; ++i) {
        const float a = std::abs(s[std::size_t(i)]);
        if (a > ceiling)
            need[std::size_t(i)] = ceiling / a;
    }
    for (int i = 0; i < n; ++i) {
        float m = 1;
        for (int j = std::max(0, i - half); j <= std::min(n - 1, i + half); ++j)
            m = std::min(m, need[std::size_t(j)]);
        held[std::size_t(i)] = m;
    }
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        int count = 0;
        for (int j = i - half; j <= i + half; ++j) {
            sum += (j < 0 || j >= n) ? 1.0f : held[std::size_t(j)];
            ++count;
        }
        s[std::size_t(i)] *= float(sum / count);
    }
}

}  // namespace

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
        if (at < 0 || at >= int(samples_.size()))
            continue;
        const float t = i / float(kSampleRate);
        const float step = std::min(0.5f, frequency(t) / kSampleRate);
        phase += step;
        phase -= std::floor(phase);
        float v = 0;
        switch (wave) {
        case Wave::Sine: v = std::sin(kTwoPi * phase); break;
        case Wave::Triangle: v = 1 - 4 * std::abs(phase - 0.5f); break;
        case Wave::Saw: v = 2 * phase - 1 - PolyBlep(phase, step); break;
        case Wave::Square: {
            float half = phase + 0.5f;
            half -= std::floor(half);
            v = (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(half, step);
            break;
        }
        }
        samples_[std::size_t(at)] += v * amplitude(t);
    }
}

void Mix::Noise(float start, float length, const Curve& amplitude, const Curve& lowpass,
                float highpass, std::uint32_t seed)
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
        if (at >= 0 && at < int(samples_.size()))
            samples_[std::size_t(at)] += v * amplitude(t);
    }
}

std::vector<std::int16_t> Mix::Finish(float loudnessDb, float fadeIn, float fadeOut) const
{
    std::vector<float> s = samples_;
    // Remove any offset so the fades end at silence.
    double mean = 0;
    for (float v : s)
        mean += v;
    mean /= std::max<std::size_t>(1, s.size());
    for (float& v : s)
        v -= float(mean);
    const int in = int(fadeIn * kSampleRate), out = int(fadeOut * kSampleRate);
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        float g = 1;
        if (i < in)
            g = std::min(g, i / float(in));
        if (i >= n - out)
            g = std::min(g, (n - 1 - i) / float(out));
        s[std::size_t(i)] *= g * g * (3 - 2 * g);  // smooth step
    }
    // Level by loudness (RMS over the whole sound), not by peak, so that every
    // effect sounds about as loud as the others; the limiter keeps the peaks
    // under the ceiling, and a few rounds make up for what it takes away.
    const float target = std::pow(10.0f, loudnessDb / 20);
    for (int round = 0; round < 6; ++round) {
        const float rms = Rms(s);
        if (rms <= 0)
            break;
        for (float& v : s)
            v *= target / rms;
        Limit(s, kPeakCeiling);
    }
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(s[i] * 32767, -32767.0f, 32767.0f)));
    return pcm;
}

float Decay(float t, float tau)
{
    return std::exp(-t / tau);
}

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
