// ZbDialogsTable: the game's dialog boxes as HostedShellUi opens them. Only
// the program (and tests) that link zb_dialogs include this.
#pragma once

#include "app/shell/HostedShellUi.h"
#include "dialogs/DialogBoxes.h"

namespace ZbApp {

inline ShellDialogTable ZbDialogsTable()
{
    using namespace ZbDialogs;
    ShellDialogTable table;
    table.modal = {
        {Box::LevelPicker, &RunLevelPicker},   {Box::Difficulty, &RunDifficultyBox},
        {Box::NewHighScore, &RunNewHighScoreBox}, {Box::HighScores, &RunHighScoreList},
        {Box::GlobalScores, &RunGlobalScoreList}, {Box::Recorder, &RunRecorderBox},
        {Box::Win, &RunWinBox},                 {Box::Dead, &RunDeadBox},
        {Box::About, &RunAboutBox},             {Box::Revisions, &RunRevisionsBox},
    };
    table.modeless = {
        {Box::Graphics, &OpenGraphicsBox, nullptr},
        {Box::Playback, &OpenPlaybackBox, &PlaybackBoxHandle},
    };
    return table;
}

}  // namespace ZbApp
