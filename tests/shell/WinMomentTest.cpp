// The moment after a win and the flash before the death box: what they
// show, where they come in the flows, and the replays that skip them.
#include "ShellFixture.h"
#include "framework/core/KeyCodes.h"

#include "app/shell/EventHandler.h"
#include "app/shell/ShellTexts.h"
#include "framework/ui/UiConstants.h"
#include "tests/support/SessionDoor.h"

#include <fstream>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

// The flag two cells to the right: a turn and two moves (moves 2).
LevelText NearFlag(const std::string& name = "Near")
{
    LevelText level = OpenLevel(name);
    // The index of a token is its column: the tank stands at 1 and the flag at 3. The tank faces
    // up, so the first Right only turns it and the next two carry it over column 2 onto the flag.
    level.rows[1] = "# @ . F . . . . . . . . . . . #";
    return level;
}

// Replaces the file with a single raw record, which is therefore the entry of level 1. The record
// is zeroed first, so fields not set here are written as zeros.
void WriteScore(const std::string& path, uint16_t moves, uint16_t shots)
{
    ScoreRecord record{};
    record.moves = moves;
    record.shots = shots;
    std::memcpy(record.initials, "ZB", 3);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&record), sizeof record);
}

// Fixture for wins of level 1. The moment exists only while Linger runs, so Win copies its lines
// from inside the onLinger callback and checks afterwards that the moment is gone.
class WinMoment : public ShellTest {
protected:
    // Wins level 1; the lines the moment showed.
    std::vector<std::string> Win()
    {
        std::vector<std::string> shown;
        ui_.onLinger = [&](double) {
            EXPECT_EQ(shell_->Context().moment.kind, Moment::Kind::Win);
            shown = shell_->Context().moment.lines;
        };
        EXPECT_TRUE(game_.JumpToLevel(1));
        PlayKeys({KeyRight, KeyRight, KeyRight});
        EXPECT_EQ(shell_->Context().moment.kind, Moment::Kind::None)
            << "the moment outlived its wait";
        return shown;
    }
};

TEST_F(WinMoment, ComesAfterTheWinSoundAndBeforeEveryBoxOfTheWinFlow)
{
    WriteLevels({NearFlag(), OpenLevel("Next")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->OnKeyDown(Orbwright::KeyCode::F5);  // recording, so the save question comes too
    std::strcpy(SessionOf(game_).outgoingHeader.author, "Ann");
    // With no pick queued, ChooseFile would report a cancelled dialog.
    ui_.filePicks = {Path("won.zpb")};
    // The number of sounds played when the wait begins. The last sound before the moment is then
    // at this number minus one, and the check for at least 1 below keeps that index from wrapping
    // around.
    size_t soundsAtMoment = 0;
    ui_.onLinger = [&](double) { soundsAtMoment = sounds_.played.size(); };
    // Drops what the start logged, so the comparison covers the win flow alone.
    ui_.log.clear();
    PlayKeys({KeyRight, KeyRight, KeyRight});
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"linger:1.5", "save:Save Playback File",
                                                 "dialog:HIGHBOX"}));
    ASSERT_GE(soundsAtMoment, 1u);
    EXPECT_EQ(sounds_.played[soundsAtMoment - 1], Snd::EndLevel);
    EXPECT_EQ(game_.Session().levelNumber, 2);
}

constexpr const char* kTryAgain = "above par: R tries again";

