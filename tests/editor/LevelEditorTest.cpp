// The editor model on small boards: placing every piece, the history, the
// tank-start rule, tunnel warnings and the text fields' limits.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/editor/LevelEditor.h"
#include "game/editor/Palette.h"

using namespace ZbGame;

using namespace Editor;

namespace {

// Compares raw stored codes, so a stored tunnel variant such as 75 would not count towards 74. The
// tests use it to prove that a board holds exactly one tank start.
int CountCode(const LevelEditor& e, uint8_t code)
{
    int n = 0;
    for (uint8_t c : e.Record().board)
        n += c == code;
    return n;
}

}  // namespace

TEST(PaletteTest, HoldsEveryObjectAndFloorCodeOnceAndEveryTunnelColour)
{
    // A set drops repeats, so equal sizes on the next line mean the palette lists no code twice.
    std::set<int> codes(PaletteCodes().begin(), PaletteCodes().end());
    EXPECT_EQ(codes.size(), PaletteCodes().size());
    for (int c = 0; c <= ObjThinIce; ++c)
        EXPECT_TRUE(codes.count(c)) << "code " << c;
    // Tunnel codes go up in twos, from 64 for id 0 to 78 for id 7, which leaves the low bit free.
    for (int id = 0; id < 8; ++id)
        EXPECT_TRUE(codes.count(64 + 2 * id)) << "tunnel " << id;
    // Pins the total at 34, so a code added to the palette fails here until the count is changed
    // too.
    EXPECT_EQ(codes.size(), 26u + 8u);
    EXPECT_FALSE(IsPlaceable(65));  // the odd tunnel bit is the game's own
    EXPECT_FALSE(IsPlaceable(26));
}

TEST(PaletteTest, TabTurnsDirectedPiecesThroughTheirFourCodesAndLeavesOthers)
{
    // The pairs cover a step inside a family (11 to 12) and the wrap from its last code to its
    // first (14 to 11, 23 to 20). A piece without a facing maps to itself.
    struct Case {
        uint8_t from, to;
    } cases[] = {{ObjAntiUp, ObjAntiRight},
                 {ObjAntiLeft, ObjAntiUp},
                 {11, 12},
                 {14, 11},
                 {20, 21},
                 {23, 20},
                 {ObjMoverLeft, ObjMoverUp},
                 {ObjBricks, ObjBricks},
                 {TunnelCode(3), TunnelCode(3)},
                 {ObjTankStart, ObjTankStart}};
    for (const Case& c : cases)
        EXPECT_EQ(TurnedCode(c.from), c.to) << int(c.from);
}

TEST(PaletteTest, StoredTunnelVariantsReadAsTheTunnelTheGameMakes)
{
    EXPECT_EQ(CanonicalCode(26), 74);  // the game's rule: 64 + 2 × ((26 >> 1) & 7)
    // By the same rule, (65 >> 1) & 7 is 0, giving 64, and (255 >> 1) & 7 is 7, giving 64 + 14 =
    // 78. An ordinary piece such as ice keeps its code.
    EXPECT_EQ(CanonicalCode(65), 64);
    EXPECT_EQ(CanonicalCode(255), 78);
    EXPECT_EQ(CanonicalCode(ObjIce), ObjIce);
}

TEST(LevelEditorTest, NewLevelHasOneTankStartWhereTheGamePutsATanklessOne)
{
    LevelEditor e;
    // Both start off the board, so a TankStart that returned true without filling them in would
    // fail below.
    int x = -1, y = -1;
    ASSERT_TRUE(e.TankStart(x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 15);
    EXPECT_EQ(CountCode(e, ObjTankStart), 1);
    EXPECT_FALSE(e.Modified());
    EXPECT_FALSE(e.CanUndo());
}

TEST(LevelEditorTest, EveryPaletteCodeCanBePlacedAndUndone)
{
    LevelEditor e;
    int x = 0;
    for (uint8_t code : PaletteCodes()) {
        // These two do not act as plain placements: a tank start also clears the old one, and
        // ground on an empty cell is no change.
        if (code == ObjTankStart || code == ObjGround)
            continue;
        // Each code gets a fresh cell, filling row by row. The palette's 34 codes reach row 2 at
        // most, well clear of the tank start at (7, 15), where a piece would be refused.
        ASSERT_EQ(e.Place(x % 16, x / 16, code), PlaceResult::Placed) << int(code);
        EXPECT_EQ(e.CodeAt(x % 16, x / 16), code);
        ++x;
    }
    EXPECT_TRUE(e.Modified());
    // Undo returns false once no step is left, which ends the loop at the level as it was created.
    while (e.Undo()) {}
    EXPECT_TRUE(SameRecord(e.Record(), EmptyLevel()));
    EXPECT_FALSE(e.Modified());
    int redone = 0;
    while (e.Redo())
        ++redone;
    // x counted the placements, so equality means each one made exactly one step.
    EXPECT_EQ(redone, x);
    EXPECT_EQ(e.CodeAt(0, 0), ObjFlag);
}

TEST(LevelEditorTest, PlacingATankStartMovesIt)
{
    LevelEditor e;
    ASSERT_EQ(e.Place(3, 4, ObjTankStart), PlaceResult::Placed);
    EXPECT_EQ(CountCode(e, ObjTankStart), 1);
    EXPECT_EQ(e.CodeAt(3, 4), ObjTankStart);
    // The old cell turns back to ground, so this single placement changes two cells.
    EXPECT_EQ(e.CodeAt(7, 15), ObjGround);
    // One step: undo puts it back where it was.
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.CodeAt(7, 15), ObjTankStart);
    EXPECT_EQ(e.CodeAt(3, 4), ObjGround);
}

