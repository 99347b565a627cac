/*
 * Loads fonts into the current ImGui context's atlas and picks among them by size.
 */
#include "framework/ui/imgui/ImGuiFonts.h"

#include <fstream>

namespace Orbwright {

void ApplyUiMetrics(float scale)
{
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.FrameBorderSize = 1.0f;
    // Multiplies sizes in place, so a second call on the same style compounds the scale.
    style.ScaleAllSizes(scale);
}

ImFont* LoadUiFont(const std::string& path, float pixels)
{
    // ImGui asserts on a file it cannot open; look first.
    if (path.empty() || !std::ifstream(path, std::ios::binary))
        return nullptr;
    // The atlas keeps only a pointer to the ranges, so they must outlive its build.
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), pixels, nullptr, kUiGlyphRanges);
}

ImFont* LoadedFontUpTo(float pixels)
{
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImFont* best = nullptr;
    ImFont* smallest = nullptr;
    for (ImFont* font : atlas->Fonts) {
        if (!smallest || font->FontSize < smallest->FontSize)
            smallest = font;
        // The 0.01 absorbs float rounding; with 14, 16 and 18 loaded, 17 gives 16.
        if (font->FontSize <= pixels + 0.01f && (!best || font->FontSize > best->FontSize))
            best = font;
    }
    return best ? best : smallest;
}

}  // namespace Orbwright
