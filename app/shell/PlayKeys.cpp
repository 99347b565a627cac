/*
 * Maps a window key code and the state of the left Ctrl key to one action of play, through a
 * constant table searched from the top. A row carries either a key for the game's log or commands,
 * never both, so a caller gets one kind of action or an empty one.
 */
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
    // Replaces command while Ctrl is held, with no fallback, so a key that ignores Ctrl has to
    // name its command twice.
    int ctrlCommand;  // with the left Ctrl key held
};

// Y and C act only with Ctrl, their plain command being 0; G and V do something different in each
// state. A code needs a single row, since a second one would not be reached.
constexpr PlayKey kPlayKeys[] = {
    {Orbwright::KeyCode::Up, KeyUp, 0, 0},
    {Orbwright::KeyCode::Down, KeyDown, 0, 0},
    {Orbwright::KeyCode::Left, KeyLeft, 0, 0},
    {Orbwright::KeyCode::Right, KeyRight, 0, 0},
    {Orbwright::KeyCode::Space, KeyFire, 0, 0},
    {Orbwright::KeyCode::Backspace, 0, Command::LastLevelPlayed, Command::LastLevelPlayed},
    {Orbwright::KeyCode::R, 0, Command::Restart, Command::Restart},
    {Orbwright::KeyCode::U, 0, Command::Undo, Command::Undo},
    {Orbwright::KeyCode::Y, 0, 0, Command::Redo},
    {Orbwright::KeyCode::O, 0, Command::OpenDataFile, Command::OpenDataFile},
    {Orbwright::KeyCode::P, 0, Command::PreviousLevel, Command::PreviousLevel},
    {Orbwright::KeyCode::A, 0, Command::Animation, Command::Animation},
    {Orbwright::KeyCode::S, 0, Command::SkipLevel, Command::SkipLevel},
    {Orbwright::KeyCode::D, 0, Command::ChangeDifficulty, Command::ChangeDifficulty},
    {Orbwright::KeyCode::G, 0, Command::GlobalHighScores, Command::ChangeGraphics},
    {Orbwright::KeyCode::H, 0, Command::Hint, Command::Hint},
    {Orbwright::KeyCode::L, 0, Command::LoadLevel, Command::LoadLevel},
    {Orbwright::KeyCode::C, 0, 0, Command::SavePosition},
    {Orbwright::KeyCode::V, 0, Command::ViewHighScores, Command::RestorePosition},
    {Orbwright::KeyCode::N, 0, Command::Sound, Command::Sound},
    {Orbwright::KeyCode::F1, 0, Command::QuickHelp, Command::QuickHelp},
    {Orbwright::KeyCode::F2, 0, Command::New, Command::New},
    {Orbwright::KeyCode::F4, 0, Command::Replay, Command::Replay},
    {Orbwright::KeyCode::F5, 0, Command::RecordGame, Command::RecordGame},
    {Orbwright::KeyCode::F6, 0, Command::SaveRecording, Command::SaveRecording},
    {Orbwright::KeyCode::F7, 0, Command::PlaybackGame, Command::PlaybackGame},
    {Orbwright::KeyCode::F8, 0, Command::ResumeRecording, Command::ResumeRecording},
    {Orbwright::KeyCode::F9, 0, Command::Editor, Command::Editor},
};

}  // namespace

PlayKeyAction PlayKeyActionFor(int code, bool leftCtrl)
{
    // logKey is returned whatever Ctrl is, so arrows and fire work with it held. C gives {0, 0}
    // alone and {0, SavePosition} with Ctrl.
    for (const PlayKey& k : kPlayKeys)
        if (k.code == code)
            return {k.logKey, leftCtrl ? k.ctrlCommand : k.command};
    return {};  // Escape, Return, Tab, the keypad, ...
}

}  // namespace ZbApp
