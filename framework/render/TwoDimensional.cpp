// Sections: creation, Begin/End, materials, DrawSprite, opacity and overlap,
// Flush, DrawQuad.
#include "framework/render/TwoDimensional.h"

#include "framework/render/Camera.h"
#include "framework/render/Geometry.h"
#include "framework/render/Material.h"
#include "framework/render/RenderDevice.h"
#include "framework/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Orbwright {

namespace {

// Draws 2D sprites as quads gathered into one vertex and index batch, sent to the device when its
// state must change. Between Begin and End, DrawSprite either records the call in a list or adds a
// quad to the batch. It flushes first when texture, material or colour translucency changes, when
// the arrays are nearly full, or when an opaque sprite would cover a blended one. Flush applies
// the material, picks the blend mode and may split the batch into an opaque and a blended draw.
// Quads with their own matrix skip the batch but flush it first, which keeps the drawing order.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr Colour kWhite = 0xFFFFFFFFu;

}  // namespace

// Creation ---------------------------------------------------------------------
TwoDimensional* TwoDimensional::Create(Material* defaultMaterial)
{
    // The Ref owns the half-built drawer, so an early return below gives back whatever was already
    // made.
    Ref<TwoDimensional> r(new (std::nothrow) TwoDimensional());
    if (!r)
        return nullptr;
    r->vertices_.reset(VertexArray::Create(kVertexCapacity, VertexHasColour | VertexHasTexCoord,
                                           PrimitiveTriangles));
    r->indices_.reset(IndexArray::Create(kIndexCapacity, PrimitiveTriangles));
    r->unitQuad_.reset(VertexArray::Create(4, VertexHasTexCoord, PrimitiveTriangleStrip));
    // As large as the vertex array, so Flush can copy a batch of any size before splitting it.
    r->batchCopy_.reset(new (std::nothrow) Vertex[kVertexCapacity]);
    if (!r->vertices_ || !r->indices_ || !r->unitQuad_ || !r->batchCopy_)
        return nullptr;
    r->vertexBuffer_.reset(VertexBuffer::Create(r->vertices_.get(), true));
    r->indexBuffer_.reset(IndexBuffer::Create(r->indices_.get(), r->vertexBuffer_.get()));
    // Strip order: top left, top right, bottom left, bottom right. Position and texture coordinate
    // are the same number, so DrawQuad can place the quad with a world matrix and choose its
    // texels with a texture transform, without touching the vertices.
    static const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Vertex* q = r->unitQuad_->Data();
    for (int i = 0; i < 4; ++i) {
        q[i].x = q[i].u = corners[i][0];
        q[i].y = q[i].v = corners[i][1];
    }
    r->unitQuad_->count = 4;
    r->unitQuadBuffer_.reset(VertexBuffer::Create(r->unitQuad_.get(), false));
    r->SetDefaultMaterial(defaultMaterial);
    return r.release();  // the caller's reference
}

// In the order the batch's pieces were always given back: the materials,
// the buffers, then the arrays they drew.
TwoDimensional::~TwoDimensional()
{
    currentMaterial_.reset();
    defaultMaterial_.reset();
    indexBuffer_.reset();
    vertexBuffer_.reset();
    unitQuadBuffer_.reset();
    indices_.reset();
    vertices_.reset();
    unitQuad_.reset();
}

// A frame under way keeps its current material until the next SetMaterial; a sprite drawn with a
// null material then picks up the new default.
void TwoDimensional::SetDefaultMaterial(Material* material)
{
    if (material != defaultMaterial_.get())
        defaultMaterial_ = Ref<Material>::Share(material);
}

// Takes effect at the next Begin, which builds the projection from the rectangle; a batch already
// open keeps the old mapping.
void TwoDimensional::SetRect(const float pos[2], const float size[2])
{
    rectPos_[0] = pos[0], rectPos_[1] = pos[1];
    rectSize_[0] = size[0], rectSize_[1] = size[1];
}

