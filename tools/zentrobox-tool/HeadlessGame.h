// The game object without a window: a host that answers every question the
// rules ask, handles a death the way the game's death flow does (without
// its dialog box), and a loop that ticks until the attempt is over.
//
// Sections:
//   1. ToolHost (the GameHost)
//   2. ToolGame (CZbox that remembers the sounds it was asked to play)
//   3. Sessions: load a level, load a recording, tick until stop, save
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/CZbox.h"

namespace ZbTool {

// 1. ToolHost -------------------------------------------------------------------
class ToolHost : public ZbGame::GameHost {
public:
    explicit ToolHost(ZbGame::CZbox& game) : game_(game) {}

    int ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                       unsigned type) override;
    void Beep(unsigned) override {}
    void RaiseEvent(int code) override;
    void IssueCommand(int command) override;
    void SendPlaybackDialogCommand(int) override {}
    void CheckMenuItem(int, bool) override {}
    void EnableMenuItem(int, bool) override {}
    void UpdateTitle() override {}
    bool LoadSound(int) override { return true; }
    void PlaySound(int) override {}
    bool ReadBool(std::string_view section, std::string_view name, bool& out) override;
    bool ReadInt(std::string_view section, std::string_view name, int& out) override;
    bool ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                    std::string& out) override;
    void WriteBool(std::string_view section, std::string_view name, bool value) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name,
                     std::string_view value) override;

    int deaths = 0;
    std::vector<int> events;
    std::vector<int> commands;
    std::string lastMessage;  // UTF-8 text of the last message box

private:
    struct Value {
        enum Kind { Int, Text } kind = Int;
        int number = 0;
        std::string text;
    };
    static std::string SettingKey(std::string_view section, std::string_view name);

    ZbGame::CZbox& game_;
    std::map<std::string, Value> settings_;
};

// 2. ToolGame -------------------------------------------------------------------
class ToolGame : public ZbGame::CZbox {
public:
    ToolGame();
    void PlayGameSound(int id) override;

    ToolHost host;
    bool listening = false;   // sounds are collected only while set
    std::vector<int> sounds;  // ids passed to PlayGameSound
};

// 3. Sessions -------------------------------------------------------------------
enum class Outcome { Won, Dead, Unfinished };
const char* OutcomeWord(Outcome outcome);

struct RunResult {
    Outcome outcome = Outcome::Unfinished;
    int64_t ticks = 0;
    bool capped = false;
};

// The guard against a board that never comes to rest (a tank on a ring of
// movers): a run is capped once this many ticks pass without a key being
// carried out. Each key renews it, so a run of n keys is bounded by
// (n + 1) times the bound, and no key of a long recording is dropped.
inline constexpr int64_t kTicksPerKey = 100000;

// Loads record `number` (1-based) of `levelPath` for a run in which a win
// ends the attempt as during a playback. False with a reason when the file
// holds no such whole record.
bool LoadLevelForRun(ToolGame& game, const std::string& levelPath, long number, std::string& error);

// Checks that `path` is a whole recording (header and every key byte), then
// loads it as the game's LoadPlayback does, paced at full speed.
bool LoadRecordingForRun(ToolGame& game, const std::string& levelPath, const std::string& path,
                         std::string& error);

// Ticks until the game stops, or every key is carried out and the world is
// at rest, or `ticksPerKey` ticks passed since the last key was carried out
// (or since the start); the test comes before each tick.
RunResult RunUntilStop(ToolGame& game, int64_t ticksPerKey = kTicksPerKey);

// Saves the carried-out keys as the game's save flow does.
bool SaveRecording(ToolGame& game, const std::string& path, const std::string& author,
                   std::string& error);

// The level name of the current record, bounded by its field.
std::string CurrentLevelName(const ZbGame::CZbox& game);

// Key letters U R D L F to key codes; false on any other letter.
bool KeysFromLetters(std::string_view letters, std::vector<uint8_t>& keys, char& bad);
char LetterOfKey(uint8_t key);

}  // namespace ZbTool
