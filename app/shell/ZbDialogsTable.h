// ZbDialogsTable: the game's dialog boxes as HostedShellUi opens them. Only
// the program (and tests) that link zb_dialogs include this.
#pragma once

#include "app/shell/HostedShellUi.h"
#include "dialogs/DialogBoxes.h"

inline ShellDialogTable ZbDialogsTable()
{
    using namespace ZbDialogs;
    ShellDialogTable table;
    table.modal = {
        {BoxName::LevelPicker, &RunLevelPicker},   {BoxName::Difficulty, &RunDifficultyBox},
        {BoxName::NewHighScore, &RunNewHighScoreBox}, {BoxName::HighScores, &RunHighScoreList},
        {BoxName::GlobalScores, &RunGlobalScoreList}, {BoxName::Recorder, &RunRecorderBox},
        {BoxName::Win, &RunWinBox},                 {BoxName::Dead, &RunDeadBox},
        {BoxName::About, &RunAboutBox},
    };
    table.modeless = {
        {BoxName::Graphics, &OpenGraphicsBox, nullptr},
        {BoxName::Playback, &OpenPlaybackBox, &PlaybackBoxHandle},
    };
    return table;
}
