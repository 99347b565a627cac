// ZbDialogsTable: the game's dialog boxes as HostedShellUi opens them. Only
// the program (and tests) that link zb_dialogs include this.
#pragma once

#include "app/shell/HostedShellUi.h"
#include "dialogs/DialogBoxes.h"

namespace ZbApp {

inline ShellDialogTable ZbDialogsTable()
{
    ShellDialogTable table;
    table.modal = {
        {ZbGame::Box::LevelPicker, &ZbDialogs::RunLevelPicker},
        {ZbGame::Box::Difficulty, &ZbDialogs::RunDifficultyBox},
        {ZbGame::Box::NewHighScore, &ZbDialogs::RunNewHighScoreBox},
        {ZbGame::Box::HighScores, &ZbDialogs::RunHighScoreList},
        {ZbGame::Box::GlobalScores, &ZbDialogs::RunGlobalScoreList},
        {ZbGame::Box::Recorder, &ZbDialogs::RunRecorderBox},
        {ZbGame::Box::Win, &ZbDialogs::RunWinBox},
        {ZbGame::Box::Dead, &ZbDialogs::RunDeadBox},
        {ZbGame::Box::About, &ZbDialogs::RunAboutBox},
        {ZbGame::Box::Revisions, &ZbDialogs::RunRevisionsBox},
    };
    table.modeless = {
        {ZbGame::Box::Graphics, &ZbDialogs::OpenGraphicsBox},
        {ZbGame::Box::Playback, &ZbDialogs::OpenPlaybackBox},
    };
    return table;
}

}  // namespace ZbApp
