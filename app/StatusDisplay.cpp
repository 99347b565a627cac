#include "app/StatusDisplay.h"

#include "app/status/StatusArea.h"

#include <imgui.h>

namespace {

ImU32 ToImGui(uint32_t argb)
{
    return IM_COL32((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

}  // namespace

void StatusDisplay::Draw(const CZbox& game, int topInset, int clientWidth, int clientHeight,
                         int dpiX, int dpiY) const
{
    ZbStatus::StatusLines lines = model_.Lines();
    if (!welcome_.empty())
        lines.lines.push_back({ZbStatus::StatusRole::Welcome, welcome_});
    if (lines.lines.empty())
        return;
    const ZbStatus::StatusRect area =
        ZbStatus::StatusArea(ZbStatus::LayoutOf(game), dpiX, dpiY, clientWidth, clientHeight);
    if (area.Empty())
        return;
    const float pad = float(4 * dpiX / 96);
    const ImVec2 min(float(area.x), float(area.y + topInset));
    const ImVec2 max(min.x + float(area.width), min.y + float(area.height));
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // The interface font at the size it was rasterised for: no scaling blur.
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize();
    const float wrap = float(area.width) - 2 * pad;
    draw->PushClipRect(min, max, true);
    ImVec2 at(min.x + pad, min.y + pad);
    for (const ZbStatus::StatusLine& line : lines.lines) {
        if (at.y >= max.y)
            break;
        const char* text = line.text.c_str();
        const char* end = text + line.text.size();
        draw->AddText(font, size, at, ToImGui(ZbStatus::RoleColour(line.role)), text, end, wrap);
        at.y += font->CalcTextSizeA(size, wrap, wrap, text, end).y + 1;
    }
    draw->PopClipRect();
}
