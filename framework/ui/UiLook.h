// UiLook: how the in-window interface looks. The game look takes the
// control panel's navy and gold, with light text; the classic look is the
// light grey of desktop boxes. Layout and controls are the same in both.
//
// Every text colour of the game look is at least 4.5 : 1 against the
// background it is drawn on, in every state (normal, hovered, focused,
// disabled, selected).
#pragma once

#include <cstdint>

namespace Orbwright {

enum class UiLook { Game, Classic };

void SetUiLook(UiLook look);
UiLook GetUiLook();

// The game look's colours, 0xAARRGGBB.
namespace GameLookColours {
inline constexpr uint32_t Window = 0xFF16243Eu;       // box face, menu popups
inline constexpr uint32_t Bar = 0xFF0C1526u;          // menu bar, title bars
inline constexpr uint32_t GradientTop = 0xFF1B2B48u;  // top of a panel's gradient down to Bar
inline constexpr uint32_t Field = 0xFF0B1322u;        // edits, list backgrounds
inline constexpr uint32_t Button = 0xFF24395Eu;
inline constexpr uint32_t Hovered = 0xFF34507Eu;   // hovered buttons and items
inline constexpr uint32_t Active = 0xFF425F90u;    // pressed
inline constexpr uint32_t Selected = 0xFF5A4310u;  // selected lines: dark gold
inline constexpr uint32_t Gold = 0xFFF6B232u;      // frames, focus, marks
inline constexpr uint32_t Text = 0xFFE9F0FAu;
inline constexpr uint32_t DisabledText = 0xFF9AA7BBu;
inline constexpr uint32_t Border = 0xFF3D5F92u;
}  // namespace GameLookColours

}  // namespace Orbwright
