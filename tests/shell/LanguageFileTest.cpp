// Reading "Language.dat": pieces, comments, escapes, encodings, position
// fields, and the two language files the program ships.
#include "app/shell/LanguageFile.h"
#include "app/shell/LanguageMenuLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace ZbApp;

namespace {

using LanguageFile::ParseBytes;
using Lines = std::vector<std::u16string>;

std::u16string Repeat(char16_t c, size_t n)
{
    return std::u16string(n, c);
}

TEST(LanguageFile, CommentsAndEmptyLinesAreNotCounted)
{
    const Lines lines = ParseBytes("# heading\n\nfirst\n#second\n \n#\nthird\n");
    EXPECT_EQ(lines, (Lines{u"first", u" ", u"third"}));
}

TEST(LanguageFile, OnlyCommentsGiveNoLines)
{
    EXPECT_TRUE(ParseBytes("# a\n\n\n# b\n#\n").empty());
    EXPECT_TRUE(ParseBytes("").empty());
}

TEST(LanguageFile, LastCharacterOfEachPieceIsDropped)
{
    // A one-character line keeps its character; a last line without a line
    // feed loses its last real character.
    EXPECT_EQ(ParseBytes("x\nlast"), (Lines{u"x", u"las"}));
    // A single character without a line feed vanishes entirely.
    EXPECT_EQ(ParseBytes("a\nb"), (Lines{u"a"}));
}

TEST(LanguageFile, CarriageReturnBeforeLineFeedIsDropped)
{
    EXPECT_EQ(ParseBytes("one\r\ntwo\r\n"), (Lines{u"one", u"two"}));
    // A lone carriage return is an ordinary character.
    EXPECT_EQ(ParseBytes("a\rb\n"), (Lines{u"a\rb"}));
}

TEST(LanguageFile, LongLinesSplitInto299CharacterPieces)
{
    struct Case {
        size_t length;            // characters before the line feed
        std::vector<size_t> out;  // lengths of the counted lines
    };
    const Case cases[] = {
        {298, {298}},          // the line feed is the 299th character
        {299, {298}},          // cut: the 299th is lost, the lone feed is a comment
        {300, {298, 1}},       // cut, then "a\n"
        {600, {298, 298, 2}},  // two cuts, then "aa\n"
    };
    for (const Case& c : cases) {
        const Lines lines = ParseBytes(std::string(c.length, 'a') + "\n");
        std::vector<size_t> lengths;
        for (const auto& l : lines)
            lengths.push_back(l.size());
        EXPECT_EQ(lengths, c.out) << "line of " << c.length;
    }
}

TEST(LanguageFile, ALongLineShiftsTheNumberingOfLaterLines)
{
    const std::string text = std::string(400, 'x') + "\nnext\n";
    const Lines lines = ParseBytes(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Repeat(u'x', 298));
    EXPECT_EQ(lines[1], Repeat(u'x', 101));
    EXPECT_EQ(lines[2], u"next");
}

TEST(LanguageFile, Escapes)
{
    struct Case {
        const char* in;
        std::u16string out;
    };
    const Case cases[] = {
        {"a\\tb\n", u"a\tb"},
        {"two\\nlines\n", u"two\r\nlines"},
        {"keep \\q and \\\\ \n", u"keep \\q and \\\\ "},
        {"end\\\n", u"end\\"},
        {"\\\\n\n", u"\\\r\n"},
        {"\\n\\t\n", u"\r\n\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBytes(c.in), (Lines{c.out})) << c.in;
}

TEST(LanguageFile, EscapesDoNotTurnALineIntoAComment)
{
    // "\t#" is not a comment: only the raw first character decides.
    EXPECT_EQ(ParseBytes("\\t#x\n"), (Lines{u"\t#x"}));
}

TEST(LanguageFile, Latin1AndUtf8ReadTheSame)
{
    const Lines latin1 = ParseBytes("Fran\xE7"
                                    "ais\n\xC0 propos\n");
    const Lines utf8 = ParseBytes("Fran\xC3\xA7"
                                  "ais\n\xC3\x80 propos\n");
    const Lines expected{u"Fran\u00E7ais", u"\u00C0 propos"};
    EXPECT_EQ(latin1, expected);
    EXPECT_EQ(utf8, expected);
    EXPECT_EQ(ParseBytes("\xEF\xBB\xBF"
                         "Fran\xC3\xA7"
                         "ais\n"),
              (Lines{u"Fran\u00E7ais"}));
}

TEST(LanguageFile, InvalidUtf8FallsBackToLatin1ForTheWholeFile)
{
    // The first line is valid UTF-8, the second is not: the file is 8-bit.
    const Lines lines = ParseBytes("\xC3\xA7\n\xE7\n");
    EXPECT_EQ(lines, (Lines{u"\u00C3\u00A7", u"\u00E7"}));
    // Overlong and surrogate encodings are not UTF-8 either.
    EXPECT_EQ(ParseBytes("\xC0\xAF\n"), (Lines{u"\u00C0\u00AF"}));
    EXPECT_EQ(ParseBytes("\xED\xA0\x80\n"), (Lines{u"\u00ED\u00A0\u0080"}));
}

TEST(LanguageFile, CharactersOutsideTheBasicPlaneAreNeverSplit)
{
    // 298 letters and then a two-unit character: the pair does not fit in the
    // first piece and goes to the next one whole.
    const std::string text = std::string(298, 'a') + "\xF0\x9F\x98\x80"
                                                     "\n";
    const Lines lines = ParseBytes(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Repeat(u'a', 297));
    EXPECT_EQ(lines[1], u"\U0001F600");
    // A dropped last character goes whole, leaving no half pair behind.
    EXPECT_EQ(ParseBytes("ab\xF0\x9F\x98\x80"), (Lines{u"ab"}));
}

TEST(LanguageFile, MissingOrSpecialFileIsReported)
{
    char folder[] = "/tmp/zb_language_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/Language.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO would wait for a writer forever, /dev/zero would never end.
    for (const std::string& path : {std::string("/nonexistent/Language.dat"), fifo,
                                    std::string("/dev/zero"), std::string(folder)}) {
        Lines lines{u"untouched"};
        EXPECT_FALSE(LanguageFile::ReadFile(path, lines)) << path;
        EXPECT_EQ(lines, (Lines{u"untouched"})) << path;
    }
    unlink(fifo.c_str());
    rmdir(folder);
}

// --- Position fields and menu lines -------------------------------------------

TEST(LanguageMenuLine, PositionFields)
{
    struct Case {
        const char16_t* field;
        int expected;
    };
    const Case cases[] = {
        {u"00", 0},  {u"07", 7},  {u"09", 9},  {u"10", 10},      {u"12", 12},
        {u"19", 19}, {u"20", -1}, {u"--", -1}, {u"0a", -1},      {u"1x", -1},
        {u" 1", -1}, {u"1 ", -1}, {u"a0", -1}, {u"\u00B20", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageLines::PositionField(c.field[0], c.field[1]), c.expected)
            << std::string(c.field, c.field + 2);
}

TEST(LanguageMenuLine, SplitsFieldsAndText)
{
    const auto line = LanguageLines::ParseMenuLine(u"02 07 01 &Medium");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->a, 2);
    EXPECT_EQ(line->b, 7);
    EXPECT_EQ(line->c, 1);
    EXPECT_EQ(line->text, u"&Medium");

    // Separators may be any character.
    const auto other = LanguageLines::ParseMenuLine(u"04x06y--zA");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->a, 4);
    EXPECT_EQ(other->b, 6);
    EXPECT_EQ(other->c, -1);
    EXPECT_EQ(other->text, u"A");
}

TEST(LanguageMenuLine, ShorterThanTenCharactersIsNoMenuLine)
{
    EXPECT_FALSE(LanguageLines::ParseMenuLine(u"00 01 02 "));
    EXPECT_FALSE(LanguageLines::ParseMenuLine(u""));
    EXPECT_TRUE(LanguageLines::ParseMenuLine(u"00 01 02 X"));
}

// --- The shipped language files -----------------------------------------------

Lines ReadShipped(const char* code)
{
    Lines lines;
    const std::string path =
        std::string(ZB_SOURCE_DIR) + "/resources/languages/" + code + "/Language.dat";
    EXPECT_TRUE(LanguageFile::ReadFile(path, lines)) << path;
    return lines;
}

void ExpectWellFormedMenuLines(const Lines& lines)
{
    ASSERT_GE(lines.size(), static_cast<size_t>(LanguageLines::kFirstMessageLine));
    int addressed = 0;
    for (int i = 0; i < LanguageLines::kMenuLines; ++i) {
        const auto menu = LanguageLines::ParseMenuLine(lines[i]);
        if (menu && menu->a != LanguageLines::kNoPosition)
            ++addressed;
    }
    // Every string item of the menu bar: 5 titles, 14 + 6 + 12 + 3 + 2 + 5 items.
    EXPECT_EQ(addressed, 47);
}

TEST(ShippedLanguages, EnglishHasMenusAndTheBuiltInMessages)
{
    const Lines lines = ReadShipped("US");
    ExpectWellFormedMenuLines(lines);
    ASSERT_EQ(lines.size(), static_cast<size_t>(LanguageLines::kFirstMessageLine + 57));
    const int first = LanguageLines::kFirstMessageLine;
    EXPECT_EQ(lines[first + 0], u"Undo");
    EXPECT_EQ(lines[first + 9], u"The Level file can not be found\r\nPlease select a new one");
    EXPECT_EQ(lines[first + 16], u"M: ");
    EXPECT_EQ(lines[first + 17], u" S: ");
    EXPECT_EQ(lines[first + 44], u"Game in Progress ...");
    EXPECT_EQ(lines[first + 52], u"Zentrobox *** RECORDING ***");
    EXPECT_EQ(lines[first + 56], u"Zentrobox.hlp");
    EXPECT_EQ(lines[21], u"01 02 -- Re&do\tCtrl+Y");
    EXPECT_EQ(lines[39], u"02 10 01 Fran\u00E7ais");
}

TEST(ShippedLanguages, FrenchCoversEveryLine)
{
    const Lines lines = ReadShipped("Fr");
    ExpectWellFormedMenuLines(lines);
    ASSERT_EQ(lines.size(), static_cast<size_t>(LanguageLines::kEndOfMeaningfulLines));
    const int first = LanguageLines::kFirstMessageLine;
    // Texts the program formats or slices keep their shape.
    const std::u16string completed = lines[first + 48];
    const size_t d1 = completed.find(u"%d");
    ASSERT_NE(d1, std::u16string::npos);
    EXPECT_NE(completed.find(u"%d", d1 + 2), std::u16string::npos);
    EXPECT_EQ(completed.find(u'%', completed.find(u"%d", d1 + 2) + 2), std::u16string::npos);
    EXPECT_EQ(lines[first + 50].size(), 5u);
    EXPECT_EQ(lines[first + 16].back(), u' ');
    EXPECT_EQ(lines[first + 17].front(), u' ');
    EXPECT_EQ(lines[first + 21].substr(0, 2), u"\r\n");
    // Column headings line up with the lists they head.
    const std::u16string pickerHeading =
        u"Lev#   Name                           Author                Best       Par";
    EXPECT_EQ(lines[first + 87].size(), pickerHeading.size());
    EXPECT_EQ(lines[first + 87].find(u"Auteur"), pickerHeading.find(u"Author"));
    EXPECT_EQ(lines[first + 87].rfind(u"Par"), pickerHeading.rfind(u"Par"));
    EXPECT_EQ(lines[first + 126].find(u"Coups"),
              std::u16string(u"Lev#  Name                          Moves").find(u"Moves"));
    EXPECT_EQ(
        lines[first + 129].size(),
        std::u16string(u"Lev#  Name                             M      S   Init   M     S  Init")
            .size());
    EXPECT_FALSE(lines[first + 153].empty());
}

}  // namespace
