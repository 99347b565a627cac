// PanelLook: how the blocks of the column right of the board look, in one
// place for the game's status block and the level editor's panel: the
// navy block with its gold frame in the game's look (Classic keeps its
// grey), the text colours by role, and the font that grows with the
// window. Where the blocks go is PanelLayout's (app/status).
#pragma once

#include "app/status/StatusLines.h"
#include "game/BoardLayout.h"

#include <imgui.h>

namespace ZbApp::PanelLook {

// A colour of the look (0xAARRGGBB, as UiLook's GameLookColours) for ImGui,
// with its alpha replaced when `alpha` is given.
ImU32 ToImGui(uint32_t argb, int alpha = -1);
// The game's look is on (else Classic).
bool Themed();
// The framed navy block over [min, max] in the game's look; nothing in
// Classic. `dpi` scales the frame and the rounding.
void DrawBlock(ImDrawList* draw, ImVec2 min, ImVec2 max, int dpi);
// A line's colour on the block (navy in the game's look, grey in Classic).
ImU32 TextColour(Status::StatusRole role);
// A line's colour on the window's grey, outside any block.
ImU32 TextColourOnGrey(Status::StatusRole role);
// The font of the lines at this size: larger at Medium and Large, each
// rasterised for itself; the interface font when no larger one is loaded.
ImFont* LinesFont(const ZbGame::BoardLayout& layout, int dpiY);

}  // namespace ZbApp::PanelLook
