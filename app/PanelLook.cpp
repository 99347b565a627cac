/*
 * Turns the look's colours into ImGui's and picks block, text colour and font from the current
 * look and board size. Themed() is asked on each call, so a change of look shows at the next draw.
 */
#include "app/PanelLook.h"

#include "framework/ui/UiLook.h"
#include "framework/ui/imgui/ImGuiFonts.h"

#include <algorithm>

namespace ZbApp::PanelLook {

ImU32 ToImGui(uint32_t argb, int alpha)
{
    // A negative alpha keeps the colour's own top byte; otherwise only the low 8 bits of alpha
    // count.
    const uint32_t a = alpha >= 0 ? uint32_t(alpha) & 0xFF : (argb >> 24) & 0xFF;
    return IM_COL32((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, a);
}

bool Themed()
{
    return Orbwright::GetUiLook() == Orbwright::UiLook::Game;
}

void DrawBlock(ImDrawList* draw, ImVec2 min, ImVec2 max, int dpi)
{
    if (!Themed())
        return;
    // The control panel's navy and gold.
    using namespace Orbwright::GameLookColours;
    const float unit = float(dpi > 0 ? dpi : 96) / 96.0f;
    const float rounding = 6.0f * unit;
    draw->AddRectFilled(min, max, ToImGui(Window), rounding);
    draw->AddRect(min, max, ToImGui(Gold), rounding, 0, std::max(1.0f, 2.0f * unit));
}

ImU32 TextColour(Status::StatusRole role)
{
    return ToImGui(Themed() ? Status::RoleColourOnNavy(role) : Status::RoleColour(role));
}

ImU32 TextColourOnGrey(Status::StatusRole role)
{
    return ToImGui(Status::RoleColour(role));
}

ImFont* LinesFont(const ZbGame::BoardLayout& layout, int dpiY)
{
    // Tiles 24 pixels high at 96 dpi give 1, 48 give 2; at 144 dpi the divisor is 36, so dpi alone
    // does not enlarge the text twice.
    const float grow =
        float(layout.tileHeight) / std::max(1.0f, 24.0f * float(dpiY > 0 ? dpiY : 96) / 96.0f);
    ImFont* font = Orbwright::LoadedFontUpTo(ImGui::GetFontSize() * grow);
    return font ? font : ImGui::GetFont();
}

}  // namespace ZbApp::PanelLook
