/*
 * Plays the shell's part for a game under test: a call from the game is logged, and some calls are
 * then answered by driving the attached game itself. RaiseEvent carries the main path, from the
 * log through the onEvent hook and the scripted answer to the whileBoxOpen hook. Menu states and
 * settings live in maps that writes and queries share, so what the game wrote can be read back.
 * Without an attached game, events and commands are logged but change nothing.
 */
#include "tests/support/FakeHost.h"

#include "framework/ui/Menu.h"
#include "framework/ui/UiResources.h"
#include "tests/support/SessionDoor.h"

#include <algorithm>
#include <cstring>

using namespace ZbGame;
using namespace Orbwright::Win32;

namespace {

// Every command item's state bits, popups included.
void CollectStates(const Orbwright::Menu& bar, std::map<int, unsigned>& states)
{
    // Nested popups are walked into the same map, so the result is flat by command id; items with
    // id 0 are left out.
    for (int i = 0; i < bar.GetItemCount(); ++i) {
        const Orbwright::Menu::Item* item = bar.ItemAt(i);
        if (item->popup)
            CollectStates(*item->popup, states);
        else if (item->id != 0)
            states[static_cast<int>(item->id)] = item->state;
    }
}

}  // namespace

FakeHost::FakeHost(CZbox* game)
{
    // The menu bar starts as the program's own menu resource defines it.
    if (const auto bar = Orbwright::LoadMenuResource("MAIN", nullptr))
        CollectStates(*bar, menu);
    if (game)
        Attach(game);
}

FakeHost::~FakeHost()
{
    // The game is asked for its host here, so it must still exist; one that has since been given
    // another host keeps that one.
    if (game_ && game_->Host() == this)
        game_->SetHost(nullptr);
}

void FakeHost::Attach(CZbox* game)
{
    game_ = game;
    if (game_)
        game_->SetHost(this);
}

void FakeHost::ClearRecords()
{
    // Script fields, settings and menu states stay, so a test can reset the log halfway and go on
    // under the same conditions.
    boxes.clear();
    events.clear();
    commands.clear();
    dialogCommands.clear();
    sounds.clear();
    settingWrites.clear();
    beeps = 0;
    titleUpdates = 0;
}

bool FakeHost::MenuChecked(int command) const
{
    auto it = menu.find(command);
    return it != menu.end() && (it->second & Orbwright::Win32::MF_CHECKED);
}

bool FakeHost::MenuGrayed(int command) const
{
    auto it = menu.find(command);
    return it != menu.end() && (it->second & Orbwright::Win32::MF_GRAYED);
}

int FakeHost::CountEvents(int code) const
{
    return static_cast<int>(std::count(events.begin(), events.end(), code));
}

int FakeHost::CountSounds(int id) const
{
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

int FakeHost::ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                             unsigned type)
{
    int result;
    // The mask drops icon and default-button flags, so MB_YESNO with an icon still takes a
    // scripted answer. Other button sets get IDOK and leave the answers queue untouched.
    const unsigned buttons = type & MB_TYPEMASK;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
        if (!answers.empty()) {
            result = answers.front();
            answers.pop_front();
        } else {
            result = defaultAnswer;
        }
    } else {
        result = IDOK;
    }
    boxes.push_back({text, caption, type, result});
    return result;
}

void FakeHost::Beep(unsigned)
{
    ++beeps;
}

void FakeHost::RaiseEvent(int code)
{
    // Logged before the hook runs, so CountEvents called from onEvent already includes this event.
    events.push_back(code);
    if (onEvent)
        onEvent(code);
    if (!game_)
        return;
    switch (code) {
    case GameEvent::TankDestroyed: {
        // A scripted player who keeps choosing Undo or ReStart with
        // nothing left to undo would be shot at the same place forever:
        // then the box counts as not shown.
        DeathChoice choice = deathChoice;
        if (choice != DeathChoice::NoBox && game_->UndoSlotEmpty(game_->Session().undoIndex))
            choice = DeathChoice::NoBox;
        game_->ResolveDeath([choice] { return choice; });
        break;
    }
    case GameEvent::NewBest:
        if (fillNewBest) {
            SessionOf(*game_).resultBuffer.moves = game_->board.moves;
            SessionOf(*game_).resultBuffer.shots = game_->board.shots;
            // Clearing first leaves no letters of earlier initials behind; at most five bytes are
            // copied, so "ABCDEFG" gives "ABCDE".
            std::memset(SessionOf(*game_).resultBuffer.initials, 0,
                        sizeof SessionOf(*game_).resultBuffer.initials);
            std::memcpy(SessionOf(*game_).resultBuffer.initials, newBestInitials.data(),
                        std::min<size_t>(newBestInitials.size(), 5));
        }
        break;
    case GameEvent::SaveRecording:
        if (!saveRecordingPath.empty()) {
            game_->PrepareRecordingSave();
            game_->SaveRecordingAs(saveRecordingPath);
        }
        break;
    default: break;
    }
    // Also runs for codes the switch ignores, but not without an attached game, because of the
    // early return.
    if (whileBoxOpen)
        whileBoxOpen(code);
}

