// The embedded sound effects: valid PCM WAV files, short, below full scale,
// silent at both ends and all different.
#include "AssetReaders.h"

#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace AssetTest;

namespace {
// The tests walk this list, so a new effect is checked only once its resource name stands here.
const char* const kSounds[] = {"BRICKS", "FIRE",   "MOVE",  "HEAD",  "TURN",   "ENDLEV",
                               "DIE",    "ANTI1",  "ANTI2", "DEFLB", "LASER2", "PUSH2",
                               "PUSH1",  "ROTATE", "PUSH3", "SINK",  "BEEP"};
}

TEST(Sounds, EachIsAShortCleanMonoWav)
{
    for (const char* name : kSounds) {
        auto bytes = Orbwright::FindEmbeddedResource(name);
        ASSERT_FALSE(bytes.empty()) << name;
        auto wav = ParseWav(bytes);
        ASSERT_TRUE(wav) << name << " is not a WAV file";
        EXPECT_EQ(wav->format, 1) << name;
        EXPECT_EQ(wav->channels, 1) << name;
        EXPECT_EQ(wav->bits, 16) << name;
        EXPECT_TRUE(wav->sampleRate == 22050 || wav->sampleRate == 44100) << name;
        // With one channel, samples divided by rate give the length: 22050 samples at 22050 Hz
        // last one second.
        const double seconds = double(wav->samples.size()) / wav->sampleRate;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 1.1) << name;
        int peak = 0;
        for (std::int16_t s : wav->samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32767) << name << " reaches full scale";
        EXPECT_GT(peak, 8000) << name << " is hardly audible";
        const std::size_t n = wav->samples.size();
        // A jump from silence to a large value is heard as a click, so the outer eight samples
        // must stay under about 1% of full scale. i < n keeps n - 1 - i from wrapping round in a
        // very short sound.
        for (std::size_t i = 0; i < 8 && i < n; ++i) {
            EXPECT_LT(std::abs(int(wav->samples[i])), 300) << name << " clicks at the start";
            EXPECT_LT(std::abs(int(wav->samples[n - 1 - i])), 300) << name << " clicks at the end";
        }
    }
}

// The effects are levelled to one loudness: none startles and none is lost
// under the others. RMS over the whole sound within 3 dB of one another near
// -18 dBFS, and peaks at or under -3 dBFS.
TEST(Sounds, ShareOneLoudnessWithHeadroom)
{
    // An RMS near -18 lies between these start values, so the first sound replaces both.
    double quietest = 0, loudest = -200;
    for (const char* name : kSounds) {
        auto wav = ParseWav(Orbwright::FindEmbeddedResource(name));
        ASSERT_TRUE(wav && !wav->samples.empty()) << name;
        double sum = 0;
        int peak = 0;
        for (std::int16_t s : wav->samples) {
            // Summed in double, since two full-scale squares of 2^30 would already overflow a
            // 32-bit int.
            sum += double(s) * s;
            peak = std::max(peak, std::abs(int(s)));
        }
        // An RMS of 4125, for example, gives 20 * log10(4125 / 32768), which is about -18.
        const double rmsDb = 20 * std::log10(std::sqrt(sum / double(wav->samples.size())) / 32768);
        const double peakDb = 20 * std::log10(peak / 32768.0);
        EXPECT_NEAR(rmsDb, -18, 3) << name;
        EXPECT_LE(peakDb, -3) << name;
        quietest = std::min(quietest, rmsDb);
        loudest = std::max(loudest, rmsDb);
    }
    // The check against -18 alone would allow one sound at -21 and another at -15, 6 dB apart.
    EXPECT_LE(loudest - quietest, 3) << "the effects differ too much in loudness";
}

TEST(Sounds, AllDiffer)
{
    // Starting b at a + 1 compares each pair once and no sound with itself: 17 names make 136
    // pairs.
    for (std::size_t a = 0; a < std::size(kSounds); ++a) {
        for (std::size_t b = a + 1; b < std::size(kSounds); ++b) {
            auto x = Orbwright::FindEmbeddedResource(kSounds[a]),
                 y = Orbwright::FindEmbeddedResource(kSounds[b]);
            // With both ends given, std::equal returns false for different lengths and reads past
            // neither range.
            EXPECT_FALSE(std::equal(x.begin(), x.end(), y.begin(), y.end()))
                << kSounds[a] << " = " << kSounds[b];
        }
    }
}
