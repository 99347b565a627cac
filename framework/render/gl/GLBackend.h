// The OpenGL back-end: fixed-function GL 2.1 (compatibility profile) on an
// SDL GL context, entry points through GLEW. System name "GL".
#pragma once

#include "framework/render/RenderDevice.h"

namespace Orbwright {

class GLBackend : public RenderBackend {
public:
    static GLBackend* Create() { return new GLBackend(); }
    int CreateSystem(RenderSystem** system) override;
    const char* GetName() const override { return "OpenGL"; }
    // Sets the GL attributes the window must be created with (and the
    // software rasteriser's thread count, see there) and returns
    // SDL_WINDOW_OPENGL.
    uint32_t PrepareWindow() override;

protected:
    ~GLBackend() override = default;
};

}  // namespace Orbwright