void FakeHost::IssueCommand(int command)
{
    commands.push_back(command);
    if (!game_ || !runCommands)
        return;
    switch (command) {
    case Command::New: game_->NewGame(); break;
    case Command::Restart: game_->Restart(); break;
    case Command::Undo: game_->Undo(); break;
    default: break;
    }
}

void FakeHost::SendPlaybackDialogCommand(int command)
{
    dialogCommands.push_back(command);
    // The playback box pauses itself after one step.
    if (game_ && command == Command::PlaybackStepDone)
        SessionOf(*game_).playing = false;
}

void FakeHost::CheckMenuItem(int command, bool checked)
{
    unsigned& s = menu[command];
    s = checked ? (s | Orbwright::Win32::MF_CHECKED) : (s & ~Orbwright::Win32::MF_CHECKED);
}

void FakeHost::EnableMenuItem(int command, bool enabled)
{
    unsigned& s = menu[command];
    // Enabling clears both bits, as either may come from the menu resource; disabling sets
    // MF_GRAYED, the one MenuGrayed tests.
    s = enabled ? (s & ~(Orbwright::Win32::MF_GRAYED | Orbwright::Win32::MF_DISABLED))
                : (s | Orbwright::Win32::MF_GRAYED);
}

void FakeHost::UpdateTitle()
{
    ++titleUpdates;
}

bool FakeHost::LoadSound(int id)
{
    return id != failSoundId;
}

void FakeHost::PlaySound(int id)
{
    sounds.push_back(id);
}

const FakeHost::Value* FakeHost::Find(std::string_view section, std::string_view name) const
{
    // The key must be built as SetSetting builds it, section, slash, name, or stored values are
    // not found.
    std::string key(section);
    key += '/';
    key += name;
    auto it = settings.find(key);
    return it == settings.end() ? nullptr : &it->second;
}

bool FakeHost::ReadBool(std::string_view section, std::string_view name, bool& out)
{
    const Value* v = Find(section, name);
    // A value of the other type counts as missing, and out keeps what the caller put there.
    if (!v || !std::holds_alternative<int>(*v))
        return false;
    out = std::get<int>(*v) != 0;
    return true;
}

bool FakeHost::ReadInt(std::string_view section, std::string_view name, int& out)
{
    const Value* v = Find(section, name);
    if (!v || !std::holds_alternative<int>(*v))
        return false;
    out = std::get<int>(*v);
    return true;
}

bool FakeHost::ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                          std::string& out)
{
    const Value* v = Find(section, name);
    if (!v || !std::holds_alternative<std::string>(*v) || bufferSize == 0)
        return false;
    // One place is kept for a terminator: with bufferSize 4, "ABCDE" reads as "ABC". Size 0 is
    // refused above because 0 - 1 would wrap and let the whole text through.
    out = std::get<std::string>(*v).substr(0, bufferSize - 1);
    return true;
}

void FakeHost::WriteBool(std::string_view section, std::string_view name, bool value)
{
    // Stored as an int so that ReadBool, which refuses strings, finds it; the log holds text for
    // all three write methods.
    SetSetting(std::string(section), std::string(name), value ? 1 : 0);
    settingWrites.push_back({std::string(section), std::string(name), value ? "1" : "0"});
}

void FakeHost::WriteInt(std::string_view section, std::string_view name, int value)
{
    SetSetting(std::string(section), std::string(name), value);
    settingWrites.push_back({std::string(section), std::string(name), std::to_string(value)});
}

void FakeHost::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    SetSetting(std::string(section), std::string(name), std::string(value));
    settingWrites.push_back({std::string(section), std::string(name), std::string(value)});
}
