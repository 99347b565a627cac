// The status model on a running game: the score file is read when the level
// or the file changes, never on plain frames.
#include "app/status/StatusModel.h"

#include "GameFixture.h"
#include "game/format/ScoreFormat.h"

#include <gtest/gtest.h>

using namespace ZbGame;

using ZbApp::Status::StatusModel;
using ZbApp::Status::StatusRole;

namespace {

// Tests call model.Update(game) by hand where the running program would do it once per frame, so a
// test decides exactly what happens between two updates.
class StatusModelTest : public GameTest {
protected:
    std::string Line(StatusRole role) const
    {
        const ZbApp::Status::StatusLine* line = model.Lines().Find(role);
        return line ? line->text : "<none>";
    }

    // Score file beside the level file with one record per entry.
    void WriteScores(const std::vector<ScoreRecord>& records)
    {
        // Records are packed back to back in level order: entry 0 belongs to level 1, entry 1 to
        // level 2, so an unsolved level needs a placeholder to keep later ones in place.
        std::vector<uint8_t> bytes(records.size() * kScoreRecordSize);
        for (size_t i = 0; i < records.size(); ++i)
            EncodeScoreRecord(records[i], &bytes[i * kScoreRecordSize]);
        WriteFile(folder.Path("set.hs"), bytes.data(), bytes.size());
    }

    static ScoreRecord Record(uint16_t moves, uint16_t shots, const char* initials)
    {
        ScoreRecord r{};
        r.moves = moves;
        r.shots = shots;
        SetInitials(r, initials);
        return r;
    }