TEST(LevelEditorTest, APieceOnTheTankStartIsRefusedSoTheLevelKeepsItsStart)
{
    LevelEditor e;
    EXPECT_EQ(e.Place(7, 15, ObjWater), PlaceResult::Refused);
    EXPECT_EQ(e.CodeAt(7, 15), ObjTankStart);
    // A refused placement must leave no step behind, or an undo would appear to do nothing.
    EXPECT_FALSE(e.CanUndo());
}

// Tab on a piece of the board: each piece with a facing turns through its
// four codes, one history step each; the others stay as they are.
TEST(LevelEditorTest, APieceOnTheBoardTurnsThroughItsFacings)
{
    // 27 stands for the stored tunnel variants, which have no facing: (27 >> 1) & 7 is 5, a tunnel
    // colour.
    struct Case {
        uint8_t code;
        bool turns;
    } cases[] = {{ObjAntiUp, true},  {11, true},
                 {20, true},         {ObjMoverUp, true},
                 {ObjBricks, false}, {ObjTankStart, false},
                 {ObjGround, false}, {TunnelCode(2), false},
                 {27, false}};
    for (const Case& c : cases) {
        LevelRecord r = EmptyLevel();
        // Written straight into the record, since Place would move the start for ObjTankStart and
        // takes only palette codes. In the tank start case the board then holds two starts.
        r.board[CellIndex(3, 4)] = c.code;
        LevelEditor e(r);
        uint8_t seen = c.code;
        for (int turn = 0; turn < 4; ++turn) {
            EXPECT_EQ(e.TurnPiece(3, 4), c.turns ? PlaceResult::Placed : PlaceResult::Unchanged)
                << int(c.code);
            // Turning on the board must follow the same cycle as the palette's TurnedCode. CodeAt
            // gives the stored code, so 27 stays 27 and is not read as 74.
            EXPECT_EQ(e.CodeAt(3, 4), TurnedCode(seen));
            seen = e.CodeAt(3, 4);
            EXPECT_EQ(Editor::FamilyOf(seen), Editor::FamilyOf(c.code));
        }
        EXPECT_EQ(e.CodeAt(3, 4), c.code) << "four turns come round";
        EXPECT_EQ(e.HistoryPosition(), c.turns ? 4u : 0u);
        if (c.turns) {
            ASSERT_TRUE(e.Undo());
            // One undo takes back only the fourth turn, leaving three: a piece that began as 11
            // shows 14 again.
            EXPECT_EQ(e.CodeAt(3, 4), TurnedCode(TurnedCode(TurnedCode(c.code))));
        }
    }
    LevelEditor e;
    // Columns run from 0 to 15, so 16 is the first one off the board.
    EXPECT_EQ(e.TurnPiece(16, 0), PlaceResult::Refused);
}

TEST(LevelEditorTest, OffBoardCellsAndUnknownCodesAreRefused)
{
    LevelEditor e;
    EXPECT_EQ(e.Place(-1, 0, ObjWater), PlaceResult::Refused);
    EXPECT_EQ(e.Place(0, 16, ObjWater), PlaceResult::Refused);
    EXPECT_EQ(e.Place(0, 0, 26), PlaceResult::Refused);
    // Placing what is already there is Unchanged, not Refused, but neither result adds a step.
    EXPECT_EQ(e.Place(0, 0, ObjGround), PlaceResult::Unchanged);
    EXPECT_FALSE(e.CanUndo());
}

