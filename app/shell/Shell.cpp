/*
 * Ties the parts of the shell together around one shared context that holds the game, menu,
 * window, settings and texts. At the start the stored size, language and look are applied, and
 * problems found on the way are gathered in pendingNotice_ to be shown later in one box. While the
 * program runs, window messages go to the commands or the events, and Update feeds the mouse to
 * the editor. At the session's end unsaved work is put into ready slots and written out.
 */
#include "app/shell/Shell.h"

#include "app/shell/GameSettings.h"
#include "app/shell/Languages.h"
#include "app/shell/ShellWindow.h"
#include "framework/core/Log.h"
#include "framework/core/SessionEndFiles.h"
#include "framework/core/Utf.h"
#include "framework/ui/UiConstants.h"
#include "framework/io/SettingsStore.h"
#include "game/CZbox.h"
#include "game/FileFailureText.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;

// Parts such as recording_ and input_ keep a reference to context_, so it has to be declared ahead
// of them in the class: members are built in declaration order, whatever the order of this list.
Shell::Shell(CZbox& game, Orbwright::Menu& menu, ShellUi& ui, ShellWindow& window,
             Orbwright::SettingsStore* settings, GameSounds* sounds, std::string languagesFolder)
    : context_{game,   menu,          ui,           window,   GameSettings(settings),
               sounds, std::string(), ShellTexts(), Moment(), Notice(),
               false},
      languages_(menu, game, window, std::move(languagesFolder), &context_.texts),
      recording_(context_), editor_(context_, languages_),
      commands_(context_, languages_, recording_), events_(context_, recording_),
      input_(context_, commands_), host_(context_, commands_, events_)
{
    commands_.SetEditor(&editor_);
    input_.SetEditor(&editor_);
    game.SetHost(&host_);
    context_.settings.OnFirstWriteFailure([this](const std::string& path, int error) {
        // A store that went read-only (the lock not to be had) says so in
        // its own words, unless the notice at start said it already.
        if (error == EWOULDBLOCK) {
            if (!toldReadOnly_)
                TellFileProblem(Orbwright::Utf8ToUtf16(
                    FillInText(context_.texts.Get(ShellText::SettingsReadOnly), path)));
            toldReadOnly_ = true;
            return;
        }
        TellFileProblem(
            FileFailureText(context_.game.Messages(), Msg::SettingsNotSaved, path, error));
    });
}

void Shell::TellFileProblem(const std::u16string& text)
{
    host_.ShowMessageBox(text, context_.game.Messages().Get(Msg::ErrorCaption),
                         MB_OK | MB_ICONERROR);
}

Shell::~Shell()
{
    // Another host may have been set since, so only this shell's own is taken out, before host_ is
    // destroyed.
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
    const int storedSize = context_.settings.IntOrDefault(Setting::Size);
    const int usedSize = commands_.ApplyStoredSize(storedSize);
    // A stored choice wins; without one the desktop's language decides (and
    // is not stored: a later change of the desktop's language still counts).
    int language = 0;
    if (!context_.settings.ReadInt(Setting::Language.section, Setting::Language.name, language))
        language = DesktopLanguageIndex();
    // The language comes before the messages below, since their texts are read from the tables a
    // language file fills. That is why a replaced size is reported only after it, though the size
    // was applied earlier.
    commands_.SelectLanguage(language);
    if (usedSize != storedSize)
        commands_.TellSizeReplaced(storedSize, usedSize);
    context_.classicLook = context_.settings.BoolOrDefault(Setting::ClassicLook);
    commands_.ApplyLook();
    const Orbwright::SettingsStore* store = context_.settings.Store();
    // Each problem is appended after a blank line, so a refused and a read-only store end up as
    // two paragraphs of one box.
    if (store && !store->RefusedAs().empty())
        pendingNotice_ =
            FileFailureText(context_.game.Messages(), Msg::SettingsRefused, store->RefusedAs(), 0);
    if (store && !store->DamagedKeptAs().empty()) {
        if (!pendingNotice_.empty())
            pendingNotice_ += u"\n\n";
        pendingNotice_ += FileFailureText(context_.game.Messages(), Msg::SettingsDamaged,
                                          store->DamagedKeptAs(), 0);
    }
    if (store && store->ReadOnly()) {
        if (!pendingNotice_.empty())
            pendingNotice_ += u"\n\n";
        pendingNotice_ += Orbwright::Utf8ToUtf16(
            FillInText(context_.texts.Get(ShellText::SettingsReadOnly), store->FilePath()));
        // Keeps the write-failure callback from repeating this when a write fails with
        // EWOULDBLOCK.
        toldReadOnly_ = true;
    }
    NoteKeptEdits();
}

