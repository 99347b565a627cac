// The sound player against SDL's disk audio driver (the mixed output lands
// in a file we can read) and against a driver that does not exist.
#include "app/shell/sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace ZbApp;

namespace {

// Builds small WAV images in memory, hands them to a SoundPlayer and judges the result by the
// player's state and by the samples SDL's disk driver writes to a file. The DiskAudio fixture
// selects that driver through environment variables, which have to be set before OpenDevice.
// Playback runs on its own time, so tests that look at the output poll the file instead of reading
// it once. The last two tests work without the fixture, one opening no device and the other
// failing to open one.
void Put16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(x & 0xFF);
    v.push_back(x >> 8);
}
void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back((x >> (8 * i)) & 0xFF);
}
void PutTag(std::vector<uint8_t>& v, const char* tag)
{
    while (*tag)
        v.push_back(static_cast<uint8_t>(*tag++));
}

// A mono 16-bit PCM WAV image holding a sine tone.
std::vector<uint8_t> ToneWav(double seconds, double hz, int16_t amplitude)
{
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> v;
    PutTag(v, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. A tone of 0.5 s has 11025 samples, so 22050 data bytes and a
    // size of 22086.
    Put32(v, 36 + samples * 2);
    PutTag(v, "WAVEfmt ");
    Put32(v, 16);
    Put16(v, 1);  // PCM
    Put16(v, 1);  // mono
    Put32(v, rate);
    // Bytes per second: one channel of 2 bytes at 22050 Hz gives 44100. The block size and the
    // bits per sample below have to agree with it.
    Put32(v, rate * 2);
    Put16(v, 2);
    Put16(v, 16);
    PutTag(v, "data");
    Put32(v, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The value goes through int16_t first, so negative samples keep their two's complement
        // bits: -1 is stored as FF FF.
        Put16(v,
              static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(2 * M_PI * hz * t))));
    }
    return v;
}

// The process id keeps test programs running side by side from sharing a file. An unset or empty
// TMPDIR falls back to /tmp.
std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = dir && *dir ? dir : "/tmp";
    return path + "/zb_sound_" + std::to_string(::getpid()) + "_" + name;
}

