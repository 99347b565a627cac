#include "framework/ui/imgui/ImGuiFonts.h"

#include <fstream>

namespace Orbwright {

void ApplyUiMetrics(float scale)
{
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.FrameBorderSize = 1.0f;
    style.ScaleAllSizes(scale);
}

ImFont* LoadUiFont(const std::string& path, float pixels)
{
    // ImGui asserts on a file it cannot open; look first.
    if (path.empty() || !std::ifstream(path, std::ios::binary))
        return nullptr;
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), pixels, nullptr, kUiGlyphRanges);
}

}  // namespace Orbwright
