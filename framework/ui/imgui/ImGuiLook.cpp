// The two looks as ImGui style colours (UiLook.h).
#include "framework/ui/imgui/ImGuiViews.h"

#include "framework/ui/UiLook.h"

#include <imgui.h>

namespace Orbwright {

namespace {

// Ignores the top byte of argb; opacity comes from the second parameter. 0x00FF8000 gives red 1,
// green about 0.5, blue 0 and full opacity.
ImVec4 Colour(uint32_t argb, float alpha = 1.0f)
{
    return ImVec4(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                  float(argb & 0xFF) / 255.0f, alpha);
}

void GameColours(ImGuiStyle& style)
{
    using namespace GameLookColours;
    // Fills every colour slot first, so those not set below have dark values instead of leftovers
    // from the other look.
    ImGui::StyleColorsDark(&style);
    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = Colour(Text);
    c[ImGuiCol_TextDisabled] = Colour(DisabledText);
    c[ImGuiCol_WindowBg] = Colour(Window);
    c[ImGuiCol_ChildBg] = Colour(Window);
    c[ImGuiCol_PopupBg] = Colour(Window);
    c[ImGuiCol_Border] = Colour(Border);
    c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_FrameBg] = Colour(Field);
    // Same colour as at rest, so fields do not light up under the pointer.
    c[ImGuiCol_FrameBgHovered] = Colour(Field);
    c[ImGuiCol_FrameBgActive] = Colour(Field);
    c[ImGuiCol_TitleBg] = Colour(Bar);
    c[ImGuiCol_TitleBgActive] = Colour(Bar);
    c[ImGuiCol_TitleBgCollapsed] = Colour(Bar);
    c[ImGuiCol_MenuBarBg] = Colour(Bar);
    c[ImGuiCol_ScrollbarBg] = Colour(Field);
    c[ImGuiCol_ScrollbarGrab] = Colour(Button);
    c[ImGuiCol_ScrollbarGrabHovered] = Colour(Hovered);
    c[ImGuiCol_ScrollbarGrabActive] = Colour(Active);
    c[ImGuiCol_CheckMark] = Colour(Gold);
    c[ImGuiCol_SliderGrab] = Colour(Gold);
    c[ImGuiCol_SliderGrabActive] = Colour(Gold);
    c[ImGuiCol_Button] = Colour(Button);
    c[ImGuiCol_ButtonHovered] = Colour(Hovered);
    c[ImGuiCol_ButtonActive] = Colour(Active);
    c[ImGuiCol_Header] = Colour(Selected);
    c[ImGuiCol_HeaderHovered] = Colour(Hovered);
    c[ImGuiCol_HeaderActive] = Colour(Active);
    c[ImGuiCol_Separator] = Colour(Border);
    c[ImGuiCol_SeparatorHovered] = Colour(Gold);
    c[ImGuiCol_SeparatorActive] = Colour(Gold);
    c[ImGuiCol_ResizeGrip] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_TextSelectedBg] = Colour(Selected);
    c[ImGuiCol_NavHighlight] = Colour(Gold);
    c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0.25f);
    // Disabled controls are drawn at this opacity; their text stays above
    // 4.5 : 1 on the face and on a button.
    style.DisabledAlpha = 0.7f;
}

}  // namespace

// Sets colours and the disabled opacity but no sizes, so it can be called again when the look
// changes without scaling the metrics twice. Both branches set the opacity, so nothing stays
// behind from the previous look.
void ApplyImGuiLook(UiLook look)
{
    ImGuiStyle& style = ImGui::GetStyle();
    if (look == UiLook::Classic) {
        ImGui::StyleColorsLight(&style);
        style.DisabledAlpha = 0.6f;
    } else {
        GameColours(style);
    }
}

namespace {
// Asked anew on each call, so the colours below follow a switch of look without being told.
bool Classic()
{
    return GetUiLook() == UiLook::Classic;
}
}  // namespace

// Already in ImGui's packed form and handed straight to the draw list. The functions below return
// colours that their callers pass through ToImColor; mixing the two up would swap red and blue.
uint32_t LookFocusFrame()
{
    return Classic() ? IM_COL32(0, 90, 200, 200) : IM_COL32(0xf6, 0xb2, 0x32, 0xFF);
}

uint32_t LookLabelText(bool enabled)
{
    if (Classic())
        return enabled ? Rgb(0, 0, 0) : Rgb(128, 128, 128);
    return enabled ? GameLookColours::Text : GameLookColours::DisabledText;
}

// In the game look selected text keeps its colour, and the bar behind it alone marks the line.
uint32_t LookListText(bool selected)
{
    if (Classic())
        return selected ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    return GameLookColours::Text;
}

uint32_t LookListSelectedBack()
{
    return Classic() ? Rgb(0, 120, 215) : GameLookColours::Selected;
}

}  // namespace Orbwright
