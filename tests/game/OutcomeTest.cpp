// Anti-tanks, the cell under the tank, the win sequence and the score file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "GameFixture.h"
#include "framework/core/Utf.h"
#include "tests/support/RefusedFiles.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

using OutcomeTest = GameTest;

TEST_F(OutcomeTest, LineOfFire)
{
    struct Case {
        std::vector<std::string> rows;
        bool fires;
        int beamDir;
    } cases[] = {
        {Rows({{4, ". . . . A<"}, {5, "@"}}), true, DirLeft},  // in the row after the step
        {Rows({{4, ". C . . A<"}, {5, "@"}}), false, 0},       // behind a crystal block
        {Rows({{4, ". ~ I i A<"}, {5, "@"}}), true, DirLeft},  // water and ice are looked through
        {Rows({{4, ". . . . A^"}, {5, "@"}}), false, 0},       // facing sideways
        {Rows({{4, ". . . . A>"}, {5, "@"}}), false, 0},       // facing away
        {Rows({{2, "Av"}, {3, "B"}, {5, "@"}}), false, 0},     // a block in between
        {Rows({{1, "Av"}, {5, "@"}}), true, DirDown},          // above, facing down
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        StartBoard(cases[i].rows);
        Type("U");
        Tick();
        EXPECT_EQ(game.beam.active != 0, cases[i].fires) << i;
        if (cases[i].fires) {
            EXPECT_EQ(game.beam.dir, cases[i].beamDir) << i;
            EXPECT_EQ(game.beam.fromTank, 0) << i;
            EXPECT_EQ(game.beam.colour, kAntiTankBeamColour) << i;
            EXPECT_EQ(host.sounds.back(), Snd::Anti2) << i;
        }
    }
}

TEST_F(OutcomeTest, OnlyTheFirstLookThatFindsAGunFires)
{
    // One gun to the right facing left, one below facing up.
    StartBoard(Rows({{4, "@ . . . A<"}, {8, "A^"}}));
    game.CheckAntiTanks();
    ASSERT_TRUE(game.beam.active);
    EXPECT_EQ(game.beam.dir, DirLeft);
}

TEST_F(OutcomeTest, TankCarriedOutOfTheLineSurvivesTheShot)
{
    // Gun far right in row 5; the tank steps onto a mover that carries it up.
    StartBoard(Rows({{5, "^ . . . . . . . . . . A<"}, {6, "@"}}));
    Play("U");
    Settle();
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 0);
    EXPECT_LT(game.board.tankY, 5);
}

// The gun fires while the tank slides across its line; the slide goes on
// (the cell entered was ice, whatever the beam's first step did), so the
// tank is gone before the beam arrives.
TEST_F(OutcomeTest, TankSlidingAcrossTheLineOfFireSlidesOnAndSurvives)
{
    StartBoard(Rows({{0, ". . Av"}, {5, "@ I I I ."}}));
    Play("RR");
    Settle();
    EXPECT_EQ(host.CountSounds(Snd::Anti2), 1);
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 0);
    EXPECT_EQ(game.board.tankX, 4);
    EXPECT_EQ(game.board.tankY, 5);
    EXPECT_TRUE(game.Session().running);
}

// A gun pushed onto ice slides into the tank's column and fires from there;
// it slides on to the end of the ice, and its beam still finds the tank.
TEST_F(OutcomeTest, GunSlidingIntoTheLineFiresAndSlidesOn)
{
    StartBoard(Rows({{2, "M3 . . Av I I I I ."}, {8, "M2 . . . . @"}}));
    Play("LF");
    Settle();
    EXPECT_EQ(At(8, 2), ObjAntiDown);
    for (int x = 4; x <= 7; ++x)
        EXPECT_EQ(At(x, 2), ObjIce) << x;
    const std::vector<int> expected = {Snd::Turn,  Snd::Fire,  Snd::Deflect, Snd::Deflect,
                                       Snd::Push3, Snd::Push2, Snd::Anti2,   Snd::Push2,
                                       Snd::Push2, Snd::Push2, Snd::Die};
    EXPECT_EQ(host.sounds, expected);
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
}

TEST_F(OutcomeTest, WaterDestroysTheTank)
{
    StartBoard(Rows({{4, "~"}, {5, "@"}}));
    Play("U");
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_FALSE(game.Session().running);
}

