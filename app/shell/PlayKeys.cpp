#include "app/shell/PlayKeys.h"

#include "framework/core/KeyCodes.h"
#include "game/GameIds.h"
#include "game/GameTypes.h"

namespace ZbApp {

namespace {

using namespace Orbwright;
using namespace ZbGame;

struct PlayKey {
    int code;
    uint8_t logKey;
    int command;
    int ctrlCommand;  // with the left Ctrl key held
};

constexpr PlayKey kPlayKeys[] = {
    {KeyCode::Up, KeyUp, 0, 0},
    {KeyCode::Down, KeyDown, 0, 0},
    {KeyCode::Left, KeyLeft, 0, 0},
    {KeyCode::Right, KeyRight, 0, 0},
    {KeyCode::Space, KeyFire, 0, 0},
    {KeyCode::Backspace, 0, Command::LastLevelPlayed, Command::LastLevelPlayed},
    {KeyCode::R, 0, Command::Restart, Command::Restart},
    {KeyCode::U, 0, Command::Undo, Command::Undo},
    {KeyCode::Y, 0, 0, Command::Redo},
    {KeyCode::O, 0, Command::OpenDataFile, Command::OpenDataFile},
    {KeyCode::P, 0, Command::PreviousLevel, Command::PreviousLevel},
    {KeyCode::A, 0, Command::Animation, Command::Animation},
    {KeyCode::S, 0, Command::SkipLevel, Command::SkipLevel},
    {KeyCode::D, 0, Command::ChangeDifficulty, Command::ChangeDifficulty},
    {KeyCode::G, 0, Command::GlobalHighScores, Command::ChangeGraphics},
    {KeyCode::H, 0, Command::Hint, Command::Hint},
    {KeyCode::L, 0, Command::LoadLevel, Command::LoadLevel},
    {KeyCode::C, 0, 0, Command::SavePosition},
    {KeyCode::V, 0, Command::ViewHighScores, Command::RestorePosition},
    {KeyCode::N, 0, Command::Sound, Command::Sound},
    {KeyCode::F1, 0, Command::QuickHelp, Command::QuickHelp},
    {KeyCode::F2, 0, Command::New, Command::New},
    {KeyCode::F4, 0, Command::Replay, Command::Replay},
    {KeyCode::F5, 0, Command::RecordGame, Command::RecordGame},
    {KeyCode::F6, 0, Command::SaveRecording, Command::SaveRecording},
    {KeyCode::F7, 0, Command::PlaybackGame, Command::PlaybackGame},
    {KeyCode::F8, 0, Command::ResumeRecording, Command::ResumeRecording},
    {KeyCode::F9, 0, Command::Editor, Command::Editor},
};

}  // namespace

PlayKeyAction PlayKeyActionFor(int code, bool leftCtrl)
{
    for (const PlayKey& k : kPlayKeys)
        if (k.code == code)
            return {k.logKey, leftCtrl ? k.ctrlCommand : k.command};
    return {};  // Escape, Return, Tab, the keypad, ...
}

}  // namespace ZbApp
