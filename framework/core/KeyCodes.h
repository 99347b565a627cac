// The key codes the window delivers (DirectInput-style numbers). These names
// are the one definition of the codes: the window's key table maps to them,
// the program's key maps and the tests name them from here.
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