// Begin / End ----------------------------------------------------------------------
bool TwoDimensional::Begin(RenderDevice* device)
{
    device_ = device;
    // While recording, nothing may reach the picture yet; the depth clear is left to whoever
    // replays the list. The state set below is still needed, because the replay happens before
    // End.
    if (!recording_)
        device_->ClearDepth(1.0f);
    device_->SetViewMatrix(kIdentity);

    const float left = rectPos_[0], right = rectPos_[0] + rectSize_[0];
    const float top = rectPos_[1], bottom = rectPos_[1] + rectSize_[1];
    const float nearZ = 0.0f, farZ = 1.0f;
    for (float& e : projection_)
        e = 0.0f;
    // Maps the rectangle to clip space with y pointing down, for row vectors. With a rectangle at
    // (0, 0) of 800 × 600, x = 800 gives 800 × 2/800 - 1 = 1, y = 0 gives 1 and y = 600 gives -1.
    projection_[0] = 2.0f / (right - left);
    projection_[5] = -2.0f / rectSize_[1];
    projection_[10] = -1.0f / (farZ - nearZ);
    projection_[12] = -(right + left) / (right - left);
    projection_[13] = (bottom + top) / rectSize_[1];
    projection_[14] = nearZ / (nearZ - farZ);
    projection_[15] = 1.0f;
    device_->SetProjectionMatrix(projection_);

    // Sprites cover each other by drawing order alone, so depth neither rejects nor records them.
    // End turns these states back on.
    device_->SetDepthTest(false);
    device_->SetDepthWrite(false);
    device_->SetLighting(false);
    device_->SetShaderLighting(0);
    device_->SetAlphaTest(0);

    // Starts from an empty batch with no texture and the default material, so nothing left from an
    // earlier frame is drawn in this one.
    EmptyBatch();
    batchTranslucent_ = false;
    batchTexture_ = nullptr;
    currentMaterial_ = defaultMaterial_;
    return true;
}

// Does nothing without a Begin. The batch must go out first, while the 2D matrices and states are
// still set.
void TwoDimensional::End()
{
    if (!device_)
        return;
    Flush();
    device_->SetDepthTest(true);
    device_->SetDepthWrite(true);
    device_->SetLighting(true);
    device_->SetShaderLighting(1);
    // Gives the device back its camera's matrices, which Begin replaced; without a camera the 2D
    // ones stay.
    if (Camera* camera = device_->GetCamera()) {
        device_->SetViewMatrix(camera->View().m);
        device_->SetProjectionMatrix(camera->Projection().m);
    }
    // A null device marks the drawer as closed: DrawSprite and DrawQuad return false and Flush
    // does nothing until the next Begin.
    device_ = nullptr;
    currentMaterial_.reset();
    batchTexture_ = nullptr;
}

// Materials ----------------------------------------------------------------------
void TwoDimensional::SetMaterial(Material* material)
{
    if (!material)
        material = defaultMaterial_.get();
    // The flush comes before the switch because Flush applies currentMaterial_: the waiting
    // sprites must be drawn with the material they were added under.
    if (material != currentMaterial_.get()) {
        Flush();
        currentMaterial_ = Ref<Material>::Share(material);
    }
    if (currentMaterial_ && currentMaterial_->dirty) {
        Flush();
        currentMaterial_->dirty = false;
    }
}

// Used when there is neither a current material nor one passed to Flush.
void TwoDimensional::ApplyPlainState()
{
    device_->SetColor(&kWhite);
    device_->SetTextureWrap(0, 0);
    device_->SetBlendMode(1);
}

