/*
 * Passes the game's requests straight on, within the same call, to the shell part that handles
 * them. The object holds only references, to the context and the two handlers, and no state of its
 * own. An event or command therefore runs its handler to the end before the game's code continues,
 * and settings go through the one GameSettings in the shared context.
 */
#include "app/shell/ShellHost.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/EventHandler.h"
#include "app/shell/GameSounds.h"
#include "app/shell/MainMenu.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "framework/core/Utf.h"
#include "framework/ui/Menu.h"

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;

// The context and both handlers must outlive this object; Shell declares host_ after them, so it
// is built last and destroyed first.
ShellHost::ShellHost(ShellContext& context, CommandHandler& commands, EventHandler& events)
    : ctx_(context), commands_(commands), events_(events)
{
}

int ShellHost::ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                              unsigned type)
{
    // The box takes UTF-8, and its result comes back unchanged, so the game sees 0 when no box
    // could be shown.
    return ctx_.ui.MessageBox(Orbwright::Utf16ToUtf8(text), Orbwright::Utf16ToUtf8(caption), type);
}

void ShellHost::Beep(unsigned)
{
    // The beep type is ignored: every type gives the same sound.
    if (ctx_.sounds)
        ctx_.sounds->Beep();
}

void ShellHost::RaiseEvent(int code)
{
    events_.Handle(code);
}

void ShellHost::IssueCommand(int command)
{
    commands_.Run(command);
}

void ShellHost::SendPlaybackDialogCommand(int command)
{
    // The result is dropped, so the game is not told when no playback box is open.
    ctx_.ui.SendDialogCommand(Box::Playback, command);
}

void ShellHost::CheckMenuItem(int command, bool checked)
{
    MainMenu::SetChecked(ctx_.menu, static_cast<unsigned>(command), checked);
}

void ShellHost::EnableMenuItem(int command, bool enabled)
{
    MainMenu::SetEnabled(ctx_.menu, static_cast<unsigned>(command), enabled);
}

void ShellHost::UpdateTitle()
{
    commands_.UpdateTitle();
}

bool ShellHost::LoadSound(int id)
{
    // Without a sound output the game is simply silent.
    return ctx_.sounds ? ctx_.sounds->Load(id) : true;
}

void ShellHost::PlaySound(int id)
{
    if (ctx_.sounds)
        ctx_.sounds->Play(id);
}

bool ShellHost::ReadBool(std::string_view section, std::string_view name, bool& out)
{
    return ctx_.settings.ReadBool(section, name, out);
}

bool ShellHost::ReadInt(std::string_view section, std::string_view name, int& out)
{
    return ctx_.settings.ReadInt(section, name, out);
}

bool ShellHost::ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                           std::string& out)
{
    return ctx_.settings.ReadString(section, name, bufferSize, out);
}

void ShellHost::WriteBool(std::string_view section, std::string_view name, bool value)
{
    ctx_.settings.WriteBool(section, name, value);
}

void ShellHost::WriteInt(std::string_view section, std::string_view name, int value)
{
    ctx_.settings.WriteInt(section, name, value);
}

void ShellHost::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    ctx_.settings.WriteString(section, name, value);
}

}  // namespace ZbApp