// The loudest 16-bit sample in the disk driver's output so far.
int LoudestSample(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int loudest = 0;
    // The driver may still be writing, so an odd last byte is left out. A file that cannot be
    // opened gives no bytes and a result of 0.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                               (static_cast<uint8_t>(bytes[i + 1]) << 8));
        // Widened to int before abs, so that -32768 gives 32768, which does not fit in 16 bits.
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        output_ = TempPath("out.raw");
        // Output left from an earlier run would otherwise count as sound of this test.
        std::remove(output_.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // SDL 2 reads SDL_DISKAUDIOFILE; the other spelling is set for
        // builds that follow the newer name.
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        setenv("SDL_DISK_AUDIOFILE", output_.c_str(), 1);
    }
    void TearDown() override
    {
        // The player is a member and outlives TearDown, so the device is closed by hand before its
        // output file is removed.
        player_.CloseDevice();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISK_AUDIOFILE");
        std::remove(output_.c_str());
    }

    // Waits (bounded) until the output holds a sample at least this loud.
    bool OutputReaches(int level)
    {
        // 200 rounds of 25 ms give about 5 seconds of waiting, plus the time spent reading the
        // file.
        for (int i = 0; i < 200; ++i) {
            if (LoudestSample(output_) >= level)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    std::string output_;
    SoundPlayer player_;
};

TEST_F(DiskAudio, PlayedSoundReachesTheDevice)
{
    const std::vector<uint8_t> tone = ToneWav(0.5, 440, 12000);
    ASSERT_TRUE(player_.OpenDevice());
    ASSERT_TRUE(player_.Load(3, tone.data(), tone.size()));
    player_.Play(3);
    EXPECT_EQ(player_.PlayingSound(), 3);
    // Half the tone's amplitude of 12000, which leaves room for losses in conversion and mixing.
    EXPECT_TRUE(OutputReaches(6000));
}

TEST_F(DiskAudio, SoundsGivenBeforeTheDeviceOpenedStillPlay)
{
    const std::vector<uint8_t> tone = ToneWav(0.5, 440, 12000);
    // Loaded with no device open: the player has to keep the sound until OpenDevice makes it
    // playable.
    ASSERT_TRUE(player_.Load(16, tone.data(), tone.size()));
    ASSERT_TRUE(player_.OpenDevice());
    player_.Play(16);
    EXPECT_EQ(player_.PlayingSound(), 16);
    EXPECT_TRUE(OutputReaches(6000));
}

TEST_F(DiskAudio, NewSoundCutsOffTheOldAndZeroSilences)
{
    // Three seconds is long enough that neither tone ends by itself before the checks, so a change
    // of state comes from the Play calls.
    const std::vector<uint8_t> longTone = ToneWav(3.0, 440, 8000);
    const std::vector<uint8_t> other = ToneWav(3.0, 660, 8000);
    ASSERT_TRUE(player_.OpenDevice());
    ASSERT_TRUE(player_.Load(1, longTone.data(), longTone.size()));
    ASSERT_TRUE(player_.Load(2, other.data(), other.size()));
    player_.Play(1);
    EXPECT_EQ(player_.PlayingSound(), 1);
    player_.Play(2);
    EXPECT_EQ(player_.PlayingSound(), 2);
    player_.Play(0);
    EXPECT_FALSE(player_.IsPlaying());
    EXPECT_EQ(player_.PlayingSound(), 0);
}

TEST_F(DiskAudio, BeepPlaysOnTheSameChannel)
{
    const std::vector<uint8_t> tone = ToneWav(3.0, 440, 8000);
    const std::vector<uint8_t> beep = ToneWav(0.3, 880, 12000);
    ASSERT_TRUE(player_.OpenDevice());
    ASSERT_TRUE(player_.Load(5, tone.data(), tone.size()));
    ASSERT_TRUE(player_.LoadBeep(beep.data(), beep.size()));
    player_.Play(5);
    player_.Beep();
    // The beep's id takes the place of 5, which shows that it replaced the tone and does not play
    // beside it.
    EXPECT_EQ(player_.PlayingSound(), SoundPlayer::kBeepId);
    EXPECT_TRUE(OutputReaches(6000));
}

TEST_F(DiskAudio, UndecodableDataIsSilentNotFatal)
{
    static const char junk[] = "this is not a wave file at all";
    ASSERT_TRUE(player_.OpenDevice());
    // Load accepts bytes it cannot use as a sound; the failure shows in Play, which starts
    // nothing.
    EXPECT_TRUE(player_.Load(4, junk, sizeof junk));
    player_.Play(4);
    EXPECT_FALSE(player_.IsPlaying());
}

TEST(SoundPlayer, RejectsBadIdsAndMissingData)
{
    const std::vector<uint8_t> tone = ToneWav(0.1, 440, 8000);
    SoundPlayer player;
    // 0 and 17 lie just outside the accepted ids; 1 and 16 are both loaded in these tests. Play
    // uses 0 for silence, so it cannot name a sound.
    EXPECT_FALSE(player.Load(0, tone.data(), tone.size()));
    EXPECT_FALSE(player.Load(17, tone.data(), tone.size()));
    EXPECT_FALSE(player.Load(1, nullptr, 10));
    EXPECT_FALSE(player.Load(1, tone.data(), 0));
    // The refused calls must leave slot 1 empty, not half filled.
    EXPECT_FALSE(player.IsLoaded(1));
    EXPECT_TRUE(player.Load(1, tone.data(), tone.size()));
    EXPECT_TRUE(player.IsLoaded(1));
}

TEST(SoundPlayer, WithoutADeviceEverythingIsSilent)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const std::vector<uint8_t> tone = ToneWav(0.1, 440, 8000);
    SoundPlayer player;
    EXPECT_FALSE(player.OpenDevice());
    EXPECT_FALSE(player.HasDevice());
    EXPECT_TRUE(player.Load(7, tone.data(), tone.size()));
    player.Play(7);
    player.Beep();
    // An id out of range must be as harmless as a valid one when nothing can play.
    player.Play(99);
    EXPECT_FALSE(player.IsPlaying());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
