// RenderDevice: the one drawing interface the window and the game use, and
// the back-end / system objects that make devices.
//
// Sections:
//   1. DeviceParams, Viewport, Light
//   2. RenderSystem and RenderBackend
//   3. RenderDevice: common state, resource list, the operations
#pragma once

#include "framework/core/FrameHash.h"
#include "framework/core/Ref.h"
#include "framework/core/RefObject.h"
#include "framework/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <string>

struct SDL_Window;

namespace Orbwright {

class Camera;
class HardwareResource;
class IndexBuffer;
class RenderDevice;
class RenderTarget;
class Subscriber;
class Texture;
class VertexBuffer;

// 1. Parameters ---------------------------------------------------------------
struct DeviceParams {
    uint32_t width = 0;
    uint32_t height = 0;
    void* nativeWindow = nullptr;
    SDL_Window* sdlWindow = nullptr;
    bool verticalSync = true;
    bool windowed = true;
    bool multisample = false;
    uint32_t samples = 0;
};

struct Viewport {
    Camera* camera = nullptr;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top
};

struct Light {
    uint32_t kind;
    float position[3];
    Colour colour;
};

// 2. Systems and back-ends ----------------------------------------------------
class RenderSystem : public RefObject {
public:
    // "GL" for OpenGL.
    const std::string& GetName() const { return name_; }
    uint32_t GetNameHash() const { return nameHash_; }

    virtual bool Initialise() = 0;
    // 0 on success; a positive value asks the caller to retry with fewer samples.
    virtual int CreateDevice(const DeviceParams* params, RenderDevice** device,
                             Subscriber* subscriber) = 0;

protected:
    explicit RenderSystem(const std::string& name);
    ~RenderSystem() override = default;

private:
    std::string name_;
    uint32_t nameHash_;
};

class RenderBackend : public RefObject {
public:
    // 0 success, 1 failure, 3 out of memory.
    virtual int CreateSystem(RenderSystem** system) = 0;
    virtual const char* GetName() const = 0;
    // Called before the window is created: sets what the back-end needs of
    // the window and returns extra SDL window flags.
    virtual uint32_t PrepareWindow() { return 0; }

protected:
    ~RenderBackend() override = default;
};

// 3. The device ---------------------------------------------------------------
class RenderDevice : public RefObject {
public:
    virtual void Shutdown();
    virtual bool DrawPrimitives(VertexBuffer* vertices) = 0;
    virtual bool DrawIndexed(IndexBuffer* indices) = 0;
    virtual bool ClearColor(const Colour* colour) = 0;
    virtual bool ClearStencil(int value) = 0;
    virtual bool ClearDepth(float value) = 0;
    virtual bool BeginFrame() = 0;
    virtual void Present() = 0;
    // Leaves the frame ready for what the present hook draws over it (the
    // UI layer); Present does it itself.
    virtual void ReleaseStateForOverlay() {}
    virtual bool SetFillMode(int mode) = 0;
    virtual void SetCullMode(int mode) = 0;
    virtual void SetBlendMode(int mode) = 0;
    virtual void SetColor(const Colour* colour) = 0;
    virtual bool SetTextureWrap(int u, int v) = 0;
    virtual bool SetTextureFilter(int minFilter, int magFilter, int mipFilter) = 0;
    virtual bool SetAlphaTest(uint8_t reference) = 0;
    virtual bool SetTexture(int stage, Texture* texture) = 0;
    virtual bool SetRenderTarget(RenderTarget* target) = 0;
    // Holds the camera and loads its view and projection.
    virtual void SetCamera(Camera* camera);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const float matrix[16]) = 0;
    virtual void SetTextureTransform(const float offset[2], const float scale[2]) = 0;
    virtual void SetLighting(bool on) = 0;
    virtual void SetDepthTest(bool on) = 0;
    virtual void SetDepthWrite(bool on) = 0;
    virtual void SetBlendEnable(bool on) = 0;
    virtual void SetShaderLighting(uint32_t flags) = 0;
    virtual void SetViewport(const Viewport* viewport) = 0;
    virtual bool SetBoneMatrix(int index, const float matrix[16]) = 0;
    virtual bool SetLightCount(int count) = 0;
    virtual bool SetLight(int index, const Light* light) = 0;
    virtual RenderTarget* GetBackBuffer() = 0;
    virtual RenderTarget* CreateRenderTarget(uint32_t width, uint32_t height, int format) = 0;

