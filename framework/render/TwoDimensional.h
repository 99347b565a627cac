// TwoDimensional: batches textured, coloured rectangles ("sprites") into one
// dynamic vertex buffer and one index buffer and draws them in window
// pixels, (0, 0) at the top-left corner, y growing downwards.
//
// A batch holds up to 255 sprites of one texture, one material and one
// translucency class; any change of the three, or a full batch, draws it.
// Draw calls are only allowed between Begin and End.
//
// With the automatic blend mode a batch is drawn in up to two draws: first
// its sprites that only sample fully opaque texels, with blending off (the
// blend would give the same pixels at the cost of a framebuffer read), then
// the others, blended. Drawing the opaque ones first keeps the picture as
// long as none of them covers an earlier blended sprite of the batch; one
// that would starts a new batch.
//
// While a recording list is set, DrawSprite stores its calls there instead
// of drawing them, and Replay draws a stored call as DrawSprite would have
// (RetainedScene.h redraws the parts of a frame that changed that way).
#pragma once

#include "framework/core/Ref.h"
#include "framework/core/RefObject.h"
#include "framework/render/Geometry.h"
#include "framework/render/Material.h"
#include "framework/render/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orbwright {

class RenderDevice;
class Texture;
struct Vertex;

// One DrawSprite call as recorded; `material` null is the default one.
struct SpriteCall {
    Texture* texture = nullptr;
    Material* material = nullptr;
    float pos[2] = {0, 0}, size[2] = {0, 0};
    Colour colours[4] = {};  // top left, top right, bottom left, bottom right
    float uvPos[2] = {0, 0}, uvSize[2] = {1, 1};
};

class TwoDimensional : public RefObject {
public:
    static constexpr uint64_t kVertexCapacity = 1024;
    static constexpr uint64_t kIndexCapacity = 1536;

    // Takes one reference on the default material (may be null).
    // Null when the batch blocks cannot be had.
    static TwoDimensional* Create(Material* defaultMaterial);

    const char* GetName() const { return "TwoDimensional"; }

    bool Begin(RenderDevice* device);
    void End();
    void SetRect(const float pos[2], const float size[2]);

    // One transformed rectangle drawn at once (flushes the batch first).
    // matrix may be null (identity); uv null means the whole texture.
    bool DrawQuad(Texture* texture, const float matrix[16], const float pos[2],
                  const Colour* colour, const float size[2], bool additive, const float uvPos[2],
                  const float uvSize[2]);
    // DrawQuad rotated by `angle` radians about `origin` (relative to pos).
    bool DrawRotatedQuad(Texture* texture, const float pos[2], const float size[2],
                         const Colour* colour, float angle, const float origin[2], bool additive,
                         const float uvPos[2], const float uvSize[2]);
    // The batched call. angle, origin and scale are accepted and not applied.
    // uvPos / uvSize null mean (0, 0) / (1, 1); material null the default.
    bool DrawSprite(Texture* texture, const float pos[2], const float size[2],
                    const Colour* topLeft, const Colour* topRight, const Colour* bottomLeft,
                    const Colour* bottomRight, float angle, const float origin[2],
                    const float uvPos[2], const float uvSize[2], const float scale[2],
                    Material* material);
    // One colour for all four corners.
    bool DrawSprite(Texture* texture, const float pos[2], const float size[2], Colour colour,
                    const float uvPos[2] = nullptr, const float uvSize[2] = nullptr,
                    Material* material = nullptr)
    {
        return DrawSprite(texture, pos, size, &colour, &colour, &colour, &colour, 0.0f, nullptr,
                          uvPos, uvSize, nullptr, material);
    }
    // Draws what the batch holds, with `material` or the current one.
    void Flush(Material* material = nullptr);

    // From here DrawSprite appends its calls to `list` (null: draws again).
    // Begin clears no depth while recording: the frame is drawn by whoever
    // replays it. DrawQuad cannot be recorded and refuses meanwhile.
    void RecordInto(std::vector<SpriteCall>* list) { recording_ = list; }
    bool Recording() const { return recording_ != nullptr; }
    // Draws a recorded call (between Begin and End, not while recording).
    bool Replay(const SpriteCall& call);
    const float* RectPos() const { return rectPos_; }
    const float* RectSize() const { return rectSize_; }

    void SetDefaultMaterial(Material* material);
    Material* GetDefaultMaterial() const { return defaultMaterial_.get(); }

    const float* Projection() const { return projection_; }

protected:
    ~TwoDimensional() override;

private:
    TwoDimensional() = default;
    static constexpr uint64_t kMaxSprites = kVertexCapacity / 4;

    void SetMaterial(Material* material);
    void ApplyPlainState();
    bool AutomaticBlend() const;
    bool SamplesOnlyOpaqueTexels(Texture* texture, const float uvPos[2],
                                 const float uvSize[2]) const;
    bool CoversBlendedSprite(const float rect[4]) const;
    void DrawBatchPart(bool blended, uint64_t sprites);
    void UploadBatch();
    void EmptyBatch();

    RenderDevice* device_ = nullptr;
    Ref<VertexArray> vertices_;
    Ref<VertexBuffer> vertexBuffer_;
    Ref<IndexArray> indices_;
    Ref<IndexBuffer> indexBuffer_;
    Ref<VertexArray> unitQuad_;
    Ref<VertexBuffer> unitQuadBuffer_;
    Texture* batchTexture_ = nullptr;
    uint64_t sprites_ = 0;
    bool batchTranslucent_ = false;
    // Per sprite of the batch: drawn blended; and the rectangles (left, top,
    // right, bottom) of the blended ones with their bounding box.
    bool spriteBlended_[kMaxSprites] = {};
    float blendedRects_[kMaxSprites][4] = {};
    float blendedBox_[4] = {};
    uint64_t blendedSprites_ = 0;
    std::unique_ptr<Vertex[]> batchCopy_;  // the batch while it is drawn in parts
    Ref<Material> defaultMaterial_;
    Ref<Material> currentMaterial_;
    std::vector<SpriteCall>* recording_ = nullptr;
    float rectPos_[2] = {0, 0};
    float rectSize_[2] = {0, 0};
    float projection_[16] = {};
};

}  // namespace Orbwright
