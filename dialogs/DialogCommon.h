// What the box procedures share: the game object behind a box, message
// texts in UTF-8, the language replacement of box texts, the coloured list
// filling and its keyboard notification.
#pragma once

#include "framework/core/Ref.h"
#include "dialogs/LevelLines.h"
#include "framework/ui/Dialog.h"
#include "game/format/FileLimits.h"

#include <initializer_list>
#include <string>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace Orbwright {
class Stream;
}

namespace ZbDialogs {

// The game object kept as the box's user data (set at WM_INITDIALOG).
ZbGame::CZbox* GameOf(Orbwright::HDLG dialog);
ZbGame::CZbox* AdoptGame(Orbwright::HDLG dialog, intptr_t param);

// Entry n, or `fallback` when the entry is empty.
std::string MessageTextOr(const ZbGame::CZbox& game, int n, std::string_view fallback);

// Caption from entry `captionEntry` (-1: none) and each listed control from
// the entry of its own number; empty entries keep the template's text.
void ReplaceBoxTexts(Orbwright::HDLG dialog, const ZbGame::CZbox& game, int captionEntry,
                     std::initializer_list<int> controls);
void ReplaceBoxTextRange(Orbwright::HDLG dialog, const ZbGame::CZbox& game, int captionEntry,
                         int first, int last);

// Opens a file of the game's file system for reading; empty when it cannot.
Orbwright::Ref<Orbwright::Stream> OpenForReading(ZbGame::CZbox& game, const std::string& path);
// Opens a level file or a score file for reading; empty when it cannot, and
// also when it is past the readers' limit or no regular file (FileLimits.h).
// A refused file is told about in a message box over `tellOver` unless that
// is null.
Orbwright::Ref<Orbwright::Stream> OpenDataFile(ZbGame::CZbox& game, const std::string& path,
                                               ZbGame::DataFile kind, Orbwright::HDLG tellOver);

// Fills a coloured list (its lines hide their difficulty digit) and makes
// these lines the box's last line index.
void FillColouredList(Orbwright::HDLG dialog, int id, const ListLines& lines);
// The last line the keys of the box's coloured list reach (-1: empty), kept
// with the box.
void SetLastLineIndex(Orbwright::HDLG dialog, int index);
int LastLineIndex(Orbwright::HDLG dialog);
// Selects line `index` when it exists; clears the selection otherwise.
void SelectLine(Orbwright::HDLG dialog, int id, int index);
// The level number of the selected line, or -1 with none selected.
int SelectedLevelNumber(Orbwright::HDLG dialog, int id);
// WM_VKEYTOITEM of a coloured list: moves the selection or ends the box
// with 0; always answers that the list is to do nothing more.
intptr_t ColouredListKey(Orbwright::HDLG dialog, int id, unsigned virtualKey);

}  // namespace ZbDialogs
