// Sections:
//   1. Writing
//   2. Reading: lines, fields, board rows, tail
#include "tools/zentrobox-tool/LevelText.h"

#include <cstdio>
#include <cstring>
#include <istream>
#include <optional>
#include <vector>

#include "game/format/BoardNotation.h"
#include "tools/zentrobox-tool/TextEscape.h"

using namespace ZbGame;

namespace ZbTool {
namespace {

// Turns a level file into editable text and parses such text back into records. Writing prints
// each record in turn and then the leftover tail bytes as hexadecimal. Reading, from a string or a
// stream, passes single lines to one Parser, which gathers a level in record_ and descent_ and
// hands it on only when the next "level" line, a tail line or the end of the text closes it. The
// parser stops at its first error, and the levels handed on before that stay with the receiver.
// The count and tail in LevelTextState let several texts follow one another.
constexpr size_t kTailBytesPerLine = 32;

// 1. Writing ------------------------------------------------------------------

std::string DifficultyText(uint16_t difficulty)
{
    // The words must match those in ParseDifficulty. A value without a word, such as 3, is written
    // as the number, which the reader also takes, so it survives the round trip.
    switch (difficulty) {
    case 0: return "unrated";
    case 1: return "kids";
    case 2: return "easy";
    case 4: return "medium";
    case 8: return "hard";
    case 16: return "deadly";
    default: return std::to_string(difficulty);
    }
}

// The number is only a check for the reader, which counts levels itself. Fields go through
// EscapeField, so a NUL or line feed inside a name cannot break the line structure.
void FormatRecord(const LevelRecord& record, size_t number, std::string& out)
{
    out += "level " + std::to_string(number) + "\n";
    out += "name: " + EscapeField(record.name, sizeof record.name) + "\n";
    out += "author: " + EscapeField(record.author, sizeof record.author) + "\n";
    out += "difficulty: " + DifficultyText(record.difficulty) + "\n";
    out += "hint: " + EscapeField(record.hint, sizeof record.hint) + "\n";
    out += "board:\n";
    for (int y = 0; y < kBoardSize; ++y) {
        std::string row;
        for (int x = 0; x < kBoardSize; ++x) {
            std::string token = CellToken(record.board[CellIndex(x, y)]);
            // Short tokens are padded to two characters to keep the columns aligned. The last
            // column gets neither padding nor a separator, so rows carry no trailing blanks from
            // here.
            if (x + 1 < kBoardSize)
                token.resize(std::max<size_t>(token.size(), 2), ' ');
            row += token;
            if (x + 1 < kBoardSize)
                row += ' ';
        }
        out += row + "\n";
    }
    out += "\n";
}

// 2. Reading ------------------------------------------------------------------

std::string_view Trim(std::string_view s)
{
    // Carriage return counts as space, so a text with CRLF line ends parses like one with plain
    // line feeds.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitWords(std::string_view s)
{
    return RowTokens(s);
}

// Takes decimal or 0x-prefixed hexadecimal and leaves value untouched on failure. A bare "0x"
// stays in base 10 and fails at the x. The limit is tested after each digit: with max 255, "0x1F"
// runs 1, 31 and passes, while "300" runs 3, 30, 300 and is refused.
bool ParseUnsigned(std::string_view s, unsigned long max, unsigned long& value)
{
    if (s.empty() || s.size() > 12)
        return false;
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    unsigned long v = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * base + digit;
        if (v > max)
            return false;
    }
    value = v;
    return true;
}

// Words match in any letter case; anything else must be a number up to 65535. So "Hard", "8" and
// "0x8" all give 8.
std::optional<uint16_t> ParseDifficulty(std::string_view s)
{
    std::string lower(s);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    static const struct {
        const char* word;
        uint16_t value;
    } kWords[] = {
        {"unrated", 0}, {"kids", 1}, {"easy", 2}, {"medium", 4}, {"hard", 8}, {"deadly", 16},
    };
    for (const auto& w : kWords) {
        if (lower == w.word)
            return w.value;
    }
    unsigned long value = 0;
    if (ParseUnsigned(s, 0xFFFF, value))
        return static_cast<uint16_t>(value);
    return std::nullopt;
}

class Parser {
public:
    Parser(const std::string& sourceName, LevelTextState& state) : source_(sourceName), file_(state)
    {
    }