TEST(LevelEditorTest, ADragIsOneStepOfTheHistory)
{
    LevelEditor e;
    // Placements between BeginStroke and EndStroke join into one step. The bricks come after
    // EndStroke, so they get a step of their own.
    e.BeginStroke();
    for (int x = 0; x < 10; ++x)
        e.Place(x, 2, ObjWater);
    e.EndStroke();
    e.Place(0, 3, ObjBricks);
    ASSERT_TRUE(e.Undo());  // the bricks
    EXPECT_EQ(e.CodeAt(9, 2), ObjWater);
    ASSERT_TRUE(e.Undo());  // the whole drag
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(e.CodeAt(x, 2), ObjGround);
    EXPECT_FALSE(e.CanUndo());
}

TEST(LevelEditorTest, AnEditAfterUndoDropsTheRedoneSteps)
{
    LevelEditor e;
    e.Place(0, 0, ObjWater);
    e.Place(1, 0, ObjWater);
    e.Undo();
    // The undone water at (1, 0) could still be redone until this edit, which replaces that branch
    // of the history.
    e.Place(2, 0, ObjIce);
    EXPECT_FALSE(e.CanRedo());
    EXPECT_EQ(e.CodeAt(1, 0), ObjGround);
    EXPECT_EQ(e.CodeAt(2, 0), ObjIce);
}

TEST(LevelEditorTest, TheHistoryHasNoLimit)
{
    LevelEditor e;
    // Every placement has to change its cell, or it would add no step. The cells repeat after 240
    // (rows 0 to 14, avoiding the tank start's row), and each pass swaps ice and water: i = 240
    // puts water on the ice that i = 0 left at (0, 0).
    for (int i = 0; i < 5000; ++i)
        e.Place(i % 16, (i / 16) % 15, (i / 240) % 2 ? ObjWater : ObjIce);
    int undone = 0;
    while (e.Undo())
        ++undone;
    EXPECT_EQ(undone, 5000);
    EXPECT_TRUE(SameRecord(e.Record(), EmptyLevel()));
}

TEST(LevelEditorTest, UndoingBackToTheSavedLevelIsUnmodified)
{
    LevelEditor e;
    e.Place(0, 0, ObjWater);
    e.MarkSaved();
    e.Place(1, 0, ObjWater);
    EXPECT_TRUE(e.Modified());
    e.Undo();
    EXPECT_FALSE(e.Modified());
    e.Undo();
    // Modified compares with the saved level, not with the start of the history: undoing past the
    // save counts as a change again.
    EXPECT_TRUE(e.Modified());
}

TEST(LevelEditorTest, TunnelColoursOnOneCellAreWarnedNotRefused)
{
    LevelEditor e;
    EXPECT_EQ(e.Place(0, 0, TunnelCode(2)), PlaceResult::Placed);
    EXPECT_EQ(e.Place(5, 5, TunnelCode(6)), PlaceResult::Placed);
    BoardCheck c = e.Check();
    // One cell of a colour is unpaired, two make a pair and three are crowded. The lists hold
    // colour ids, not codes or cells.
    EXPECT_EQ(c.unpairedTunnels, (std::vector<int>{2, 6}));
    e.Place(9, 9, TunnelCode(2));
    c = e.Check();
    EXPECT_EQ(c.unpairedTunnels, (std::vector<int>{6}));
    e.Place(10, 9, TunnelCode(2));
    c = e.Check();
    EXPECT_EQ(c.crowdedTunnels, (std::vector<int>{2}));
    EXPECT_FALSE(c.Clean());
}

TEST(LevelEditorTest, CheckReadsStoredTunnelVariantsAndCountsStartsAndFlags)
{
    LevelRecord r = EmptyLevel();
    r.board[CellIndex(1, 1)] = 26;  // the game makes tunnel colour 5 of it
    r.board[CellIndex(2, 2)] = 75;  // colour 5 as well
    r.board[CellIndex(3, 3)] = ObjTankStart;
    r.board[CellIndex(4, 4)] = ObjFlag;
    LevelEditor e(r);
    const BoardCheck c = e.Check();
    // Both variants read as code 74: (26 >> 1) & 7 and (75 >> 1) & 7 are both 5. Compared as raw
    // bytes they would look like two single tunnels.
    EXPECT_TRUE(c.unpairedTunnels.empty());
    EXPECT_EQ(c.tankStarts, 2);
    EXPECT_EQ(c.flags, 1);
    int x, y;
    // Of the starts at (3, 3) and (7, 15), the later one on the board wins.
    ASSERT_TRUE(e.TankStart(x, y));  // the one the game would take
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 15);
    // Placing a start leaves exactly one.
    e.Place(0, 0, ObjTankStart);
    // Both earlier starts must go, not just the one TankStart reports.
    EXPECT_EQ(CountCode(e, ObjTankStart), 1);
}

// Texts ----------------------------------------------------------------------------

struct FieldCase {
    const char* what;
    Field field;
    std::string typed;
    std::string stored;
    // cut means the text was shortened to fit, mended that bytes were dropped or replaced.
    bool cut, mended;
};

