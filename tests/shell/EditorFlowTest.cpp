// The level editor through the shell, as the window drives it: F9 and the
// menu item, keys and clicks, test play, leaving with Save / Discard /
// Cancel, commands kept away while it runs, and the help and picture items.
#include "framework/core/KeyCodes.h"
#include "ShellFixture.h"

#include "app/shell/InputHandler.h"
#include "framework/core/SessionEndFiles.h"
#include "framework/core/Utf.h"
#include "framework/ui/UiConstants.h"
#include "app/shell/GameSettings.h"
#include "game/SettingKeys.h"
#include "game/editor/BoardPlaces.h"
#include "game/editor/LevelSet.h"
#include "game/editor/RecentFiles.h"
#include "tests/support/RefusedFiles.h"
#include "game/editor/Palette.h"
#include "tests/support/SessionDoor.h"

#include <cstring>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

// Binary mode keeps every byte as it is on disk, which the offsets and file sizes in these tests
// depend on. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class EditorFlow : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Level two: the tank at (1, 3) below the flag at (1, 1).
        LevelText walk = OpenLevel("Walk");
        walk.rows = std::vector<std::string>(16);
        walk.Set(1, 1, "F");
        walk.Set(1, 3, "@");
        WriteLevels({OpenLevel("One"), walk, OpenLevel("Three")});
        StartShell();
        ASSERT_TRUE(game_.JumpToLevel(2));
    }
    EditorSession& Editor() { return shell_->Editor(); }
    void Key(int code) { shell_->OnKeyDown(code); }
    void CtrlKey(int code)
    {
        shell_->OnKeyDown(Orbwright::KeyCode::LeftCtrl);
        shell_->OnKeyDown(code);
        shell_->OnKeyUp(Orbwright::KeyCode::LeftCtrl);
    }
    // A click on board cell (x, y) with mouse button `button`.
    void Click(int x, int y, int button)
    {
        window_.mouseX = float(game_.Layout().boardLeft + x * game_.Layout().tileWidth + 2);
        window_.mouseY = float(game_.Layout().boardTop + y * game_.Layout().tileHeight + 2);
        shell_->OnMouseDown(button);
        shell_->OnMouseUp(button);
        shell_->Update(false);
    }
    uint8_t StoredCode(int level, int x, int y)
    {
        const std::string bytes = ReadAll(levelPath_);
        return uint8_t(bytes[size_t((level - 1) * 576 + x * 16 + y)]);
    }
    static constexpr int kPageUp = 201, kPageDown = 209, kTab = 15, kF4 = 62, kEscape = 1, kZ = 44,
                         kY = 21;
};

TEST_F(EditorFlow, F9EntersOnTheLevelBeingPlayedAndTitlesTheWindow)
{
    Key(Orbwright::KeyCode::F9);
    ASSERT_TRUE(Editor().Active());
    EXPECT_EQ(Editor().Index(), 1);
    EXPECT_TRUE(game_.Session().editing);
    EXPECT_FALSE(game_.Session().running);
    EXPECT_NE(window_.title.find("Zentrobox - [Editor] <GL>"), std::string::npos) << window_.title;
    EXPECT_EQ(Editor().Level().GetField(::Editor::Field::Name), "Walk");
    Key(Orbwright::KeyCode::F9);  // nothing changed: no question
    EXPECT_FALSE(Editor().Active());
    EXPECT_EQ(window_.title.find("[Editor]"), std::string::npos);
    EXPECT_EQ(game_.Session().levelNumber, 2);
    EXPECT_TRUE(game_.Session().running);
    EXPECT_EQ(ui_.log.size(), 0u);
}

// F9 with a game in progress asks the game-in-progress question as every
// level change does: Cancel stays in the game with its keys, No enters, Yes
// saves the recording first.
TEST_F(EditorFlow, F9WithAGameInProgressAsksTheGameInProgressQuestion)
{
    struct Case {
        const char* what;
        int answer;
        bool enters;
        bool saved;
    };
    const Case cases[] = {
        {"Cancel", IDCANCEL, false, false},
        {"No", IDNO, true, false},
        {"Yes", IDYES, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(game_.JumpToLevel(2));
        PlayKeys({KeyUp});  // the tank turns and walks up one cell
        ASSERT_GT(game_.board.replayPos, 0u);
        const BoardState before = game_.board;
        ui_.log.clear();
        ui_.boxAnswers = {c.answer};
        const std::string saved = Path(std::string("kept-") + c.what + ".zpb");
        ui_.filePicks = {saved};
        Key(Orbwright::KeyCode::F9);
        ASSERT_FALSE(ui_.log.empty());
        EXPECT_NE(ui_.log[0].find("Game in Progress"), std::string::npos) << ui_.log[0];
        EXPECT_EQ(Editor().Active(), c.enters);
        EXPECT_EQ(std::filesystem::exists(saved), c.saved);
        if (!c.enters) {
            EXPECT_TRUE(game_.Session().running);
            EXPECT_EQ(std::memcmp(&game_.board, &before, sizeof before), 0);
        }
        if (Editor().Active())
            Key(Orbwright::KeyCode::F9);
        ASSERT_FALSE(Editor().Active());
    }
}

// A signal with the editor open keeps its unsaved edits beside the level
// file, the level file itself untouched, and the next start tells of it
// once.
TEST_F(EditorFlow, SessionEndKeepsUnsavedEditsBesideTheLevelFileAndTheNextStartTellsOnce)
{
    Orbwright::ResetSessionEndFilesForTest();
    const std::string before = ReadAll(levelPath_);
    Key(Orbwright::KeyCode::F9);
    ASSERT_TRUE(Editor().Active());
    shell_->KeepReadyForSessionEnd();
    Click(8, 8, 0);
    shell_->KeepReadyForSessionEnd();  // as every frame does
    ASSERT_TRUE(Orbwright::BeginSessionEnd());
    shell_->EndSession();
    Orbwright::ResetSessionEndFilesForTest();
    EXPECT_EQ(ReadAll(levelPath_), before);
    const std::string kept = ReadAll(levelPath_ + ".unsaved");
    ASSERT_EQ(kept.size(), before.size());
    EXPECT_EQ(uint8_t(kept[size_t(576 + 8 * 16 + 8)]), ObjSolid);  // level 2, (8, 8)
    EXPECT_EQ(kept.substr(0, 576), before.substr(0, 576));
    EXPECT_EQ(ui_.log.size(), 0u);  // no box while the session ends

    // The next start, with the same level file.
    shell_.reset();
    store_->SetString("DATA", "RLLFilename", levelPath_.c_str());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "next start" : "the start after");
        ui_.log.clear();
        StartShell();
        shell_->ShowPendingNotice();
        if (start == 0) {
            ASSERT_EQ(ui_.log.size(), 1u);
            EXPECT_NE(ui_.log[0].find(levelPath_ + ".unsaved"), std::string::npos) << ui_.log[0];
            EXPECT_NE(ui_.log[0].find("not saved"), std::string::npos) << ui_.log[0];
        } else {
            EXPECT_EQ(ui_.log.size(), 0u);
        }
        shell_.reset();
    }
}

