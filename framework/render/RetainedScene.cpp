// Sections: Begin and End, tiles, redrawing.
#include "framework/render/RetainedScene.h"

#include "framework/core/FrameHash.h"
#include "framework/render/Material.h"
#include "framework/render/RenderDevice.h"
#include "framework/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Orbwright {

namespace {

// The columns or rows of pixels [first, last) a sprite's edge coordinates
// a and b reach into, in part or in full; all of them when not finite.
void Span(float a, float b, int limit, int& first, int& last)
{
    if (!std::isfinite(a) || !std::isfinite(b)) {
        first = 0, last = limit;
        return;
    }
    const double lo = std::floor(std::min(a, b)), hi = std::ceil(std::max(a, b));
    first = int(std::clamp(lo, 0.0, double(limit)));
    last = int(std::clamp(hi, 0.0, double(limit)));
}

uint64_t Digest(const SpriteCall& call, const Material* material)
{
    FrameHash hash;
    hash.Add(call.texture ? call.texture->Revision() : uint64_t(0));
    if (material) {
        const int state[9] = {material->wrapU,     material->wrapV,
                              material->cullMode,  material->blendMode,
                              material->minFilter, material->magFilter,
                              material->mipFilter, int(material->alphaReference),
                              int(material->flags)};
        hash.Add(state), hash.Add(material->colour);
    }
    hash.Add(call.pos), hash.Add(call.size), hash.Add(call.colours);
    hash.Add(call.uvPos), hash.Add(call.uvSize);
    return hash.Value();
}

}  // namespace

// Begin and End ---------------------------------------------------------------------------
bool RetainedScene::Begin(RenderDevice* device, TwoDimensional* drawer, Colour background,
                          int width, int height)
{
    recording_ = false;
    if (!enabled_ || !device || !drawer || device->Fingerprinting() || drawer->Recording() ||
        width <= 0 || height <= 0)
        return false;
    if (refused_ && refusedWidth_ == width && refusedHeight_ == height)
        return false;
    // The tiles are in window pixels: the drawer must map its units to them.
    const float* pos = drawer->RectPos();
    const float* size = drawer->RectSize();
    if (pos[0] != 0.0f || pos[1] != 0.0f || size[0] != float(width) || size[1] != float(height))
        return false;
    device_ = device, drawer_ = drawer;
    background_ = background;
    width_ = width, height_ = height;
    calls_.clear();
    drawer->RecordInto(&calls_);
    recording_ = true;
    return true;
}

void RetainedScene::End()
{
    if (!recording_)
        return;
    recording_ = false;
    drawer_->RecordInto(nullptr);
    tilesRedrawn_ = 0;
    bool fresh = false;
    if (!device_->BeginRetained(&fresh)) {
        // This device keeps no picture at this size: draw in full, and do
        // not ask again until the size changes.
        refused_ = true, refusedWidth_ = width_, refusedHeight_ = height_;
        valid_ = false;
        DrawAll();
        return;
    }
    refused_ = false;
    HashTiles();
    if (fresh || kept_.size() != hashes_.size() || background_ != keptBackground_)
        valid_ = false;
    if (!valid_) {
        // All of it, the strip above the drawing area too: the frame is
        // cleared so when drawn in full.
        device_->SetScissor(nullptr);
        device_->ClearColor(&background_);
    }
    dirty_.assign(hashes_.size(), 0);
    for (size_t t = 0; t < hashes_.size(); ++t)
        if (!valid_ || hashes_[t] != kept_[t]) {
            dirty_[t] = 1;
            ++tilesRedrawn_;
        }
    // Dirty tiles in rectangles: the runs of each row, a run that repeats
    // in the rows below taking them in.
    std::vector<uint8_t> taken(dirty_.size(), 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            if (!dirty_[size_t(r * columns_ + c)] || taken[size_t(r * columns_ + c)])
                continue;
            int end = c;
            while (end < columns_ && dirty_[size_t(r * columns_ + end)] &&
                   !taken[size_t(r * columns_ + end)])
                ++end;
            int bottom = r + 1;
            const auto runRepeats = [&](int row) {
                for (int k = c; k < end; ++k)
                    if (!dirty_[size_t(row * columns_ + k)] || taken[size_t(row * columns_ + k)])
                        return false;
                return true;
            };
            while (bottom < rows_ && runRepeats(bottom))
                ++bottom;
            for (int row = r; row < bottom; ++row)
                for (int k = c; k < end; ++k)
                    taken[size_t(row * columns_ + k)] = 1;
            RedrawRect(c * kTile, r * kTile, std::min(end * kTile, width_),
                       std::min(bottom * kTile, height_));
            c = end - 1;
        }
    drawer_->Flush();
    device_->SetScissor(nullptr);
    device_->EndRetained();
    if (!device_->ShowRetained()) {
        // Kept but not shown: draw in full, and no more kept pictures at
        // this size.
        refused_ = true, refusedWidth_ = width_, refusedHeight_ = height_;
        valid_ = false;
        DrawAll();
        return;
    }
    kept_ = hashes_;
    keptBackground_ = background_;
    valid_ = true;
}

