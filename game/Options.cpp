// The player's switches: the one table of which setting each flag is kept
// under and which menu item shows it, read at start and flipped by command.
// The flag is the truth; the item's check mark is drawn from it and never
// read back.
#include "game/CZbox.h"

namespace ZbGame {

namespace {

// One row ties a flag to its setting and menu item. The key is held by reference, so the setting
// must outlive the table.
struct OptionEntry {
    const SettingSpec& key;
    bool GameOptions::*flag;
    int command;
};

// The functions below that read, flip, set or query an option search this table, so a new switch
// needs just a row here.
constexpr OptionEntry kOptions[] = {
    {Setting::Animation, &GameOptions::animation, Command::Animation},
    {Setting::Sound, &GameOptions::sound, Command::Sound},
    {Setting::SkipCompleted, &GameOptions::skipSolved, Command::SkipCompleted},
    {Setting::AutoRecord, &GameOptions::autoRecord, Command::AutoRecord},
    {Setting::DisableWarnings, &GameOptions::warningsOff, Command::DisableWarnings},
    {Setting::TunnelMarks, &GameOptions::tunnelMarks, Command::TunnelMarks},
    {Setting::RememberLastLevel, &GameOptions::rememberLastLevel, Command::RememberLastLevel},
};

}  // namespace

void CZbox::ReadOptions()
{
    for (const OptionEntry& o : kOptions) {
        // The default goes in before the read, which may find nothing stored.
        options.*o.flag = o.key.defaultNumber != 0;
        H().ReadSetting(o.key, options.*o.flag);
        H().CheckMenuItem(o.command, options.*o.flag);
    }
}

// Returns false, with nothing changed, when the command is no option in the table.
bool CZbox::ToggleOption(int command)
{
    for (const OptionEntry& o : kOptions) {
        if (o.command != command)
            continue;
        bool& flag = options.*o.flag;
        flag = !flag;
        H().CheckMenuItem(o.command, flag);
        H().WriteFlag(o.key, flag);
        return true;
    }
    return false;
}

// Unlike ToggleOption this writes no setting, so the next ReadOptions replaces the value.
bool CZbox::SetOption(int command, bool on)
{
    for (const OptionEntry& o : kOptions) {
        if (o.command != command)
            continue;
        options.*o.flag = on;
        H().CheckMenuItem(o.command, on);
        return true;
    }
    return false;
}

bool CZbox::MenuItemChecked(int command) const
{
    for (const OptionEntry& o : kOptions)
        if (o.command == command)
            return options.*o.flag;
    // Recording is session state and has no row in the table, so it is answered here; other
    // unknown commands count as unchecked.
    return command == Command::RecordGame && recording;
}

bool CZbox::MenuItemEnabled(int command) const
{
    switch (command) {
    case Command::Undo: return !UndoSlotEmpty(undoIndex);
    case Command::Redo: return CanRedo();
    case Command::RestorePosition: return savedPositionValid;
    case Command::SaveRecording: return recording;
    // Adding 9 modulo 10 steps one slot back in the ring: index 0 looks at slot 9. Zero there
    // means no earlier level to return to.
    case Command::LastLevelPlayed: return lastLevels[(lastLevelIndex + 9) % 10] != 0;
    default: return true;
    }
}

// Keeps the flag, both menu items and the title in step. LoadNextLevel also switches recording
// through here.
void CZbox::SetRecording(bool on)
{
    recording = on;
    H().CheckMenuItem(Command::RecordGame, on);
    H().EnableMenuItem(Command::SaveRecording, on);
    H().UpdateTitle();
}

void CZbox::RecordGameCommand()
{
    SetRecording(!recording);
}

}  // namespace ZbGame
