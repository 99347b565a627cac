// ShellContext: the objects every part of the shell works on, gathered so
// the command handler, the event handler and the input side share them.
#pragma once

#include "app/shell/GameSettings.h"
#include "app/shell/Moment.h"
#include "app/shell/Notice.h"
#include "app/shell/ShellTexts.h"

#include <string>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace Orbwright {
class Menu;
}

namespace ZbApp {

class GameSounds;
class ShellUi;
class ShellWindow;

struct ShellContext {
    ZbGame::CZbox& game;
    Orbwright::Menu& menu;
    ShellUi& ui;
    ShellWindow& window;
    GameSettings settings;
    GameSounds* sounds = nullptr;  // null: silence
    // The native folder behind the virtual root "/" (the working folder),
    // used as the file choosers' first folder; empty for none.
    std::string rootFolder;
    // The shell's own texts in the current language.
    ShellTexts texts;
    // Shown while the shell lingers between the game and a box.
    Moment moment;
    // A line the status area shows for a while.
    Notice notice;
    // The boxes keep the light desktop look instead of the game's.
    bool classicLook = false;
};

}  // namespace ZbApp