// DrawSprite -----------------------------------------------------------------------
bool TwoDimensional::DrawSprite(Texture* texture, const float pos[2], const float size[2],
                                const Colour* topLeft, const Colour* topRight,
                                const Colour* bottomLeft, const Colour* bottomRight, float angle,
                                const float origin[2], const float uvPos[2], const float uvSize[2],
                                const float scale[2], Material* material)
{
    (void)angle, (void)origin, (void)scale;
    if (!device_)
        return false;
    // A recorded call draws nothing and leaves the batch alone. Null colours become white at once,
    // null uv keeps the SpriteCall defaults, and a null material stays null, so it resolves to the
    // default material at replay.
    if (recording_) {
        SpriteCall& call = recording_->emplace_back();
        call.texture = texture, call.material = material;
        call.pos[0] = pos[0], call.pos[1] = pos[1];
        call.size[0] = size[0], call.size[1] = size[1];
        call.colours[0] = topLeft ? *topLeft : kWhite,
        call.colours[1] = topRight ? *topRight : kWhite;
        call.colours[2] = bottomLeft ? *bottomLeft : kWhite;
        call.colours[3] = bottomRight ? *bottomRight : kWhite;
        if (uvPos)
            call.uvPos[0] = uvPos[0], call.uvPos[1] = uvPos[1];
        if (uvSize)
            call.uvSize[0] = uvSize[0], call.uvSize[1] = uvSize[1];
        return true;
    }
    // batchTexture_ still holds the old texture here and is replaced only after the last possible
    // flush, so each flush below draws with the texture its sprites were given.
    if (texture != batchTexture_)
        Flush();
    SetMaterial(material);

    const Colour tl = topLeft ? *topLeft : kWhite, tr = topRight ? *topRight : kWhite;
    const Colour bl = bottomLeft ? *bottomLeft : kWhite, br = bottomRight ? *bottomRight : kWhite;
    // One translucent corner makes the whole sprite blended, so a batch with this flag set holds
    // blended sprites only. A mixed batch arises from texture alpha under opaque colours.
    const bool translucent = ColourAlpha(tl) < 255 || ColourAlpha(tr) < 255 ||
                             ColourAlpha(bl) < 255 || ColourAlpha(br) < 255;
    if (translucent != batchTranslucent_) {
        Flush();
        batchTranslucent_ = translucent;
    }
    // Checked before writing, so four vertices and six indices fit below. A batch that has exactly
    // one sprite's room left is already sent.
    if (vertices_->count >= kVertexCapacity - 4 || indices_->count >= kIndexCapacity - 6)
        Flush();
    batchTexture_ = texture;

    const float x = pos[0], y = pos[1], w = size[0], h = size[1];
    // Stored as left, top, right, bottom. A negative size mirrors the sprite, and min and max put
    // the edges in order for the overlap tests.
    const float rect[4] = {std::min(x, x + w), std::min(y, y + h), std::max(x, x + w),
                           std::max(y, y + h)};
    const bool blended = translucent || !SamplesOnlyOpaqueTexels(texture, uvPos, uvSize);
    // Flush draws the opaque sprites of a batch before the blended ones. An opaque sprite over an
    // earlier blended one would end up beneath it, so the earlier ones are sent first. The reverse
    // case, blended over opaque, needs no flush.
    if (!blended && CoversBlendedSprite(rect))
        Flush();
    spriteBlended_[sprites_] = blended;
    if (blended) {
        std::memcpy(blendedRects_[blendedSprites_], rect, sizeof rect);
        // The first blended sprite sets the box afresh, since EmptyBatch resets the count but
        // leaves the old box; later ones widen it.
        if (blendedSprites_ == 0) {
            std::memcpy(blendedBox_, rect, sizeof rect);
        } else {
            blendedBox_[0] = std::min(blendedBox_[0], rect[0]);
            blendedBox_[1] = std::min(blendedBox_[1], rect[1]);
            blendedBox_[2] = std::max(blendedBox_[2], rect[2]);
            blendedBox_[3] = std::max(blendedBox_[3], rect[3]);
        }
        ++blendedSprites_;
    }

    const float u = uvPos ? uvPos[0] : 0.0f, v = uvPos ? uvPos[1] : 0.0f;
    const float du = uvSize ? uvSize[0] : 1.0f, dv = uvSize ? uvSize[1] : 1.0f;
    Vertex* out = vertices_->Data() + vertices_->count;
    const struct {
        float x, y, u, v;
        Colour c;
    } corners[4] = {{x, y, u, v, tl},
                    {x + w, y, u + du, v, tr},
                    {x, y + h, u, v + dv, bl},
                    {x + w, y + h, u + du, v + dv, br}};
    for (const auto& c : corners) {
        *out = Vertex{};
        out->x = c.x, out->y = c.y;
        out->u = c.u, out->v = c.v;
        out->colour = c.c;
        ++out;
    }
    // Two triangles with the same winding share the diagonal from top right to bottom left. For
    // the third sprite, sprites_ is 2 and base is 8, giving 8, 9, 10 and 9, 11, 10.
    const uint32_t base = uint32_t(4 * sprites_);
    uint32_t* idx = indices_->Data() + indices_->count;
    idx[0] = base, idx[1] = base + 1, idx[2] = base + 2;
    idx[3] = base + 1, idx[4] = base + 3, idx[5] = base + 2;
    vertices_->count += 4;
    indices_->count += 6;
    ++sprites_;
    return true;
}

