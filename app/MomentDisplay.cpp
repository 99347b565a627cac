/*
 * Draws the win panel or the death flash for one Moment on ImGui's background draw list.
 * DrawMoment turns the dpi into a scale and hands over to DrawWin or DrawDeath by kind. Both work
 * out their place from the game's Layout() on each call, so they follow the board's position and
 * tile size, and nothing is kept between calls.
 */
#include "app/MomentDisplay.h"

#include "app/PanelLook.h"
#include "app/shell/Moment.h"
#include "framework/ui/UiLook.h"
#include "game/CZbox.h"

#include <imgui.h>

#include <algorithm>

using namespace ZbGame;

namespace ZbApp {

namespace {

// The game look's colours (its gradient, frame and heading), the navy a
// little see-through over the board.
namespace Look = Orbwright::GameLookColours;
// 242 of 255, so about 5% of the board shows through a single layer.
constexpr int kNavyAlpha = 0xF2;
const ImU32 kNavyTop = PanelLook::ToImGui(Look::GradientTop, kNavyAlpha);
const ImU32 kNavyBottom = PanelLook::ToImGui(Look::Bar, kNavyAlpha);
const ImU32 kGold = PanelLook::ToImGui(Look::Gold);
const ImU32 kLightText = PanelLook::ToImGui(Look::Text);
constexpr ImU32 kFlashFill = IM_COL32(0xff, 0x20, 0x20, 0xA0);
constexpr ImU32 kFlashEdge = IM_COL32(0xff, 0x40, 0x30, 0xFF);

// The interface's larger font when it was loaded (the host adds it second).
ImFont* TitleFont()
{
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    return atlas->Fonts.Size > 1 ? atlas->Fonts[1] : ImGui::GetFont();
}

// The text is measured before anything is drawn, because the panel's size and centring depend on
// it. The first line is the title; a Moment without lines draws nothing, which also keeps lines[0]
// valid.
void DrawWin(const Moment& moment, const CZbox& game, float top, float scale)
{
    if (moment.lines.empty())
        return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    ImFont* body = ImGui::GetFont();
    ImFont* title = TitleFont();
    const float bodySize = ImGui::GetFontSize();
    const float titleSize = title->FontSize;
    const float pad = 14.0f * scale, gap = 4.0f * scale;
    const float boardW = float(16 * game.Layout().tileWidth),
                boardH = float(16 * game.Layout().tileHeight);

    // Measure: the title, then the other lines.
    float width = title->CalcTextSizeA(titleSize, boardW, 0, moment.lines[0].c_str()).x;
    // These steps match the way y advances while drawing below; change one and the other must
    // follow, or the text no longer fits the panel.
    float height = titleSize + 2 * gap;
    for (size_t i = 1; i < moment.lines.size(); ++i) {
        width =
            std::max(width, body->CalcTextSizeA(bodySize, boardW, 0, moment.lines[i].c_str()).x);
        height += bodySize + gap;
    }
    // Kept narrower than the board: with 24-pixel tiles at scale 1, boardW is 384 and the panel at
    // most 376 wide.
    width = std::min(width + 2 * pad, boardW - 8 * scale);
    height += 2 * pad;
    const ImVec2 min(float(game.Layout().boardLeft) + (boardW - width) / 2,
                     top + float(game.Layout().boardTop) + (boardH - height) / 2);
    const ImVec2 max(min.x + width, min.y + height);
    const float rounding = 8.0f * scale;
    draw->AddRectFilled(min, max, kNavyBottom, rounding);
    // This fill has square corners, so it is inset by half the radius to stay inside the rounded
    // fill beneath it.
    draw->AddRectFilledMultiColor(ImVec2(min.x + rounding / 2, min.y + rounding / 2),
                                  ImVec2(max.x - rounding / 2, max.y - rounding / 2), kNavyTop,
                                  kNavyTop, kNavyBottom, kNavyBottom);
    draw->AddRect(min, max, kGold, rounding, 0, 2.0f * scale);

    // The width cap can leave a line wider than the panel; the clip cuts it at the frame.
    draw->PushClipRect(min, max, true);
    float y = min.y + pad;
    auto centred = [&](ImFont* font, float size, ImU32 colour, const std::string& text) {
        const float w = font->CalcTextSizeA(size, boardW, 0, text.c_str()).x;
        draw->AddText(font, size, ImVec2(min.x + (width - w) / 2, y), colour, text.c_str());
    };
    centred(title, titleSize, kGold, moment.lines[0]);
    y += titleSize + 2 * gap;
    // Name and counters in the light text; the verdicts below in gold.
    for (size_t i = 1; i < moment.lines.size(); ++i) {
        centred(body, bodySize, i >= 3 ? kGold : kLightText, moment.lines[i]);
        y += bodySize + gap;
    }
    draw->PopClipRect();
}

void DrawDeath(const Moment& moment, const CZbox& game, float top, float scale)
{
    if (!OnBoard(moment.cellX, moment.cellY))
        return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // The inset shifts only the vertical position. With boardLeft 10, tileWidth 24 and cellX 3,
    // the left edge is at 82.
    const ImVec2 min(float(game.Layout().boardLeft + moment.cellX * game.Layout().tileWidth),
                     top + float(game.Layout().boardTop + moment.cellY * game.Layout().tileHeight));
    const ImVec2 max(min.x + float(game.Layout().tileWidth),
                     min.y + float(game.Layout().tileHeight));
    draw->AddRectFilled(min, max, kFlashFill);
    draw->AddRect(min, max, kFlashEdge, 0, 0, 2.0f * scale);
}

}  // namespace

void DrawMoment(const Moment& moment, const CZbox& game, int topInset, int dpiY)
{
    // A dpi of zero or less counts as 96; 144 gives 1.5, so the 14-pixel padding becomes 21.
    const float scale = float(dpiY > 0 ? dpiY : 96) / 96.0f;
    switch (moment.kind) {
    case Moment::Kind::Win: DrawWin(moment, game, float(topInset), scale); break;
    case Moment::Kind::Death: DrawDeath(moment, game, float(topInset), scale); break;
    case Moment::Kind::None: break;
    }
}

}  // namespace ZbApp