void Shell::NoteKeptEdits()
{
    // The last session ended with unsaved editor changes, kept beside the
    // level file: told once per kept file.
    const std::string kept = context_.game.Session().levelFilePath + EditorSession::kUnsavedSuffix;
    struct stat info {};
    if (stat(kept.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // Path and modification time together identify one kept file, in the form "path 1700000000".
    // Edits kept again later carry a new time, so they are told again.
    const std::string mark = kept + " " + std::to_string(static_cast<long long>(info.st_mtime));
    if (context_.settings.StringOrDefault(Setting::EditsKeptTold) == mark)
        return;
    context_.settings.Write(Setting::EditsKeptTold, mark);
    if (!pendingNotice_.empty())
        pendingNotice_ += u"\n\n";
    pendingNotice_ +=
        Orbwright::Utf8ToUtf16(FillInText(context_.texts.Get(ShellText::EditsKept), kept));
}

void Shell::ShowPendingNotice()
{
    if (pendingNotice_.empty())
        return;
    const std::u16string text = std::move(pendingNotice_);
    // Emptied before the box opens, so a call arriving while it is up finds nothing to show. The
    // move alone does not guarantee an empty string.
    pendingNotice_.clear();
    TellFileProblem(text);
}

// True means the message was dealt with here and the window must not follow its own course. For a
// command the low 16 bits of wParam are the id: 0x000101F4 runs 0x01F4, which is 500, English.
bool Shell::OnWindowMessage(unsigned message, uintptr_t wParam)
{
    if (message == Orbwright::Win32::WM_CLOSE) {
        // Unsaved edits are asked about first; Cancel keeps the window open:
        // the close is taken here, and the window's own course (it ends)
        // does not follow.
        if (editor_.Active() && !editor_.Leave())
            return true;
        commands_.UpdateTitle();
        events_.Handle(GameEvent::Close);
    } else if (message == Orbwright::Win32::WM_COMMAND)
        commands_.Run(static_cast<int>(wParam & 0xFFFF));
    return false;
}

namespace {
// Used both as slot numbers when files are made ready and as indexes into the results of writing
// them.
enum ReadySlot : int { kAttemptSlot = 0, kEditorSlot = 1 };
constexpr const char* kAttemptSaved = "Zentrobox: the game in progress was saved as ";
constexpr const char* kAttemptNotSaved = "Zentrobox: the game in progress could not be saved as ";

// What became of one file at the session's end, in the log (standard error).
void TellReadyResult(const Orbwright::ReadyResult& result, const char* saved, const char* failed)
{
    if (!result.attempted)
        return;
    Orbwright::Log* log = Orbwright::GetLog();
    if (result.written) {
        if (log)
            Orbwright::LogPrintf(log, Orbwright::LogInfo, "%s%s", saved, result.path.c_str());
        else
            std::fprintf(stderr, "%s%s\n", saved, result.path.c_str());
        return;
    }
    const char* reason = Orbwright::ReadyFileReason(result.error);
    if (log)
        Orbwright::LogPrintf(log, Orbwright::LogError, "%s%s: %s", failed, result.path.c_str(),
                             reason);
    else
        std::fprintf(stderr, "%s%s: %s\n", failed, result.path.c_str(), reason);
}
}  // namespace

void Shell::KeepReadyForSessionEnd()
{
    editor_.KeepUnsavedReady(kEditorSlot);
    Orbwright::ReadyFile attempt;
    // With no attempt to keep, the slot is dropped, so that one left from an earlier call is not
    // written at the end.
    if (!context_.game.AttemptToKeep(attempt.path, attempt.bytes)) {
        Orbwright::DropReady(kAttemptSlot);
        return;
    }
    attempt.naming = Orbwright::ReadyNaming::FreeName;
    attempt.savedText = kAttemptSaved;
    attempt.failedText = kAttemptNotSaved;
    Orbwright::KeepReady(kAttemptSlot, attempt);
}

void Shell::EndSession()
{
    // Refreshes both slots first, so that what gets written is the present state and not that of
    // an earlier call.
    KeepReadyForSessionEnd();
    const auto results = Orbwright::WriteReadyFiles();
    TellReadyResult(results[kAttemptSlot], kAttemptSaved, kAttemptNotSaved);
    TellReadyResult(results[kEditorSlot], EditorSession::kUnsavedKeptText,
                    EditorSession::kUnsavedNotKeptText);
}

void Shell::Update(bool leftHeld)
{
    if (!editor_.Active())
        return;
    float x = 0, y = 0;
    const bool inside = context_.window.GetMousePosition(x, y);
    // When the mouse is not inside, the button is passed on as not held, whatever leftHeld says.
    editor_.Update(leftHeld && inside, x, y, inside);
    commands_.UpdateTitle();  // New file and Save As change the file edited
}

}  // namespace ZbApp
