// What the dialog boxes need from the program: the slot a graphics set's
// sheet goes into. (The About text is embedded in the program, the screen's
// dpi they read from the application, framework/io, and the graphics
// folder is the game's layout, the working folder unless set.)
#pragma once

#include "app/shell/HostedShellUi.h"

namespace ZbGame {
class BoardPainter;
}  // namespace ZbGame

namespace ZbApp {

// The table through which the shell opens the boxes.
ShellDialogTable GameDialogTable();

// Connects the boxes to the painter's sheet slot; Disconnect before the
// painter goes.
void ConnectDialogServices(ZbGame::BoardPainter& painter);
void DisconnectDialogServices();

}  // namespace ZbApp
