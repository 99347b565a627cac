#include "app/StatusDisplay.h"

#include "app/PanelLook.h"
#include "app/status/StatusArea.h"
#include "game/CZbox.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

using namespace ZbGame;

namespace ZbApp {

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
    const float pad = float(4 * dpiX / 96);
    ImVec2 min(float(area.x), float(area.y + topInset));
    ImVec2 max(min.x + float(area.width), min.y + float(area.height));
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    if (PanelLook::Themed()) {
        // A framed block from just below the panel down to the board's
        // bottom edge.
        const float boardBottom =
            float(topInset + game.Layout().boardTop + 16 * game.Layout().tileHeight);
        min.y += pad;
        max.y = std::max(min.y + 1.0f, std::min(max.y, boardBottom));
        max.x -= std::max(0.0f, float(area.width) - float(Status::kPanelWidth * dpiX / 96));
        PanelLook::DrawBlock(draw, min, max, dpiX);
        min.x += pad;
        min.y += pad * 0.5f;
        max.x -= pad;
    }
    // The text grows with the window: at Medium and Large the lines use the
    // room below the panel. Each size is a font rasterised for it.
    ImFont* font = PanelLook::LinesFont(game.Layout(), dpiY);
    const float size = font->FontSize;
    const float width = (max.x - min.x) - 2 * pad;
    draw->PushClipRect(min, max, true);
    ImVec2 at(min.x + pad, min.y + pad);
    for (const Status::StatusLine& line : lines.lines) {
        if (at.y >= max.y)
            break;
        const ImU32 colour = PanelLook::TextColour(line.role);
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