TEST(LevelFieldsTest, TextsAreFittedToTheRecordsFields)
{
    const std::string e_acute = "\xC3\xA9";
    const std::string euro = "\xE2\x82\xAC";
    // Name and author hold 30 bytes of text, and a cut never splits a character: 29 letters and a
    // two-byte accent make 31 bytes, so the whole accent goes and 29 remain. A blank left last by
    // the cut goes too. The zero-byte case passes its length, as the string would otherwise end at
    // "ab".
    const FieldCase cases[] = {
        {"plain", Field::Name, "Three mirrors", "Three mirrors", false, false},
        {"30 bytes fit", Field::Name, std::string(30, 'a'), std::string(30, 'a'), false, false},
        {"31 bytes are cut", Field::Author, std::string(31, 'b'), std::string(30, 'b'), true,
         false},
        {"cut between characters", Field::Name, std::string(29, 'a') + e_acute,
         std::string(29, 'a'), true, false},
        {"three-byte character at the end", Field::Name, std::string(28, 'a') + euro,
         std::string(28, 'a'), true, false},
        {"no blank left at the cut", Field::Author, std::string(29, 'a') + " bc",
         std::string(29, 'a'), true, false},
        {"hint holds 255", Field::Hint, std::string(300, 'h'), std::string(255, 'h'), true, false},
        {"hint keeps line breaks", Field::Hint, "one\ntwo", "one\ntwo", false, false},
        {"name drops line breaks and tabs", Field::Name, "one\ntwo\tthree", "onetwothree", false,
         true},
        {"zero bytes dropped", Field::Author, std::string("ab\0cd", 5), "abcd", false, true},
        {"malformed UTF-8 becomes U+FFFD", Field::Name,
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         false, true},
        {"lone continuation byte", Field::Name, "\x80", "\xEF\xBF\xBD", false, true},
        {"accents kept", Field::Name, "Caf" + e_acute, "Caf" + e_acute, false, false},
    };
    for (const FieldCase& c : cases) {
        const FieldResult r = FitField(c.field, c.typed);
        EXPECT_EQ(r.text, c.stored) << c.what;
        EXPECT_EQ(r.cut, c.cut) << c.what;
        EXPECT_EQ(r.mended, c.mended) << c.what;
    }
}

TEST(LevelFieldsTest, WrittenFieldsAreZeroTerminatedAndZeroFilled)
{
    LevelRecord r{};
    // Old bytes fill the field first, so any that WriteField leaves behind the new text show up.
    std::memset(r.name, 'x', sizeof r.name);
    WriteField(r, Field::Name, "Ab");
    EXPECT_EQ(std::string(r.name, 3), std::string("Ab\0", 3));
    for (size_t i = 2; i < sizeof r.name; ++i)
        EXPECT_EQ(r.name[i], 0);
    WriteField(r, Field::Hint, std::string(400, 'z'));
    EXPECT_EQ(r.hint[254], 'z');
    // The last byte stays zero however long the text is, so 400 bytes typed leave 255.
    EXPECT_EQ(r.hint[255], 0);
    EXPECT_EQ(ReadField(r, Field::Hint).size(), 255u);
}

TEST(LevelEditorTest, FieldAndRatingEditsAreStepsAndBadRatingsAreRefused)
{
    LevelEditor e;
    e.SetField(Field::Name, "Crossing");
    e.SetField(Field::Author, "the Zentrobox team");
    EXPECT_TRUE(e.SetDifficulty(4));
    // A refused rating must neither change the record nor add a step, as the three undos below
    // rely on exactly three steps: name, author, rating.
    EXPECT_FALSE(e.SetDifficulty(3));
    EXPECT_FALSE(e.SetDifficulty(kDifficultySolvedMark));
    EXPECT_EQ(e.Record().difficulty, 4);
    e.SetField(Field::Name, "Crossing");  // no change, no step
    e.Undo();
    EXPECT_EQ(e.Record().difficulty, 0);
    e.Undo();
    EXPECT_EQ(e.GetField(Field::Author), "");
    EXPECT_EQ(e.GetField(Field::Name), "Crossing");
    e.Undo();
    EXPECT_FALSE(e.Modified());
}

TEST(LevelEditorTest, ALoadedNameFillingAllItsBytesReadsWhole)
{
    LevelRecord r = EmptyLevel();
    // Bypasses WriteField, which would keep the last byte zero. Reading has to stop at the field's
    // size, and loading must not shorten the name or mark the level as changed.
    std::memset(r.name, 'n', sizeof r.name);  // 31 bytes, no terminator
    LevelEditor e(r);
    EXPECT_EQ(e.GetField(Field::Name), std::string(31, 'n'));
    EXPECT_FALSE(e.Modified());
}