TEST_F(WinMoment, ShowsTheResultAgainstTheBestAndThePar)
{
    // The play always ends with 2 moves and 0 shots. Moves are compared first and shots only break
    // a tie: 2 / 0 reaches a par of 2 / 5 but not one of 1 / 9. Equalling the stored best is not a
    // new best, while equalling the par does reach it.
    struct Case {
        const char* what;
        int ownMoves, ownShots;  // 0: no stored best
        int parMoves, parShots;  // 0: no global score file
        std::vector<std::string> verdicts;
    };
    const Case cases[] = {
        {"first solve, no par", 0, 0, 0, 0, {"new best!"}},
        {"first solve, par better", 0, 0, 1, 0, {"new best!", "par 1 / 0", kTryAgain}},
        {"not a new best, par reached", 1, 0, 9, 0, {"par reached!"}},
        {"equal to the best and the par", 2, 0, 2, 0, {"par reached!"}},
        {"as many moves as the par, fewer shots", 9, 9, 2, 5, {"new best!", "par reached!"}},
        {"fewer shots do not make up for more moves",
         0,
         0,
         1,
         9,
         {"new best!", "par 1 / 9", kTryAgain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevels({NearFlag(), OpenLevel("Next")});
        // All cases share one temporary folder, and the win of the case before has left its result
        // there. Removing a file that does not exist is no error.
        std::filesystem::remove(game_.Session().solvedFilePath);
        std::filesystem::remove(game_.Session().globalScoresPath);
        // Zero moves leave the file out altogether, which is a different case from a stored record
        // of zeros.
        if (c.ownMoves)
            WriteScore(game_.Session().solvedFilePath, uint16_t(c.ownMoves), uint16_t(c.ownShots));
        if (c.parMoves)
            WriteScore(game_.Session().globalScoresPath, uint16_t(c.parMoves),
                       uint16_t(c.parShots));
        StartShell();
        const std::vector<std::string> shown = Win();
        // Three lines come with each result: the heading, the level's name and the counts. The
        // verdicts follow in the order of the table.
        std::vector<std::string> expected{"Level complete", "Near", "Moves 2   Shots 0"};
        expected.insert(expected.end(), c.verdicts.begin(), c.verdicts.end());
        EXPECT_EQ(shown, expected);
    }
}

// Above par, R during the moment plays the same level again once the
// result is recorded; another key, or R within par, goes on to the next.
TEST_F(WinMoment, RAbovePartriesTheLevelAgainAfterRecordingTheResult)
{
    // Only a result above par that is answered with R stays on level 1. The win takes 2 moves, so
    // a par of 1 is missed and the wait is 3 seconds, while a par of 9 is reached and the wait is
    // 1.5.
    struct Case {
        const char* what;
        int parMoves;
        unsigned key;
        int levelAfter;
        double seconds;
    } cases[] = {
        {"above par, R", 1, 'R', 1, 3.0},
        {"above par, Space", 1, ' ', 2, 3.0},
        {"above par, time", 1, 0, 2, 3.0},
        {"par reached, R", 9, 'R', 2, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevels({NearFlag(), OpenLevel("Next")});
        std::filesystem::remove(game_.Session().solvedFilePath);
        WriteScore(game_.Session().globalScoresPath, uint16_t(c.parMoves), 0);
        StartShell();
        // The scripted UI reports this key as the one that ended the wait; 0 means that the time
        // ran out.
        ui_.lingerKey = c.key;
        ui_.log.clear();
        Win();
        // The log strips trailing zeros but not the point: 3.0 becomes "3.000000" and then "3.",
        // while 1.5 becomes "1.5".
        EXPECT_EQ(ui_.log.front(), "linger:" + std::string(c.seconds == 3.0 ? "3." : "1.5"));
        EXPECT_EQ(game_.Session().levelNumber, c.levelAfter);
        EXPECT_TRUE(game_.Session().running);
        // The result is recorded either way: the new-best box comes first.
        EXPECT_EQ(ui_.log, (std::vector<std::string>{ui_.log.front(), "dialog:HIGHBOX"}));
        // Trying again must start afresh, with neither the moves nor the recorded keys of the win
        // left over.
        if (c.levelAfter == 1) {
            EXPECT_EQ(game_.board.moves, 0);
            EXPECT_EQ(game_.Session().keyLogLength, 0);
        }
    }
}

TEST_F(WinMoment, SpeaksTheChosenLanguage)
{
    // Stored before the shell is built, because the start applies the stored language.
    store_->SetInt("OPT", "Language", 1);
    WriteLevels({NearFlag(), OpenLevel("Next")});
    // A par of 1 / 0 is missed by the 2 moves, which brings out the par line and the offer to try
    // again, so their translations are checked as well.
    WriteScore(game_.Session().globalScoresPath, 1, 0);
    StartShell();
    EXPECT_EQ(Win(), (std::vector<std::string>{"Niveau réussi", "Near", "Coups 2   Tirs 0",
                                               "nouveau record !", "par 1 / 0",
                                               "au-dessus du par : R pour réessayer"}));
    // The first start's welcome line too.
    EXPECT_EQ(shell_->Context().texts.Get(ShellText::Welcome),
              "Nouveau ? F1 montre la légende du plateau.");
    // Changes the language of the running shell back to English; the text must follow without a
    // restart.
    shell_->Command(500);
    EXPECT_EQ(shell_->Context().texts.Get(ShellText::Welcome),
              "New here? Press F1 for the legend of the board.");
}

TEST_F(WinMoment, PlaybackAndInstantReplaySkipIt)
{
    WriteLevels({NearFlag(), OpenLevel("Next")});
    StartShell();
    // Playback: the win ends the playback's level, nothing more.
    ASSERT_TRUE(game_.JumpToLevel(1));
    SessionOf(game_).playback = true;
    ui_.log.clear();
    PlayKeys({KeyRight, KeyRight, KeyRight});
    EXPECT_TRUE(ui_.log.empty());
    // A win in normal play would have gone on to level 2.
    EXPECT_EQ(game_.Session().levelNumber, 1);
    SessionOf(game_).playback = false;

    // A resumed recording is carried out at once: its win shows no moment.
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Each key is stored at the current length before that length grows, so the three keys are
    // appended in playing order as if they had been recorded earlier.
    for (uint8_t key : {KeyRight, KeyRight, KeyRight})
        SessionOf(game_).keyLog[size_t(SessionOf(game_).keyLogLength++)] = key;
    ui_.log.clear();
    game_.FastReplay();
    // Only the wait is ruled out here; the replayed win may still log other boxes. No par file is
    // written, so a wait would be the 1.5 second one.
    EXPECT_EQ(std::count(ui_.log.begin(), ui_.log.end(), "linger:1.5"), 0);
}

TEST_F(WinMoment, DeathFlashesTheTanksCellBeforeTheDeathBox)
{
    WriteLevels({DeadlyLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // A copy taken during the flash, since the shell has cleared its own moment by the time
    // PlayKeys returns.
    Moment seen;
    ui_.onLinger = [&](double) { seen = shell_->Context().moment; };
    ui_.dialogResults["DEADBOX"] = {DeadBox::UndoLastMove};
    // The first Right turns the tank, the second moves it from (1,1) to (2,1), into the line of
    // fire. That is the cell the flash has to name.
    PlayKeys({KeyRight, KeyRight});
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"linger:0.4", "dialog:DEADBOX"}));
    EXPECT_EQ(seen.kind, Moment::Kind::Death);
    EXPECT_EQ(seen.cellX, 2);
    EXPECT_EQ(seen.cellY, 1);
    EXPECT_EQ(shell_->Context().moment.kind, Moment::Kind::None);
}

TEST(ShellTexts, LanguageLinesReplaceTheDefaultsAndPlaceholdersKeepThem)
{
    ShellTexts texts;
    // The result tells whether the line was taken. A line still holding the "-- reserved"
    // placeholder is refused, so an incomplete language file keeps the default text.
    EXPECT_FALSE(texts.SetFromReservedLine(0, u"-- reserved 49"));
    EXPECT_EQ(texts.Get(ShellText::LevelComplete), "Level complete");
    EXPECT_TRUE(texts.SetFromReservedLine(0, u"Bravo"));
    EXPECT_EQ(texts.Get(ShellText::LevelComplete), "Bravo");
    // Count is one past the last text, the first index that must be refused.
    EXPECT_FALSE(
        texts.SetFromReservedLine(static_cast<int>(ShellText::Count), u"beyond the shell's texts"));
    texts.LoadDefaults();
    EXPECT_EQ(texts.Get(ShellText::LevelComplete), "Level complete");
}

TEST(ShellTexts, NumbersGoIntoTheFirstTwoPlaceholdersOnly)
{
    // Numbers are filled in from left to right. In the next example %s and %n stay as they are,
    // the first two %d become 1 and 2, and the third %d and the lone % at the end remain.
    EXPECT_EQ(FormatTwoNumbers("Moves %d   Shots %d", 12, 3), "Moves 12   Shots 3");
    // A hostile or careless text is never a printf format.
    EXPECT_EQ(FormatTwoNumbers("%s%n %d%d%d %", 1, 2), "%s%n 12%d %");
    EXPECT_EQ(FormatTwoNumbers("no numbers", 1, 2), "no numbers");
}

TEST(ShellTexts, TextsGoIntoTheFirstTwoTextPlaceholdersOnly)
{
    EXPECT_EQ(FormatTwoTexts("%s does not fit: %s", "Large", "Small"), "Large does not fit: Small");
    EXPECT_EQ(FormatTwoTexts("%d %s %s %s %n", "a", "b"), "%d a b %s %n");
    // A text that was put in is not searched again, so a %s inside a file path survives.
    EXPECT_EQ(FormatTwoTexts("saved: %s", "/tmp/%s.png"), "saved: /tmp/%s.png");
}

}  // namespace
}  // namespace shelltest
