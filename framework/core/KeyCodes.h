// The two key vocabularies, each defined once here:
// - KeyCode: the codes the window delivers (DirectInput-style numbers). The
//   window's key table maps to them, the program's key maps and the tests
//   name them from here.
// - Win32::VK_*: the classic virtual-key numbers the dialog boxes receive
//   (WM_KEYDOWN, the list keyboard notification), as the user-interface
//   layer hands them on.
#pragma once

namespace Orbwright {

namespace KeyCode {
inline constexpr int Escape = 1, Backspace = 14, Tab = 15, Q = 16, W = 17, E = 18, R = 19, T = 20,
                     Y = 21, U = 22, I = 23, O = 24, P = 25, Return = 28, LeftCtrl = 29, A = 30,
                     S = 31, D = 32, F = 33, G = 34, H = 35, J = 36, K = 37, L = 38, Z = 44, X = 45,
                     C = 46, V = 47, B = 48, N = 49, M = 50, Space = 57, F1 = 59, F2 = 60, F3 = 61,
                     F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68, Keypad7 = 71,
                     Keypad8 = 72, Keypad9 = 73, Keypad4 = 75, Keypad5 = 76, Keypad6 = 77,
                     Keypad1 = 79, Keypad2 = 80, Keypad3 = 81, Keypad0 = 82, F11 = 87, F12 = 88,
                     Up = 200, PageUp = 201, Left = 203, Right = 205, Down = 208, PageDown = 209,
                     Delete = 211;
}  // namespace KeyCode

}  // namespace Orbwright

namespace Orbwright::Win32 {

inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_MENU = 0x12;  // Alt
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;  // Page Up
inline constexpr unsigned VK_NEXT = 0x22;   // Page Down
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_F10 = 0x79;

}  // namespace Orbwright::Win32
