// ImGuiFonts: what every ImGui surface of the program shares (the game
// window's boxes and the crash helper's window): the fonts, their sizes and
// the glyphs they carry, and the metrics of the style. The colours are the
// look's (ImGuiLook.cpp, UiLook.h).
#pragma once

#include <imgui.h>

#include <string>

namespace Orbwright {

inline constexpr const char* kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kUiMonoFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

inline constexpr float kUiFontPixels = 14.0f;
inline constexpr float kLargeFontPixels = 16.0f;
inline constexpr float kMonoFontPixels = 13.0f;
// Further sizes of the interface font, for text that grows with the window
// (the status lines at Medium and Large), each rasterised at its own size.
inline constexpr float kGrownFontPixels[] = {18.0f, 22.0f};

// Latin-1 and the common punctuation beyond it (dashes, quotes, ellipsis,
// euro) and the check mark.
inline constexpr ImWchar kUiGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC,
                                             0x20AC, 0x2713, 0x2713, 0};

// Square windows and framed controls, every size scaled.
void ApplyUiMetrics(float scale);

// The font at `path` in `pixels`, or null when the file cannot be read.
ImFont* LoadUiFont(const std::string& path, float pixels);

// Of the fonts loaded, the largest not above `pixels` (the smallest when
// none is that small); null before any font exists.
ImFont* LoadedFontUpTo(float pixels);

}  // namespace Orbwright
