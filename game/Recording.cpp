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

bool SameLevelName(const char* a, const char* b)
{
    return std::strncmp(a, b, 31) == 0;
}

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
    H().ShowMessageBox(
        FileFailureText(messages, Msg::RecordingNotSaved, recordingPath, recordingError),
        messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
    return false;
}

std::string CZbox::SaveAttemptUnasked()
{
    if (board.replayPos == 0 || !(recording || GameInProgressQuestionApplies()))
        return {};
    PrepareRecordingSave();
    char number[16];
    std::snprintf(number, sizeof number, "_%04d", static_cast<int>(levelNumber));
    constexpr int kMaxCandidates = 1000;
    for (int candidate = 1; candidate <= kMaxCandidates; ++candidate) {
        std::string suffix = number;
        if (candidate > 1)
            suffix += " (" + std::to_string(candidate) + ")";
        suffix += ".zpb";
        const std::string path = DerivedFilePath(levelFilePath, suffix.c_str());
        if (Files().Exists(path.c_str(), true, true))
            continue;
        return SaveRecordingAs(path) ? recordingPath : std::string();
    }
    return {};
}

bool CZbox::WritePlayback()
{
    std::string player;
    H().ReadSetting(Setting::Player, player, 5);
    if (!SameIgnoringCase(player, FieldText(resultBuffer.initials, sizeof resultBuffer.initials))) {
        CopyField(resultBuffer.initials, sizeof resultBuffer.initials, player);
        H().WriteSetting(Setting::Player, player);
    }

    const std::string recorder(FieldText(outgoingHeader.author, sizeof outgoingHeader.author));
    std::string author;
    if (!player.empty()) {
        author = player;
        author.resize(4, ' ');
        author += '-';
    }
    author += recorder;
    if (author.size() > 30)
        author.resize(30);
    CopyField(outgoingHeader.author, sizeof outgoingHeader.author, author);

    // The file is replaced whole: a full disk or a refused write keeps the
    // recording that was there before.
    const size_t keys = std::min<size_t>(outgoingHeader.keyCount, keyLog.size());
    std::vector<uint8_t> bytes(kPlaybackHeaderSize + keys);
    EncodePlaybackHeader(outgoingHeader, bytes.data());
    std::copy_n(keyLog.begin(), keys, bytes.begin() + kPlaybackHeaderSize);
    recordingError = Files().Replace(recordingPath.c_str(), bytes.data(), bytes.size());
    CopyField(outgoingHeader.author, sizeof outgoingHeader.author, recorder);
    return recordingError == 0;
}

bool CZbox::LoadPlayback()
{
    if (recording)
        SetRecording(false);

    const int32_t shownLevel = levelNumber;
    std::vector<uint8_t> keys;
    {
        StreamRef file(Files().Open(recordingPath.c_str(), false));
        if (!file)
            return false;
        uint8_t header[kPlaybackHeaderSize];
        // A file too short for its header is no recording.
        if (ReadAt(file.get(), 0, header, sizeof header) < sizeof header)
            return false;
        playback = true;
        DecodePlaybackHeader(header, loadedHeader);
        if (keyLogCapacity <= loadedHeader.keyCount) {
            const size_t wanted = size_t(loadedHeader.keyCount) + 1;
            keyLog.resize(std::max(keyLog.size(), wanted), 0);
            keyLogCapacity = static_cast<int32_t>(keyLog.size());
        }
        // A truncated file replays the keys that are there. The keys enter
        // the log only after the level change, so that saving the running
        // game from the unsaved-game question still writes its own keys.
        keys.assign(loadedHeader.keyCount, 0);
        keys.resize(ReadAt(file.get(), sizeof header, keys.data(), keys.size()));
        levelNumber = int32_t(loadedHeader.level) - 1;
    }

    const bool loaded = LoadNextLevel(true, true);
    // A failed load keeps the level shown, and its number with it.
    if (!loaded)
        levelNumber = shownLevel;
    if (!loaded || !SameLevelName(level.name, loadedHeader.levelName)) {
        const int32_t before = levelNumber;
        bool found = false;
        StreamRef levelFile(Files().Open(levelFilePath.c_str(), false));
        if (levelFile) {
            LevelRecord candidate;
            for (levelNumber = 0;; ++levelNumber) {
                if (!ReadLevelRecord(levelFile.get(), levelNumber, candidate))
                    break;
                if (SameLevelName(candidate.name, loadedHeader.levelName)) {
                    found = LoadNextLevel(true, true);
                    break;
                }
            }
        }
        // Not found: the level shown stays the current one.
        if (!found)
            levelNumber = before;
    }

    std::copy(keys.begin(), keys.end(), keyLog.begin());
    board.replayPos = 0;
    keyLogLength = static_cast<int32_t>(keys.size());

    if (!SameLevelName(level.name, loadedHeader.levelName)) {
        std::u16string text = messages.Get(Msg::PlaybackLevel);
        text += Orbwright::Utf8ToUtf16(
            FieldText(loadedHeader.levelName, sizeof loadedHeader.levelName));
        text += messages.Get(Msg::PlaybackNotFound);
        text += Orbwright::Utf8ToUtf16(levelFilePath);
        text += u" >";
        H().ShowMessageBox(text, messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
        playing = false;
        playback = false;
        hold = false;
        H().IssueCommand(Command::New);
        return false;
    }
    return true;
}

void CZbox::FastReplay()
{
    ClearClickQueue();
    running = false;
    drawing.crosshairCountdown = 0;
    fastReplay = true;
    int idleRounds = 0;
    while (board.replayPos < static_cast<uint32_t>(std::max(keyLogLength, 0))) {
        if (beam.active) {
            beam.drawn = 0;
            StepBeam();
        }
        bool keyDone = false;
        if (AtRest() && board.replayPos < static_cast<uint32_t>(keyLogLength)) {
            CarryOutKey(keyLog[board.replayPos]);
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
    speed = 1;
    slowPhase = 1;
}

void CZbox::StartFromPosition(const BoardState& from)
{
    board = from;
    board.replayPos = 0;
    keyLogLength = 0;
    StopAllMotion();
    beam.active = 0;
    movedByForce = false;
    ClearClickQueue();
    running = true;
}

void CZbox::SetRecordingAuthor(std::string_view name)
{
    std::memset(outgoingHeader.author, 0, sizeof outgoingHeader.author);
    std::memcpy(outgoingHeader.author, name.data(),
                std::min(name.size(), sizeof outgoingHeader.author - 1));
}

void CZbox::SetResultInitials(const std::string& initials)
{
    SetInitials(resultBuffer, initials);
}

}  // namespace ZbGame