    // Common state.
    RenderSystem* GetSystem() const { return system_.get(); }
    Subscriber* GetSubscriber() const { return subscriber_; }
    Camera* GetCamera() const { return camera_.get(); }
    // The shader package holder; one reference held.
    RefObject* GetEffectLibrary() const { return effectLibrary_.get(); }
    void SetEffectLibrary(RefObject* library);

    // True when Present waits for the display (vertical sync took effect).
    virtual bool PresentIsPaced() const { return false; }
    // Copies the frame drawn so far (before Present), `width` × `height`
    // pixels from the top left corner of the drawing area, as RGBA rows top
    // row first. False when the device cannot read its frame back.
    virtual bool ReadFrame(int width, int height, std::vector<uint8_t>& rgba)
    {
        (void)width, (void)height, (void)rgba;
        return false;
    }
    // A kept picture of the whole frame (the drawing area and the strip
    // above it), held from frame to frame (RetainedScene.h draws through
    // it). BeginRetained sends the draws and clears that follow to it, made
    // or remade at the frame's size (`fresh` then says its pixels are
    // undefined); EndRetained sends them to the frame again; ShowRetained
    // copies it into the frame, pixel for pixel. The kept picture holds
    // exactly the pixels the same clears and draws give in the frame. False
    // (and nothing done) where the device keeps none, and while
    // fingerprinting.
    virtual bool BeginRetained(bool* fresh)
    {
        (void)fresh;
        return false;
    }
    virtual void EndRetained() {}
    virtual bool ShowRetained() { return false; }
    // Limits the draws and clears that follow to `rect`: x, y (from the top),
    // width and height in pixels of the drawing area; y may be negative
    // (the strip above it). Null lifts the limit.
    virtual void SetScissor(const int rect[4]) { (void)rect; }
    // Called by Present just before the back buffer is shown (the window
    // draws its overlay there); null for none.
    void SetPresentHook(void (*hook)(void*), void* context)
    {
        presentHook_ = hook, presentContext_ = context;
    }
    // Fingerprinting: from BeginFingerprint to EndFingerprint nothing reaches
    // the screen (Present shows nothing, the present hook is not run); every
    // operation that would change the picture feeds a hash of what it would
    // draw instead, so two frames with equal fingerprints draw the same
    // pixels. Only a device whose CanFingerprint() holds does this; any
    // other draws as usual.
    virtual bool CanFingerprint() const { return false; }
    void BeginFingerprint()
    {
        fingerprinting_ = true;
        fingerprint_ = FrameHash();
    }
    uint64_t EndFingerprint()
    {
        fingerprinting_ = false;
        return fingerprint_.Value();
    }
    bool Fingerprinting() const { return fingerprinting_; }
    // Draw calls made since the last Present, and in the frame before.
    uint64_t DrawCallsThisFrame() const { return drawCallsThisFrame_; }
    uint64_t DrawCallsLastFrame() const { return drawCallsLastFrame_; }

    bool windowed = true;
    // The client area: the window below the menu strip, in pixels.
    uint64_t width = 0;
    uint64_t height = 0;

    // Resource list: counterparts this device created.
    void LinkResource(HardwareResource* resource);
    void UnlinkResource(HardwareResource* resource);
    size_t ResourceCount() const { return resourceCount_; }
    // Drops every counterpart in the list (ReleaseHardware on its resource).
    void ReleaseAllResources();

protected:
    RenderDevice(RenderSystem* system, Subscriber* subscriber);
    ~RenderDevice() override;
    void RunPresentHook()
    {
        if (presentHook_)
            presentHook_(presentContext_);
    }
    FrameHash& Fingerprint() { return fingerprint_; }
    void CountDrawCall() { ++drawCallsThisFrame_; }
    void EndFrameCount()
    {
        drawCallsLastFrame_ = drawCallsThisFrame_;
        drawCallsThisFrame_ = 0;
    }

private:
    Ref<RenderSystem> system_;
    Subscriber* subscriber_;
    Ref<Camera> camera_;
    Ref<RefObject> effectLibrary_;
    HardwareResource* resources_ = nullptr;
    size_t resourceCount_ = 0;
    void (*presentHook_)(void*) = nullptr;
    void* presentContext_ = nullptr;
    uint64_t drawCallsThisFrame_ = 0, drawCallsLastFrame_ = 0;
    bool fingerprinting_ = false;
    FrameHash fingerprint_;
};

}  // namespace Orbwright
