// Sections: 1. set-up  2. the command table  3. commands with a flow of
// their own (load level, files, playback, hint)
#include "app/shell/CommandHandler.h"

#include "app/shell/WindowSizes.h"

#include "app/shell/FileDialogs.h"
#include "app/shell/GameSettings.h"
#include "app/shell/HelpDocuments.h"
#include "app/shell/Languages.h"
#include "app/shell/MainMenu.h"
#include "app/shell/RecordingFlow.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "app/shell/ShellWindow.h"
#include "app/shell/WindowSizes.h"
#include "app/shell/WindowTitle.h"
#include "app/shell/editor/EditorSession.h"
#include "framework/core/ShippedFiles.h"
#include "framework/core/TestEvents.h"
#include "framework/core/UserFolders.h"
#include "framework/core/Utf.h"
#include "framework/ui/Menu.h"
#include "framework/ui/UiConstants.h"
#include "framework/ui/UiLook.h"
#include "game/CZbox.h"
#include "game/Utf.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;

// Carries out the shell's numbered commands. Run cuts the number to 16 bits, drops what an active
// editor does not allow, and dispatches through one switch: plain commands go straight to the
// game, options through ToggleOption, and longer flows to their own methods. Flows with a modal
// box pause the game first and hand the earlier running state back afterwards. The context,
// language selector and recording flow are held by reference and must outlive this object, while
// the editor is an optional pointer set later.
CommandHandler::CommandHandler(ShellContext& context, LanguageSelector& languages,
                               RecordingFlow& recording)
    : ctx_(context), languages_(languages), recording_(recording)
{
}

void CommandHandler::UpdateTitle()
{
    const std::string editorSuffix = editor_ ? editor_->TitleSuffix() : std::string();
    // While the editor runs the title names the file it edits (a new file
    // or Save As moves it away from the game's).
    const std::string edited = editor_ && editor_->Active() ? editor_->Set().Path() : std::string();
    const std::string title =
        BuildWindowTitle(ctx_.game, ctx_.window.RenderSystemName(), editorSuffix, edited);
    if (title != shownTitle_) {
        shownTitle_ = title;
        ctx_.window.SetTitle(title);
    }
}

bool CommandHandler::AllowedWhileEditing(int id) const
{
    // The editor holds the level file in memory: commands that load levels,
    // play recordings or change the file would work behind its back.
    switch (id) {
    // This is a list of what is allowed: a command added later stays blocked during editing until
    // it is named here. Exit may pass because Run asks the editor's Leave before quitting.
    case Command::Editor:
    case Command::Exit:
    case Command::Sound:
    case Command::Animation:
    case Command::SizeSmall:
    case Command::SizeMedium:
    case Command::SizeLarge:
    case Command::English:
    case Command::French:
    case Command::About:
    case Command::HelpIndex:
    case Command::Revisions:
    case Command::PrintBoard:
    case Command::QuickHelp:
    case Command::ChangeGraphics: return true;
    // Uses editor_ without a null test, so the caller must have checked it, as Run does.
    case Command::Undo:
    case Command::Restart: return editor_->TestPlaying();  // the death box's choices in a test play
    default: return false;
    }
}

void CommandHandler::ApplySize(int size)
{
    const int items[] = {Command::SizeSmall, Command::SizeMedium, Command::SizeLarge};
    for (int i = 0; i < 3; ++i)
        MainMenu::SetChecked(ctx_.menu, static_cast<unsigned>(items[i]), size == i + 1);
    ctx_.window.SetSize(size);
    // The size in use stays choosable even where nothing fits (Small then).
    for (int i = 0; i < 3; ++i)
        MainMenu::SetEnabled(ctx_.menu, static_cast<unsigned>(items[i]),
                             size == i + 1 || ctx_.window.SizeFits(i + 1));
}

int CommandHandler::ApplyStoredSize(int stored)
{
    const int used = SizeForScreen(stored, [this](int size) { return ctx_.window.SizeFits(size); });
    ApplySize(used);
    return used;
}

