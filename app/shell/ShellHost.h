// ShellHost: the game object's door to the shell (GameHost). Message boxes,
// menus, events, commands, sounds and settings all land here and go on to
// the parts of the shell that own them.
#pragma once

#include "game/GameHost.h"

namespace ZbApp {

struct ShellContext;
class CommandHandler;
class EventHandler;

class ShellHost : public ZbGame::GameHost {
public:
    ShellHost(ShellContext& context, CommandHandler& commands, EventHandler& events);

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
    ShellContext& ctx_;
    CommandHandler& commands_;
    EventHandler& events_;
};

}  // namespace ZbApp