    bool Run(std::string_view text)
    {
        size_t pos = 0;
        // The test is <= so that a text ending in a line feed yields one last empty line, which
        // Line skips. For "a\n" the passes start at 0 and 2, and the second ends the loop because
        // end equals the size.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            if (!Feed(text.substr(pos, end - pos)))
                return false;
            if (end == text.size())
                break;
            pos = end + 1;
        }
        return End();
    }

    // One line, without its line feed.
    bool Feed(std::string_view line)
    {
        ++lineNumber_;
        return Line(line);
    }

    // The open board has to be tested first: seenBoard_ is already set by the "board:" line, so
    // FinishLevel alone would hand on a level with rows missing.
    bool End()
    {
        if (boardRows_ >= 0)
            return Fail("the board ends after " + std::to_string(boardRows_) + " of 16 rows");
        return FinishLevel();
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& why)
    {
        error_ = source_ + ":" + std::to_string(lineNumber_) + ": " + why;
        return false;
    }

    // Sorts one line by the parser's state. Blank and comment lines are skipped even between board
    // rows; inside a board whatever else comes is taken as a row, so a "level" line that arrives
    // too early is reported as a bad row.
    bool Line(std::string_view raw)
    {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with("//"))
            return true;
        if (boardRows_ >= 0)
            return BoardRow(line);