TEST_F(EditorFlow, KeysAndClicksEditTheBoardAndUndoRedoWalkTheHistory)
{
    shell_->Command(Command::Editor);
    // The chosen piece starts as the solid block.
    Click(5, 5, 0);
    EXPECT_EQ(Editor().Level().CodeAt(5, 5), ObjSolid);
    EXPECT_EQ(game_.Object(5, 5), ObjSolid);  // the board shows the edit
    Key(kPageDown);                           // movable block
    Key(Orbwright::KeyCode::Right);
    Key(Orbwright::KeyCode::Space);
    EXPECT_EQ(Editor().Level().CodeAt(6, 5), ObjBlock);
    Click(1, 1, 1);  // the eyedropper picks up the flag
    EXPECT_EQ(Editor().Selected(), ObjFlag);
    for (int i = 0; i < 6; ++i)
        Key(kPageDown);  // ground, water, solid, block, bricks, the anti-tank facing up
    EXPECT_EQ(Editor().Selected(), ObjAntiUp);
    Key(kTab);
    Key(kTab);
    EXPECT_EQ(Editor().Selected(), ObjAntiDown);
    CtrlKey(kZ);
    EXPECT_EQ(Editor().Level().CodeAt(6, 5), ObjGround);
    EXPECT_EQ(game_.Object(6, 5), ObjGround);
    CtrlKey(kY);
    EXPECT_EQ(Editor().Level().CodeAt(6, 5), ObjBlock);
}

TEST_F(EditorFlow, LeavingWithUnsavedEditsAsksAndCancelStays)
{
    const std::string before = ReadAll(levelPath_);
    shell_->Command(Command::Editor);
    Click(8, 8, 0);
    ui_.boxAnswers = {IDCANCEL, IDNO};
    Key(kEscape);
    ASSERT_TRUE(Editor().Active());
    ASSERT_EQ(ui_.log.size(), 1u);
    EXPECT_EQ(ui_.log[0], "box:Zentrobox Editor|Level NOT Saved, Save Data ?|" +
                              std::to_string(MB_YESNOCANCEL | MB_ICONQUESTION));
    Key(Orbwright::KeyCode::F9);  // No: the edits are dropped
    EXPECT_FALSE(Editor().Active());
    EXPECT_EQ(ReadAll(levelPath_), before);
    EXPECT_EQ(game_.Object(8, 8), ObjGround);
    EXPECT_EQ(game_.Session().levelNumber, 2);
}

TEST_F(EditorFlow, LeavingWithYesSavesAndPlaysTheSavedLevel)
{
    shell_->Command(Command::Editor);
    Click(8, 8, 0);
    ui_.boxAnswers = {IDYES};
    shell_->Command(Command::Editor);
    EXPECT_FALSE(Editor().Active());
    EXPECT_EQ(StoredCode(2, 8, 8), ObjSolid);
    EXPECT_EQ(StoredCode(1, 8, 8), ObjGround);
    EXPECT_EQ(game_.Session().levelNumber, 2);
    EXPECT_EQ(game_.Object(8, 8), ObjSolid);
}