// Refused while recording, as DrawSprite would add the call to the list again instead of drawing
// it; detach the list with RecordInto(nullptr) first.
bool TwoDimensional::Replay(const SpriteCall& call)
{
    if (recording_)
        return false;
    // Null uv means (0, 0) and (1, 1): passing the stored values draws the same.
    return DrawSprite(call.texture, call.pos, call.size, &call.colours[0], &call.colours[1],
                      &call.colours[2], &call.colours[3], 0.0f, nullptr, call.uvPos, call.uvSize,
                      nullptr, call.material);
}

// Opacity and overlap -------------------------------------------------------------
bool TwoDimensional::AutomaticBlend() const
{
    // Blend mode 4, or no material at all, leaves the choice to the drawer, batch by batch; with
    // another mode the material's own blending stands.
    return !currentMaterial_ || currentMaterial_->blendMode == 4;
}

// Finds the texel rectangle the sprite may read and asks the texture's opacity table about it. It
// errs towards false: a wrong false costs only blending, a wrong true would lose transparency.
bool TwoDimensional::SamplesOnlyOpaqueTexels(Texture* texture, const float uvPos[2],
                                             const float uvSize[2]) const
{
    if (!texture || !texture->HasAlpha())
        return true;
    // Pixel centres sample inside the uv rectangle; a linear filter reads
    // the texels whose centres lie within half a texel of the sample point.
    // The slack absorbs rounding of the interpolated coordinates.
    constexpr double kSlack = 1.0 / 32;
    // Bounds the values so that the conversions to int64_t below stay in range.
    constexpr double kFar = double(int64_t{1} << 40);
    auto texels = [](double start, double extent, uint64_t count, int64_t& lo, int64_t& hi) {
        const double n = double(count);
        // Texel i has its centre at i + 0.5, hence the half. With 64 texels, start 0.25 and extent
        // 0.25, s0 is 15.5 and s1 is 31.5, giving texels 15 to 32: one neighbour beyond each side
        // of 16 to 31. The full range 0 to 1 reaches -1 and 64, so it becomes 0 to 63.
        const double s0 = std::min(start, start + extent) * n - 0.5;
        const double s1 = std::max(start, start + extent) * n - 0.5;
        if (!(s0 > -kFar && s1 < kFar)) {  // also false for NaN
            lo = 0, hi = int64_t(count) - 1;
            return;
        }
        lo = int64_t(std::floor(s0 - kSlack));
        hi = int64_t(std::floor(s1 + kSlack)) + 1;
        // Beyond the image the wrap mode decides what is read: the whole row
        // or column may be.
        if (lo < 0 || hi >= int64_t(count))
            lo = 0, hi = int64_t(count) - 1;
    };
    int64_t x0, x1, y0, y1;
    texels(uvPos ? uvPos[0] : 0.0f, uvSize ? uvSize[0] : 1.0f, texture->GetWidth(), x0, x1);
    texels(uvPos ? uvPos[1] : 0.0f, uvSize ? uvSize[1] : 1.0f, texture->GetHeight(), y0, y1);
    return texture->RegionOpaque(x0, y0, x1, y1);
}

