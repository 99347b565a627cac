#include "app/StatusDisplay.h"

#include "app/PanelLook.h"
#include "app/status/LineFlow.h"
#include "app/status/StatusArea.h"
#include "game/CZbox.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>
#include <vector>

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
    const float width = (max.x - min.x) - 2 * pad;
    std::vector<std::vector<std::string>> items;
    for (const Status::StatusLine& line : lines.lines)
        items.push_back(Status::LineItems(game, line));
    // When the lines need more room than the block has (a long name, the
    // best result, the welcome line at Small), the text is made smaller
    // rather than cut off, down to four fifths of the interface font.
    const Status::Flow flow = Status::FlowLines(
        items, width, (max.y - min.y) - 2 * pad, font->FontSize, ImGui::GetFontSize() * 0.8f, 1.0f,
        [font](std::string_view text, float size) {
            return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
        });
    draw->PushClipRect(min, max, true);
    for (const Status::PlacedPiece& piece : flow.pieces)
        draw->AddText(font, piece.size, ImVec2(min.x + pad + piece.x, min.y + pad + piece.y),
                      PanelLook::TextColour(lines.lines[piece.line].role), piece.text.data(),
                      piece.text.data() + piece.text.size());
    draw->PopClipRect();
}

}  // namespace ZbApp
