// Shared render types: colours, the one vertex layout, result codes.
#pragma once

#include <cstdint>

namespace Orbwright {

// 0xAARRGGBB; in memory the bytes are blue, green, red, alpha.
using Colour = uint32_t;

inline constexpr uint8_t ColourAlpha(Colour c)
{
    return uint8_t(c >> 24);
}
inline constexpr uint8_t ColourRed(Colour c)
{
    return uint8_t(c >> 16);
}
inline constexpr uint8_t ColourGreen(Colour c)
{
    return uint8_t(c >> 8);
}
inline constexpr uint8_t ColourBlue(Colour c)
{
    return uint8_t(c);
}

// 56 bytes, used for every piece of geometry.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    Colour colour;  // blue, green, red, alpha in memory
    float u, v;
    float blendWeights[4];
    uint8_t blendIndices[4];
};
static_assert(sizeof(Vertex) == 56, "vertex layout is shared with the back-ends");

enum VertexFormat : uint32_t {
    VertexHasNormal = 1,
    VertexHasColour = 2,
    VertexHasTexCoord = 4,
};

enum PrimitiveType : uint32_t {
    PrimitivePoints = 0,
    PrimitiveLines = 1,
    PrimitiveLineStrip = 2,
    PrimitiveTriangles = 3,
    PrimitiveTriangleStrip = 4,
};

enum RenderResult : int {
    RenderOk = 0,
    RenderUnknownError = 1,
    RenderNotImplemented = 2,
    RenderOutOfMemory = 3,
    RenderNoSwapchain = 4,
    RenderNoSwapchainBuffer = 5,
    RenderNoRenderTargetView = 6,
    RenderNoDepthTexture = 7,
    RenderNoDepthView = 8,
    RenderNoConstantBuffer = 9,
    RenderNoInputLayout = 10,
    RenderVertexShaderCompile = 11,
    RenderVertexShaderCreate = 12,
    RenderPixelShaderCompile = 13,
    RenderPixelShaderCreate = 14,
};

// The text logged for a result code; unknown codes give the unknown-error text.
const char* RenderResultText(int code);

// A 4x4 matrix with the translation in elements 12, 13 and 14.
struct Matrix4 {
    float m[16];
    static Matrix4 Identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
};

}  // namespace Orbwright