TEST_F(OutcomeTest, WinRecordsTheResultAndLoadsTheNextLevel)
{
    StartWith({MakeLevel(Rows({{4, "F"}, {5, "@"}}), "One"), MakeLevel({"@"}, "Two")});
    Play("U");
    EXPECT_EQ(host.CountSounds(Snd::EndLevel), 1);
    EXPECT_EQ(host.CountEvents(GameEvent::NewBest), 1);
    EXPECT_EQ(game.Session().levelNumber, 2);
    EXPECT_TRUE(game.Session().running);
    const auto hs = ReadFile(folder.Path("set.hs"));
    ASSERT_EQ(hs.size(), 10u);
    ScoreRecord rec;
    std::memcpy(&rec, hs.data(), 10);
    EXPECT_EQ(rec.moves, 1);
    EXPECT_EQ(rec.shots, 0);
    EXPECT_STREQ(rec.initials, "TST");
}

TEST_F(OutcomeTest, NewBestRule)
{
    struct Case {
        uint16_t storedMoves, storedShots, moves, shots;
        bool best;
    } cases[] = {
        {0, 0, 5, 5, true},  {6, 0, 5, 9, true},  {5, 3, 5, 2, true},
        {5, 3, 5, 3, false}, {4, 0, 5, 0, false}, {5, 2, 5, 3, false},
    };
    for (const Case& c : cases) {
        StartBoard({"@"});
        ScoreRecord stored{c.storedMoves, c.storedShots, "OLD"};
        WriteFile(folder.Path("set.hs"), &stored, sizeof stored);
        game.board.moves = c.moves;
        game.board.shots = c.shots;
        host.ClearRecords();
        game.RecordResult();
        EXPECT_EQ(host.CountEvents(GameEvent::NewBest), c.best ? 1 : 0)
            << c.storedMoves << "/" << c.storedShots << " vs " << c.moves << "/" << c.shots;
        const auto hs = ReadFile(folder.Path("set.hs"));
        ScoreRecord now;
        std::memcpy(&now, hs.data(), 10);
        EXPECT_EQ(now.moves, c.best ? c.moves : c.storedMoves);
    }
}

TEST_F(OutcomeTest, WinningLevelFiveWithTwoRecordsAppendsEmptyRecords)
{
    std::vector<LevelRecord> levels(5, MakeLevel({"@"}));
    StartWith(levels);
    ASSERT_TRUE(game.JumpToLevel(5));
    std::vector<unsigned char> hs(20, 0xAB);
    hs.push_back(0x11);  // a partial record is overwritten
    WriteFile(folder.Path("set.hs"), hs.data(), hs.size());
    game.board.moves = 12;
    game.board.shots = 3;
    game.RecordResult();
    const auto out = ReadFile(folder.Path("set.hs"));
    ASSERT_EQ(out.size(), 50u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(out[size_t(i)], 0xAB);
    for (int i = 20; i < 40; ++i)
        EXPECT_EQ(out[size_t(i)], 0) << i;
    EXPECT_EQ(out[40], 12);
    EXPECT_EQ(out[42], 3);
}

TEST_F(OutcomeTest, MissingScoreFileIsCreated)
{
    StartBoard({"@"});
    game.board.moves = 1;
    game.RecordResult();
    EXPECT_EQ(ReadFile(folder.Path("set.hs")).size(), 10u);
    SessionOf(game).solvedFilePath = folder.Path("no/such/dir/set.hs");
    host.boxes.clear();
    game.RecordResult();  // not writable: the player is told, nothing else happens
    EXPECT_EQ(host.boxes.size(), 1u);
}

TEST_F(OutcomeTest, ReachingTheFlagDuringAPlaybackStopsWithoutAResult)
{
    StartWith({MakeLevel(Rows({{4, "F"}, {5, "@"}})), MakeLevel({"@"})});
    SessionOf(game).keyLog[0] = KeyUp;
    SessionOf(game).keyLogLength = 1;
    SessionOf(game).playback = true;
    SessionOf(game).playing = true;
    Tick(3);
    EXPECT_FALSE(game.Session().running);
    EXPECT_EQ(game.Session().levelNumber, 1);
    EXPECT_EQ(host.CountEvents(GameEvent::NewBest), 0);
    EXPECT_EQ(ReadFile(folder.Path("set.hs")).size(), 0u);
    EXPECT_EQ(host.sounds.back(), Snd::EndLevel);
}

TEST_F(OutcomeTest, WinWhileRecordingAsksToSaveFirst)
{
    StartWith({MakeLevel(Rows({{4, "F"}, {5, "@"}})), MakeLevel({"@"})});
    game.RecordGameCommand();
    host.saveRecordingPath = folder.Path("won.zpb");
    Play("U");
    // The win itself is reported first (the shell's moment), then the save
    // question, before the new best.
    ASSERT_GE(host.events.size(), 3u);
    EXPECT_EQ(
        std::vector<int>(host.events.begin(), host.events.begin() + 3),
        (std::vector<int>{GameEvent::LevelWon, GameEvent::SaveRecording, GameEvent::NewBest}));
    EXPECT_EQ(ReadFile(folder.Path("won.zpb")).size(), 67u);
}

TEST_F(OutcomeTest, FlagIsInertDuringFastReplay)
{
    StartWith({MakeLevel(Rows({{3, "."}, {4, "F"}, {5, "@"}})), MakeLevel({"@"})});
    const auto keys = Keys("UU");
    std::copy(keys.begin(), keys.end(), SessionOf(game).keyLog.begin());
    SessionOf(game).keyLogLength = 2;
    game.FastReplay();
    EXPECT_EQ(game.board.tankY, 3);
    EXPECT_EQ(game.Session().levelNumber, 1);
    EXPECT_TRUE(game.Session().running);
}

}  // namespace

