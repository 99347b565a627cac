// Sounds as the game reaches them through the shell: a missing built-in
// sound is reported once and silences everything; no audio device is
// silence, not an error.
#include "ShellFixture.h"

#include "app/shell/sound/EmbeddedSounds.h"
#include "tests/support/SessionDoor.h"

#include <cstdlib>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

// Runs the shell against a recorder of sound ids, or against a real EmbeddedSounds that found no
// device, and reads the outcome from the recorded ids and the log of boxes. Each test writes its
// levels, starts the shell, jumps to level 1 and only then sends keys. The keys go through the
// game tick, so sounds arise from play and are not requested directly.
class SoundFlow : public ShellTest {};

TEST_F(SoundFlow, MissingSoundShowsTheLoadingErrorOnceAndPlaysNothing)
{
    sounds_.missing = 16;  // "SINK"
    WriteLevels({DeadlyLevel()});
    StartShell();
    // The box comes up during the start itself, before a level is loaded or a key is played.
    ASSERT_EQ(ui_.log.size(), 1u);
    EXPECT_EQ(ui_.log[0], "box:SFx Error|Loading Error|0");
    ASSERT_TRUE(game_.JumpToLevel(1));
    ui_.dialogResults["DEADBOX"] = {DeadBox::Restart};
    PlayKeys({KeyRight, KeyRight, KeyFire});
    // Load fails for id 16 alone, yet the other events of this play must stay unheard too.
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_EQ(std::count(ui_.log.begin(), ui_.log.end(), "box:SFx Error|Loading Error|0"), 1);
}

TEST_F(SoundFlow, SoundOffSilencesAndOnAgainPlaysTheNextEvent)
{
    WriteLevels({OpenLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // The same command switches sound off here and on again below.
    shell_->Command(102);
    PlayKeys({KeyDown});
    EXPECT_TRUE(sounds_.played.empty());
    shell_->Command(102);
    PlayKeys({KeyDown});
    EXPECT_FALSE(sounds_.played.empty());
}

TEST_F(SoundFlow, WithoutAnAudioDeviceTheGameGoesOnSilently)
{
    // Set before EmbeddedSounds is built, so that its search for a device meets the unusable
    // driver.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        EmbeddedSounds silent;
        EXPECT_FALSE(silent.Player().HasDevice());
        WriteLevels({OpenLevel()});
        shell_ = std::make_unique<Shell>(game_, *menu_, ui_, window_, store_.get(), &silent,
                                         std::string(ZB_SOURCE_DIR) + "/resources/languages");
        shell_->StartGame();
        shell_->ApplyStoredSizeAndLanguage();
        SessionOf(game_).levelFilePath = levelPath_;
        game_.DeriveFileNames();
        EXPECT_TRUE(ui_.log.empty());  // no loading error
        EXPECT_EQ(game_.SoundLoadError(), 0);
        ASSERT_TRUE(game_.JumpToLevel(1));
        PlayKeys({KeyDown, KeyDown, KeyFire});
        // The tank starts at row 1 facing up: the first Down turns it, the second moves it to row
        // 2.
        EXPECT_EQ(game_.board.tankY, 2);
        // The shell holds a pointer to silent, a local of this block, so it has to go first.
        shell_.reset();
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace shelltest
