// The text level format in-process: lossless round trips and clear errors.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "game/format/BoardNotation.h"
#include "tools/zentrobox-tool/LevelFile.h"
#include "tools/zentrobox-tool/LevelText.h"
#include "tools/zentrobox-tool/TextEscape.h"

using namespace ZbGame;

using namespace ZbTool;

namespace {

// Three records covering every byte value in the board and in each text
// field (also after the first NUL and with no NUL at all), then a tail.
std::string HostileLevelBytes()
{
    std::string bytes;
    for (int r = 0; r < 3; ++r) {
        LevelRecord rec{};
        // The casts wrap at 256, which spreads the values. In record 0 the byte equals the cell
        // index, record 1 gets odd bytes (2i + 1), and record 2 gets 3i + 2.
        for (int i = 0; i < kCellCount; ++i)
            rec.board[i] = static_cast<uint8_t>(i * (r + 1) + r);
        for (size_t i = 0; i < sizeof rec.hint; ++i)
            rec.hint[i] = static_cast<char>(255 - i - r);
        // Record 0 starts its name with byte 0, so everything behind it sits after a NUL. In
        // record 2 the bytes run 2, 10, 18 and so on, never 0, so that name has no NUL at all.
        for (size_t i = 0; i < sizeof rec.name; ++i)
            rec.name[i] = static_cast<char>(i * 8 + r);
        for (size_t i = 0; i < sizeof rec.author; ++i)
            rec.author[i] = static_cast<char>(' ' + i + r);
        // Both bytes of the difficulty are nonzero, so a writer or reader that drops the high byte
        // is caught.
        rec.difficulty = static_cast<uint16_t>(0xBEEF + r);
        bytes.append(reinterpret_cast<const char*>(&rec), sizeof rec);
    }
    // Record 2: a short name with an older one after the NUL; a hint of one
    // backslash and trailing blanks; a full-width author with no NUL.
    LevelRecord* second = reinterpret_cast<LevelRecord*>(bytes.data() + kRecordSize);
    // Clearing the field first leaves known zeros around the two strings. "Ice" and its NUL take
    // bytes 0 to 3, so the older name starts at byte 4.
    std::memset(second->name, 0, sizeof second->name);
    std::strcpy(second->name, "Ice");
    std::strcpy(second->name + 4, "Old name");
    std::memset(second->hint, 0, sizeof second->hint);
    std::strcpy(second->hint, " \\ two blanks  ");
    std::memset(second->author, 'A', sizeof second->author);
    // The tail is appended last because growing the string may move its buffer and leave the
    // pointer to the second record dangling. 7 shares no factor with 256, so the first 256 tail
    // bytes already take every value once.
    for (int i = 0; i < 575; ++i)
        bytes += static_cast<char>((i * 7) & 0xFF);
    return bytes;
}

// Goes from bytes to records to text and back again. A parse failure is reported with EXPECT
// because ASSERT cannot be used in a function that returns a value; the join then still runs on
// whatever was parsed.
std::string RoundTrip(const std::string& bytes)
{
    const std::string text = FormatLevelText(SplitLevelFile(bytes));
    LevelFile parsed;
    std::string error;
    EXPECT_TRUE(ParseLevelText(text, "t.txt", parsed, error)) << error << "\n" << text;
    return JoinLevelFile(parsed);
}

// Gives a full board of 16 rows, with the caller's row on top and floor below. The first row is
// passed without its line end and is not checked here, so a test can hand in a faulty one.
std::string Board(const std::string& firstRow)
{
    std::string rows = firstRow + "\n";
    for (int y = 1; y < 16; ++y)
        rows += ". . . . . . . . . . . . . . . .\n";
    return rows;
}

}  // namespace

TEST(LevelText, EveryByteSurvivesTheRoundTrip)
{
    const std::string bytes = HostileLevelBytes();
    EXPECT_EQ(RoundTrip(bytes), bytes);
}

TEST(LevelText, EmptyAndTailOnlyFilesRoundTrip)
{
    // Text without any level must parse too. The strings compare by length and content, so a lost
    // or added NUL byte counts as a difference.
    EXPECT_EQ(RoundTrip(""), "");
    EXPECT_EQ(RoundTrip(std::string(1, '\0')), std::string(1, '\0'));
    EXPECT_EQ(RoundTrip(std::string(575, '\xff')), std::string(575, '\xff'));
}

