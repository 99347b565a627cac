#include "app/shell/Shell.h"

#include "app/shell/GameSettings.h"
#include "app/shell/ShellWindow.h"
#include "framework/ui/UiConstants.h"
#include "framework/io/SettingsStore.h"
#include "game/CZbox.h"
#include "game/FileFailureText.h"

#include <cstdio>

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;

Shell::Shell(CZbox& game, Orbwright::Menu& menu, ShellUi& ui, ShellWindow& window,
             Orbwright::SettingsStore* settings, GameSounds* sounds, std::string languagesFolder)
    : context_{game,   menu,          ui,           window,   GameSettings(settings),
               sounds, std::string(), ShellTexts(), Moment(), false},
      languages_(menu, game.messages, window, std::move(languagesFolder), &context_.texts),
      recording_(context_), editor_(context_, languages_),
      commands_(context_, languages_, recording_), events_(context_, recording_),
      input_(context_, commands_), host_(context_, commands_, events_)
{
    commands_.SetEditor(&editor_);
    input_.SetEditor(&editor_);
    game.SetHost(&host_);
    context_.settings.OnFirstWriteFailure([this](const std::string& path, int error) {
        TellFileProblem(
            FileFailureText(context_.game.messages, Msg::SettingsNotSaved, path, error));
    });
}

void Shell::TellFileProblem(const std::u16string& text)
{
    host_.ShowMessageBox(text, context_.game.messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
}

Shell::~Shell()
{
    if (context_.game.Host() == &host_)
        context_.game.SetHost(nullptr);
}

void Shell::StartGame()
{
    context_.game.StartGame();
    commands_.UpdateTitle();
}

void Shell::ApplyStoredSizeAndLanguage()
{
    commands_.ApplySize(context_.settings.IntOrDefault(Setting::Size));
    commands_.SelectLanguage(context_.settings.IntOrDefault(Setting::Language));
    context_.classicLook = context_.settings.BoolOrDefault(Setting::ClassicLook);
    commands_.ApplyLook();
    const Orbwright::SettingsStore* store = context_.settings.Store();
    if (store && !store->RefusedAs().empty())
        pendingNotice_ =
            FileFailureText(context_.game.messages, Msg::SettingsRefused, store->RefusedAs(), 0);
}

void Shell::ShowPendingNotice()
{
    if (pendingNotice_.empty())
        return;
    const std::u16string text = std::move(pendingNotice_);
    pendingNotice_.clear();
    TellFileProblem(text);
}

bool Shell::OnWindowMessage(unsigned message, uintptr_t wParam)
{
    if (message == Orbwright::Win32::WM_CLOSE) {
        // Unsaved edits are asked about first; Cancel keeps the window open.
        if (editor_.Active() && !editor_.Leave())
            return false;
        commands_.UpdateTitle();
        events_.Handle(GameEvent::Close);
    } else if (message == Orbwright::Win32::WM_COMMAND)
        commands_.Run(static_cast<int>(wParam & 0xFFFF));
    return false;
}

void Shell::EndSession()
{
    const std::string saved = context_.game.SaveAttemptUnasked();
    if (!saved.empty())
        std::fprintf(stderr, "Zentrobox: the game in progress was saved as %s\n", saved.c_str());
}

void Shell::Update(bool leftHeld)
{
    if (!editor_.Active())
        return;
    float x = 0, y = 0;
    const bool inside = context_.window.GetMousePosition(x, y);
    editor_.Update(leftHeld && inside, x, y);
}

}  // namespace ZbApp
