// FakeHost — a scripted host for the tests and the fuzz targets.
//
// Records every call (boxes, events, commands, sounds, menu states, settings
// written) and answers as scripted. Events are handled the way the shell's
// event handler does, minus its dialog boxes:
//   1026 the game's death flow with `deathChoice` as the player's answer
//        (NoBox: the box cannot be shown, the game stays stopped; Undo and
//        ReStart fall back to NoBox when nothing is left to undo);
//   1027 the new-best box fills the result buffer (moves, shots, initials);
//   1028 saves the recording to `saveRecordingPath` when it is set.
// Commands 101, 105 and 110 are carried out on the attached game. The
// menu states start as the built-in menu bar "MAIN" defines them.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "game/CZbox.h"
#include "game/GameHost.h"

class FakeHost : public ZbGame::GameHost {
public:
    explicit FakeHost(ZbGame::CZbox* game = nullptr);
    ~FakeHost() override;
    // Attaches the host to the game (and the game to the host).
    void Attach(ZbGame::CZbox* game);

    // --- Script -------------------------------------------------------------
    std::deque<int> answers;                     // answers to question boxes, in order
    int defaultAnswer = Orbwright::Win32::IDNO;  // when the script has run out
    ZbGame::DeathChoice deathChoice = ZbGame::DeathChoice::NoBox;
    std::string saveRecordingPath;  // event 1028 saves here when not empty
    bool fillNewBest = true;        // event 1027 fills the result buffer
    std::string newBestInitials = "TST";
    // Runs after an event's scripted answer, while its box would be open.
    std::function<void(int event)> whileBoxOpen;
    bool runCommands = true;  // carry out 101, 105, 110
    int failSoundId = 0;      // LoadSound fails for this id

    // --- Records ------------------------------------------------------------
    struct Box {
        std::u16string text, caption;
        unsigned type;
        int result;
    };
    struct SettingWrite {
        std::string section, name, value;
    };
    std::vector<Box> boxes;
    std::vector<int> events;
    // Called with each event before the host answers it (the game as it is then).
    std::function<void(int)> onEvent;
    std::vector<int> commands;
    std::vector<int> dialogCommands;
    std::vector<int> sounds;
    std::vector<SettingWrite> settingWrites;
    int beeps = 0;
    int titleUpdates = 0;
    std::map<int, unsigned> menu;  // MF_CHECKED and MF_GRAYED bits per command

    // Settings store: integers (also bools) and strings.
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value> settings;
    void SetSetting(const std::string& section, const std::string& name, Value v)
    {
        settings[section + "/" + name] = std::move(v);
    }

    void ClearRecords();
    bool MenuChecked(int command) const;
    bool MenuGrayed(int command) const;
    int CountEvents(int code) const;
    int CountSounds(int id) const;

    // --- GameHost ---------------------------------------------------------------
    int ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                       unsigned type) override;
    void Beep(unsigned type) override;
    void RaiseEvent(int code) override;
    void IssueCommand(int command) override;
    void SendPlaybackDialogCommand(int command) override;
    void CheckMenuItem(int command, bool checked) override;
    void EnableMenuItem(int command, bool enabled) override;
    void UpdateTitle() override;
    bool LoadSound(int id) override;
    void PlaySound(int id) override;
    bool ReadBool(std::string_view section, std::string_view name, bool& out) override;
    bool ReadInt(std::string_view section, std::string_view name, int& out) override;
    bool ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                    std::string& out) override;
    void WriteBool(std::string_view section, std::string_view name, bool value) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name,
                     std::string_view value) override;

private:
    const Value* Find(std::string_view section, std::string_view name) const;

    ZbGame::CZbox* game_ = nullptr;
};
