// RetainedScene: draws the frames of a 2D drawer from a picture the device
// keeps, redrawing only what changed.
//
// Between Begin and End the drawer records its sprites instead of drawing
// them. End cuts the drawing area into square tiles and gives each tile a
// hash of every recorded sprite that covers part of it, in drawing order
// (texture by content revision, material state, place, size, colours,
// texture coordinates). A tile whose hash is the one the kept picture was
// drawn with shows the same pixels again; the others are cleared to the
// background and get their sprites drawn again, clipped to the tile, in the
// same order, into the kept picture; then the kept picture is copied into
// the frame (with the strip above the drawing area, kept cleared to the
// background). So the frame holds, pixel for pixel, what clearing the frame
// and drawing every sprite gives, and costs what changed.
//
// A frame that is only fingerprinted (RenderDevice.h), a device that keeps
// no picture, or a drawer whose rectangle is not the drawing area is drawn
// in full as before: Begin says so, and the caller clears the frame then.
#pragma once

#include "framework/render/RenderTypes.h"
#include "framework/render/TwoDimensional.h"

#include <cstdint>
#include <vector>

namespace Orbwright {

class RenderDevice;

class RetainedScene {
public:
    static constexpr int kTile = 16;  // pixels

    // Starts a frame of `width` × `height` pixels on `device`. True when it
    // is recorded and composed by End from the kept picture (the caller
    // then clears none of the drawing area); false when it is drawn as
    // usual. Call before the drawer's Begin.
    bool Begin(RenderDevice* device, TwoDimensional* drawer, Colour background, int width,
               int height);
    // Call before the drawer's End: redraws the tiles that changed and
    // copies the kept picture into the frame (nothing when Begin said false).
    void End();
    // The next frame redraws every tile.
    void Invalidate() { valid_ = false; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }

    // What the last End did: tiles redrawn of the tiles in all.
    uint64_t TilesRedrawn() const { return tilesRedrawn_; }
    uint64_t TileCount() const { return hashes_.size(); }

private:
    void HashTiles();
    void RedrawRect(int x0, int y0, int x1, int y1);
    void DrawAll();

    bool enabled_ = true;
    bool recording_ = false;
    bool valid_ = false;
    bool refused_ = false;  // the device kept no picture at this size
    int refusedWidth_ = 0, refusedHeight_ = 0;
    RenderDevice* device_ = nullptr;
    TwoDimensional* drawer_ = nullptr;
    Colour background_ = 0, keptBackground_ = 0;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<SpriteCall> calls_;
    std::vector<uint64_t> hashes_;  // this frame's, a tile after another, row by row
    std::vector<uint64_t> kept_;    // what the kept picture was drawn with
    std::vector<uint8_t> dirty_;
    uint64_t tilesRedrawn_ = 0;
};

}  // namespace Orbwright
