// The sounds built into the program, played through the disk audio driver.
#include "app/shell/sound/EmbeddedSounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace ZbApp;

namespace {

// Plays every built-in sound through SDL's disk driver, which writes samples to a file, so real
// playback code runs on a machine without a sound card. The environment must be set before an
// EmbeddedSounds object opens its device, which is why SetUp does it and each test builds its own
// object. The process number in the file name keeps parallel runs apart.
class EmbeddedSoundsOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        output_ = "/tmp/zb_embedded_" + std::to_string(::getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // The same path goes under two variable names, so either spelling leads the driver to it.
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        setenv("SDL_DISK_AUDIOFILE", output_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISK_AUDIOFILE");
        std::remove(output_.c_str());
    }
    std::string output_;
};

TEST_F(EmbeddedSoundsOnDisk, AllSixteenSoundsAndTheBeepPlay)
{
    EmbeddedSounds sounds;
    ASSERT_TRUE(sounds.Player().HasDevice());
    for (int id = 1; id <= 16; ++id) {
        ASSERT_TRUE(sounds.Load(id)) << kSoundNames[id];
        sounds.Play(id);
        EXPECT_EQ(sounds.Player().PlayingSound(), id) << kSoundNames[id];
    }
    sounds.Beep();
    EXPECT_EQ(sounds.Player().PlayingSound(), SoundPlayer::kBeepId);
    // Sound 0 ends the beep that is still playing, and like 17 it cannot be loaded: valid numbers
    // run from 1 to 16.
    sounds.Play(0);
    EXPECT_FALSE(sounds.Player().IsPlaying());
    EXPECT_FALSE(sounds.Load(0));
    EXPECT_FALSE(sounds.Load(17));
}

TEST(EmbeddedSounds, WithoutADeviceLoadingStillSucceeds)
{
    // An unknown driver name makes opening the device fail, while loading does not depend on it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EmbeddedSounds sounds;
    EXPECT_FALSE(sounds.Player().HasDevice());
    for (int id = 1; id <= 16; ++id)
        EXPECT_TRUE(sounds.Load(id));
    sounds.Play(3);
    sounds.Beep();
    EXPECT_FALSE(sounds.Player().IsPlaying());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