// Text typed in a field and not yet committed (the field still has focus
// or has just lost it to a button) is kept by every way focus leaves it.
TEST_F(EditorFlow, TypedTextIsKeptWhicheverWayTheFieldLosesFocus)
{
    using EdField = ZbGame::Editor::Field;
    struct Case {
        const char* how;
        std::function<void()> leave;
        bool saved;  // the way itself writes the file
    };
    const std::vector<Case> cases = {
        {"Save button", [this] { Editor().Post([](EditorSession& e) { e.Save(); }); }, true},
        {"Ctrl+S", [this] { CtrlKey(Orbwright::KeyCode::S); }, true},
        {"click on the board", [this] { Click(9, 9, 1); }, false},
        {"another field", [this] { Editor().Post([](EditorSession& e) { e.CommitFields(); }); },
         false},
        {"Tab", [this] { Key(kTab); }, false},
        {"F4", [this] { Key(kF4); }, false},
        {"next level", [this] { Editor().Post([](EditorSession& e) { e.GoToLevel(1); }); }, false},
        {"leaving with Yes",
         [this] {
             ui_.boxAnswers = {IDYES};
             shell_->Command(Command::Editor);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WriteLevels({OpenLevel("One"), OpenLevel("Walk"), OpenLevel("Three")});
        ASSERT_TRUE(game_.OpenLevelFile(levelPath_));
        ASSERT_TRUE(game_.JumpToLevel(2));
        shell_->Command(Command::Editor);
        ASSERT_TRUE(Editor().Active());
        Editor().DraftField(EdField::Name, "Third try");
        Editor().DraftField(EdField::Hint, "Go round");
        c.leave();
        shell_->Update(false);
        if (Editor().TestPlaying())
            Key(kF4);
        if (!c.saved) {
            if (Editor().Index() != 1)
                Editor().GoToLevel(-1);
            EXPECT_EQ(Editor().Level().GetField(EdField::Name), "Third try");
            EXPECT_EQ(Editor().FieldText(EdField::Hint), "Go round");
            Editor().Save();
        }
        ZbGame::Editor::LevelSet stored;
        std::string error;
        ASSERT_TRUE(stored.Load(levelPath_, error)) << error;
        EXPECT_EQ(ZbGame::Editor::ReadField(stored.Level(1), EdField::Name), "Third try");
        EXPECT_EQ(ZbGame::Editor::ReadField(stored.Level(1), EdField::Hint), "Go round");
        if (Editor().Active()) {
            ui_.boxAnswers = {IDNO};
            shell_->Command(Command::Editor);
        }
        ASSERT_FALSE(Editor().Active());
    }
}

// An audit is about the board it was started on: an edit stops a running
// one, and a finished report is marked as about another board until Audit
// runs again (undoing back to the audited board makes it current again).
TEST_F(EditorFlow, AnEditStopsARunningAuditAndMarksAFinishedReportStale)
{
    const auto waitForAudit = [this] {
        while (Editor().AuditRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    const auto has = [this](EdText text) {
        const std::vector<std::string> lines = Editor().AuditLines();
        return std::find(lines.begin(), lines.end(), Editor().Texts().Get(text)) != lines.end();
    };
    shell_->Command(Command::Editor);
    Editor().StartAudit();
    waitForAudit();
    ASSERT_FALSE(Editor().AuditLines().empty());
    EXPECT_FALSE(Editor().AuditStale());
    EXPECT_FALSE(has(EdText::AuditStale));
    Click(5, 5, 0);
    EXPECT_TRUE(Editor().AuditStale());
    EXPECT_EQ(Editor().AuditLines().front(), Editor().Texts().Get(EdText::AuditStale));
    CtrlKey(kZ);
    EXPECT_FALSE(Editor().AuditStale());
    CtrlKey(kY);
    EXPECT_TRUE(Editor().AuditStale());
    Editor().StartAudit();
    waitForAudit();
    EXPECT_FALSE(Editor().AuditStale());

    // A board of many movable blocks takes the audit a long while: the
    // next edit ends it.
    Editor().SelectCode(ObjBlock);
    for (int x = 3; x < 14; x += 2)
        for (int y = 3; y < 14; y += 3)
            Click(x, y, 0);
    Editor().StartAudit();
    ASSERT_TRUE(Editor().AuditRunning());
    Click(14, 14, 0);
    waitForAudit();
    EXPECT_TRUE(has(EdText::AuditCancelled));
    EXPECT_TRUE(Editor().AuditStale());
}

// Insert, delete and move of levels are steps of the undo history, which
// each level keeps while another level of the file is shown; Delete asks.
TEST_F(EditorFlow, LevelsInsertedDeletedAndMovedAreUndoStepsAndDeleteAsks)
{
    using EdField = ZbGame::Editor::Field;
    const auto name = [this] { return Editor().Level().GetField(EdField::Name); };
    shell_->Command(Command::Editor);
    ASSERT_EQ(name(), "Walk");
    Click(5, 5, 0);
    Editor().GoToLevel(1);
    ASSERT_EQ(name(), "Three");
    Editor().GoToLevel(-1);
    ASSERT_TRUE(Editor().Level().CanUndo());  // the history came back with the level
    CtrlKey(kZ);
    EXPECT_EQ(Editor().Level().CodeAt(5, 5), ObjGround);
    CtrlKey(kY);
    EXPECT_EQ(Editor().Level().CodeAt(5, 5), ObjSolid);

    const std::string before = ReadAll(levelPath_);
    ui_.boxAnswers = {IDNO};
    Editor().DeleteLevel();
    EXPECT_EQ(Editor().Set().Count(), 3);
    ASSERT_FALSE(ui_.log.empty());
    EXPECT_NE(ui_.log.back().find("Delete this level"), std::string::npos);
    ui_.boxAnswers = {IDYES};
    Editor().DeleteLevel();
    EXPECT_EQ(Editor().Set().Count(), 2);
    EXPECT_EQ(name(), "Three");
    EXPECT_EQ(Editor().Status().find("saved"), std::string::npos) << Editor().Status();
    EXPECT_EQ(ReadAll(levelPath_), before);  // nothing written yet
    EXPECT_TRUE(Editor().CanUndo());
    CtrlKey(kZ);
    EXPECT_EQ(Editor().Set().Count(), 3);
    EXPECT_EQ(Editor().Index(), 1);
    EXPECT_EQ(name(), "Walk");
    EXPECT_EQ(Editor().Level().CodeAt(5, 5), ObjSolid);
    CtrlKey(kZ);  // then the board edit before the delete
    EXPECT_EQ(Editor().Level().CodeAt(5, 5), ObjGround);
    CtrlKey(kY);
    CtrlKey(kY);  // the delete again
    EXPECT_EQ(Editor().Set().Count(), 2);
    CtrlKey(kZ);

    Editor().MoveLevel(1);
    EXPECT_EQ(Editor().Index(), 2);
    EXPECT_EQ(ZbGame::Editor::ReadField(Editor().Set().Level(1), EdField::Name), "Three");
    CtrlKey(kZ);
    EXPECT_EQ(Editor().Index(), 1);
    EXPECT_EQ(ZbGame::Editor::ReadField(Editor().Set().Level(2), EdField::Name), "Three");
    EXPECT_EQ(name(), "Walk");

    Editor().InsertLevel(true);
    EXPECT_EQ(Editor().Set().Count(), 4);
    EXPECT_EQ(Editor().Index(), 2);
    CtrlKey(kZ);
    EXPECT_EQ(Editor().Set().Count(), 3);
    EXPECT_EQ(name(), "Walk");
    ASSERT_TRUE(Editor().Save());
    ZbGame::Editor::LevelSet stored;
    std::string error;
    ASSERT_TRUE(stored.Load(levelPath_, error)) << error;
    ASSERT_EQ(stored.Count(), 3);
    EXPECT_EQ(ZbGame::Editor::ReadField(stored.Level(1), EdField::Name), "Walk");
    EXPECT_EQ(stored.Level(1).board[CellIndex(5, 5)], ObjSolid);
}

// A text longer than its field is told while it is typed, and stored cut
// on a whole character with no blank left at the end.
TEST_F(EditorFlow, ATextTooLongIsToldAndCutOnAWholeCharacter)
{
    using EdField = ZbGame::Editor::Field;
    shell_->Command(Command::Editor);
    const std::string typed = "Jean-Baptiste de la Font\xC3\xA4ne, Mor";  // 32 bytes
    Editor().DraftField(EdField::Author, typed);
    EXPECT_EQ(Editor().Status(), Editor().Texts().Get(EdText::TextCut));
    EXPECT_EQ(Editor().FieldText(EdField::Author), typed);  // shown whole while typed
    Click(9, 9, 1);
    EXPECT_EQ(Editor().Level().GetField(EdField::Author), "Jean-Baptiste de la Font\xC3\xA4ne,");
    EXPECT_EQ(Editor().Status(), Editor().Texts().Get(EdText::TextCut));
}

// The window title names the file being edited, and a "Saved" line goes
// once the level is edited again; Move up is offered only below level 1.
TEST_F(EditorFlow, TheTitleNamesTheEditedFileAndSavedGoesWithTheNextEdit)
{
    shell_->Command(Command::Editor);
    const std::string other =
        (std::filesystem::path(levelPath_).parent_path() / "mine.lvl").string();
    ui_.filePicks = {other};
    ASSERT_TRUE(Editor().SaveAs());
    shell_->Update(false);
    EXPECT_NE(window_.title.find("mine.lvl - Zentrobox - [Editor]"), std::string::npos)
        << window_.title;
    EXPECT_EQ(Editor().Status(), "Saved: mine.lvl");
    Editor().SetDifficulty(8);
    EXPECT_EQ(Editor().Status(), "");
    Editor().Save();
    EXPECT_EQ(Editor().Status(), "Saved: mine.lvl");
    CtrlKey(kZ);
    EXPECT_EQ(Editor().Status(), "");
}

TEST_F(EditorFlow, TestPlayWinsWithoutScoresAndComesBackToTheSameBoard)
{
    shell_->Command(Command::Editor);
    Click(5, 5, 0);
    const LevelRecord edited = Editor().Level().Record();
    BoardState shown{};
    std::memcpy(&shown, &game_.board, sizeof shown);
    Key(kF4);
    ASSERT_TRUE(Editor().TestPlaying());
    EXPECT_TRUE(game_.Session().running);
    PlayKeys({KeyUp, KeyUp});
    shell_->Update(false);
    EXPECT_FALSE(Editor().TestPlaying());
    EXPECT_NE(Editor().Status().find("2 moves, 0 shots"), std::string::npos) << Editor().Status();
    EXPECT_EQ(std::memcmp(game_.board.objects, shown.objects, sizeof shown.objects), 0);
    EXPECT_EQ(game_.board.tankX, 1);
    EXPECT_EQ(game_.board.tankY, 3);
    EXPECT_TRUE(::Editor::SameRecord(Editor().Level().Record(), edited));
    EXPECT_FALSE(std::filesystem::exists(Path("Test.hs")));  // no result recorded
    EXPECT_TRUE(ui_.log.empty());                            // no win or high-score box
}

TEST_F(EditorFlow, CommandsThatLoadLevelsWaitWhileTheEditorRuns)
{
    shell_->Command(Command::Editor);
    for (int id : {Command::SkipLevel, Command::PreviousLevel, Command::New, Command::LoadLevel,
                   Command::OpenDataFile, Command::Restart, Command::PlaybackGame})
        shell_->Command(id);
    EXPECT_TRUE(Editor().Active());
    EXPECT_TRUE(game_.Session().editing);
    EXPECT_EQ(game_.Session().levelNumber, 2);
    EXPECT_TRUE(ui_.log.empty());
}

TEST_F(EditorFlow, AnInsertedLevelIsSavedInItsPlaceWithTheScoresMovedAlong)
{
    // The player has solved level 3.
    {
        std::ofstream hs(Path("Test.hs"), std::ios::binary);
        ScoreRecord records[3] = {};
        records[2].moves = 9;
        std::strcpy(records[2].initials, "ZB");
        hs.write(reinterpret_cast<const char*>(records), sizeof records);
    }
    shell_->Command(Command::Editor);
    Editor().InsertLevel(false);  // before level 2
    Click(4, 4, 0);
    Editor().SelectCode(ObjFlag);
    Click(5, 5, 0);
    ASSERT_TRUE(Editor().Save());
    ::Editor::LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(levelPath_, error)) << error;
    ASSERT_EQ(set.Count(), 4);
    EXPECT_EQ(set.Level(1).board[CellIndex(4, 4)], ObjSolid);
    EXPECT_EQ(::Editor::ReadField(set.Level(2), ::Editor::Field::Name), "Walk");
    ASSERT_EQ(set.Scores().records.size(), 4u);
    EXPECT_EQ(set.Scores().records[3].moves, 9);
    EXPECT_STREQ(set.Scores().records[3].initials, "ZB");
}

// Two editors on one level file: the other one saves first. Saving here
// asks, and each answer keeps what it says: reload (the other's file, our
// edit dropped), overwrite (ours), save as (ours elsewhere, theirs stays),
// cancel (nothing written). A file nobody else wrote is saved unasked.
TEST_F(EditorFlow, SavingOverALevelFileAnotherEditorChangedAsksWhatWins)
{
    struct Case {
        const char* what;
        int answer;         // button index; -1 when no box is expected
        bool otherSaves;    // the other editor saved in between
        bool oursOnDisk;    // level 2's cell (4, 4) is our wall afterwards
        bool theirsOnDisk;  // the other editor's level 4 is in the file
        bool savedHere;     // Save() reports a save
    } cases[] = {
        {"nobody else wrote", -1, false, true, false, true},
        {"reload", 0, true, false, true, false},
        {"overwrite", 1, true, true, false, true},
        {"cancel", 3, true, false, true, false},
        {"box closed", -1, true, false, true, false},
    };
    for (const Case& c : cases) {
        WriteLevels({OpenLevel("One"), OpenLevel("Walk"), OpenLevel("Three")});
        shell_->Command(Command::Editor);
        ASSERT_TRUE(Editor().Active()) << c.what;
        Click(4, 4, 0);  // our edit: a wall on level 2
        if (c.otherSaves) {
            ::Editor::LevelSet other;
            std::string error;
            ASSERT_TRUE(other.Load(levelPath_, error)) << error;
            ASSERT_TRUE(other.Insert(3, ::Editor::EmptyLevel()));
            ASSERT_TRUE(other.Save(error)) << error;
        }
        ui_.log.clear();
        if (c.otherSaves)
            ui_.boxAnswers.push_back(c.answer);
        EXPECT_EQ(Editor().Save(), c.savedHere) << c.what;
        int choices = 0;
        for (const std::string& entry : ui_.log)
            choices += entry.rfind("choice:", 0) == 0;
        EXPECT_EQ(choices, c.otherSaves ? 1 : 0) << c.what;
        ::Editor::LevelSet disk;
        std::string error;
        ASSERT_TRUE(disk.Load(levelPath_, error)) << error;
        EXPECT_EQ(disk.Level(1).board[CellIndex(4, 4)] == ObjSolid, c.oursOnDisk) << c.what;
        EXPECT_EQ(disk.Count() == 4, c.theirsOnDisk) << c.what;
        if (c.answer == 0) {
            EXPECT_EQ(Editor().Set().Count(), 4) << c.what;  // the editor shows their file
            EXPECT_FALSE(Editor().Set().ChangedOnDisk()) << c.what;
        }
        ui_.boxAnswers.clear();
        ui_.defaultBoxAnswer = IDNO;  // leave without saving
        shell_->Command(Command::Editor);
        ASSERT_FALSE(Editor().Active()) << c.what;
    }
}

TEST_F(EditorFlow, FromTheTitleTheEditorMakesANewLevelAtTheEndOfTheFile)
{
    SessionOf(game_).levelNumber = 0;
    SessionOf(game_).running = false;
    store_->SetString("DATA", "Record Author", "the Zentrobox team");
    shell_->Command(Command::Editor);
    EXPECT_TRUE(Editor().IndexIsNew());
    EXPECT_EQ(Editor().Index(), 3);
    EXPECT_EQ(Editor().Level().GetField(::Editor::Field::Author), "the Zentrobox team");
    // A level with no flag is saved only when the designer says so, told why.
    const std::string before = ReadAll(levelPath_);
    ui_.boxAnswers = {IDNO};
    CtrlKey(31);  // Ctrl+S
    EXPECT_EQ(ReadAll(levelPath_), before);
    ASSERT_FALSE(ui_.log.empty());
    EXPECT_NE(ui_.log.back().find("cannot be played as it stands:\n- No flag"), std::string::npos)
        << ui_.log.back();
    ui_.boxAnswers = {IDYES};
    CtrlKey(31);
    EXPECT_EQ(ReadAll(levelPath_).size(), 4u * 576u);
    shell_->Command(Command::Editor);
    EXPECT_EQ(game_.Session().levelNumber, 4);
}

// The French editor says "enregistrer" for saving (as its Save button does)
// and "tank" for the tank, as the game does, in every text it shows.
TEST_F(EditorFlow, TheFrenchEditorTextsUseOneWordForSavingAndForTheTank)
{
    shell_->Command(Command::French);
    shell_->Command(Command::Editor);
    std::vector<std::string> texts;
    for (int i = 0; i < static_cast<int>(EdText::Count); ++i)
        texts.push_back(Editor().Texts().Get(static_cast<EdText>(i)));
    texts.push_back(Orbwright::Utf16ToUtf8(game_.Messages().Get(Msg::LevelNotSaved)));
    for (const std::string& text : texts) {
        std::string lower = text;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("sauvegard"), std::string::npos) << text;
        EXPECT_EQ((" " + lower + " ").find(" char "), std::string::npos) << text;
        EXPECT_EQ(lower.find("anti-char"), std::string::npos) << text;
        EXPECT_EQ(lower.find("analyse à nouveau"), std::string::npos) << text;
    }
    EXPECT_EQ(Editor().PieceName(ObjAntiLeft), "Anti-tank");
}

// The moves and shots of a test play carry the game's own labels, in French
// too.
TEST_F(EditorFlow, TheTestPlayCountSpeaksTheLanguageChosen)
{
    const struct {
        int language;
        const char *before, *after;
    } cases[] = {
        {Command::English, "M: 0  S: 0", "M: 1  S: 0"},
        {Command::French, "C: 0  T: 0", "C: 1  T: 0"},
    };
    for (const auto& c : cases) {
        shell_->Command(c.language);
        shell_->Command(Command::Editor);
        Key(kF4);
        ASSERT_TRUE(Editor().TestPlaying());
        EXPECT_EQ(Editor().TestPlayCount(), c.before);
        // Switched during the play: the way back is told in the new language.
        shell_->Command(c.language == Command::English ? Command::French : Command::English);
        EXPECT_EQ(Editor().Status(), Editor().Texts().Get(EdText::TestStarted));
        EXPECT_FALSE(Editor().Status().empty());
        shell_->Command(c.language);
        PlayKeys({KeyUp});
        EXPECT_EQ(Editor().TestPlayCount(), c.after);
        Key(kF4);
        shell_->Command(Command::Editor);
        ASSERT_FALSE(Editor().Active());
    }
}

TEST_F(EditorFlow, TheInstructionsAndLabelsComeInTheLanguageChosen)
{
    shell_->Command(Command::French);
    shell_->Command(Command::Editor);
    EXPECT_EQ(Editor().Texts().Get(EdText::KeySpace), "Espace : poser la pièce");
    EXPECT_EQ(Editor().PieceName(::Editor::TunnelCode(1)), "Tunnel (vert)");
    shell_->Command(Command::Editor);
    shell_->Command(Command::English);
    shell_->Command(Command::Editor);
    EXPECT_EQ(Editor().Texts().Get(EdText::KeySpace), "Space: place the piece");
    EXPECT_EQ(Editor().PieceName(ObjAntiLeft), "Anti-tank");
    // Switched while the editor is open: relabelled at once.
    shell_->Command(Command::French);
    ASSERT_TRUE(Editor().Active());
    EXPECT_EQ(Editor().Texts().Get(EdText::KeySpace), "Espace : poser la pièce");
    shell_->Command(Command::English);
    EXPECT_EQ(Editor().Texts().Get(EdText::KeySpace), "Space: place the piece");
}

// A level file may hold several tank starts (the editor itself moves the
// one start): all are named; the game takes the last in its reading order
// (column by column).
TEST_F(EditorFlow, SeveralTankStartsAreNamedByTheirCells)
{
    LevelText two = OpenLevel("Two starts");
    two.rows = std::vector<std::string>(16);
    two.Set(7, 1, "F");
    two.Set(10, 14, "@");
    two.Set(3, 14, "@");
    WriteLevels({OpenLevel("One"), two});
    ASSERT_TRUE(game_.OpenLevelFile(levelPath_));
    ASSERT_TRUE(game_.JumpToLevel(2));
    shell_->Command(Command::Editor);
    ASSERT_EQ(Editor().Level().CodeAt(3, 14), ObjTankStart);
    const std::vector<std::string> warnings = Editor().Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Several tank starts, the game takes the last: (3,14), (10,14)");
    EXPECT_EQ(game_.board.tankX, 10);
    EXPECT_EQ(game_.board.tankY, 14);
}

TEST_F(EditorFlow, UnpairedTunnelsAreWarnedAndTheTankStartCannotBeCoveredUp)
{
    shell_->Command(Command::Editor);
    Editor().SelectCode(::Editor::TunnelCode(4));
    Click(9, 9, 0);
    const std::vector<std::string> warnings = Editor().Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "Tunnel without a partner (the tank that enters it is destroyed): yellow (9,9)");
    Click(1, 3, 0);  // the tank start
    EXPECT_EQ(Editor().Level().CodeAt(1, 3), ObjTankStart);
    EXPECT_NE(Editor().Status().find("tank start stays"), std::string::npos);
}

// The cursor's keys stop at the board's edges, and a drag places on every
// cell it crosses while the cursor stays on the cell where it began.
TEST_F(EditorFlow, TheCursorStopsAtTheEdgesAndStaysWhereADragBegan)
{
    shell_->Command(Command::Editor);
    const auto press = [this](int key, int times) {
        for (int i = 0; i < times; ++i)
            Key(key);
    };
    press(Orbwright::KeyCode::Left, 20);
    press(Orbwright::KeyCode::Up, 20);
    EXPECT_EQ(Editor().CursorX(), 0);
    EXPECT_EQ(Editor().CursorY(), 0);
    press(Orbwright::KeyCode::Right, 20);
    press(Orbwright::KeyCode::Down, 20);
    EXPECT_EQ(Editor().CursorX(), 15);
    EXPECT_EQ(Editor().CursorY(), 15);

    Editor().SelectCode(ObjBricks);
    const auto pointAt = [this](int x, int y) {
        window_.mouseX = float(game_.Layout().boardLeft + x * game_.Layout().tileWidth + 2);
        window_.mouseY = float(game_.Layout().boardTop + y * game_.Layout().tileHeight + 2);
    };
    pointAt(3, 8);
    shell_->OnMouseDown(0);
    for (int x = 4; x <= 6; ++x) {
        pointAt(x, 8);
        shell_->Update(true);
    }
    shell_->OnMouseUp(0);
    shell_->Update(false);
    for (int x = 3; x <= 6; ++x)
        EXPECT_EQ(Editor().Level().CodeAt(x, 8), ObjBricks) << x;
    EXPECT_EQ(Editor().CursorX(), 3);
    EXPECT_EQ(Editor().CursorY(), 8);
    CtrlKey(kZ);  // the drag is one step
    EXPECT_EQ(Editor().Level().CodeAt(5, 8), ObjGround);
}

// Tab turns the piece under the cursor through its facings, one undo step
// each; on a piece with no facing it turns the chosen piece, as before.
TEST_F(EditorFlow, TabTurnsThePieceUnderTheCursor)
{
    shell_->Command(Command::Editor);
    Editor().SelectCode(ObjAntiUp);
    Click(4, 6, 0);
    Editor().SelectCode(11);  // a mirror
    Key(kTab);
    EXPECT_EQ(Editor().Level().CodeAt(4, 6), ObjAntiRight);
    EXPECT_EQ(Editor().Selected(), 11) << "the chosen piece stays";
    Key(kTab);
    Key(kTab);
    Key(kTab);
    EXPECT_EQ(Editor().Level().CodeAt(4, 6), ObjAntiUp);
    CtrlKey(kZ);
    EXPECT_EQ(Editor().Level().CodeAt(4, 6), ObjAntiLeft);
    Click(7, 7, 0);  // the mirror on (7,7)
    Editor().SelectCode(ObjBricks);
    Key(kTab);
    EXPECT_EQ(Editor().Level().CodeAt(7, 7), 12);
    Click(8, 8, 1);  // picks up ground: the cursor on a piece with no facing
    Editor().SelectCode(20);
    Key(kTab);
    EXPECT_EQ(Editor().Selected(), 21);
    EXPECT_EQ(Editor().Level().CodeAt(8, 8), ObjGround);
}

// Where am I: the pointer's cell while it is on the board, else the
// cursor's, each with its piece.
TEST_F(EditorFlow, TheWhereLineNamesTheCursorsAndThePointersCells)
{
    shell_->Command(Command::Editor);
    Editor().SelectCode(ObjBricks);
    Click(5, 5, 0);
    Key(Orbwright::KeyCode::Right);
    window_.mouseX = float(game_.Layout().boardLeft + 5 * game_.Layout().tileWidth + 3);
    window_.mouseY = float(game_.Layout().boardTop + 5 * game_.Layout().tileHeight + 3);
    shell_->Update(false);
    ASSERT_TRUE(Editor().PointerCell());
    EXPECT_EQ(*Editor().PointerCell(), (::Editor::Cell{5, 5}));
    EXPECT_EQ(Editor().WhereLine(), "Pointer (5,5): Bricks");
    EXPECT_EQ(Editor().WhereLine(false), "Cursor (6,5): Ground") << "a box holds the pointer";
    window_.mouseX = float(game_.Layout().boardLeft + 16 * game_.Layout().tileWidth + 3);
    shell_->Update(false);
    EXPECT_FALSE(Editor().PointerCell()) << "off the board";
    EXPECT_EQ(Editor().WhereLine(), "Cursor (6,5): Ground");
    window_.mouseX = float(game_.Layout().boardLeft + 3);
    window_.focused = false;  // the pointer is not in the window
    shell_->Update(false);
    EXPECT_FALSE(Editor().PointerCell());
}

// A cell the audit or a warning names is found in its line and takes the
// cursor there, marked until the next edit.
TEST_F(EditorFlow, ACellNamedByTheAuditOrAWarningTakesTheCursorThere)
{
    shell_->Command(Command::Editor);
    Editor().SelectCode(11);  // a mirror
    Click(12, 9, 0);
    Editor().SelectCode(::Editor::TunnelCode(2));
    Click(3, 12, 0);
    Editor().StartAudit();
    while (Editor().AuditRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<::Editor::Cell> named;
    std::vector<std::string> lines = Editor().AuditLines();
    const std::vector<std::string> warnings = Editor().Warnings();
    lines.insert(lines.end(), warnings.begin(), warnings.end());
    for (const std::string& line : lines)
        for (const ::Editor::CellRef& ref : ::Editor::FindCellRefs(line))
            named.push_back(ref.cell);
    const auto names = [&](::Editor::Cell c) {
        return std::find(named.begin(), named.end(), c) != named.end();
    };
    EXPECT_TRUE(names({12, 9})) << "the mirror plays no part: " << ::testing::PrintToString(lines);
    EXPECT_TRUE(names({3, 12})) << "the lone tunnel";
    Editor().GoToCell({12, 9});
    EXPECT_EQ(Editor().CursorX(), 12);
    EXPECT_EQ(Editor().CursorY(), 9);
    ASSERT_TRUE(Editor().MarkedCell());
    EXPECT_EQ(*Editor().MarkedCell(), (::Editor::Cell{12, 9}));
    Key(Orbwright::KeyCode::Space);  // an edit: the mark goes
    EXPECT_FALSE(Editor().MarkedCell());
}

// Show solution walks the audit's best line on the board under test play:
// Page Down a step, Page Up back, Return the rest; at the flag the line
// stays in view. A key of the designer's own plays on from the position on
// screen, and F4 comes back to the board as it was.
TEST_F(EditorFlow, TheAuditsBestLineIsWalkedOnTheBoardAndTheDesignerCanPlayOn)
{
    const auto settle = [this] {
        for (int i = 0; i < 400 && !game_.Settled(); ++i)
            game_.GameTick();
        shell_->Update(false);
    };
    shell_->Command(Command::Editor);
    const LevelRecord before = Editor().Level().Record();
    Editor().ShowSolution();
    EXPECT_FALSE(Editor().TestPlaying()) << "no audit yet";
    EXPECT_EQ(Editor().Status(), Editor().Texts().Get(EdText::SolutionUnknown));
    Editor().StartAudit();
    while (Editor().AuditRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(Editor().SolutionKnown());
    // A text is no board edit: the report still tells of the board shown.
    Editor().SetField(::Editor::Field::Name, "Named");
    EXPECT_FALSE(Editor().AuditStale());
    EXPECT_TRUE(Editor().SolutionKnown());
    const LevelRecord named = Editor().Level().Record();
    Editor().ShowSolution();
    ASSERT_TRUE(Editor().SolutionShown());
    EXPECT_EQ(Editor().SolutionProgress(), "Best line: key 0 of 2.");
    Key(kPageDown);
    settle();
    EXPECT_EQ(game_.board.tankY, 2);
    EXPECT_EQ(Editor().SolutionProgress(), "Best line: key 1 of 2.");
    Key(kPageUp);
    settle();
    EXPECT_EQ(game_.board.tankY, 3);
    Key(Orbwright::KeyCode::Return);
    settle();
    EXPECT_TRUE(game_.Session().testPlayWon);
    EXPECT_TRUE(Editor().TestPlaying()) << "the line stays at the flag";
    EXPECT_NE(Editor().Status().find("reaches the flag in 2 moves"), std::string::npos)
        << Editor().Status();
    Key(kPageUp);
    settle();
    EXPECT_EQ(game_.board.tankY, 2);
    EXPECT_EQ(Editor().Status(), Editor().Texts().Get(EdText::SolutionStarted))
        << "back from the flag, the status no longer tells of the flag";
    Key(Orbwright::KeyCode::Right);  // the designer's own key: a turn
    settle();
    EXPECT_FALSE(Editor().SolutionShown());
    EXPECT_EQ(Editor().Status(), Editor().Texts().Get(EdText::SolutionLeft));
    EXPECT_EQ(game_.board.tankDir, DirRight);
    EXPECT_TRUE(Editor().TestPlaying());
    Key(kF4);
    EXPECT_FALSE(Editor().TestPlaying());
    EXPECT_TRUE(::Editor::SameRecord(Editor().Level().Record(), named));
    EXPECT_TRUE(::Editor::SameBoard(named, before));
    // An edit makes the report stale: no solution for the board shown.
    Click(9, 9, 0);
    EXPECT_FALSE(Editor().SolutionKnown());
}

// The window's close button with unsaved edits in the editor asks first:
// Cancel (or the box's own close) keeps the window and the edit; No lets
// the window close.
TEST_F(EditorFlow, ClosingTheWindowOverUnsavedEditsCanBeCancelled)
{
    shell_->Command(Command::Editor);
    ASSERT_TRUE(Editor().Active());
    Editor().SelectCode(ObjBricks);
    Click(6, 6, 0);
    ASSERT_EQ(Editor().Level().CodeAt(6, 6), ObjBricks);
    for (const int cancel : {IDCANCEL, 0}) {
        ui_.boxAnswers = {cancel};
        EXPECT_TRUE(shell_->OnWindowMessage(WM_CLOSE, 0)) << "the close is taken: the window stays";
        EXPECT_TRUE(Editor().Active());
        EXPECT_EQ(Editor().Level().CodeAt(6, 6), ObjBricks);
    }
    ui_.boxAnswers = {IDNO};
    EXPECT_FALSE(shell_->OnWindowMessage(WM_CLOSE, 0)) << "No: the window goes on to close";
}

// Ctrl+O opens another level file; unsaved changes are asked about first
// (Cancel keeps everything), and the file goes on the recent list, which
// the settings keep.
TEST_F(EditorFlow, OpenAsksAboutUnsavedChangesAndRemembersTheFile)
{
    const std::string other = Path("other.lvl");
    std::filesystem::copy_file(levelPath_, other);
    shell_->Command(Command::Editor);
    ASSERT_EQ(Editor().RecentFiles(), std::vector<std::string>{levelPath_});
    Editor().SelectCode(ObjBricks);
    Click(6, 6, 0);
    ui_.boxAnswers = {IDCANCEL};
    ui_.filePicks = {other};
    CtrlKey(Orbwright::KeyCode::O);
    EXPECT_EQ(Editor().Set().Path(), levelPath_);
    EXPECT_EQ(Editor().Level().CodeAt(6, 6), ObjBricks) << "Cancel keeps the edit";
    EXPECT_EQ(ui_.filePicks.size(), 1u) << "no chooser after Cancel";
    ui_.log.clear();
    ui_.boxAnswers = {IDNO};
    CtrlKey(Orbwright::KeyCode::O);
    ASSERT_EQ(ui_.log.size(), 2u);
    EXPECT_NE(ui_.log[0].find("Level NOT Saved"), std::string::npos) << ui_.log[0];
    EXPECT_EQ(ui_.log[1], "open:Open a Zentrobox level file");
    EXPECT_EQ(Editor().Set().Path(), other);
    EXPECT_EQ(Editor().Index(), 0);
    EXPECT_FALSE(Editor().Modified());
    EXPECT_EQ(Editor().Status(), "Opened: other.lvl");
    EXPECT_EQ(Editor().RecentFiles(), (std::vector<std::string>{other, levelPath_}));
    EXPECT_EQ(StoredCode(2, 6, 6), ObjGround) << "No dropped the edit";
    // The list outlives the session.
    const ::Editor::RecentFiles kept = ::Editor::RecentFiles::Decode(
        ZbApp::GameSettings(ReloadedStore().get()).StringOrDefault(Setting::EditorRecentFiles));
    EXPECT_EQ(kept.Paths(), Editor().RecentFiles());
    // Back to the first file from the list, nothing to ask.
    ui_.log.clear();
    Editor().OpenRecent(levelPath_);
    EXPECT_EQ(Editor().Set().Path(), levelPath_);
    EXPECT_TRUE(ui_.log.empty());
}

// A level file cut short opens with a message and keeps its last bytes on
// save; one that cannot be read (each kind the readers refuse), or is gone,
// is told and the file shown stays with its unsaved edit.
TEST_F(EditorFlow, ADamagedOrTruncatedFileIsToldAndNothingIsLost)
{
    const std::string cut = Path("cut.lvl");
    const std::string whole = ReadAll(levelPath_);
    const std::string cutBytes = whole.substr(0, 2 * 576 + 100);
    {
        std::ofstream f(cut, std::ios::binary);
        f << cutBytes;
    }
    shell_->Command(Command::Editor);
    Editor().SelectCode(ObjBricks);
    Click(6, 6, 0);

    struct Case {
        std::string what;
        std::string path;
        std::string told;
    };
    // Every file the readers refuse (folder, FIFO, device, too large), and
    // one that is gone.
    std::vector<Case> cases = {{"gone", Path("gone.lvl"), "no longer there"}};
    int n = 0;
    for (const RefusedFile& refused : RefusedFiles(DataFile::Level)) {
        const std::string path = Path("refused" + std::to_string(n++) + ".lvl");
        refused.make(path);
        cases.push_back({refused.what, path, refused.words});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.log.clear();
        ui_.boxAnswers = {IDNO};
        Editor().OpenRecent(c.path);
        ASSERT_EQ(ui_.log.size(), 2u);
        EXPECT_NE(ui_.log[1].find(c.told), std::string::npos) << ui_.log[1];
        if (c.what != "gone") {
            EXPECT_NE(ui_.log[1].find("cannot be read"), std::string::npos) << ui_.log[1];
        }
        EXPECT_EQ(Editor().Set().Path(), levelPath_);
        EXPECT_EQ(Editor().Level().CodeAt(6, 6), ObjBricks) << "the edit is still there";
        EXPECT_TRUE(Editor().Modified());
        const bool listed =
            std::count(Editor().RecentFiles().begin(), Editor().RecentFiles().end(), c.path) > 0;
        EXPECT_FALSE(listed);
    }

    ui_.log.clear();
    ui_.boxAnswers = {IDNO};
    Editor().OpenRecent(cut);
    ASSERT_EQ(ui_.log.size(), 2u);
    EXPECT_NE(ui_.log[1].find("100 bytes after level 2"), std::string::npos) << ui_.log[1];
    EXPECT_EQ(Editor().Set().Path(), cut);
    EXPECT_EQ(Editor().Set().Count(), 2);
    Editor().SelectCode(ObjBricks);
    Click(9, 9, 0);
    ASSERT_TRUE(Editor().Save());
    const std::string saved = ReadAll(cut);
    ASSERT_EQ(saved.size(), cutBytes.size());
    EXPECT_EQ(saved.substr(2 * 576), cutBytes.substr(2 * 576)) << "the last bytes are kept";
    EXPECT_EQ(uint8_t(saved[9 * 16 + 9]), ObjBricks);
}

// The where-am-I line, the solution's and the file texts come in French.
TEST_F(EditorFlow, TheWhereSolutionAndOpenTextsComeInFrench)
{
    const EditorTexts english;
    shell_->Command(Command::French);
    shell_->Command(Command::Editor);
    for (EdText t : {EdText::Pointer,          EdText::ShowSolution, EdText::SolutionStep,
                     EdText::SolutionBack,     EdText::SolutionRest, EdText::SolutionStarted,
                     EdText::SolutionProgress, EdText::SolutionLeft, EdText::SolutionWon,
                     EdText::SolutionUnknown,  EdText::Open,         EdText::Recent,
                     EdText::NoRecent,         EdText::OpenTitle,    EdText::Opened,
                     EdText::FileGone,         EdText::FileCutShort, EdText::KeyOpen,
                     EdText::KeySolution,      EdText::KeyCellRefs,  EdText::KeyTab})
        EXPECT_NE(Editor().Texts().Get(t), english.Get(t)) << english.Get(t);
    EXPECT_EQ(Editor().WhereLine(), "Curseur (7,7): Sol");
}

TEST_F(EditorFlow, PrintProposesTheLevelsPictureNameAndReportsAFailure)
{
    ui_.filePicks = {"", Path("board.png")};
    shell_->Command(Command::PrintBoard);  // cancelled
    ASSERT_EQ(ui_.fileRequests.size(), 1u);
    EXPECT_TRUE(ui_.fileRequests[0].save);
    EXPECT_EQ(ui_.fileRequests[0].proposedName, "Test_002.png");
    EXPECT_EQ(ui_.fileRequests[0].filterPattern, "*.png");
    EXPECT_EQ(ui_.log.size(), 1u);
    shell_->Command(Command::PrintBoard);  // this window cannot read its picture back
    ASSERT_EQ(ui_.log.size(), 3u);
    EXPECT_NE(ui_.log[2].find("The picture was not saved:"), std::string::npos) << ui_.log[2];
    EXPECT_TRUE(game_.Session().running);
    EXPECT_FALSE(shell_->Context().notice.Showing());
    // Saved: the status area says where.
    window_.picturesWork = true;
    ui_.filePicks = {Path("board.png")};
    shell_->Command(Command::PrintBoard);
    EXPECT_EQ(window_.savedPictures, std::vector<std::string>{Path("board.png")});
    EXPECT_EQ(shell_->Context().notice.text, "Picture saved: " + Path("board.png"));
}

TEST_F(EditorFlow, IndexWithoutAnInstalledManualSaysSoAndRevisionsOpensTheChangeLog)
{
    shell_->Command(Command::HelpIndex);
    ASSERT_EQ(ui_.log.size(), 1u);
    EXPECT_NE(ui_.log[0].find("is not installed"), std::string::npos) << ui_.log[0];
    shell_->Command(Command::Revisions);
    ASSERT_EQ(ui_.log.size(), 2u);
    EXPECT_EQ(ui_.log[1], "dialog:NEWSBOX");
}

TEST_F(EditorFlow, AnUnreadableLevelFileIsLeftAloneAndTheEditorStaysClosed)
{
    SessionOf(game_).levelNumber = 0;
    SessionOf(game_).running = false;
    const std::string folder = Path("folder.lvl");
    std::filesystem::create_directory(folder);
    SessionOf(game_).levelFilePath = folder;
    shell_->Command(Command::Editor);
    EXPECT_FALSE(Editor().Active());
    ASSERT_EQ(ui_.log.size(), 1u);
    EXPECT_NE(ui_.log[0].find("cannot be read"), std::string::npos) << ui_.log[0];
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The label of the piece chosen says which way it faces: guns and movers a
// side, mirrors a corner (M1 up-left ... M4 down-left), in both languages.
TEST_F(EditorFlow, ThePieceLabelNamesTheFacing)
{
    struct Case {
        uint8_t code;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {ObjAntiUp, "Anti-tank, facing up", "Anti-tank, vers le haut"},
        {ObjAntiLeft, "Anti-tank, facing left", "Anti-tank, vers la gauche"},
        {ObjMoverRight, "Tank mover, facing right", "Tapis roulant, vers la droite"},
        {ObjMoverDown, "Tank mover, facing down", "Tapis roulant, vers le bas"},
        {11, "Mirror, facing up-left", "Miroir, vers le haut à gauche"},
        {13, "Mirror, facing down-right", "Miroir, vers le bas à droite"},
        {21, "Rotary mirror, facing up-right", "Miroir rotatif, vers le haut à droite"},
        {23, "Rotary mirror, facing down-left", "Miroir rotatif, vers le bas à gauche"},
        {ObjBricks, "Bricks", "Briques"},
    };
    shell_->Command(Command::Editor);
    for (const Case& c : cases)
        EXPECT_EQ(Editor().PieceLabel(c.code), c.english) << int(c.code);
    shell_->Command(Command::French);
    for (const Case& c : cases)
        EXPECT_EQ(Editor().PieceLabel(c.code), c.french) << int(c.code);
}

}  // namespace
}  // namespace shelltest
