// BoardPainter: draws the game object's picture of one frame through the 2D
// drawer: the control panel, then the title picture with its legend or the
// board (cells, tank, crosshair, beam). It owns the image slots:
//
//   slot 0  "Opening" (never drawn)
//   slot 1  the title picture with the object legend (384 × 384 used)
//   slot 2  the control panel, 180 × 245
//   slot 3  the sprite sheet of a graphics set, 320 × 192 (sheet mode ≠ 0)
//   sprite images 1..57, 32 × 32 (sheet mode 0)
//
// With sheet mode 0 the sprite images are packed into one atlas the first
// time they are drawn after a change (see SpriteAtlas.h); SetAtlasEnabled
// (false) draws them from their own textures, which gives the same picture.
#pragma once

#include "framework/core/Ref.h"
#include "game/draw/SpriteAtlas.h"

#include <cstdint>

namespace Orbwright {
class Material;
class Stream;
class Texture;
class TwoDimensional;
}  // namespace Orbwright

namespace ZbGame {

class CZbox;
struct Rect4;

class BoardPainter {
public:
    static constexpr int kSlots = 4;
    static constexpr int kSpriteImages = 57;
    static constexpr uint32_t kBarOutline = 0xFF000000u;
    static constexpr uint32_t kCrosshairColour = 0xFFFF0000u;

    BoardPainter() = default;
    ~BoardPainter();
    BoardPainter(const BoardPainter&) = delete;
    BoardPainter& operator=(const BoardPainter&) = delete;

    // The slot takes over the caller's reference; null empties it.
    void SetSlot(int slot, Orbwright::Texture* texture);
    Orbwright::Texture* Slot(int slot) const;
    // Sprite image n (1..57); takes over the caller's reference.
    void SetSpriteImage(int n, Orbwright::Texture* texture);
    Orbwright::Texture* SpriteImage(int n) const;

    // The built-in packages, read from resource files: the first fills slots
    // 0 and 1 in package order, the second the sprite images in order.
    // False when the file cannot be read or holds no texture.
    bool LoadOpeningPackage(Orbwright::Stream* stream);
    bool LoadSpritePackage(Orbwright::Stream* stream);
    // Releases the sprite images and the slots; clears the sprite table's
    // ready flag of the game.
    void ReleaseImages(CZbox& game);

    // Screen dots per inch; the panel is scaled by them.
    void SetDpi(int x, int y) { dpiX_ = x, dpiY_ = y; }
    void SetAtlasEnabled(bool on);

    void DrawGame(const CZbox& game, Orbwright::TwoDimensional* drawer);
    void DrawGameSprite(const CZbox& game, int n, int px, int py);
    void DrawCell(const CZbox& game, int x, int y);
    void DrawBoard(const CZbox& game);
    void DrawBar(int x1, int y1, int x2, int y2);
    void DrawBeam(const CZbox& game);
    // One square tile of `size` pixels showing `code` with `sprite` (the
    // editor's palette): a tunnel on its colour, a transparent sprite on
    // ground. Called inside a frame with the drawer open.
    void DrawCodeTile(const CZbox& game, Orbwright::TwoDimensional* drawer, uint8_t code,
                      int sprite, int px, int py, int size);

private:
    void DrawTunnelSigns(const CZbox& game, int x, int y);
    void DrawTunnelRim(const CZbox& game, int px, int py, uint32_t colour);
    void DrawTunnelMark(const CZbox& game, int px, int py, int id);
    bool CrispSprites(const CZbox& game) const;
    Orbwright::Material* CrispMaterial();
    void DrawSpriteSized(const CZbox& game, int n, int px, int py, int w, int h);
    void Fill(float x, float y, float w, float h, uint32_t colour);
    void DrawImage(Orbwright::Texture* texture, float sx, float sy, float sw, float sh, float dx,
                   float dy, float dw, float dh, uint32_t colour);
    bool UseAtlas(const CZbox& game);
    void CoverStartLine(const CZbox& game);

    Orbwright::Ref<Orbwright::Texture> slots_[kSlots];
    Orbwright::Ref<Orbwright::Texture> sprites_[kSpriteImages + 1];  // [0] unused
    SpriteAtlas atlas_;
    bool atlasEnabled_ = true;
    bool atlasStale_ = true;
    bool fillFromAtlas_ = false;     // this frame's fills sample the atlas
    uint32_t colour_ = 0xFFFFFFFFu;  // the tint of what is drawn now (beam, crosshair)
    int dpiX_ = 96, dpiY_ = 96;
    Orbwright::TwoDimensional* drawer_ = nullptr;        // while drawing
    Orbwright::Ref<Orbwright::Material> crispMaterial_;  // nearest sampling, made on first use
    Orbwright::Material* boardMaterial_ = nullptr;  // while drawing the board; null = the drawer's
};

}  // namespace ZbGame