TEST(LevelText, WrittenTextIsReadable)
{
    LevelFile file;
    // The new record starts zeroed, so cells not set below have code 0 and are written as a dot.
    file.records.resize(1);
    LevelRecord& r = file.records[0];
    std::strcpy(r.name, "Ice");
    std::strcpy(r.name + 4, "x");
    r.difficulty = 2;
    r.board[CellIndex(0, 0)] = 4;
    // Tunnel codes are 64 plus twice the tunnel number, so 70 is written T3. The odd 65 below has
    // no such name and comes out in hex as x41.
    r.board[CellIndex(1, 0)] = 64 + 2 * 3;
    r.board[CellIndex(2, 0)] = 26;
    r.board[CellIndex(3, 0)] = 65;
    r.board[CellIndex(0, 1)] = 1;
    const std::string text = FormatLevelText(file);
    EXPECT_NE(text.find("name: Ice\\0x\n"), std::string::npos) << text;
    EXPECT_NE(text.find("difficulty: easy\n"), std::string::npos);
    // The leading line feed pins the match to the start of a row. Tokens are padded to two columns
    // and followed by a blank, so "#" has two blanks after it and "T3" one.
    EXPECT_NE(text.find("\n#  T3 x1a x41 .  "), std::string::npos) << text;
    EXPECT_NE(text.find("\n@  .  "), std::string::npos) << text;
}

TEST(LevelText, EveryNamedTokenReadsBackAsItsCode)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int code = 0; code < 256; ++code) {
        const std::string token = CellToken(static_cast<uint8_t>(code));
        ASSERT_EQ(CodeFromToken(token), code) << token;
    }
    // T7 is the last tunnel token, 64 + 14 = 78, and T8 is refused. Hex cells take capital digits
    // as well but need two of them.
    EXPECT_EQ(CodeFromToken("T7"), 78);
    EXPECT_EQ(CodeFromToken("x1A"), 26);
    EXPECT_FALSE(CodeFromToken("T8"));
    EXPECT_FALSE(CodeFromToken("x1"));
    EXPECT_FALSE(CodeFromToken("b"));
}

TEST(LevelText, PackedFieldsLandAtTheirOffsets)
{
    // The doubled backslashes reach the parser as escapes, so it must turn \x01 into one byte and
    // \n into a line feed inside the hint. The difficulty may be a hex number as well as a word.
    const std::string text = "level 1\nname: Caf\xc3\xa9\nauthor: Q\\x01\nhint: a\\nb\n"
                             "difficulty: 0x10\nboard:\n" +
                             Board("@ F T0 x1a M1 R4 A< ^ v > < I i C % ~");
    LevelFile file;
    std::string error;
    ASSERT_TRUE(ParseLevelText(text, "t.txt", file, error)) << error;
    ASSERT_EQ(file.records.size(), 1u);
    const LevelRecord& r = file.records[0];
    EXPECT_STREQ(r.name, "Caf\xc3\xa9");
    EXPECT_STREQ(r.author, "Q\x01");
    EXPECT_STREQ(r.hint, "a\nb");
    EXPECT_EQ(r.difficulty, 16);
    // The codes stand in the same order as the tokens in the text, so the fourth, x1a, must give
    // 26.
    const uint8_t row[16] = {1, 2, 64, 26, 11, 23, 10, 15, 17, 16, 18, 24, 25, 19, 6, 3};
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(r.board[CellIndex(x, 0)], row[x]) << x;
}

