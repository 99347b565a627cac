// Recording and playback: the recording switch, the playback file writer
// and reader, instant replay, RePlay and resuming a recording.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/Utf.h"
#include "game/CZbox.h"
#include "game/FileFailureText.h"
#include "game/GameFiles.h"
#include "game/Utf.h"
#include "game/format/LevelFormat.h"
#include "game/format/PlaybackFormat.h"
#include "game/format/ScoreFormat.h"

namespace ZbGame {

using namespace Orbwright::Win32;

namespace {

// The size test comes first, so that one index serves both texts. The casts matter because tolower
// is undefined for negative values, which a plain char above 127 can have.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Case counts here, and at most 31 bytes are compared. The comparison ends at a shared terminator,
// so leftover bytes behind it cannot make two equal names differ.
bool SameLevelName(const char* a, const char* b)
{
    return std::strncmp(a, b, 31) == 0;
}

// The text is cut to size - 1 bytes and the rest of the field zeroed, so the field ends in a zero
// and no older text stays behind it. With size 8, a text of 10 bytes keeps 7 and "abc" is followed
// by five zeros. The size must be at least 1, since size - 1 would wrap at 0.
void CopyField(char* field, size_t size, std::string_view text)
{
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, size - n);
}

// A loop in which nothing is carried out for this many rounds has a beam
// circling between mirrors; the replay then hands over to the tick.
constexpr int kMaxIdleRounds = 100000;

}  // namespace

void CZbox::SetRecordingName()
{
    outgoingHeader.level = static_cast<uint16_t>(levelNumber);
    // Everything from the last underscore on is replaced: at level 12, "My_0007.zpb" becomes
    // "My_0012.zpb". A path without an underscore stays as it is, though the header has its new
    // level number by then.
    const size_t cut = recordingPath.rfind('_');
    if (cut == std::string::npos)
        return;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%04d.zpb", static_cast<int>(levelNumber));
    recordingPath = recordingPath.substr(0, cut) + suffix;
}

void CZbox::PrepareRecordingSave(NameField field)
{
    static_assert(sizeof outgoingHeader.levelName == sizeof level.name);
    // WholeField takes every byte of the level's name field, including those behind its text;
    // otherwise the text alone is copied and the rest zeroed. The assertion above is what lets the
    // plain memcpy fit.
    if (field == NameField::WholeField)
        std::memcpy(outgoingHeader.levelName, level.name, sizeof level.name);
    else
        CopyField(outgoingHeader.levelName, sizeof outgoingHeader.levelName,
                  FieldText(level.name, sizeof level.name));
    SetRecordingName();
}

bool CZbox::WriteRecordingTo(const std::string& path)
{
    recordingPath = path;
    // The count comes from replayPos, the keys carried out, and not from keyLogLength: with 50
    // keys logged and 42 carried out, 42 are saved. It is capped before it is narrowed to 16 bits.
    outgoingHeader.keyCount =
        static_cast<uint16_t>(std::min<uint32_t>(board.replayPos, kMaxPlaybackKeys));
    return WritePlayback();
}

