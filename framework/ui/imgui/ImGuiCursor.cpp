#include "framework/ui/imgui/ImGuiCursor.h"

#include <imgui.h>

namespace Orbwright {

static_assert(ImGuiMouseCursor_COUNT == 9);

void ImGuiCursor::Attach()
{
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // The same system shapes the glue makes, in ImGui's order.
    const SDL_SystemCursor shapes[kShapes] = {
        SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_IBEAM,  SDL_SYSTEM_CURSOR_SIZEALL,
        SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_SIZENESW,
        SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_HAND,   SDL_SYSTEM_CURSOR_NO};
    for (int i = 0; i < kShapes; ++i)
        cursors_[i] = SDL_CreateSystemCursor(shapes[i]);
    shown_ = -2;
}

void ImGuiCursor::Update()
{
    const ImGuiIO& io = ImGui::GetIO();
    const ImGuiMouseCursor wanted = ImGui::GetMouseCursor();
    if (io.MouseDrawCursor || wanted == ImGuiMouseCursor_None) {
        if (shown_ != -1)
            SDL_ShowCursor(SDL_FALSE);
        shown_ = -1;
        return;
    }
    const int shape = wanted >= 0 && wanted < kShapes && cursors_[wanted] ? wanted : 0;
    // Whoever hid the pointer meanwhile (a capture) had it shown again by
    // the glue on the next frame: so here too.
    if (shape == shown_ && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE)
        return;
    if (cursors_[shape])
        SDL_SetCursor(cursors_[shape]);
    SDL_ShowCursor(SDL_TRUE);
    shown_ = shape;
}

void ImGuiCursor::Detach()
{
    for (SDL_Cursor*& c : cursors_) {
        if (c)
            SDL_FreeCursor(c);
        c = nullptr;
    }
    shown_ = -2;
}

}  // namespace Orbwright
