// ImGuiCursor: shows the pointer shape ImGui asks for. ImGui's SDL glue sets
// it on every frame, and on X11 each SDL_SetCursor is a request flushed to
// the server; this one calls SDL only when the shape changes (or when the
// pointer was hidden and should show).
#pragma once

#include <SDL.h>

namespace Orbwright {

class ImGuiCursor {
public:
    // Takes the shape over from the glue (call after its init).
    void Attach();
    // Before ImGui's new frame: the shape of the frame before, as the glue
    // would show it.
    void Update();
    void Detach();

private:
    static constexpr int kShapes = 9;  // ImGuiMouseCursor_COUNT
    SDL_Cursor* cursors_[kShapes] = {};
    int shown_ = -2;  // the shape SDL shows; -1 hidden, -2 not yet set
};

}  // namespace Orbwright