bool CZbox::SaveRecordingAs(const std::string& path)
{
    if (path.empty() || path.size() > 259)
        return false;
    std::string chosen = path;
    if (chosen.find('.') == std::string::npos)
        chosen += ".zpb";
    if (WriteRecordingTo(chosen))
        return true;
    // The message uses recordingPath and recordingError as WriteRecordingTo left them, so it names
    // the path that was tried, with any extension added above.
    H().ShowMessageBox(
        FileFailureText(messages, Msg::RecordingNotSaved, recordingPath, recordingError),
        messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
    return false;
}

// Builds the path and the bytes of a recording of the current attempt but writes nothing. It works
// on a copy of the header, so outgoingHeader and recordingPath keep their values. False, with both
// outputs untouched, when no key has been carried out, or when the game is neither recording nor
// in a state where the game-in-progress question applies.
bool CZbox::AttemptToKeep(std::string& path, std::string& bytes)
{
    if (board.replayPos == 0 || !(recording || GameInProgressQuestionApplies()))
        return false;
    PlaybackHeader header = outgoingHeader;
    CopyField(header.levelName, sizeof header.levelName, FieldText(level.name, sizeof level.name));
    header.level = static_cast<uint16_t>(levelNumber);
    header.keyCount = static_cast<uint16_t>(std::min<uint32_t>(board.replayPos, kMaxPlaybackKeys));
    std::string player;
    H().ReadSetting(Setting::Player, player, 5);
    bytes = PlaybackBytes(header, player);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%04d.zpb", static_cast<int>(levelNumber));
    path = DerivedFilePath(levelFilePath, suffix);
    return true;
}

// The header is taken by value because its author is rewritten here. A player name is brought to
// exactly four characters and put before the author with a dash: "AB" and "Robin" give "AB
// -Robin". Without a player the author stands alone. The joined text is then cut to fit the field
// with its terminator.
std::string CZbox::PlaybackBytes(PlaybackHeader header, const std::string& player) const
{
    const std::string recorder(FieldText(header.author, sizeof header.author));
    std::string author;
    if (!player.empty()) {
        author = player;
        author.resize(4, ' ');
        author += '-';
    }
    author += recorder;
    if (author.size() > sizeof header.author - 1)
        author.resize(sizeof header.author - 1);
    CopyField(header.author, sizeof header.author, author);
    // The log's size also limits the copy, so a larger count in the header cannot make it read
    // past the end of keyLog.
    const size_t keys = std::min<size_t>(header.keyCount, keyLog.size());
    std::string bytes(kPlaybackHeaderSize + keys, '\0');
    EncodePlaybackHeader(header, reinterpret_cast<uint8_t*>(bytes.data()));
    std::copy_n(keyLog.begin(), keys, bytes.begin() + kPlaybackHeaderSize);
    return bytes;
}

bool CZbox::WritePlayback()
{
    std::string player;
    H().ReadSetting(Setting::Player, player, 5);
    // A difference in case alone counts as the same player, and then neither the initials nor the
    // stored setting is touched.
    if (!SameIgnoringCase(player, FieldText(resultBuffer.initials, sizeof resultBuffer.initials))) {
        CopyField(resultBuffer.initials, sizeof resultBuffer.initials, player);
        H().WriteSetting(Setting::Player, player);
    }
    // The file is replaced whole: a full disk or a refused write keeps the
    // recording that was there before.
    const std::string bytes = PlaybackBytes(outgoingHeader, player);
    // Zero stands for success. Any other value stays in recordingError, where SaveRecordingAs
    // picks it up for its message.
    recordingError = Files().Replace(recordingPath.c_str(), bytes.data(), bytes.size());
    return recordingError == 0;
}

namespace {

// The 0-based record of the recorded level: the one its number names when
// the name there is the recorded one, else the first record of that name;
// -1 when the level file holds none.
int32_t FindRecordedLevel(Orbwright::FileSystem& files, const std::string& levelFilePath,
                          const PlaybackHeader& header)
{
    StreamRef levelFile(files.Open(levelFilePath.c_str(), false));
    if (!levelFile)
        return -1;
    LevelRecord candidate;
    // Levels are numbered from 1 and records from 0, so level 5 is looked up as record 4. Level 0
    // skips this quick test and goes straight to the search by name.
    if (header.level >= 1 && ReadLevelRecord(levelFile.get(), header.level - 1, candidate) &&
        SameLevelName(candidate.name, header.levelName))
        return header.level - 1;
    // The search has no count to go by: it ends at the first record that cannot be read, which is
    // how the end of the file shows.
    for (int32_t index = 0; ReadLevelRecord(levelFile.get(), index, candidate); ++index)
        if (SameLevelName(candidate.name, header.levelName))
            return index;
    return -1;
}

}  // namespace

// Reads and checks a recording without touching the board. The result is gathered in a local and
// moved to readPlayback only when all of it succeeded; since readPlayback is cleared first, a
// failure leaves its ready flag unset and StartReadPlayback refuses to run.
bool CZbox::ReadPlayback()
{
    readPlayback = {};
    ReadRecording read;
    {
        StreamRef file(Files().Open(recordingPath.c_str(), false));
        if (!file)
            return false;
        uint8_t header[kPlaybackHeaderSize];
        // A file too short for its header is no recording.
        if (ReadAt(file.get(), 0, header, sizeof header) < sizeof header)
            return false;
        DecodePlaybackHeader(header, read.header);
        // A truncated file replays the keys that are there.
        read.keys.assign(read.header.keyCount, 0);
        // The second resize cuts the list to the bytes really read: a header that promises 500
        // keys over a file holding 320 gives 320 keys.
        read.keys.resize(ReadAt(file.get(), sizeof header, read.keys.data(), read.keys.size()));
    }
    read.levelIndex = FindRecordedLevel(Files(), levelFilePath, read.header);
    if (read.levelIndex < 0) {
        // The level and the attempt being played stay as they are.
        std::u16string text = messages.Get(Msg::PlaybackLevel);
        text +=
            Orbwright::Utf8ToUtf16(FieldText(read.header.levelName, sizeof read.header.levelName));
        text += messages.Get(Msg::PlaybackNotFound);
        text += Orbwright::Utf8ToUtf16(levelFilePath);
        text += u" >";
        H().ShowMessageBox(text, messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
        return false;
    }
    read.ready = true;
    readPlayback = std::move(read);
    return true;
}

std::string CZbox::ReadPlaybackQuestion() const
{
    const PlaybackHeader& h = readPlayback.header;
    return messages.Utf8(Msg::PlaybackLevel) + FieldText(h.levelName, sizeof h.levelName) +
           messages.Utf8(Msg::PlaybackRecordedBy) + FieldText(h.author, sizeof h.author);
}

bool CZbox::StartReadPlayback()
{
    if (!readPlayback.ready)
        return false;
    // The recording is used up here, so a second call without a new ReadPlayback returns false.
    ReadRecording read = std::move(readPlayback);
    readPlayback = {};
    const bool wasRunning = running;
    const int32_t shownLevel = levelNumber;
    // The player has answered for the game in progress: the load below
    // must not ask again. Playback mode keeps AutoRecord from recording it.
    running = false;
    playback = true;
    // The index counts from 0 and level numbers from 1, so this is the number of the level before
    // the wanted one: for level 5 it is set to 4, and the load goes on to the next. If the load
    // fails, the mode, the number and the running flag are put back.
    levelNumber = read.levelIndex;
    if (!LoadNextLevel(true, true)) {
        playback = false;
        levelNumber = shownLevel;
        running = wasRunning;
        return false;
    }
    loadedHeader = read.header;
    // The log must stay longer than the recording, since LogKey needs a free slot behind the last
    // key. With 10000 keys and a capacity of 10000 it grows to 10001.
    if (keyLogCapacity <= static_cast<int32_t>(read.keys.size())) {
        keyLog.resize(std::max(keyLog.size(), read.keys.size() + 1), 0);
        keyLogCapacity = static_cast<int32_t>(keyLog.size());
    }
    std::copy(read.keys.begin(), read.keys.end(), keyLog.begin());
    // Position 0 with the full length marks every key as still to be carried out. Clearing hold
    // does not start them: while playing is false, the tick's pacing step sets it again.
    board.replayPos = 0;
    keyLogLength = static_cast<int32_t>(read.keys.size());
    playing = false;
    hold = false;
    return true;
}

// The file is read before the player is asked about leaving the game, so an unusable recording
// never raises that question. A refusal drops what was read and the clicks queued so far.
bool CZbox::LoadPlayback()
{
    if (!ReadPlayback())
        return false;
    if (!ConfirmLeavingGame()) {
        DropReadPlayback();
        ClearClickQueue();
        return false;
    }
    return StartReadPlayback();
}

// Carries out the log in one call, with the beam, key, slides and tank cell in the same order as
// TickSteps, but without pacing, animation or clicks. running is off meanwhile, so a tick in
// between would do nothing.
void CZbox::FastReplay()
{
    ClearClickQueue();
    running = false;
    drawing.crosshairCountdown = 0;
    fastReplay = true;
    int idleRounds = 0;
    // A negative length is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. The loop ends with the round of the last key; slides or a beam still under way then
    // are left to the tick.
    while (board.replayPos < static_cast<uint32_t>(std::max(keyLogLength, 0))) {
        if (beam.active) {
            beam.drawn = 0;
            StepBeam();
        }
        bool keyDone = false;
        if (AtRest() && board.replayPos < static_cast<uint32_t>(keyLogLength)) {
            CarryOutKey(keyLog[board.replayPos]);
            // The length is tested again because carrying out the key can cut the log back, and
            // the position must not pass its end.
            if (board.replayPos < static_cast<uint32_t>(keyLogLength))
                ++board.replayPos;
            CheckAntiTanks();
            keyDone = true;
        }
        if (ObjectsSliding())
            AdvanceSlides();
        if (TankSliding())
            AdvanceTankSlide();
        CheckTankCell();
        idleRounds = keyDone ? 0 : idleRounds + 1;
        if (idleRounds >= kMaxIdleRounds)
            break;
    }
    running = true;
    fastReplay = false;
    ClearClickQueue();
}

// Puts the level's starting board back and leaves keyLogLength alone, so with the position at 0
// the tick carries out the same log again from its first key.
void CZbox::Replay()
{
    if (levelNumber < 1)
        return;
    LoadBoardFromLevel();
    ResetUndo();
    StopAllMotion();
    running = true;
    board.replayPos = 0;
    board.tankWaiting = 0;
    ClearClickQueue();
}

bool CZbox::ResumeRecording()
{
    const bool loaded = LoadPlayback();
    playback = false;
    hold = false;
    if (!loaded)
        return false;
    // Once the replay has used up the log, position and length are equal, so the player's next key
    // is stored right behind the recorded ones.
    FastReplay();
    SetRecording(true);
    return true;
}

void CZbox::RewindPlayback()
{
    playing = false;
    H().IssueCommand(Command::Restart);
    board.replayPos = 0;
    keyLogLength = loadedHeader.keyCount;
    hold = false;
}

void CZbox::StopPlayback()
{
    playing = false;
    playback = false;
    hold = false;
    // Keys not yet carried out are cut off. Stopped at 120 of 300, the log is 120 long and the
    // next key is stored at index 120. Without this the tick would go on with the other 180, as it
    // no longer paces them once playback is off.
    keyLogLength = static_cast<int32_t>(board.replayPos);
}

void CZbox::TakeOverRecording()
{
    SetRecording(true);
}

void CZbox::PlayAtFullPace()
{
    playback = true;
    playing = true;
    hold = false;
    // Speed 1 has no waiting in the tick: speed 2 lets a key through in one tick out of four, and
    // speed 3 reports each step to the playback dialog.
    speed = 1;
    slowPhase = 1;
}

void CZbox::StartFromPosition(const BoardState& from)
{
    board = from;
    // The copied board brings its own replayPos, which belongs to another log. It goes to 0
    // together with the log's length, so the attempt starts with no key pending.
    board.replayPos = 0;
    keyLogLength = 0;
    StopAllMotion();
    beam.active = 0;
    movedByForce = false;
    ClearClickQueue();
    undoIndex = 0;
    running = true;
}

void CZbox::SetRecordingAuthor(std::string_view name)
{
    std::memset(outgoingHeader.author, 0, sizeof outgoingHeader.author);
    // At most one byte less than the field is copied, so the zeroing above always leaves a
    // terminator.
    std::memcpy(outgoingHeader.author, name.data(),
                std::min(name.size(), sizeof outgoingHeader.author - 1));
}

void CZbox::SetResultInitials(const std::string& initials)
{
    SetInitials(resultBuffer, initials);
}

void CZbox::ConfirmResult(const ScoreRecord& result)
{
    resultBuffer = result;
}

}  // namespace ZbGame
