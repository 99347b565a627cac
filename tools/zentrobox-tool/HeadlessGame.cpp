/*
 * Plays levels and recordings on the real rules with no window and no player. A ToolGame installs
 * its own ToolHost, which answers questions, keeps settings in memory and counts deaths. One of
 * the two load functions must come first: it checks the files, loads the attempt and sets it to
 * full pace with clean counters. RunUntilStop then ticks the game and reads the host's death
 * count, the running flag and the key position to decide how the attempt ended. SaveRecording is
 * meant for after such a run, as it writes the keys carried out so far.
 */
#include "game/Utf.h"
#include "game/format/PlaybackFormat.h"
#include "tools/zentrobox-tool/HeadlessGame.h"

#include <algorithm>
#include <cstring>

#include "framework/core/Utf.h"
#include "tools/zentrobox-tool/LevelFile.h"
#include "tools/zentrobox-tool/TextEscape.h"

using namespace ZbGame;

namespace ZbTool {

using namespace Orbwright::Win32;

// 1. ToolHost -------------------------------------------------------------------

int ToolHost::ShowMessageBox(const std::u16string& text, const std::u16string&, unsigned type)
{
    lastMessage = Orbwright::Utf16ToUtf8(text);
    // Nobody is there to answer: questions are declined, notices taken.
    switch (type & MB_TYPEMASK) {
    // The mask drops the icon and default-button bits, so MB_YESNO | MB_ICONQUESTION (0x24) is
    // still seen as MB_YESNO (0x04). A box with OK and Cancel falls to the default and is
    // accepted.
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDNO;
    default: return IDOK;
    }
}

void ToolHost::RaiseEvent(int code)
{
    events.push_back(code);
    if (code != GameEvent::TankDestroyed)
        return;
    // The game's death flow, without its dialog box: the attempt stops here.
    ++deaths;
    // This runs inside the tick that raised the event. The death is counted first, and
    // RunUntilStop tests that count before the running flag, so the attempt is reported as dead
    // whatever state this call leaves.
    game_.ResolveDeath(nullptr);
}

void ToolHost::IssueCommand(int command)
{
    // No command the rules issue has an effect here: the attempt is over
    // (New after an unknown recording) or the death flow runs without them.
    commands.push_back(command);
}

// Readers and writers must all build their keys here: section "A" and name "B" give "A/B".
std::string ToolHost::SettingKey(std::string_view section, std::string_view name)
{
    std::string key(section);
    key += '/';
    key += name;
    return key;
}

// Booleans are stored as integers, so any stored nonzero integer reads as true. When nothing fits,
// out keeps the caller's value.
bool ToolHost::ReadBool(std::string_view section, std::string_view name, bool& out)
{
    int value = 0;
    if (!ReadInt(section, name, value))
        return false;
    out = value != 0;
    return true;
}

bool ToolHost::ReadInt(std::string_view section, std::string_view name, int& out)
{
    const auto it = settings_.find(SettingKey(section, name));
    // A setting stored as text counts as absent here, and ReadString treats integers the same way.
    if (it == settings_.end() || it->second.kind != Value::Int)
        return false;
    out = it->second.number;
    return true;
}

bool ToolHost::ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                          std::string& out)
{
    const auto it = settings_.find(SettingKey(section, name));
    if (it == settings_.end() || it->second.kind != Value::Text)
        return false;
    // bufferSize counts the closing zero of a C string, so 8 lets through at most 7 bytes. A size
    // of 0 gives an empty string instead of wrapping round to a huge length.
    out = it->second.text.substr(0, bufferSize > 0 ? bufferSize - 1 : 0);
    return true;
}

void ToolHost::WriteBool(std::string_view section, std::string_view name, bool value)
{
    WriteInt(section, name, value ? 1 : 0);
}

void ToolHost::WriteInt(std::string_view section, std::string_view name, int value)
{
    // Creates the entry or overwrites it. Setting the kind is what makes an entry that held text
    // readable as a number; its old text stays behind but is no longer returned.
    Value& v = settings_[SettingKey(section, name)];
    v.kind = Value::Int;
    v.number = value;
}

void ToolHost::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    Value& v = settings_[SettingKey(section, name)];
    v.kind = Value::Text;
    v.text = std::string(value);
}

// 2. ToolGame -------------------------------------------------------------------

ToolGame::ToolGame() : host(*this)
{
    // The host must be in place before StartGame, which asks it for the settings.
    SetHost(&host);
    // No settings are stored, so StartGame takes every default; the tool
    // never plays sound, and keeps no last-level memory.
    StartGame();
    SetOption(Command::RememberLastLevel, false);
}

void ToolGame::PlayGameSound(int id)
{
    // Off until the first load is done, so sounds asked for during start-up and that load stay out
    // of the report.
    if (listening)
        sounds.push_back(id);
    CZbox::PlayGameSound(id);
}

// 3. Sessions -------------------------------------------------------------------

const char* OutcomeWord(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Dead: return "dead";
    default: return "unfinished";
    }
}

namespace {

void PrepareForPacedRun(ToolGame& game)
{
    // A playback at full pace: a key whenever the world is at rest, and a
    // reached flag ends the attempt without a score or a next level.
    game.PlayAtFullPace();
    // This has to come after loading. A death left over from loading or from an earlier run would
    // make RunUntilStop stop before its first tick.
    game.host.events.clear();
    game.host.commands.clear();
    game.host.deaths = 0;
    game.sounds.clear();
    game.listening = true;
}

bool FileSize(const std::string& path, uint64_t& size, std::string& error)
{
    // The whole file is read just for its length, which also gives a missing or unreadable file
    // its own error message before the game is pointed at it.
    std::string bytes;
    if (!ReadLevelFile(path, bytes, error))
        return false;
    size = bytes.size();
    return true;
}

}  // namespace