// Two copies of the game share one folder. While copy A's new-best box is
// open, copy B wins and stores its result; A's result then joins it.
TEST_F(OutcomeTest, TwoCopiesBothKeepTheirResults)
{
    const LevelRecord one = MakeLevel(Rows({{4, "F"}, {5, "@"}}), "One");
    const LevelRecord two = MakeLevel(Rows({{4, "F"}, {5, "@"}}), "Two");
    struct Case {
        const char* what;
        int bLevel;               // the level copy B wins while A's box is open
        uint16_t bMoves, bShots;  // B's result there
        uint16_t wantMoves;       // level 1's stored moves afterwards
    } cases[] = {
        {"B wins another level", 2, 1, 0, 1},
        {"B beats A on the same level", 1, 1, 0, 1},
        {"B does worse on the same level", 1, 9, 0, 1},
    };
    for (const Case& c : cases) {
        std::remove(folder.Path("set.hs").c_str());
        StartWith({one, two});
        CZbox other;
        FakeHost otherHost(&other);
        otherHost.settings = host.settings;
        otherHost.newBestInitials = "BBB";
        other.StartGame();
        ASSERT_TRUE(other.StartAtRememberedLevel());
        ASSERT_TRUE(other.JumpToLevel(c.bLevel));
        bool bPlayed = false;
        host.whileBoxOpen = [&](int event) {
            if (event != GameEvent::NewBest || bPlayed)
                return;
            bPlayed = true;
            other.board.moves = c.bMoves;
            other.board.shots = c.bShots;
            other.RecordResult();
        };
        game.board.moves = 3;
        game.board.shots = 2;
        game.RecordResult();
        host.whileBoxOpen = nullptr;
        EXPECT_TRUE(bPlayed) << c.what;

        const auto hs = ReadFile(folder.Path("set.hs"));
        ASSERT_GE(hs.size(), 10u) << c.what;
        ScoreRecord first;
        std::memcpy(&first, hs.data(), 10);
        if (c.bLevel == 2) {
            ASSERT_EQ(hs.size(), 20u) << c.what;
            ScoreRecord second;
            std::memcpy(&second, hs.data() + 10, 10);
            EXPECT_EQ(first.moves, 3) << c.what;
            EXPECT_STREQ(first.initials, "TST") << c.what;
            EXPECT_EQ(second.moves, c.bMoves) << c.what;
            EXPECT_STREQ(second.initials, "BBB") << c.what;
        } else {
            // The better of the two results stays, whoever stored it last.
            const bool bBetter = c.bMoves < 3;
            EXPECT_EQ(first.moves, bBetter ? c.bMoves : 3) << c.what;
            EXPECT_STREQ(first.initials, bBetter ? "BBB" : "TST") << c.what;
        }
    }
}

// A score file that is no file, or one past the limit, is told about once
// and left as it is; no new-best box opens for it.
TEST_F(OutcomeTest, ScoreFileThatIsNoFileOrTooLargeIsLeftAlone)
{
    for (const RefusedFile& c : RefusedFiles(DataFile::Score)) {
        const std::string hs = folder.Path("set.hs");
        std::filesystem::remove_all(hs);
        StartBoard({"@"});
        c.make(hs);
        struct stat before {};
        ASSERT_EQ(lstat(hs.c_str(), &before), 0) << c.what;
        SessionOf(game).resultFailureTold = false;
        game.board.moves = 1;
        host.ClearRecords();
        game.RecordResult();
        EXPECT_EQ(host.CountEvents(GameEvent::NewBest), 0) << c.what;
        ASSERT_EQ(host.boxes.size(), 1u) << c.what;
        const std::string text = Orbwright::Utf16ToUtf8(host.boxes[0].text);
        EXPECT_NE(text.find(c.words), std::string::npos) << c.what << ": " << text;
        struct stat after {};
        ASSERT_EQ(lstat(hs.c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
        game.RecordResult();  // told once
        EXPECT_EQ(host.boxes.size(), 1u) << c.what;
        std::filesystem::remove_all(hs);
    }
}
