/*
 * Turns the loaded game's state into status lines tagged by role, then helps a drawer wrap and
 * colour them. BuildStatus joins message texts and values into one string per line. LineItems gets
 * such a line back and finds the break points by looking up the same message texts again, so the
 * wording and the order of the parts in BuildStatus must match the searches in LineItems. If the
 * language or level has changed in between, the searches miss and the line comes back in other,
 * often coarser pieces.
 */
#include "app/status/StatusLines.h"

#include "dialogs/HighScoreText.h"
#include "dialogs/Utf8Text.h"
#include "framework/core/Utf.h"
#include "game/CZbox.h"

using namespace ZbGame;

namespace ZbApp::Status {

namespace {

// Message numbers the block shows.
constexpr int kOldHighScore = 15, kMovesLabel = 16, kShotsLabel = 17, kInitialsLabel = 18;
constexpr int kPlayLabel = 24, kPauseLabel = 25;
constexpr int kFirstDifficulty = 30;  // 30..34: Kids, Easy, Medium, Hard, Deadly
constexpr int kLevelNumberLabel = 42;
constexpr int kRecordingLabel = 52;

std::string Message(const CZbox& game, int n)
{
    return Orbwright::Utf16ToUtf8(game.Messages().Get(n));
}

// Text from a file field may be broken UTF-8; the round trip turns every
// broken sequence into U+FFFD so the drawer never sees malformed text.
std::string CleanUtf8(const std::string& text)
{
    return Orbwright::Utf16ToUtf8(Orbwright::Utf8ToUtf16(text));
}

// Message 30..34 for exactly one rating bit; nothing for unrated, several
// bits, or the in-memory "solved while skipping" mark.
std::string DifficultyText(const CZbox& game, uint16_t difficulty)
{
    // The whole value must equal one bit: 4 matches at i = 2 and gives message 32, while 0 or 6
    // (two bits) match nothing and give an empty text.
    for (int i = 0; i < 5; ++i)
        if (difficulty == (1u << i))
            return Message(game, kFirstDifficulty + i);
    return {};
}

}  // namespace

// The pointer leads into `lines`, so it is good only until that vector changes. With several lines
// of one role the first wins.
const StatusLine* StatusLines::Find(StatusRole role) const
{
    for (const StatusLine& line : lines)
        if (line.role == role)
            return &line;
    return nullptr;
}

// Works byte by byte, which UTF-8 allows because '&' never occurs inside a multi-byte character.
std::string WithoutMnemonic(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // A doubled mark is used up as a pair, so "&&&Play" gives "&Play": one '&' from the
            // pair, then the single mark is dropped. The bounds check lets a mark at the very end
            // be dropped too.
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The order of the add calls is the order on screen, top to bottom.
StatusLines BuildStatus(const CZbox& game, const ScoreRecord& best)
{
    StatusLines status;
    if (game.Session().levelNumber <= 0)
        return status;
    auto add = [&status](StatusRole role, std::string text) {
        status.lines.push_back({role, std::move(text)});
    };

    // Label and number are joined as they are; a blank between them has to come from the message.
    add(StatusRole::LevelNumber,
        Message(game, kLevelNumberLabel) + std::to_string(game.Session().levelNumber));

    const std::string name =
        CleanUtf8(FieldText(game.Session().level.name, sizeof game.Session().level.name));
    // Either part is enough for a line: an unnamed level with a rating shows just its difficulty,
    // and one with neither gets no line.
    const std::string nameLine = name + DifficultyText(game, game.Session().level.difficulty);
    if (!nameLine.empty())
        add(StatusRole::LevelName, nameLine);

    const std::string author =
        CleanUtf8(FieldText(game.Session().level.author, sizeof game.Session().level.author));
    if (!author.empty())
        add(StatusRole::Author, author);

    add(StatusRole::Counters, Message(game, kMovesLabel) + std::to_string(game.board.moves) +
                                  Message(game, kShotsLabel) + std::to_string(game.board.shots));

    // These are the labels LineItems later searches for in the finished line.
    ZbDialogs::ScoreLineTexts texts;
    texts.oldHighScore = Message(game, kOldHighScore);
    texts.shots = Message(game, kShotsLabel);
    texts.initials = Message(game, kInitialsLabel);
    const std::string bestLine = ZbDialogs::OldScoreLine(best, texts);
    if (!bestLine.empty())
        add(StatusRole::Best, CleanUtf8(bestLine));

    if (game.Session().recording) {
        // As in the window title: one leading blank of a translation goes.
        std::string mark = Message(game, kRecordingLabel);
        // The empty check comes first because front() on an empty string is undefined.
        if (!mark.empty() && mark.front() == ' ')
            mark.erase(0, 1);
        add(StatusRole::Recording, mark);
    }

    // At step 12 of 340 keys the line ends in " 12/340", after the play or pause text.
    if (game.Session().playback) {
        const std::string state =
            WithoutMnemonic(Message(game, game.Session().playing ? kPlayLabel : kPauseLabel));
        add(StatusRole::Playback, state + " " + std::to_string(game.board.replayPos) + "/" +
                                      std::to_string(game.Session().loadedHeader.keyCount));
    }
    return status;
}

namespace {

// Cuts `text` before each blank that follows a non-blank: "Cold Start" ->
// "Cold", " Start".
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    // Starting at 1 keeps a leading blank with the first word, and a run of blanks stays with the
    // word after it: "A  B" gives "A", "  B". An empty text gives no words.
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == ' ' && text[i - 1] != ' ') {
            words.push_back(text.substr(start, i - start));
            start = i;
        }
    if (start < text.size())
        words.push_back(text.substr(start));
    return words;
}

// Cuts `text` before each label, each searched after the previous cut:
// "M: 57 S: 12" with " S: " -> "M: 57", " S: 12".
std::vector<std::string> Cut(const std::string& text, const std::vector<std::string>& labels)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (const std::string& label : labels) {
        // Searching from start + 1 passes over a label at the current start, so no empty piece
        // arises. The first label not found ends the cutting, and the rest stays whole.
        const size_t at = label.empty() ? std::string::npos : text.find(label, start + 1);
        if (at == std::string::npos)
            break;
        pieces.push_back(text.substr(start, at - start));
        start = at;
    }
    // Added even for an empty text, so callers can rely on front() being there.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

std::vector<std::string> LineItems(const CZbox& game, const StatusLine& line)
{
    switch (line.role) {
    case StatusRole::LevelName: {
        // The name's words, then the difficulty as one piece.
        const std::string difficulty = DifficultyText(game, game.Session().level.difficulty);
        const size_t n = difficulty.size();
        // The size test also keeps the subtraction below from wrapping. A line that is nothing but
        // the difficulty is split into words.
        if (n == 0 || line.text.size() <= n ||
            line.text.compare(line.text.size() - n, n, difficulty) != 0)
            return Words(line.text);
        std::vector<std::string> items = Words(line.text.substr(0, line.text.size() - n));
        items.push_back(difficulty);
        return items;
    }
    case StatusRole::Author:
    case StatusRole::Welcome:
    case StatusRole::NextStep:
    case StatusRole::Notice: return Words(line.text);
    case StatusRole::Par:
    case StatusRole::Progress: return {line.text};
    case StatusRole::Counters: return Cut(line.text, {Message(game, kShotsLabel)});
    case StatusRole::Best: {
        // "Old High Score > M:57", " S: 12", " I: ABC": the lead's words, its
        // last word ("M:") with the moves, then the shots and the initials.
        std::vector<std::string> pieces =
            Cut(line.text, {Message(game, kShotsLabel), Message(game, kInitialsLabel)});
        const std::string lead = Message(game, kOldHighScore);
        const std::vector<std::string> leadWords = Words(lead);
        // An empty word list must leave here, since back() and end() - 1 below need at least one
        // word.
        if (leadWords.empty() || pieces.front().compare(0, lead.size(), lead) != 0)
            return pieces;
        // A lead of "Old High Score > M:" gives "Old", " High", " Score", " >", then " M:" joined
        // with the "57" left over from the first piece, so label and moves are never parted.
        std::vector<std::string> items(leadWords.begin(), leadWords.end() - 1);
        items.push_back(leadWords.back() + pieces.front().substr(lead.size()));
        items.insert(items.end(), pieces.begin() + 1, pieces.end());
        return items;
    }
    default: return {line.text};  // the level number, the recording mark, the playback state
    }
}

// Roles are grouped the same way here and in RoleColourOnNavy; a new role needs a case in both.
uint32_t RoleColour(StatusRole role)
{
    switch (role) {
    case StatusRole::LevelNumber:
    case StatusRole::LevelName:
    case StatusRole::Counters: return 0xFF000000u;
    case StatusRole::Author: return 0xFF404040u;
    case StatusRole::Best: return 0xFF005A00u;
    case StatusRole::Recording: return 0xFFC00000u;
    case StatusRole::Playback:
    case StatusRole::Welcome:
    case StatusRole::NextStep:
    case StatusRole::Notice: return 0xFF0000A0u;
    case StatusRole::Par:
    case StatusRole::Progress: return 0xFF404040u;
    case StatusRole::Warning: return 0xFFC00000u;
    }
    // Reached just for a value outside the enum. Without a default case, compilers can warn about
    // a role left out.
    return 0xFF000000u;
}

uint32_t RoleColourOnNavy(StatusRole role)
{
    switch (role) {
    case StatusRole::LevelNumber:
    case StatusRole::LevelName:
    case StatusRole::Counters: return 0xFFE9F0FAu;
    case StatusRole::Author:
    case StatusRole::Par:
    case StatusRole::Progress: return 0xFFA9B6CAu;
    case StatusRole::Best: return 0xFF8FE3A0u;
    case StatusRole::Recording: return 0xFFFF8A80u;
    case StatusRole::Playback:
    case StatusRole::Welcome:
    case StatusRole::NextStep:
    case StatusRole::Notice: return 0xFFF6B232u;
    case StatusRole::Warning: return 0xFFFF8A80u;
    }
    return 0xFFE9F0FAu;
}

}  // namespace ZbApp::Status
