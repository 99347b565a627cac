// GameHost — the one door through which the game rules reach the shell.
//
// The game object never talks to windows, menus, dialogs, the audio device or
// the settings store directly: it calls these plain virtual functions. The
// application implements them; zentrobox-tool has its own host, and the tests
// and fuzz targets use tests/support/FakeHost.
//
// Message boxes take the types and give the results of
// framework/core/BoxCodes.h.
#pragma once

#include "framework/core/BoxCodes.h"
#include "game/SettingKeys.h"

#include <string>
#include <string_view>

namespace ZbGame {

// The interface ---------------------------------------------------------------
class GameHost {
public:
    virtual ~GameHost() = default;

    // A modal message box (text and caption are message-table texts).
    // type is an MB_ combination; returns an ID result (IDNONE: not shown).
    virtual int ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                               unsigned type) = 0;
    // The system beep (MessageBeep); type 0 is the default sound.
    virtual void Beep(unsigned type) = 0;

    // The event handler: 1025 no further level, 1026 tank destroyed,
    // 1027 new best result, 1028 save the recording.
    virtual void RaiseEvent(int code) = 0;
    // A numbered menu command (101 New, 105 Restart, 108 Open Data File,
    // 110 Undo, 123 Record Game, ...), run by the command handler.
    virtual void IssueCommand(int command) = 0;
    // A command sent to the modeless playback dialog (139: pause after one key).
    virtual void SendPlaybackDialogCommand(int command) = 0;

    // Menu items, addressed by command number. The game only draws on the
    // menu: every state it needs is a field of its own, never read back
    // from a check mark.
    virtual void CheckMenuItem(int command, bool checked) = 0;
    virtual void EnableMenuItem(int command, bool enabled) = 0;
    // The window title shows whether recording is on.
    virtual void UpdateTitle() = 0;

    // Sounds 1..16; LoadSound is asked once per sound at start, in order.
    // PlaySound(0) silences whatever plays.
    virtual bool LoadSound(int id) = 0;
    virtual void PlaySound(int id) = 0;

    // The settings store. A read leaves `out` unchanged and returns false
    // when the value is missing or has another type. A string read keeps at
    // most bufferSize - 1 bytes.
    virtual bool ReadBool(std::string_view section, std::string_view name, bool& out) = 0;
    virtual bool ReadInt(std::string_view section, std::string_view name, int& out) = 0;
    virtual bool ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                            std::string& out) = 0;
    virtual void WriteBool(std::string_view section, std::string_view name, bool value) = 0;
    virtual void WriteInt(std::string_view section, std::string_view name, int value) = 0;
    virtual void WriteString(std::string_view section, std::string_view name,
                             std::string_view value) = 0;

    // The same by key (game/SettingKeys.h). A string read keeps at most
    // `bufferSize` - 1 bytes, the key's own buffer size when 0.
    bool ReadSetting(const SettingSpec& key, bool& out)
    {
        return ReadBool(key.section, key.name, out);
    }
    bool ReadSetting(const SettingSpec& key, int& out)
    {
        return ReadInt(key.section, key.name, out);
    }
    bool ReadSetting(const SettingSpec& key, std::string& out, size_t bufferSize = 0)
    {
        return ReadString(key.section, key.name, bufferSize ? bufferSize : key.bufferSize, out);
    }
    void WriteSetting(const SettingSpec& key, int value) { WriteInt(key.section, key.name, value); }
    void WriteFlag(const SettingSpec& key, bool value) { WriteBool(key.section, key.name, value); }
    void WriteSetting(const SettingSpec& key, std::string_view value)
    {
        WriteString(key.section, key.name, value);
    }
};

}  // namespace ZbGame