        // Tested before the search for a colon, since "level 3" has none. The line is not empty
        // here, so there is a first word to look at.
        const std::vector<std::string_view> words = SplitWords(line);
        if (words[0] == "level")
            return StartLevel(words);

        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return Fail("expected \"level\" or \"key: value\", found \"" + std::string(line) +
                        "\"");
        }
        // Only the first colon separates, so "name: A: B" gives the value "A: B".
        const std::string_view key = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        // Comes before the inLevel_ test because a tail line closes the open level, and further
        // tail lines then arrive outside any level. A text may also hold a tail alone.
        if (key == "tail")
            return TailLine(value);
        if (!inLevel_) {
            std::string message(1, '"');
            message += key;
            message += ":\" outside a level";
            return Fail(message);
        }
        if (key == "name")
            return TextField(key, value, record_.name, sizeof record_.name, seenName_);
        if (key == "author") {
            return TextField(key, value, record_.author, sizeof record_.author, seenAuthor_);
        }
        if (key == "hint")
            return TextField(key, value, record_.hint, sizeof record_.hint, seenHint_);
        if (key == "difficulty") {
            if (seenDifficulty_)
                return Fail("a second difficulty in this level");
            seenDifficulty_ = true;
            const std::optional<uint16_t> d = ParseDifficulty(value);
            if (!d) {
                return Fail("difficulty must be kids, easy, medium, hard, deadly, unrated or a "
                            "number 0..65535, not \"" +
                            std::string(value) + "\"");
            }
            record_.difficulty = *d;
            return true;
        }
        if (key == "was")
            return DescentField(value);
        if (key == "board") {
            if (seenBoard_)
                return Fail("a second board in this level");
            if (!value.empty())
                return Fail("the board rows start on the line after \"board:\"");
            seenBoard_ = true;
            // Zero or more means that rows are expected; from here Line sends what follows to
            // BoardRow until the last row sets -1 again.
            boardRows_ = 0;
            return true;
        }
        return Fail("unknown key \"" + std::string(key) + "\"");
    }

    bool StartLevel(const std::vector<std::string_view>& words)
    {
        // The previous level must be closed first: that raises file_.records, from which the new
        // number is taken, and it must not lose its record to the reset below.
        if (!FinishLevel())
            return false;
        if (!file_.tail.empty())
            return Fail("a level after the tail");
        if (words.size() > 2)
            return Fail("\"level\" takes at most a number");
        // Numbers run on across texts: with 10 levels already read, the next is 11, and "level 1"
        // is refused. A plain "level" skips the check.
        const size_t number = file_.records + 1;
        if (words.size() == 2) {
            unsigned long given = 0;
            if (!ParseUnsigned(words[1], 0xFFFFFFFFul, given)) {
                return Fail("\"level\" takes a number, not \"" + std::string(words[1]) + "\"");
            }
            if (given != number) {
                return Fail("this is level " + std::to_string(number) + ", not " +
                            std::to_string(given));
            }
        }
        // Starts from a zeroed record, so fields the text leaves out are zero and the difficulty
        // is unrated; only the board is required.
        record_ = LevelRecord{};
        descent_ = LevelDescent{};
        inLevel_ = true;
        seenName_ = seenAuthor_ = seenHint_ = seenDifficulty_ = seenBoard_ = false;
        return true;
    }

    bool FinishLevel()
    {
        // Lets callers close without asking whether a level is open: after a tail line has closed
        // the last level, the call from End does nothing.
        if (!inLevel_)
            return true;
        if (!seenBoard_)
            return Fail("level " + std::to_string(file_.records + 1) + " has no board");
        // The count and the descents grow only after emit accepts the record, so both stay in step
        // with the levels handed on.
        if (!file_.emit(record_))
            return Fail("the level cannot be written");
        file_.descents.push_back(descent_);
        ++file_.records;
        inLevel_ = false;
        return true;
    }

    // "was: RELEASE N" or "was: new".
    bool DescentField(std::string_view value)
    {
        if (descent_.given)
            return Fail("a second \"was:\" in this level");
        descent_.given = true;
        const std::vector<std::string_view> words = SplitWords(value);
        // A new level keeps the empty release and level 0, and only given tells it from a level
        // without a "was:" line. That is why 0 is refused as a number below.
        if (words.size() == 1 && words[0] == "new")
            return true;
        unsigned long level = 0;
        if (words.size() != 2 || !ParseUnsigned(words[1], 0xFFFF, level) || level == 0) {
            return Fail("was: takes a release and a level number (\"was: 5.1.0 12\") or "
                        "\"new\", not \"" +
                        std::string(value) + "\"");
        }
        descent_.release = std::string(words[0]);
        descent_.level = unsigned(level);
        return true;
    }

    bool TextField(std::string_view key, std::string_view value, char* field, size_t size,
                   bool& seen)
    {
        if (seen)
            return Fail("a second \"" + std::string(key) + ":\" in this level");
        seen = true;
        std::string bytes, why;
        if (!UnescapeBytes(value, bytes, why))
            return Fail(std::string(key) + ": " + why);
        // Measured after unescaping, since "\x20" is four characters of text but one byte of the
        // field. A value may fill the field exactly, and then no NUL ends it.
        if (bytes.size() > size) {
            return Fail(std::string(key) + " holds " + std::to_string(bytes.size()) +
                        " bytes; the field has room for " + std::to_string(size));
        }
        std::memset(field, 0, size);
        std::memcpy(field, bytes.data(), bytes.size());
        return true;
    }

    bool BoardRow(std::string_view line)
    {
        const std::vector<std::string_view> tokens = SplitWords(line);
        if (tokens.size() != kBoardSize) {
            return Fail("a board row holds 16 cells, this one " + std::to_string(tokens.size()));
        }
        // boardRows_ is also the index of the row being read, 0 to 15. After the sixteenth row it
        // would become 16 and turns to -1 instead, so that keys are read again.
        const int y = boardRows_;
        for (int x = 0; x < kBoardSize; ++x) {
            const std::optional<uint8_t> code = CodeFromToken(tokens[x]);
            if (!code) {
                return Fail("unknown cell \"" + std::string(tokens[x]) + "\" in column " +
                            std::to_string(x));
            }
            record_.board[CellIndex(x, y)] = *code;
        }
        if (++boardRows_ == kBoardSize)
            boardRows_ = -1;
        return true;
    }

    bool TailLine(std::string_view value)
    {
        if (!FinishLevel())
            return false;
        for (std::string_view word : SplitWords(value)) {
            unsigned long byte = 0;
            // The added 0x makes ParseUnsigned read base 16: "10" means 16 here, not ten. The
            // length test keeps each word to one byte.
            if (word.size() != 2 || !ParseUnsigned("0x" + std::string(word), 0xFF, byte)) {
                return Fail("tail bytes are two hexadecimal digits each, not \"" +
                            std::string(word) + "\"");
            }
            file_.tail += static_cast<char>(byte);
        }
        // The bytes of successive tail lines add up in file_.tail, so the limit applies to their
        // sum.
        if (file_.tail.size() >= kRecordSize) {
            return Fail("the tail holds a whole record; write it as a level");
        }
        return true;
    }

    // Both are references, so the name and the state must outlive the parser.
    const std::string& source_;
    LevelTextState& file_;
    std::string error_;
    int lineNumber_ = 0;
    bool inLevel_ = false;
    LevelRecord record_{};
    LevelDescent descent_{};
    int boardRows_ = -1;  // rows read so far while inside a board, else -1
    bool seenName_ = false, seenAuthor_ = false, seenHint_ = false;
    bool seenDifficulty_ = false, seenBoard_ = false;
};

}  // namespace

