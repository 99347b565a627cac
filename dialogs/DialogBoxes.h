// The dialog boxes of the game: level picker, filter and difficulty boxes,
// the new-high-score box and both score lists, the graphics-set box, the
// playback and recorder's-name boxes, and the win, death and About boxes.
//
// Every procedure takes the game object (CZbox*) as its creation parameter
// and replaces its texts from the message table when it opens. The Run*
// and Open* helpers open the box from its template on the current UI host.
//
// Sections:
//   1. Template names
//   2. Procedures
//   3. Opening the boxes
//   4. What the application provides (the About text, the sheet slot)
#pragma once

#include "dialogs/LevelLines.h"
#include "framework/ui/Dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/GameIds.h"

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace Orbwright {
class Image;
}

namespace ZbDialogs {

// 1. Template names: Box in game/GameIds.h

// 2. Procedures ----------------------------------------------------------------------
intptr_t LevelPickerProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t FilterBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t DifficultyBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t NewHighScoreProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t HighScoreListProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t GlobalScoreListProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t GraphicsBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t PlaybackBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t RecorderBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t WinBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t DeadBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t AboutBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);
intptr_t RevisionsBoxProc(Orbwright::HDLG, unsigned, uintptr_t, intptr_t);

// 3. Opening the boxes -----------------------------------------------------------------
// Modal boxes return the box's result, or -1 when the template is missing.
intptr_t RunLevelPicker(ZbGame::CZbox& game);    // 0 cancelled, else 100 + level
intptr_t RunDifficultyBox(ZbGame::CZbox& game);  // 0
intptr_t RunNewHighScoreBox(ZbGame::CZbox& game);
intptr_t RunHighScoreList(ZbGame::CZbox& game);    // 0 closed, 1 a level was chosen
intptr_t RunGlobalScoreList(ZbGame::CZbox& game);  // 0 closed, 1 a level was chosen
intptr_t RunRecorderBox(ZbGame::CZbox& game);
intptr_t RunWinBox(ZbGame::CZbox& game);
intptr_t RunDeadBox(ZbGame::CZbox& game);  // the command that ended it, or 63
intptr_t RunAboutBox(ZbGame::CZbox& game);
intptr_t RunRevisionsBox(ZbGame::CZbox& game);  // the shipped NEWS file
// Modeless boxes: made, the main window disabled (the box enables it again
// when it goes). Null when the template is missing. Whoever opens them
// keeps the handle (the game presses the playback box's Play in step mode).
Orbwright::HDLG OpenGraphicsBox(ZbGame::CZbox& game);
Orbwright::HDLG OpenPlaybackBox(ZbGame::CZbox& game);

// 4. What the application provides ----------------------------------------------------------
// The built-in About text (UTF-8): the program's embedded "ABOUT" text,
// used when message 153 is empty.
const std::string& BuiltInAboutText();
// Receives a newly loaded, masked graphics-set sheet for the sheet slot.
void SetSheetInstaller(std::function<void(Orbwright::Image&&)> installer);

}  // namespace ZbDialogs
