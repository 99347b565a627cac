// GLDevice: the RenderDevice on OpenGL's fixed-function pipeline. State is
// stored by the setters and applied in one place before each draw.
#pragma once

#include "framework/render/RenderDevice.h"

#include <GL/glew.h>

namespace Orbwright {

class Resource;

// The protected destructor keeps outside code from deleting a system directly or creating one on
// the stack.
class GLSystem : public RenderSystem {
public:
    GLSystem() : RenderSystem("GL") {}
    // Succeeds without touching GL, since the context belongs to a device and is made in
    // GLDevice::Initialise.
    bool Initialise() override { return true; }
    int CreateDevice(const DeviceParams* params, RenderDevice** device,
                     Subscriber* subscriber) override;

protected:
    ~GLSystem() override = default;
};

class GLDevice : public RenderDevice {
public:
    GLDevice(RenderSystem* system, Subscriber* subscriber) : RenderDevice(system, subscriber) {}

    // Makes the context, loads GLEW, sets the swap interval; 0 or 1.
    int Initialise(const DeviceParams& params);
    bool ReadFrame(int width, int height, std::vector<uint8_t>& rgba) override;
    // True when the swap interval 1 was accepted by the driver.
    bool PresentIsPaced() const override { return vsyncActive_; }
    bool CanFingerprint() const override { return true; }

    void Shutdown() override;
    bool DrawPrimitives(VertexBuffer* vertices) override;
    bool DrawIndexed(IndexBuffer* indices) override;
    bool ClearColor(const Colour* colour) override;
    bool ClearStencil(int value) override;
    bool ClearDepth(float value) override;
    bool BeginFrame() override { return true; }
    void Present() override;
    void ReleaseStateForOverlay() override;
    bool SetFillMode(int mode) override;
    void SetCullMode(int mode) override;
    void SetBlendMode(int mode) override;
    void SetColor(const Colour* colour) override { colour_ = colour ? *colour : 0xFFFFFFFFu; }
    bool SetTextureWrap(int u, int v) override;
    bool SetTextureFilter(int minFilter, int magFilter, int mipFilter) override;
    bool SetAlphaTest(uint8_t reference) override;
    bool SetTexture(int stage, Texture* texture) override;
    bool SetRenderTarget(RenderTarget*) override { return false; }
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    void SetTextureTransform(const float offset[2], const float scale[2]) override;
    void SetLighting(bool on) override { lighting_ = on; }
    void SetDepthTest(bool on) override { depthTest_ = on; }
    void SetDepthWrite(bool on) override { depthWrite_ = on; }
    void SetBlendEnable(bool on) override { blending_ = on; }
    void SetShaderLighting(uint32_t) override {}
    void SetViewport(const Viewport* viewport) override;
    bool SetBoneMatrix(int, const float[16]) override { return false; }
    bool SetLightCount(int) override { return false; }
    bool SetLight(int, const Light*) override { return false; }
    bool BeginRetained(bool* fresh) override;
    void EndRetained() override;
    bool ShowRetained() override;
    void SetScissor(const int rect[4]) override;
    RenderTarget* GetBackBuffer() override { return nullptr; }
    RenderTarget* CreateRenderTarget(uint32_t, uint32_t, int) override { return nullptr; }

protected:
    ~GLDevice() override;

private:
    bool PrepareDraw(VertexBuffer* vertices, GLenum* mode);
    // The fingerprint of a draw: the state PrepareDraw would apply and the data.
    void FingerprintDraw(VertexBuffer* vertices, IndexBuffer* indices);
    bool EnsureCounterpart(Resource* resource, int kind);
    // The viewport and scissor box in GL's rows of what draws go to now.
    void ApplyViewport();
    void ApplyScissor();
    void DropRetained();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsyncActive_ = false;

    Texture* texture_ = nullptr;
    float world_[16], view_[16], projection_[16];
    GLenum blendSource_ = GL_ONE, blendDest_ = GL_ZERO;
    bool lighting_ = true, depthTest_ = true, depthWrite_ = true, blending_ = false;
    Colour colour_ = 0xFFFFFFFFu;
    float alphaReference_ = 0.0f;
    int stencilValue_ = 0;  // what the stencil half holds (see ClearDepth)
    int wrapU_ = 1, wrapV_ = 1;
    int minFilter_ = 2, magFilter_ = 2, mipFilter_ = 2;
    float texOffset_[2] = {0, 0}, texScale_[2] = {1, 1};
    Viewport viewport_;
    bool haveViewport_ = false;
    int scissor_[4] = {0, 0, 0, 0};
    bool scissoring_ = false;

    // The kept picture: a texture the size of the whole drawable (strip and
    // drawing area) behind a framebuffer object. Its rows are the frame's
    // upside down, and the drawing area lies in the same rows of memory as
    // in the frame: the driver then rasterises the same draws to the same
    // pixels in both, and the copy into the frame is a plain row copy.
    GLuint retainedFramebuffer_ = 0, retainedTexture_ = 0;
    int retainedWidth_ = 0, retainedHeight_ = 0;
    bool retaining_ = false;
};

}  // namespace Orbwright