std::string FormatLevelText(const LevelFile& file)
{
    std::string out = "// Zentrobox levels in text form (see levels/FORMAT.md).\n\n";
    for (size_t i = 0; i < file.records.size(); ++i)
        FormatRecord(file.records[i], i + 1, out);
    // A tail of 40 bytes becomes two lines, of 32 and 8 bytes, which the reader joins again.
    for (size_t i = 0; i < file.tail.size(); i += kTailBytesPerLine) {
        out += "tail:";
        for (size_t k = i; k < file.tail.size() && k < i + kTailBytesPerLine; ++k) {
            char hex[4];
            // The cast keeps bytes from 0x80 up from being widened as negative numbers, which
            // would print more than two digits. The buffer holds the space, two digits and the
            // NUL.
            std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(file.tail[k]));
            out += hex;
        }
        out += "\n";
    }
    return out;
}

bool ParseLevelText(std::string_view text, const std::string& sourceName, LevelFile& file,
                    std::string& error)
{
    LevelTextState state;
    // Seeding the state from the file makes level numbers continue after the levels it already
    // holds.
    state.records = file.records.size();
    state.tail = file.tail;
    state.emit = [&file](const LevelRecord& record) {
        file.records.push_back(record);
        return true;
    };
    if (!state.tail.empty()) {
        error = sourceName + ": follows a text that ended with a tail";
        return false;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);  // a byte-order mark
    Parser parser(sourceName, state);
    const bool ok = parser.Run(text);
    // Copied back on failure too; the records went straight into the file through emit.
    file.tail = state.tail;
    if (!ok)
        error = parser.Error();
    return ok;
}

bool ParseLevelTextStream(std::istream& in, const std::string& sourceName, LevelTextState& state,
                          std::string& error)
{
    if (!state.tail.empty()) {
        error = sourceName + ": follows a text that ended with a tail";
        return false;
    }
    Parser parser(sourceName, state);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        std::string_view view = line;
        if (first && view.starts_with("\xEF\xBB\xBF"))
            view.remove_prefix(3);
        first = false;
        if (!parser.Feed(view)) {
            error = parser.Error();
            return false;
        }
    }
    // getline stops both at the end and on a read error. Without this test, a text cut off by an
    // error between two levels would pass as complete.
    if (in.bad()) {
        error = "cannot read " + sourceName;
        return false;
    }
    if (!parser.End()) {
        error = parser.Error();
        return false;
    }
    return true;
}

}  // namespace ZbTool