void CommandHandler::TellSizeReplaced(int stored, int used)
{
    const auto name = [this](int size) {
        Orbwright::MenuItemInfo info;
        info.mask = MIIM_STRING;
        if (!ctx_.menu.GetMenuItemInfo(static_cast<unsigned>(Command::SizeSmall + size - 1), false,
                                       info))
            return std::to_string(size);
        return Orbwright::MenuDisplayText(info.text);
    };
    ctx_.notice.Show(
        FormatTwoTexts(ctx_.texts.Get(ShellText::SizeReplaced), name(stored), name(used)),
        kLongNoticeSeconds);
}

void CommandHandler::ApplyLook()
{
    // Takes ctx_.classicLook as already decided and brings the check mark and the UI look into
    // line with it, so the flag must be set before the call.
    MainMenu::SetChecked(ctx_.menu, Command::ClassicLook, ctx_.classicLook);
    Orbwright::SetUiLook(ctx_.classicLook ? Orbwright::UiLook::Classic : Orbwright::UiLook::Game);
}

void CommandHandler::SelectLanguage(int index)
{
    // Does not store the choice; the menu command writes Setting::Language itself before coming
    // here.
    languages_.Select(index);
    UpdateTitle();
}

intptr_t CommandHandler::RunPausingDialog(DialogName box)
{
    CZbox& game = ctx_.game;
    // The earlier state is kept so that a game already paused is not set running when the box
    // closes.
    const bool wasRunning = game.PauseForBox();
    const intptr_t result = ctx_.ui.RunDialog(box, game);
    game.ResumeAfterBox(wasRunning);
    return result;
}

// 2. The command table ----------------------------------------------------------
void CommandHandler::Run(int id)
{
    CZbox& game = ctx_.game;
    id &= 0xFFFF;
    if (editor_ && editor_->Active() && !AllowedWhileEditing(id))
        return;
    switch (id) {
    case Command::New: game.NewGame(); break;
    case Command::Sound: game.ToggleOption(id); break;
    case Command::Exit:
        if (editor_ && editor_->Active() && !editor_->Leave())
            break;
        recording_.AskToSaveGameInProgress();
        ctx_.window.Quit();
        break;
    case Command::Animation: game.ToggleOption(id); break;
    case Command::Restart: game.Restart(); break;
    case Command::LoadLevel: LoadLevel(); break;
    case Command::SkipLevel: game.LoadNextLevel(false, false); break;
    case Command::OpenDataFile: OpenDataFile(); break;
    case Command::RememberLastLevel: game.ToggleOption(id); break;
    case Command::Undo: game.Undo(); break;
    case Command::Redo: game.Redo(); break;
    case Command::SavePosition:
        game.SavePosition();
        ctx_.notice.Show(ctx_.texts.Get(ShellText::PositionSaved), kBriefNoticeSeconds);
        break;
    case Command::RestorePosition: game.RestorePosition(); break;
    case Command::ViewHighScores: ctx_.ui.RunDialog(Box::HighScores, game); break;
    case Command::PlaybackGame: PlaybackGame(); break;
    case Command::AutoRecord:
        // Read by every level load, which starts a recording while it is on.
        game.ToggleOption(id);
        break;
    case Command::SkipCompleted: game.ToggleOption(id); break;
    case Command::SaveRecording: SaveRecordingIfRecording(); break;
    case Command::LastLevelPlayed: game.PreviousPlayedLevel(); break;
    case Command::PreviousLevel: game.PreviousLevel(); break;
    case Command::SizeSmall:
    case Command::SizeMedium:
    case Command::SizeLarge: {
        const int size = id - Command::SizeSmall + 1;
        if (!ctx_.window.SizeFits(size))
            break;  // grayed: the window would not fit the screen
        ApplySize(size);
        ctx_.settings.Write(Setting::Size, size);
        break;
    }
    case Command::RecordGame:
        // The game flips its recording flag and draws the mark and title from it.
        game.RecordGameCommand();
        break;
    case Command::Replay: game.Replay(); break;
    case Command::ResumeRecording: ResumeRecording(); break;
    case Command::Editor:
        if (editor_) {
            editor_->Toggle();
            UpdateTitle();
        }
        break;
    case Command::PrintBoard: SaveBoardPicture(); break;
    case Command::HelpIndex: OpenManual(); break;
    case Command::Revisions: RunPausingDialog(Box::Revisions); break;
    case Command::DisableWarnings: game.ToggleOption(id); break;
    case Command::TunnelMarks: game.ToggleOption(id); break;
    case Command::ClassicLook:
        ctx_.classicLook = !ctx_.classicLook;
        ctx_.settings.Write(Setting::ClassicLook, ctx_.classicLook ? 1 : 0);
        ApplyLook();
        break;
    case Command::ChangeDifficulty: RunPausingDialog(Box::Difficulty); break;
    case Command::ChangeGraphics: ctx_.ui.OpenModelessDialog(Box::Graphics, game); break;
    case Command::Hint: ShowHint(); break;
    case Command::English:
    case Command::French: {
        const int index = id - Command::English;
        ctx_.settings.Write(Setting::Language, index);
        SelectLanguage(index);
        if (editor_)
            editor_->LanguageChanged();  // the open editor speaks the new language at once
        break;
    }
    case Command::About: RunPausingDialog(Box::About); break;
    case Command::GlobalHighScores: ctx_.ui.RunDialog(Box::GlobalScores, game); break;
    case Command::QuickHelp: game.ToggleQuickHelp(); break;
    default: break;
    }
}