    StatusModel model;
};

const std::vector<std::string> kRun = {"@ . . . . F"};

TEST_F(StatusModelTest, TankMovesChangeTheLinesWithoutReadingTheFileAgain)
{
    StartWith({MakeLevel(kRun, "Run", 2)});
    EXPECT_TRUE(model.Update(game));
    EXPECT_EQ(Line(StatusRole::Counters), "M: 0 S: 0");
    EXPECT_EQ(Line(StatusRole::LevelName), "Run - Easy");
    // The count is taken after the first update, which may read the file for the new level; from
    // here on it must stand still.
    const int reads = model.ScoreReads();

    EXPECT_FALSE(model.Update(game));  // nothing changed
    // The first R only turns the tank and the second one moves it, hence one move and one shot
    // below.
    Play("RRF");                       // turn, move, fire
    EXPECT_TRUE(model.Update(game));
    EXPECT_EQ(Line(StatusRole::Counters), "M: 1 S: 1");
    for (int frame = 0; frame < 100; ++frame)
        model.Update(game);
    EXPECT_EQ(model.ScoreReads(), reads);
}

TEST_F(StatusModelTest, SolvedLevelShowsTheStoredBestUnsolvedNone)
{
    // A record with zero moves counts as unsolved, so level 1 shows no best line although its
    // record exists.
    WriteScores({Record(0, 0, ""), Record(9, 2, "ZOE")});
    StartWith({MakeLevel(kRun, "One"), MakeLevel(kRun, "Two")});
    model.Update(game);
    EXPECT_EQ(Line(StatusRole::Best), "<none>");

    ASSERT_TRUE(game.JumpToLevel(2));
    EXPECT_TRUE(model.Update(game));
    EXPECT_EQ(Line(StatusRole::LevelNumber), "Zentrobox Level #2");
    EXPECT_EQ(Line(StatusRole::Best), "Old High Score > M:9 S: 2 I: ZOE");
}

TEST_F(StatusModelTest, AWinOnTheLastLevelShowsTheNewBest)
{
    // With no further level the won level stays loaded; only the score
    // record buffer tells the model that the file was written.
    host.newBestInitials = "ABC";
    StartWith({MakeLevel(kRun, "Only")});
    model.Update(game);
    EXPECT_EQ(Line(StatusRole::Best), "<none>");
    Play("RRRRRR");  // turn, then five moves onto the flag
    ASSERT_EQ(host.CountEvents(GameEvent::NewBest), 1);
    ASSERT_EQ(game.Session().levelNumber, 1);
    model.Update(game);
    EXPECT_EQ(Line(StatusRole::Best), "Old High Score > M:5 S: 0 I: ABC");
}

TEST_F(StatusModelTest, ScoreFileChangedRereads)
{
    StartWith({MakeLevel(kRun, "Only")});
    model.Update(game);
    EXPECT_EQ(Line(StatusRole::Best), "<none>");
    WriteScores({Record(4, 1, "X")});
    model.Update(game);
    EXPECT_EQ(Line(StatusRole::Best), "<none>");  // not re-read on a plain frame
    model.ScoreFileChanged();
    EXPECT_TRUE(model.Update(game));
    EXPECT_EQ(Line(StatusRole::Best), "Old High Score > M:4 S: 1 I: X");
}

TEST_F(StatusModelTest, ShortOrMissingScoreFileMeansUnsolved)
{
    const uint8_t partial[7] = {5, 0, 1, 0, 'A', 0, 0};  // less than one record
    WriteFile(folder.Path("set.hs"), partial, sizeof partial);
    StartWith({MakeLevel(kRun, "Only")});
    model.Update(game);
    EXPECT_EQ(Line(StatusRole::Best), "<none>");
    EXPECT_EQ(ZbApp::Status::ReadStoredResult(game, folder.Path("missing.hs"), 1).moves, 0);
    EXPECT_EQ(ZbApp::Status::ReadStoredResult(game, game.Session().solvedFilePath, 0).moves, 0);
}

TEST_F(StatusModelTest, RecordingOnShowsTheMark)
{
    StartWith({MakeLevel(kRun, "Only")});
    model.Update(game);
    EXPECT_EQ(Line(StatusRole::Recording), "<none>");
    game.RecordGameCommand();
    ASSERT_TRUE(game.Session().recording);
    EXPECT_TRUE(model.Update(game));
    EXPECT_EQ(Line(StatusRole::Recording), "Zentrobox *** RECORDING ***");
}

TEST_F(StatusModelTest, NoLevelNoLinesNoRead)
{
    game.StartGame();
    EXPECT_FALSE(model.Update(game));
    EXPECT_TRUE(model.Lines().lines.empty());
    EXPECT_EQ(model.ScoreReads(), 0);
}

// The par of the level in play comes from the global score file, and the
// solved count from the player's: both read with the best, not per frame,
// and again once the score file has changed.
TEST_F(StatusModelTest, ParOfTheLevelAndSolvedLevelsOfTheFile)
{
    WriteScores({Record(0, 0, ""), Record(9, 2, "ZOE"), Record(4, 0, "ZOE")});
    std::vector<uint8_t> pars(2 * kScoreRecordSize);
    EncodeScoreRecord(Record(22, 0, "ZB"), &pars[0]);
    EncodeScoreRecord(Record(7, 1, "ZB"), &pars[kScoreRecordSize]);
    StartWith({MakeLevel(kRun, "One"), MakeLevel(kRun, "Two"), MakeLevel(kRun, "Three")});
    WriteFile(game.Session().globalScoresPath, pars.data(), pars.size());
    model.ScoreFileChanged();
    model.Update(game);
    EXPECT_EQ(model.Par().moves, 22);
    EXPECT_EQ(model.SolvedLevels(), 2);
    EXPECT_EQ(model.LevelCount(), 3);
    ASSERT_TRUE(game.JumpToLevel(2));
    model.Update(game);
    EXPECT_EQ(model.Par().moves, 7);
    EXPECT_EQ(model.Par().shots, 1);
    ASSERT_TRUE(game.JumpToLevel(3));
    model.Update(game);
    EXPECT_EQ(model.Par().moves, 0);  // no par for level 3
    // Level 1 solved (the new-best box writes the file): three of three.
    WriteScores({Record(12, 0, "ZOE"), Record(9, 2, "ZOE"), Record(4, 0, "ZOE")});
    model.ScoreFileChanged();
    model.Update(game);
    EXPECT_EQ(model.SolvedLevels(), 3);
}

}  // namespace