// Tiles -------------------------------------------------------------------------------------
void RetainedScene::HashTiles()
{
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    std::vector<FrameHash> tiles(size_t(columns_) * size_t(rows_));
    const int seed[3] = {width_, height_, int(background_)};
    for (FrameHash& h : tiles)
        h.Add(seed);
    const Material* standard = drawer_->GetDefaultMaterial();
    for (const SpriteCall& call : calls_) {
        int x0, x1, y0, y1;
        Span(call.pos[0], call.pos[0] + call.size[0], width_, x0, x1);
        Span(call.pos[1], call.pos[1] + call.size[1], height_, y0, y1);
        if (x0 >= x1 || y0 >= y1)
            continue;
        const uint64_t digest = Digest(call, call.material ? call.material : standard);
        for (int r = y0 / kTile; r <= (y1 - 1) / kTile; ++r)
            for (int c = x0 / kTile; c <= (x1 - 1) / kTile; ++c)
                tiles[size_t(r * columns_ + c)].Add(digest);
    }
    hashes_.resize(tiles.size());
    for (size_t t = 0; t < tiles.size(); ++t)
        hashes_[t] = tiles[t].Value();
}

// Redrawing ---------------------------------------------------------------------------------
void RetainedScene::RedrawRect(int x0, int y0, int x1, int y1)
{
    drawer_->Flush();
    const int rect[4] = {x0, y0, x1 - x0, y1 - y0};
    device_->SetScissor(rect);
    if (ColourAlpha(background_) == 255) {
        // An opaque rectangle of the background gives the pixels a clear
        // gives, in the batch with what follows; a clipped clear is drawn
        // alone, and costs the driver more.
        const float pos[2] = {float(x0), float(y0)}, size[2] = {float(x1 - x0), float(y1 - y0)};
        drawer_->DrawSprite(nullptr, pos, size, background_);
    } else {
        device_->ClearColor(&background_);
    }
    for (const SpriteCall& call : calls_) {
        int cx0, cx1, cy0, cy1;
        Span(call.pos[0], call.pos[0] + call.size[0], width_, cx0, cx1);
        Span(call.pos[1], call.pos[1] + call.size[1], height_, cy0, cy1);
        if (cx0 < x1 && x0 < cx1 && cy0 < y1 && y0 < cy1)
            drawer_->Replay(call);
    }
    drawer_->Flush();
}

void RetainedScene::DrawAll()
{
    device_->SetScissor(nullptr);
    device_->ClearDepth(1.0f);
    device_->ClearColor(&background_);
    for (const SpriteCall& call : calls_)
        drawer_->Replay(call);
}

}  // namespace Orbwright
