#include "app/StatusDisplay.h"

#include "app/status/StatusArea.h"
#include "framework/ui/UiLook.h"
#include "framework/ui/imgui/ImGuiFonts.h"
#include "game/CZbox.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

using namespace ZbGame;

namespace ZbApp {

namespace {

ImU32 ToImGui(uint32_t argb)
{
    return IM_COL32((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

}  // namespace

void StatusDisplay::Draw(const CZbox& game, int topInset, int clientWidth, int clientHeight,
                         int dpiX, int dpiY) const
{
    Status::StatusLines lines = model_.Lines();
    if (!lines.lines.empty()) {
        if (!par_.empty())
            lines.lines.push_back({Status::StatusRole::Par, par_});
        if (!solved_.empty())
            lines.lines.push_back({Status::StatusRole::Progress, solved_});
    }
    if (!nextStep_.empty())
        lines.lines.push_back({Status::StatusRole::NextStep, nextStep_});
    if (!welcome_.empty())
        lines.lines.push_back({Status::StatusRole::Welcome, welcome_});
    if (!notice_.empty())
        lines.lines.insert(lines.lines.begin(), {Status::StatusRole::Notice, notice_});
    if (lines.lines.empty())
        return;
    const Status::StatusRect area =
        Status::StatusArea(game.Layout(), dpiX, dpiY, clientWidth, clientHeight);
    if (area.Empty())
        return;
    const float unit = float(dpiX) / 96.0f;
    const float pad = float(4 * dpiX / 96);
    ImVec2 min(float(area.x), float(area.y + topInset));
    ImVec2 max(min.x + float(area.width), min.y + float(area.height));
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const bool themed = Orbwright::GetUiLook() == Orbwright::UiLook::Game;
    if (themed) {
        // The control panel's navy and gold: a framed block from just below
        // the panel down to the board's bottom edge.
        using namespace Orbwright::GameLookColours;
        const float boardBottom =
            float(topInset + game.Layout().boardTop + 16 * game.Layout().tileHeight);
        min.y += pad;
        max.y = std::max(min.y + 1.0f, std::min(max.y, boardBottom));
        max.x -= std::max(0.0f, float(area.width) - float(Status::kPanelWidth * dpiX / 96));
        const float rounding = 6.0f * unit;
        draw->AddRectFilled(min, max, ToImGui(Window), rounding);
        draw->AddRect(min, max, ToImGui(Gold), rounding, 0, std::max(1.0f, 2.0f * unit));
        min.x += pad;
        min.y += pad * 0.5f;
        max.x -= pad;
    }
    // The text grows with the window: at Medium and Large the lines use the
    // room below the panel. Each size is a font rasterised for it.
    const float grow =
        float(game.Layout().tileHeight) / std::max(1.0f, 24.0f * float(dpiY) / 96.0f);
    ImFont* font = Orbwright::LoadedFontUpTo(ImGui::GetFontSize() * grow);
    if (!font)
        font = ImGui::GetFont();
    const float size = font->FontSize;
    const float width = (max.x - min.x) - 2 * pad;
    draw->PushClipRect(min, max, true);
    ImVec2 at(min.x + pad, min.y + pad);
    for (const Status::StatusLine& line : lines.lines) {
        if (at.y >= max.y)
            break;
        const ImU32 colour =
            ToImGui(themed ? Status::RoleColourOnNavy(line.role) : Status::RoleColour(line.role));
        // Pieces fill a row while they fit; the next row takes the piece that
        // does not. A piece alone wider than a row is drawn smaller, whole.
        float x = 0;
        float rowHeight = size;
        for (const std::string& item : Status::LineItems(game, line)) {
            std::string_view piece = item;
            float pieceWidth =
                font->CalcTextSizeA(size, FLT_MAX, 0, piece.data(), piece.data() + piece.size()).x;
            if (x > 0 && x + pieceWidth > width) {
                at.y += rowHeight + 1;
                x = 0;
                rowHeight = size;
            }
            if (x == 0) {
                while (!piece.empty() && piece.front() == ' ')
                    piece.remove_prefix(1);
                pieceWidth =
                    font->CalcTextSizeA(size, FLT_MAX, 0, piece.data(), piece.data() + piece.size())
                        .x;
            }
            float pieceSize = size;
            if (pieceWidth > width && pieceWidth > 0) {
                pieceSize = size * width / pieceWidth;
                pieceWidth = width;
            }
            draw->AddText(font, pieceSize, ImVec2(at.x + x, at.y + (size - pieceSize)), colour,
                          piece.data(), piece.data() + piece.size());
            x += pieceWidth;
        }
        at.y += rowHeight + 1;
    }
    draw->PopClipRect();
}

}  // namespace ZbApp