TEST(LevelText, MistakesAreReportedWithTheirLine)
{
    const std::string good = Board(". . . . . . . . . . . . . . . .");
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"level 1\nboard:\n" + Board(". . Q . . . . . . . . . . . . ."),
         "t.txt:3: unknown cell \"Q\""},
        {"level 1\nboard:\n" + Board(". . . . . . . . . . . . . . ."),
         "t.txt:3: a board row holds 16"},
        {"level 1\nboard:\n. . . . . . . . . . . . . . . .\n", "the board ends after 1 of 16"},
        {"level 1\nname: 0123456789012345678901234567890x\nboard:\n" + good,
         "t.txt:2: name holds 32"},
        {"level 1\nhint: bad \\q\nboard:\n" + good, "t.txt:2: hint: unknown escape"},
        {"level 1\nauthor: \\x4\nboard:\n" + good, "t.txt:2: author: \\x needs two"},
        {"level 2\nboard:\n" + good, "t.txt:1: this is level 1, not 2"},
        {"level 1\nname: a\n", "t.txt:3: level 1 has no board"},
        {"name: a\n", "t.txt:1: \"name:\" outside a level"},
        {"level 1\ncolour: red\n", "t.txt:2: unknown key \"colour\""},
        {"level 1\ndifficulty: scary\nboard:\n" + good, "t.txt:2: difficulty must be"},
        {"level 1\nboard:\n" + good + "tail: 00 1\n", "t.txt:19: tail bytes are two"},
        {"tail: 00\nlevel 1\nboard:\n" + good, "t.txt:2: a level after the tail"},
        {"level 1\nname: a\nname: b\nboard:\n" + good, "t.txt:3: a second \"name:\""},
        {"level 1\nwas: 5.1.0 3\nwas: new\nboard:\n" + good, "t.txt:3: a second \"was:\""},
        {"level 1\nwas: 5.1.0\nboard:\n" + good, "t.txt:2: was: takes a release"},
        {"level 1\nwas: 5.1.0 0\nboard:\n" + good, "t.txt:2: was: takes a release"},
        {"level 1\nwas: 5.1.0 3 4\nboard:\n" + good, "t.txt:2: was: takes a release"},
        {"level 1\nwas: old\nboard:\n" + good, "t.txt:2: was: takes a release"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case keep an earlier message from satisfying a later check.
        LevelFile file;
        std::string error;
        EXPECT_FALSE(ParseLevelText(c.text, "t.txt", file, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

// "was:" names the earlier level a level descends from; it is no part of
// the level file, so the packed bytes are those of the same text without it.
TEST(LevelText, TheEarlierLevelEachLevelDescendsFromIsReadButNotPacked)
{
    const std::string good = Board(". . . . . . . . . . . . . . . .");
    const std::string text = "level 1\nwas: 5.1.0 12\nname: a\nboard:\n" + good +
                             "level 2\nboard:\n" + good + "level 3\nname: c\nwas: new\nboard:\n" +
                             good;
    std::istringstream in(text);
    LevelTextState state;
    std::string packed, error;
    // Collects the raw bytes of the records as the parser hands them over, to compare below with
    // the whole-file route.
    state.emit = [&](const LevelRecord& r) {
        packed.append(reinterpret_cast<const char*>(&r), sizeof r);
        return true;
    };
    ASSERT_TRUE(ParseLevelTextStream(in, "t.txt", state, error)) << error;
    // There is one entry per level, also for level 2, which has no "was:" line.
    ASSERT_EQ(state.descents.size(), 3u);
    EXPECT_TRUE(state.descents[0].given);
    EXPECT_EQ(state.descents[0].release, "5.1.0");
    EXPECT_EQ(state.descents[0].level, 12u);
    EXPECT_FALSE(state.descents[1].given);
    // "was: new" counts as given, with level 0 and no release. That keeps it apart from a level
    // that says nothing, and it is why a written level number of 0 is refused.
    EXPECT_TRUE(state.descents[2].given);
    EXPECT_EQ(state.descents[2].level, 0u);
    EXPECT_EQ(state.descents[2].release, "");

    // Both lines must occur in the text exactly as spelled here, since erasing at a position that
    // was not found throws.
    std::string withoutWas = text;
    for (const char* line : {"was: 5.1.0 12\n", "was: new\n"})
        withoutWas.erase(withoutWas.find(line), std::strlen(line));
    LevelFile file;
    ASSERT_TRUE(ParseLevelText(withoutWas, "t.txt", file, error)) << error;
    EXPECT_EQ(JoinLevelFile(file), packed);
}

TEST(LevelText, CommentsAndBlankLinesMayStandAnywhere)
{
    // A comment must be the first thing on its line, blanks aside; later in a line the slashes
    // belong to the value. The level number may be left out.
    const std::string text = "// a set\n\nlevel\n  // between fields\nname: a // not a comment\n"
                             "board:\n// above the first row\n" +
                             Board("# . . . . . . . . . . . . . . #");
    LevelFile file;
    std::string error;
    ASSERT_TRUE(ParseLevelText(text, "t.txt", file, error)) << error;
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_STREQ(file.records[0].name, "a // not a comment");
    // The wall in the last column shows that the comment under "board:" was not counted as a row.
    EXPECT_EQ(file.records[0].board[CellIndex(15, 0)], 4);
}

TEST(LevelText, WindowsLineEndsAndAByteOrderMarkAreRead)
{
    // A carriage return left in place would end up in the name and in the last token of each row.
    std::string text = "\xEF\xBB\xBFlevel 1\r\nname: a\r\nboard:\r\n";
    for (int y = 0; y < 16; ++y)
        text += "~ . . . . . . . . . . . . . . .\r\n";
    LevelFile file;
    std::string error;
    ASSERT_TRUE(ParseLevelText(text, "t.txt", file, error)) << error;
    EXPECT_STREQ(file.records[0].name, "a");
    // Checks the last row, so all 16 lines must have been split correctly.
    EXPECT_EQ(file.records[0].board[CellIndex(0, 15)], 3);
}

TEST(TextEscape, BlanksAtTheEndsAndBadUtf8AreEscaped)
{
    // Blanks are escaped at the ends only; the inner one stays readable.
    EXPECT_EQ(EscapeBytes(" a b "), "\\x20a b\\x20");
    // The complete two-byte character is kept, while the lone lead byte after it is escaped.
    EXPECT_EQ(EscapeBytes("\xc3\xa9\xc3"), "\xc3\xa9\\xc3");
    EXPECT_EQ(EscapeBytes("\xed\xa0\x80"), "\\xed\\xa0\\x80");  // a surrogate
    std::string bytes, error;
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        // The output string is reused across the loop, so UnescapeBytes must replace its content,
        // not add to it.
        ASSERT_TRUE(UnescapeBytes(EscapeBytes(one), bytes, error));
        EXPECT_EQ(bytes, one) << b;
    }
}
