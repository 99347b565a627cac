// A RenderDevice that draws nothing and remembers what it was asked to do:
// every draw with the state it was made in, and the last value of each
// setting.
#pragma once

#include "framework/render/Geometry.h"
#include "framework/render/RenderDevice.h"

#include <vector>

namespace Orbwright {

// A snapshot taken at the moment of the call. The vertices are copied, so a later refill of the
// array does not change a recorded draw. The texture is a plain pointer without a reference, good
// for comparing while the test keeps the texture alive.
struct RecordedDraw {
    bool indexed;
    Texture* texture;
    int blendMode;
    Colour colour;
    // Stays 0 when the draw had no vertex buffer.
    uint64_t vertexCount;
    // 0 for a draw without indices.
    uint64_t indexCount;
    std::vector<Vertex> vertices;  // the vertices in use at the draw
};

// Settings go into public fields that tests read directly, and each draw copies some of them.
// Nothing is reset between frames, so a test that runs several rounds clears draws itself.
class RecordingDevice : public RenderDevice {
public:
    RecordingDevice() : RenderDevice(nullptr, nullptr) {}

    std::vector<RecordedDraw> draws;
    int blendMode = 0;
    Colour colour = 0xFFFFFFFFu;
    Texture* texture = nullptr;
    int cullMode = 0;
    int wrapU = 1, wrapV = 1;
    float projection[16] = {};
    float view[16] = {};
    float world[16] = {};
    bool depthTest = true, depthWrite = true;
    int presents = 0;

    bool DrawPrimitives(VertexBuffer* vb) override
    {
        Record(false, vb, 0);
        return true;
    }
    bool DrawIndexed(IndexBuffer* ib) override
    {
        // The index buffer and its array are dereferenced and must not be null. A null vertex
        // buffer is accepted by Record.
        Record(true, ib->Vertices(), ib->Indices()->count);
        return true;
    }
    bool ClearColor(const Colour*) override { return true; }
    bool ClearStencil(int) override { return true; }
    bool ClearDepth(float) override { return true; }
    bool BeginFrame() override { return true; }
    void Present() override { ++presents; }
    // Modes 1 to 3 are accepted and the rest refused, but none is remembered.
    bool SetFillMode(int mode) override { return mode >= 1 && mode <= 3; }
    void SetCullMode(int mode) override { cullMode = mode; }
    void SetBlendMode(int mode) override { blendMode = mode; }
    // The colour is read at once, so the pointer must not be null and need not stay valid
    // afterwards.
    void SetColor(const Colour* c) override { colour = *c; }
    bool SetTextureWrap(int u, int v) override
    {
        wrapU = u, wrapV = v;
        return true;
    }
    bool SetTextureFilter(int, int, int) override { return true; }
    bool SetAlphaTest(uint8_t) override { return true; }
    bool SetTexture(int stage, Texture* t) override
    {
        // Other stages are accepted without a trace, since a recorded draw has room for one
        // texture.
        if (stage == 0)
            texture = t;
        return true;
    }
    // Render targets are refused throughout: this returns false, and the two getters below return
    // null.
    bool SetRenderTarget(RenderTarget*) override { return false; }
    // All 16 floats are copied, so the caller's array may change or go away after the call.
    void SetWorldMatrix(const float m[16]) override { Copy(world, m); }
    void SetViewMatrix(const float m[16]) override { Copy(view, m); }
    void SetProjectionMatrix(const float m[16]) override { Copy(projection, m); }
    void SetTextureTransform(const float[2], const float[2]) override {}
    void SetLighting(bool) override {}
    void SetDepthTest(bool on) override { depthTest = on; }
    void SetDepthWrite(bool on) override { depthWrite = on; }
    void SetBlendEnable(bool) override {}
    void SetShaderLighting(uint32_t) override {}
    void SetViewport(const Viewport*) override {}
    bool SetBoneMatrix(int, const float[16]) override { return false; }
    bool SetLightCount(int) override { return true; }
    bool SetLight(int, const Light*) override { return false; }
    RenderTarget* GetBackBuffer() override { return nullptr; }
    RenderTarget* CreateRenderTarget(uint32_t, uint32_t, int) override { return nullptr; }

    size_t IndexedDraws() const
    {
        size_t n = 0;
        for (const auto& d : draws)
            n += d.indexed ? 1 : 0;
        return n;
    }

protected:
    // Protected, so the device cannot be a local variable or be deleted directly. Tests make it
    // with new and let Release end it.
    ~RecordingDevice() override = default;

private:
    static void Copy(float* dst, const float* src)
    {
        for (int i = 0; i < 16; ++i)
            dst[i] = src[i];
    }
    void Record(bool indexed, VertexBuffer* vb, uint64_t indexCount)
    {
        // Takes the settings as they stand now. The vertex count and list stay empty unless there
        // is a buffer.
        RecordedDraw d{indexed, texture, blendMode, colour, 0, indexCount, {}};
        if (vb) {
            // Set before the copy below, which uses it as the end of its range. It is the number
            // of vertices in use.
            d.vertexCount = vb->Vertices()->count;
            d.vertices.assign(vb->Vertices()->Data(), vb->Vertices()->Data() + d.vertexCount);
        }
        // Moved, so the vertex list is not copied a second time.
        draws.push_back(std::move(d));
    }
};

}  // namespace Orbwright
