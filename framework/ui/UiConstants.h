// The numbers the user-interface layer shares with the program: messages,
// notifications, menu flags, message-box types and results, file-chooser
// flags. They are the classic desktop-API values, so code and stored data
// written against those numbers keep working unchanged.
//
// Sections:
//   1. Window messages and notifications
//   2. Dialog results and control states
//   3. Menu flags and item information
//   4. Message-box types and results: framework/core/BoxCodes.h
//   5. File-chooser flags
//   6. Virtual keys (list keyboard notifications): framework/core/KeyCodes.h
#pragma once

#include "framework/core/BoxCodes.h"
#include "framework/core/KeyCodes.h"

#include <cstdint>

namespace Orbwright::Win32 {

// 1. Window messages and notifications --------------------------------------
inline constexpr unsigned WM_DESTROY = 0x0002;
inline constexpr unsigned WM_CLOSE = 0x0010;       // 16
inline constexpr unsigned WM_VKEYTOITEM = 0x002E;  // key on a list that wants keys
inline constexpr unsigned WM_INITDIALOG = 0x0110;
inline constexpr unsigned WM_COMMAND = 0x0111;  // 273
inline constexpr unsigned WM_USER = 0x0400;
inline constexpr unsigned WM_APP = 0x8000;

// WM_COMMAND: wParam = MakeWParam(control id, notification code).
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned LBN_SELCHANGE = 1;
inline constexpr unsigned LBN_DBLCLK = 2;
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned EN_CHANGE = 0x0300;

constexpr uintptr_t MakeWParam(unsigned low, unsigned high)
{
    return static_cast<uintptr_t>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr unsigned LowWord(uintptr_t value)
{
    return static_cast<unsigned>(value & 0xFFFFu);
}
constexpr unsigned HighWord(uintptr_t value)
{
    return static_cast<unsigned>((value >> 16) & 0xFFFFu);
}

// 2. Dialog results (framework/core/BoxCodes.h) and control states --------------
inline constexpr unsigned BST_UNCHECKED = 0;
inline constexpr unsigned BST_CHECKED = 1;

inline constexpr int LB_ERR = -1;

// WM_VKEYTOITEM answers: VKEY_HANDLED the procedure did everything;
// VKEY_DEFAULT (or 0, "not handled") the list does its own default action;
// a positive number selects that line.
inline constexpr intptr_t VKEY_HANDLED = -2;
inline constexpr intptr_t VKEY_DEFAULT = -1;

inline constexpr int GWLP_USERDATA = -21;
inline constexpr int DWLP_USER = 16;

// 3. Menu flags and item information -----------------------------------------
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_BITMAP = 0x0004;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_BYPOSITION = 0x0400;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

inline constexpr unsigned MFT_STRING = 0x0000;
inline constexpr unsigned MFT_BITMAP = 0x0004;
inline constexpr unsigned MFT_SEPARATOR = 0x0800;
inline constexpr unsigned MFS_ENABLED = 0x0000;
inline constexpr unsigned MFS_GRAYED = 0x0003;
inline constexpr unsigned MFS_CHECKED = 0x0008;

inline constexpr unsigned MIIM_STATE = 0x0001;
inline constexpr unsigned MIIM_ID = 0x0002;
inline constexpr unsigned MIIM_SUBMENU = 0x0004;
inline constexpr unsigned MIIM_TYPE = 0x0010;  // type and text together
inline constexpr unsigned MIIM_STRING = 0x0040;
inline constexpr unsigned MIIM_FTYPE = 0x0100;

// Returned by the menu operations for an item that does not exist.
inline constexpr unsigned MENU_NO_ITEM = 0xFFFFFFFFu;

// 5. File-chooser flags ----------------------------------------------------------
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x00000008;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr unsigned OFN_EXPLORER = 0x00080000;
inline constexpr unsigned OFN_DONTADDTORECENT = 0x02000000;

}  // namespace Orbwright::Win32