bool TwoDimensional::CoversBlendedSprite(const float r[4]) const
{
    // Rectangles that only touch share no pixel: a pixel belongs to the one
    // its centre lies in, and the fill rule settles centres on an edge.
    auto overlap = [](const float* a, const float* b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    // The box around all blended sprites rejects most cases cheaply, but it also spans the gaps
    // between them. Sprites at x 0..10 and 90..100 give a box of 0..100; an opaque one at 40..50
    // meets the box but neither sprite, so the loop decides.
    if (blendedSprites_ == 0 || !overlap(r, blendedBox_))
        return false;
    for (uint64_t i = 0; i < blendedSprites_; ++i)
        if (overlap(r, blendedRects_[i]))
            return true;
    return false;
}

// Flush ----------------------------------------------------------------------------
void TwoDimensional::Flush(Material* material)
{
    // An empty batch returns before any state is set, so callers may flush freely.
    if (!device_ || indices_->count == 0)
        return;
    // A material passed in replaces the current one's state for this flush only; the blend choice
    // below still follows currentMaterial_.
    Material* state = material ? material : currentMaterial_.get();
    if (state)
        state->Apply(device_);
    else
        ApplyPlainState();
    // A current material without a shader library borrows the default material's.
    if (currentMaterial_ && !currentMaterial_->GetShaderLibrary() && defaultMaterial_ &&
        defaultMaterial_->GetShaderLibrary())
        device_->SetEffectLibrary(defaultMaterial_->GetShaderLibrary());
    device_->SetTexture(0, batchTexture_);
    // Vertices are already in the drawer's units, so world and texture transforms must be neutral;
    // DrawQuad leaves its own behind.
    device_->SetWorldMatrix(kIdentity);
    const float offset[2] = {0, 0}, unit[2] = {1, 1};
    device_->SetTextureTransform(offset, unit);

    const bool automatic = AutomaticBlend();
    // One draw is enough when the material fixes the blending or the batch is all of one kind.
    // Otherwise it is split, so that only the sprites that need it pay for blending.
    if (!automatic || blendedSprites_ == 0 || blendedSprites_ == sprites_) {
        if (automatic)
            device_->SetBlendMode(blendedSprites_ > 0 || batchTranslucent_ ? 1 : 0);
        UploadBatch();
        device_->DrawIndexed(indexBuffer_.get());
    } else {
        const uint64_t sprites = sprites_;
        // DrawBatchPart packs its sprites into the front of the same vertex array. With opaque,
        // blended, opaque, the first part writes the third sprite over the second, which the
        // blended part could then find only in this copy.
        std::memcpy(batchCopy_.get(), vertices_->Data(), size_t(vertices_->count) * sizeof(Vertex));
        // Opaque before blended is the order DrawSprite's overlap check relies on.
        DrawBatchPart(false, sprites);
        DrawBatchPart(true, sprites);
    }
    EmptyBatch();
}

void TwoDimensional::DrawBatchPart(bool blended, uint64_t sprites)
{
    // The batch's sprites of one kind, in their order, from the copy.
    Vertex* out = vertices_->Data();
    uint32_t* idx = indices_->Data();
    uint32_t n = 0;
    for (uint64_t s = 0; s < sprites; ++s) {
        if (spriteBlended_[s] != blended)
            continue;
        std::memcpy(out + 4 * n, batchCopy_.get() + 4 * s, 4 * sizeof(Vertex));
        // Indices follow the packed place n, not the batch place s: if sprites 1 and 3 are chosen,
        // they use vertices 0 to 3 and 4 to 7.
        const uint32_t base = 4 * n;
        uint32_t* i = idx + 6 * n;
        i[0] = base, i[1] = base + 1, i[2] = base + 2;
        i[3] = base + 1, i[4] = base + 3, i[5] = base + 2;
        ++n;
    }
    // The counts now describe this part alone; the next part sets its own and Flush empties the
    // batch at the end.
    vertices_->count = 4 * uint64_t(n);
    indices_->count = 6 * uint64_t(n);
    device_->SetBlendMode(blended ? 1 : 0);
    UploadBatch();
    device_->DrawIndexed(indexBuffer_.get());
}

void TwoDimensional::UploadBatch()
{
    // A fingerprinted frame draws nothing: its data need not reach the GPU.
    if (device_->Fingerprinting())
        return;
    // Before the first draw there are no counterparts yet, and making them uploads the data, so
    // only existing ones are refreshed here.
    if (vertexBuffer_->Hardware() && indexBuffer_->Hardware()) {
        vertexBuffer_->Hardware()->Upload();
        indexBuffer_->Hardware()->Upload();
    }
}

// Leaves batchTexture_ and batchTranslucent_ as they are, so following sprites of the same kind
// join the new batch without another flush.
void TwoDimensional::EmptyBatch()
{
    vertices_->count = 0;
    indices_->count = 0;
    sprites_ = 0;
    blendedSprites_ = 0;
}

// DrawQuad -------------------------------------------------------------------------
bool TwoDimensional::DrawQuad(Texture* texture, const float matrix[16], const float pos[2],
                              const Colour* colour, const float size[2], bool additive,
                              const float uvPos[2], const float uvSize[2])
{
    // Quads cannot be recorded: a SpriteCall has no place for a matrix, so the call fails instead
    // of drawing out of order.
    if (!device_ || recording_)
        return false;
    // Sprites added earlier must lie beneath this quad.
    Flush();
    if (currentMaterial_)
        currentMaterial_->Apply(device_);
    else
        ApplyPlainState();
    if (!device_->SetTexture(0, texture))
        return false;
    const Colour c = colour ? *colour : kWhite;
    // Under automatic blending, additive wins over opacity. Otherwise the quad goes unblended only
    // if its colour is opaque and its texture has no alpha at all; unlike DrawSprite, this does
    // not look at the texels used.
    if (!currentMaterial_ || currentMaterial_->blendMode == 4) {
        int blend = 1;
        if (additive)
            blend = 2;
        else if (!(texture && texture->HasAlpha()) && ColourAlpha(c) == 255)
            blend = 0;
        device_->SetBlendMode(blend);
    }
    // The unit quad has no vertex colours, so its colour is set on the device.
    device_->SetColor(&c);
    device_->SetCullMode(0);

    // world = scale(size) × translate(pos) × matrix (row vectors)
    Matrix4 local = Matrix4::Identity();
    // With size (32, 16) and pos (100, 50), the unit corner (1, 1) lands on (132, 66) before the
    // caller's matrix applies.
    local.m[0] = size[0];
    local.m[5] = size[1];
    local.m[12] = pos[0];
    local.m[13] = pos[1];
    Matrix4 given;
    for (int i = 0; i < 16; ++i)
        given.m[i] = matrix ? matrix[i] : kIdentity[i];
    const Matrix4 world = Multiply(local, given);
    device_->SetWorldMatrix(world.m);
    const float offset[2] = {uvPos ? uvPos[0] : 0.0f, uvPos ? uvPos[1] : 0.0f};
    const float scale[2] = {uvSize ? uvSize[0] : 1.0f, uvSize ? uvSize[1] : 1.0f};
    device_->SetTextureTransform(offset, scale);
    return device_->DrawPrimitives(unitQuadBuffer_.get());
}

bool TwoDimensional::DrawRotatedQuad(Texture* texture, const float pos[2], const float size[2],
                                     const Colour* colour, float angle, const float origin[2],
                                     bool additive, const float uvPos[2], const float uvSize[2])
{
    // Rotation about origin, applied after the quad is placed at pos.
    const float c = std::cos(angle), s = std::sin(angle);
    // The pivot is relative to pos: pos (100, 50) with origin (16, 16) turns about (116, 66). A
    // null origin turns about pos itself.
    const float ox = pos[0] + (origin ? origin[0] : 0.0f);
    const float oy = pos[1] + (origin ? origin[1] : 0.0f);
    Matrix4 toOrigin = Matrix4::Identity();
    toOrigin.m[12] = -ox, toOrigin.m[13] = -oy;
    Matrix4 rotate = Matrix4::Identity();
    // For row vectors, (1, 0) turned by a quarter goes to (0, 1). As y points down, a positive
    // angle turns clockwise on screen.
    rotate.m[0] = c, rotate.m[1] = s, rotate.m[4] = -s, rotate.m[5] = c;
    Matrix4 back = Matrix4::Identity();
    back.m[12] = ox, back.m[13] = oy;
    const Matrix4 m = Multiply(Multiply(toOrigin, rotate), back);
    // DrawQuad places the quad at pos before applying m, so m works in the drawer's units and must
    // not contain the placement again.
    return DrawQuad(texture, m.m, pos, colour, size, additive, uvPos, uvSize);
}

}  // namespace Orbwright