bool LoadLevelForRun(ToolGame& game, const std::string& levelPath, long number, std::string& error)
{
    uint64_t size = 0;
    if (!FileSize(levelPath, size, error))
        return false;
    // The division drops an incomplete record at the end: two records and a few stray bytes count
    // as 2. The test for number < 1 is needed for 0, which would pass the comparison with records.
    const uint64_t records = size / kRecordSize;
    if (number < 1 || static_cast<uint64_t>(number) > records) {
        error = levelPath + " holds " + std::to_string(records) + " whole level" +
                (records == 1 ? "" : "s") + "; there is no level " + std::to_string(number);
        return false;
    }
    game.UseLevelFile(levelPath);
    if (!game.JumpToLevel(static_cast<int>(number), true)) {
        error = "cannot load level " + std::to_string(number) + " of " + levelPath;
        return false;
    }
    PrepareForPacedRun(game);
    return true;
}

bool LoadRecordingForRun(ToolGame& game, const std::string& levelPath, const std::string& path,
                         std::string& error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    // Must come before decoding, which reads the full header, and it also keeps the subtraction
    // below from wrapping.
    if (bytes.size() < kPlaybackHeaderSize) {
        error = path + " is not a recording: " + std::to_string(bytes.size()) +
                " bytes, shorter than the 66-byte header";
        return false;
    }
    PlaybackHeader header;
    DecodePlaybackHeader(reinterpret_cast<const uint8_t*>(bytes.data()), header);
    const uint64_t available = bytes.size() - kPlaybackHeaderSize;
    // A 100-byte file has room for 34 keys after the 66-byte header, so a promise of 40 is
    // refused. Extra bytes beyond the promised keys are accepted.
    if (header.keyCount > available) {
        error = path + " promises " + std::to_string(header.keyCount) + " keys but holds " +
                std::to_string(available);
        return false;
    }
    uint64_t levelSize = 0;
    // The size itself is not used; the call makes an unreadable level file fail with its own
    // reason rather than as a level that is not in it.
    if (!FileSize(levelPath, levelSize, error))
        return false;

    // LoadPlayback takes no arguments, so both paths must be set before it is called.
    game.UseLevelFile(levelPath);
    game.SetRecordingPath(path);
    if (!game.LoadPlayback()) {
        error = "level \"" + EscapeBytes(FieldText(header.levelName, sizeof header.levelName)) +
                "\" of " + path + " is not in " + levelPath;
        return false;
    }
    PrepareForPacedRun(game);
    return true;
}

RunResult RunUntilStop(ToolGame& game, int64_t ticksPerKey)
{
    RunResult result;
    uint32_t keysSeen = game.board.replayPos;
    int64_t ticksSinceKey = 0;
    for (;;) {
        if (game.host.deaths > 0) {
            result.outcome = Outcome::Dead;
            break;
        }
        // A stop without a counted death is taken as a win. That rests on PrepareForPacedRun,
        // under which a reached flag ends the attempt instead of going on to the next level.
        if (!game.Session().running) {
            result.outcome = Outcome::Won;
            break;
        }
        // Both conditions are needed: after the last key a shot or a slide may still be under way
        // and may yet win or kill. The max keeps a negative log length from turning into a huge
        // unsigned number. The outcome stays Unfinished.
        if (game.board.replayPos >=
                static_cast<uint32_t>(std::max(game.Session().keyLogLength, 0)) &&
            game.AtRest()) {
            break;
        }
        if (game.board.replayPos != keysSeen) {
            keysSeen = game.board.replayPos;
            ticksSinceKey = 0;
        }
        // With a bound of 3 and no key carried out, three ticks run and the fourth pass stops here
        // with ticks at 3. A key carried out on the third tick would have reset the counter just
        // above.
        if (ticksSinceKey >= ticksPerKey) {
            result.capped = true;
            break;
        }
        game.GameTick();
        ++result.ticks;
        ++ticksSinceKey;
    }
    return result;
}

bool SaveRecording(ToolGame& game, const std::string& path, const std::string& author,
                   std::string& error)
{
    // As the game's save flow, with the level record's whole name field in
    // the header, then the carried-out keys at the path as given.
    game.SetRecordingAuthor(author);
    // The author is set first so that it is there when the save is prepared.
    game.PrepareRecordingSave(CZbox::NameField::WholeField);
    if (!game.WriteRecordingTo(path)) {
        // The path and the error number come from the session, where the failed write left them.
        error = "cannot save " + game.Session().recordingPath + ": " +
                std::strerror(game.Session().recordingError) + " (any old file there is unchanged)";
        return false;
    }
    return true;
}

std::string CurrentLevelName(const CZbox& game)
{
    // The field size bounds the read, so a name that fills the whole field is not read past its
    // end.
    return FieldText(game.Session().level.name, sizeof game.Session().level.name);
}

// Stops at the first bad letter and hands it back, leaving the keys before it in the list: "URxD"
// gives two keys and 'x'. An empty string succeeds with no keys.
bool KeysFromLetters(std::string_view letters, std::vector<uint8_t>& keys, char& bad)
{
    keys.clear();
    keys.reserve(letters.size());
    for (char c : letters) {
        const uint8_t key = KeyOfLetter(c);
        if (key == 0) {
            bad = c;
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

char LetterOfKey(uint8_t key)
{
    return KeyLetter(key);
}

}  // namespace ZbTool