// 3. Commands with a flow of their own --------------------------------------------
void CommandHandler::LoadLevel()
{
    CZbox& game = ctx_.game;
    // Test hook: ZENTROBOX_TEST_STALL_PICKER keeps the main thread busy here
    // for good, as a reader stuck on a huge file would, so that a test sees
    // the session's watchdog save the game without the main loop.
    if (std::getenv("ZENTROBOX_TEST_STALL_PICKER")) {
        Orbwright::TestEvents::Write("stalled");
        for (;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool wasRunning = game.PauseForBox();
    const intptr_t result = ctx_.ui.RunDialog(Box::LevelPicker, game);
    game.ResumeAfterBox(wasRunning);
    // A level was chosen: the attempt in progress is not given up unasked.
    // The picker answers 100 + the level number.
    if (result > 100 && result - 100 <= INT32_MAX && game.ConfirmLeavingGame()) {
        game.PauseForBox();
        if (game.JumpToLevel(static_cast<int>(result - 100), true))
            return;
    }
    game.ResumeAfterBox(wasRunning);
}

void CommandHandler::OpenDataFile()
{
    CZbox& game = ctx_.game;
    const bool wasRunning = game.PauseForBox();
    const FileRequest request =
        FileDialogs::LevelFileRequest(game.Messages(), game.Messages().Utf8(Msg::PickLevelFile),
                                      game.Session().levelFilePath, ctx_.rootFolder);
    std::string path;
    if (FileDialogs::Choose(ctx_.ui, request, path)) {
        // The game takes the unsaved-game question before it changes files;
        // Cancel there keeps the file and the level being played.
        game.ResumeAfterBox(wasRunning);
        game.OpenLevelFile(path);
        return;
    }
    game.ResumeAfterBox(wasRunning);
}

bool CommandHandler::PickPlayback(int titleMessage)
{
    CZbox& game = ctx_.game;
    game.SetRecordingName();
    const FileRequest request =
        FileDialogs::PlaybackOpenRequest(game.Messages(), game.Messages().Utf8(titleMessage),
                                         game.Session().levelFilePath, ctx_.rootFolder);
    std::string path;
    if (!FileDialogs::Choose(ctx_.ui, request, path))
        return false;
    game.SetRecordingPath(path);
    return true;
}

void CommandHandler::PlaybackGame()
{
    CZbox& game = ctx_.game;
    if (!PickPlayback(Msg::OpenPlaybackFile) || !game.ReadPlayback())
        return;
    // Both questions come before anything changes: a Cancel (or Escape)
    // leaves the level, the board and the attempt as they were.
    if (!game.ConfirmLeavingGame() || ctx_.ui.MessageBox(game.ReadPlaybackQuestion(), "Zentrobox",
                                                         MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        game.DropReadPlayback();
        game.ClearClickQueue();
        return;
    }
    if (game.StartReadPlayback())
        ctx_.ui.OpenModelessDialog(Box::Playback, game);
}

void CommandHandler::ResumeRecording()
{
    // On Cancel the game's ResumeRecording is not called, so no recording is resumed from an
    // unchosen file.
    if (!PickPlayback(Msg::OpenPlaybackForResume))
        return;
    ctx_.game.ResumeRecording();
}

void CommandHandler::SaveRecordingIfRecording()
{
    if (ctx_.game.Session().recording)
        recording_.Save();
}

void CommandHandler::ShowHint()
{
    CZbox& game = ctx_.game;
    if (!game.Session().running)
        return;
    game.PauseForBox();
    const std::string hint =
        ShownFieldText(game.Session().level.hint, sizeof game.Session().level.hint);
    const std::string caption = game.Messages().Utf8(Msg::HintCaption);
    if (!hint.empty())
        ctx_.ui.MessageBox(hint, caption, MB_OK | MB_ICONINFORMATION);
    else
        ctx_.ui.MessageBox(game.Messages().Utf8(Msg::NoHint), caption, MB_OK | MB_ICONERROR);
    game.ResumeAfterBox(true);
}

// The board as a picture: "<level file>_<NNN>.png" in the documents folder.
void CommandHandler::SaveBoardPicture()
{
    CZbox& game = ctx_.game;
    EditorTexts texts;
    texts.LoadBeside(languages_.TextFilePath());
    FileRequest request;
    request.save = true;
    request.filterDescription = texts.Get(EdText::PictureFilter);
    request.filterPattern = "*.png";
    request.defaultExtension = "png";
    request.title = texts.Get(EdText::PictureTitle);
    std::string stem(FileDialogs::NamePart(game.Session().levelFilePath));
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos)
        stem.resize(dot);
    char number[16];
    std::snprintf(number, sizeof number, "_%03d.png",
                  static_cast<int>(std::max(game.Session().levelNumber, 0)));
    request.proposedName = (stem.empty() ? std::string("Zentrobox") : stem) + number;
    const std::string documents = Orbwright::UserDocumentsDirectory();
    request.initialFolder = documents.empty() ? std::string() : documents + "/";
    request.flags = FileDialogs::kSaveFlags;
    const bool wasRunning = game.PauseForBox();
    std::string path;
    const bool chosen = FileDialogs::Choose(ctx_.ui, request, path);
    game.ResumeAfterBox(wasRunning);
    if (!chosen)
        return;
    std::string error;
    if (!ctx_.window.SaveBoardPicture(path, error)) {
        ctx_.ui.MessageBox(texts.Get(EdText::PictureFailed) + "\n" + error,
                           Orbwright::Utf16ToUtf8(game.Messages().Get(Msg::ErrorCaption)),
                           MB_OK | MB_ICONWARNING);
        return;
    }
    ctx_.notice.Show(FormatTwoTexts(ctx_.texts.Get(ShellText::PictureSaved), path),
                     kPlaceNoticeSeconds);
}

// The installed manual in the desktop's viewer, or a message saying why not.
void CommandHandler::OpenManual()
{
    CZbox& game = ctx_.game;
    EditorTexts texts;
    texts.LoadBeside(languages_.TextFilePath());
    const std::string manual = Orbwright::FindShippedDocument("index.html");
    std::string problem;
    if (manual.empty())
        problem = texts.Get(EdText::ManualMissing);
    else if (HelpDocuments::OpenWithDesktop(manual) != HelpDocuments::OpenResult::Opened)
        problem = texts.Get(EdText::ManualNotOpened) + "\n" + manual;
    if (!problem.empty())
        ctx_.ui.MessageBox(problem, Orbwright::Utf16ToUtf8(game.Messages().Get(Msg::ErrorCaption)),
                           MB_OK | MB_ICONINFORMATION);
}

}  // namespace ZbApp
