// Sections: image slots, built-in packages, DrawGame and the title screen,
// board, cells, bars and beam, low-level drawing.
#include "game/draw/BoardPainter.h"

#include "framework/io/ResourceFile.h"
#include "framework/render/Material.h"
#include "framework/render/Texture.h"
#include "framework/render/TextureLoaders.h"
#include "framework/render/TwoDimensional.h"
#include "game/CZbox.h"
#include "game/ObjectTables.h"
#include "game/draw/TitleLayout.h"

#include <algorithm>

namespace ZbGame {

using Orbwright::Texture;

namespace {

// An object code, compared in DrawCell with what Object returns. The two constants below it are
// sprite numbers, which replace the crystal's usual sprite there.
constexpr uint8_t kCrystalCode = 19;
constexpr int kLitByTank = 46, kLitByAntiTank = 51;
// In texels. CrispSprites compares tile sizes with it, so it must match the width and height of
// the sprite images.
constexpr int kSpriteSize = 32;

// The tunnel marks: tunnel id n shows n + 1 pips laid out like the faces of
// a die on a 3 × 3 grid (bit k = row k / 3, column k % 3), so partners look
// alike and other pairs differ without their colour.
constexpr uint16_t kPips[8] = {
    0b000010000,  // 1: centre
    0b100000001,  // 2: a diagonal
    0b100010001,  // 3
    0b101000101,  // 4: the corners
    0b101010101,  // 5
    0b101101101,  // 6: two columns
    0b101111101,  // 7
    0b111101111,  // 8: all but the centre
};
// Opaque black and opaque white. Each pip is paper with an ink border, so it shows on any tunnel
// colour; the ink also lines the rim in DrawTunnelRim.
constexpr uint32_t kPipInk = 0xFF000000u, kPipPaper = 0xFFFFFFFFu;

}  // namespace

// Image slots -------------------------------------------------------------------------
BoardPainter::~BoardPainter()
{
    for (Orbwright::Ref<Texture>& t : slots_)
        t.reset();
    for (Orbwright::Ref<Texture>& t : sprites_)
        t.reset();
    crispMaterial_.reset();
}

void BoardPainter::SetSlot(int slot, Texture* texture)
{
    // The Ref is made before the range check, so a texture offered for a slot that does not exist
    // is still held here and let go on return. Null is a valid argument and empties the slot.
    Orbwright::Ref<Texture> taken(texture);
    if (slot >= 0 && slot < kSlots)
        slots_[slot] = std::move(taken);
}

Texture* BoardPainter::Slot(int slot) const
{
    // The slot keeps its reference; the pointer returned is good only until the slot is set again
    // or released.
    return slot >= 0 && slot < kSlots ? slots_[slot].get() : nullptr;
}

void BoardPainter::SetSpriteImage(int n, Texture* texture)
{
    Orbwright::Ref<Texture> taken(texture);
    // Sprites count from 1, so 0 is refused and sprites_ must have room for index kSpriteImages
    // itself. A refused number leaves the atlas as it is.
    if (n < 1 || n > kSpriteImages)
        return;
    sprites_[n] = std::move(taken);
    // Only marked here: the atlas is built at the next UseAtlas, so loading a whole set of sprites
    // costs one build and not one per image.
    atlasStale_ = true;
}

Texture* BoardPainter::SpriteImage(int n) const
{
    return n >= 1 && n <= kSpriteImages ? sprites_[n].get() : nullptr;
}

void BoardPainter::SetAtlasEnabled(bool on)
{
    atlasEnabled_ = on;
    // After switching on, the next draw builds the atlas from the current sprites. After switching
    // off, UseAtlas returns before it looks at this flag, so the flag waits until the atlas is
    // enabled again.
    atlasStale_ = true;
}

// The calls to SetSpriteImage leave the atlas marked stale, so after the Clear an enabled atlas is
// built again at the next draw from whatever images are set by then.
void BoardPainter::ReleaseImages(CZbox& game)
{
    for (int n = 1; n <= kSpriteImages; ++n)
        SetSpriteImage(n, nullptr);
    for (int s = 0; s < kSlots; ++s)
        SetSlot(s, nullptr);
    atlas_.Clear();
    game.InvalidateSpriteTable();
}

// Built-in packages ------------------------------------------------------------------------
bool BoardPainter::LoadOpeningPackage(Orbwright::Stream* stream)
{
    Orbwright::ResourceNode root;
    // A null stream or an unreadable package returns before any slot is touched, so the images
    // already set stay.
    if (!stream || !Orbwright::ReadResourceFile(stream, &root))
        return false;
    int slot = 0;
    for (const auto& child : root.children) {
        // Only slots 0 and 1 are filled from here; the panel in slot 2 and the sprite sheet in
        // slot 3 are left alone.
        if (slot >= 2)
            break;
        // The slot number moves on only when a texture loads. If the first child fails and the
        // next two load, those two land in slots 0 and 1.
        if (Texture* t = Orbwright::LoadTextureNode(child.get()))
            SetSlot(slot++, t);
    }
    // One loaded image is enough for success; slot 1 then keeps what it held before.
    return slot > 0;
}

bool BoardPainter::LoadSpritePackage(Orbwright::Stream* stream)
{
    Orbwright::ResourceNode root;
    if (!stream || !Orbwright::ReadResourceFile(stream, &root))
        return false;
    // The number the next loaded image will get. A child that gives no texture uses up no number,
    // so every later image moves down by one: if the third child fails, the fourth becomes sprite
    // 3.
    int n = 1;
    for (const auto& child : root.children) {
        if (n > kSpriteImages)
            break;
        if (Texture* t = Orbwright::LoadTextureNode(child.get()))
            SetSpriteImage(n++, t);
    }
    // True once at least one sprite was set. Sprites beyond the last one loaded keep their earlier
    // images.
    return n > 1;
}

// DrawGame ----------------------------------------------------------------------------------
void BoardPainter::DrawGame(const CZbox& game, Orbwright::TwoDimensional* drawer)
{
    if (!drawer)
        return;
    // Held only while this call runs. Fill, DrawImage and DrawSpriteSized draw nothing when it is
    // null, so it must be set before the first of them and is cleared at the end.
    drawer_ = drawer;
    colour_ = 0xFFFFFFFFu;
    // Settled before anything is drawn, because Fill trusts this flag and does not check the atlas
    // itself. With a sprite sheet in use, UseAtlas is not called and no atlas is built.
    fillFromAtlas_ = game.Layout().sheetMode == 0 && UseAtlas(game);

    // The editor puts its palette where the control panel stands.
    if (!game.Session().editing)
        DrawImage(slots_[2].get(), 0, 0, 180, 245, float(game.Layout().panelLeft),
                  float(game.Layout().boardTop), float(180 * dpiX_ / 96), float(245 * dpiY_ / 96),
                  colour_);

    // Quick help wins over both a running level and the editor: the title picture is then shown in
    // place of the board.
    if ((game.Session().levelNumber > 0 || game.Session().editing) && !game.Options().quickHelp) {
        // Set around the board and beam only, so the title picture's legend sprites and the panel
        // are drawn without it. Null means no special material.
        boardMaterial_ = CrispSprites(game) ? CrispMaterial() : nullptr;
        DrawBoard(game);
        DrawBeam(game);
        boardMaterial_ = nullptr;
    } else {
        DrawImage(slots_[1].get(), 0, 0, 384, 384, float(game.Layout().boardLeft),
                  float(game.Layout().boardTop), float(16 * game.Layout().tileWidth),
                  float(16 * game.Layout().tileHeight), colour_);
        // Has to come after the picture, which it patches, and before the legend sprites, which go
        // on top.
        if (game.Options().quickHelp)
            CoverStartLine(game);
        int px = game.Layout().boardLeft + 3,
            py = game.Layout().boardTop + 8 * game.Layout().tileHeight;
        // Four sprites to a row, four tiles apart, with rows two tiles apart from tile row 8.
        // Sprite i = 5 is the second of the second row: 4 tiles in from the left (plus 3 pixels)
        // and 10 tiles down.
        for (int i = 0; i < 16; ++i) {
            if (IsTransparentSprite(TitleLayout::kLegendSprites[i]))
                DrawGameSprite(game, kGroundSprite, px, py);
            DrawGameSprite(game, TitleLayout::kLegendSprites[i], px, py);
            px += 4 * game.Layout().tileWidth;
            if (i % 4 == 3) {
                px = game.Layout().boardLeft + 3;
                py += 2 * game.Layout().tileHeight;
            }
        }
    }
    drawer_ = nullptr;
}

// The title picture asks the player to click the board or press F2; quick
// help shows the same picture over a level, where that line is wrong. The
// plain background just below the line, stretched over it, hides it.
void BoardPainter::CoverStartLine(const CZbox& game)
{
    using namespace TitleLayout;
    // TitleLayout measures in picture pixels, kTile to a tile; these factors turn them into screen
    // pixels for the current tile size, separately across and down.
    const float scaleX = float(game.Layout().tileWidth) / kTile;
    const float scaleY = float(game.Layout().tileHeight) / kTile;
    DrawImage(slots_[1].get(), 0, kPlainTop, kSize, kPlainBottom - kPlainTop,
              float(game.Layout().boardLeft), game.Layout().boardTop + kStartLineTop * scaleY,
              kSize * scaleX, (kStartLineBottom - kStartLineTop) * scaleY, colour_);
}

void BoardPainter::DrawGameSprite(const CZbox& game, int n, int px, int py)
{
    DrawSpriteSized(game, n, px, py, game.Layout().tileWidth, game.Layout().tileHeight);
}

// Draws a single tile outside DrawGame. It sets drawer_ itself and leaves it null, so it must not
// be called from within DrawGame, whose remaining drawing would then do nothing.
void BoardPainter::DrawCodeTile(const CZbox& game, Orbwright::TwoDimensional* drawer, uint8_t code,
                                int sprite, int px, int py, int size)
{
    if (!drawer)
        return;
    drawer_ = drawer;
    fillFromAtlas_ = game.Layout().sheetMode == 0 && UseAtlas(game);
    const uint32_t saved = colour_;
    colour_ = 0xFFFFFFFFu;
    // The tunnel id sits in bits 1 to 3 of the code and the lowest bit plays no part: codes 4 and
    // 5 both give id 2 and so the same colour.
    if (sprite == kTunnelSprite)
        Fill(float(px), float(py), float(size), float(size), TunnelColour((code >> 1) & 7));
    else if (IsTransparentSprite(sprite))
        DrawSpriteSized(game, kGroundSprite, px, py, size, size);
    DrawSpriteSized(game, sprite, px, py, size, size);
    colour_ = saved;
    drawer_ = nullptr;
}

// A sprite comes from one of three places: the atlas, its own texture when the atlas is off or not
// ready, or the sheet in slot 3 when sheetMode is not 0. A number without an image draws nothing.
void BoardPainter::DrawSpriteSized(const CZbox& game, int n, int px, int py, int w, int h)
{
    if (!drawer_)
        return;
    if (game.Layout().sheetMode == 0) {
        if (UseAtlas(game)) {
            // Tested against sprites_ because the atlas is asked for a position only, so a missing
            // image has to be caught here.
            if (n < 1 || n > kSpriteImages || !sprites_[n])
                return;
            float uv[2], uvSize[2];
            atlas_.SpriteUv(n, uv, uvSize);
            const float pos[2] = {float(px), float(py)};
            const float size[2] = {float(w), float(h)};
            drawer_->DrawSprite(atlas_.GetTexture(), pos, size, colour_, uv, uvSize,
                                boardMaterial_);
            return;
        }
        Texture* t = SpriteImage(n);
        if (!t)
            return;
        const float pos[2] = {float(px), float(py)};
        const float size[2] = {float(w), float(h)};
        drawer_->DrawSprite(t, pos, size, colour_, nullptr, nullptr, boardMaterial_);
        return;
    }
    if (n < 1 || n > 58 || !slots_[3])
        return;
    const SpritePos& at = game.Layout().spriteTable[n];
    // Starts one pixel up and to the left and is one pixel larger, so the right and bottom edges
    // stay put: a 32-pixel tile at 100 covers 99 to 132.
    DrawImage(slots_[3].get(), float(at.x), float(at.y), 32, 32, float(px - 1), float(py - 1),
              float(w + 1), float(h + 1), colour_);
}

// More than a query: the first call after a change of images or setting builds the atlas.
bool BoardPainter::UseAtlas(const CZbox& game)
{
    (void)game;
    if (!atlasEnabled_)
        return false;
    if (atlasStale_) {
        // Cleared before the build, so a build that leaves the atlas not ready is not tried again
        // for every sprite. Drawing uses the separate textures until something marks it stale
        // again.
        atlasStale_ = false;
        atlas_.Build(sprites_, kSpriteImages);
    }
    return atlas_.IsReady();
}

// Board ------------------------------------------------------------------------------------
void BoardPainter::DrawBoard(const CZbox& game)
{
    // Later passes cover earlier ones: cells, tunnel signs, the tank, then the crosshair over
    // everything.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            DrawCell(game, x, y);
    // The signs go on in a pass of their own: all of them opaque, they share
    // one part of the batch instead of splitting it at every tunnel.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            DrawTunnelSigns(game, x, y);
    const int tx = game.Layout().boardLeft + game.board.tankX * game.Layout().tileWidth;
    const int ty = game.Layout().boardTop + game.board.tankY * game.Layout().tileHeight;
    // The tank's sprites follow its facing, one number higher: tankDir 1 draws sprite 2.
    if (game.TankShown())
        DrawGameSprite(game, game.board.tankDir + 1, tx, ty);
    if (game.Drawing().crosshairCountdown > 0) {
        // DrawBar fills with colour_, so the crosshair's colour is swapped in and the old one put
        // back for whatever is drawn next.
        const uint32_t saved = colour_;
        colour_ = kCrosshairColour;
        const int i = game.Layout().beamInset;
        // One bar runs down the tank's column and the next along its row, both narrowed by the
        // inset on each side: a 32-pixel tile with an inset of 10 gives a bar 12 wide, outline
        // included.
        DrawBar(tx + i, game.Layout().boardTop + 2, tx + game.Layout().tileWidth - i,
                game.Layout().boardTop + 16 * game.Layout().tileHeight);
        DrawBar(game.Layout().boardLeft + 2, ty + i,
                game.Layout().boardLeft + 16 * game.Layout().tileWidth,
                ty + game.Layout().tileHeight - i);
        colour_ = saved;
    }
}

void BoardPainter::DrawCell(const CZbox& game, int x, int y)
{
    const int px = game.Layout().boardLeft + x * game.Layout().tileWidth;
    const int py = game.Layout().boardTop + y * game.Layout().tileHeight;
    const uint8_t c = game.Object(x, y);
    int s = game.ObjectSprite(x, y);
    // A crystal with the active beam in its cell is shown lit, by who fired. This replaces the
    // sprite before the tests below, so they judge the lit one.
    if (c == kCrystalCode && game.beam.active && game.beam.x == x && game.beam.y == y)
        s = game.beam.fromTank ? kLitByTank : kLitByAntiTank;
    // The colour goes down first and the sprite over it, so it shows through the sprite's window.
    if (s == kTunnelSprite) {
        Fill(float(px), float(py), float(game.Layout().tileWidth), float(game.Layout().tileHeight),
             TunnelColour((c >> 1) & 7));
        DrawGameSprite(game, s, px, py);
        return;
    }
    // Only a transparent sprite needs the floor under it. If that floor is a tunnel, the id comes
    // from the floor's code, since the object's code belongs to what stands on it.
    if (IsTransparentSprite(s)) {
        const int f = game.FloorSprite(x, y);
        if (f == kTunnelSprite)
            Fill(float(px), float(py), float(game.Layout().tileWidth),
                 float(game.Layout().tileHeight), TunnelColour((game.Floor(x, y) >> 1) & 7));
        DrawGameSprite(game, f, px, py);
    }
    DrawGameSprite(game, s, px, py);
}

void BoardPainter::DrawTunnelSigns(const CZbox& game, int x, int y)
{
    const int px = game.Layout().boardLeft + x * game.Layout().tileWidth;
    const int py = game.Layout().boardTop + y * game.Layout().tileHeight;
    const int s = game.ObjectSprite(x, y);
    // An open tunnel shows its colour already and gets only the optional mark; a covered one,
    // below, gets the rim whatever the option says.
    if (s == kTunnelSprite) {
        if (game.Options().tunnelMarks)
            DrawTunnelMark(game, px, py, (game.Object(x, y) >> 1) & 7);
        return;
    }
    if (IsTransparentSprite(s) && game.FloorSprite(x, y) == kTunnelSprite) {
        // Whatever stands in the tunnel hides its window: a rim in the tunnel's
        // colour round the cell keeps the pair readable, and the mark stays on top.
        const int id = (game.Floor(x, y) >> 1) & 7;
        DrawTunnelRim(game, px, py, TunnelColour(id));
        if (game.Options().tunnelMarks)
            DrawTunnelMark(game, px, py, id);
    }
}

void BoardPainter::DrawTunnelRim(const CZbox& game, int px, int py, uint32_t colour)
{
    const float w = float(game.Layout().tileWidth), h = float(game.Layout().tileHeight);
    // A twelfth of the tile, but at least 2 pixels: 4 for a tile of 48, 2 for one of 24.
    const float r = float(std::max(2, game.Layout().tileWidth / 12));
    const float x = float(px), y = float(py);
    // A dark line inside the coloured band keeps it apart from any object.
    Fill(x, y, w, r + 1, kPipInk);
    Fill(x, y + h - r - 1, w, r + 1, kPipInk);
    Fill(x, y, r + 1, h, kPipInk);
    Fill(x + w - r - 1, y, r + 1, h, kPipInk);
    // The coloured bands are one pixel thinner than the dark ones and must follow them; drawn
    // first, they would be covered completely.
    Fill(x, y, w, r, colour);
    Fill(x, y + h - r, w, r, colour);
    Fill(x, y, r, h, colour);
    Fill(x + w - r, y, r, h, colour);
}

void BoardPainter::DrawTunnelMark(const CZbox& game, int px, int py, int id)
{
    const int pip = std::max(3, game.Layout().tileWidth / 7);
    // At least pip + 2, the width of a pip with its border, so no border eats into a neighbour. A
    // tile of 32 gives pips of 4 and a step of 6; a tile of 24 gives 3 and 5.
    const int step = std::max(pip + 2, game.Layout().tileWidth / 5);
    const int cx = px + game.Layout().tileWidth / 2, cy = py + game.Layout().tileHeight / 2;
    const uint16_t pips = kPips[id & 7];
    for (int k = 0; k < 9; ++k) {
        // Reads the pattern from its leftmost binary digit, k = 0 being the top left. For id 1
        // that picks k = 0 and k = 8, the top left and bottom right corners.
        if (!(pips & (1 << (8 - k))))
            continue;
        const int x = cx + (k % 3 - 1) * step - pip / 2;
        const int y = cy + (k / 3 - 1) * step - pip / 2;
        Fill(float(x - 1), float(y - 1), float(pip + 2), float(pip + 2), kPipInk);
        Fill(float(x), float(y), float(pip), float(pip), kPipPaper);
    }
}

// Width and height are tested separately, so 32, 64 or 64 by 32 qualify, while 48 does not. It is
// false in sheet mode, where DrawImage would not pass the material on anyway.
bool BoardPainter::CrispSprites(const CZbox& game) const
{
    // Where a tile is a whole number of sprite texels wide, each texel becomes
    // a sharp block; elsewhere smooth filtering looks better than uneven blocks.
    return game.Layout().sheetMode == 0 && game.Layout().tileWidth >= kSpriteSize &&
           game.Layout().tileHeight >= kSpriteSize && game.Layout().tileWidth % kSpriteSize == 0 &&
           game.Layout().tileHeight % kSpriteSize == 0;
}

Orbwright::Material* BoardPainter::CrispMaterial()
{
    // Made on first use and kept for later frames. The caller gets a plain pointer; crispMaterial_
    // holds the reference.
    if (!crispMaterial_) {
        crispMaterial_.reset(Orbwright::Material::Create());
        crispMaterial_->cullMode = 0;
        crispMaterial_->minFilter = crispMaterial_->magFilter = crispMaterial_->mipFilter = 1;
        crispMaterial_->dirty = true;
    }
    return crispMaterial_.get();
}

// Bars and beam ------------------------------------------------------------------------------
void BoardPainter::DrawBar(int x1, int y1, int x2, int y2)
{
    // x2 and y2 lie just outside the bar. The outline fills it all and colour_ then covers all but
    // a one-pixel edge: from 10 to 20 the colour runs from 11 to 19. A bar must be more than 2
    // pixels each way to show any colour.
    Fill(float(x1), float(y1), float(x2 - x1), float(y2 - y1), kBarOutline);
    Fill(float(x1 + 1), float(y1 + 1), float(x2 - x1 - 2), float(y2 - y1 - 2), colour_);
}

void BoardPainter::DrawBeam(const CZbox& game)
{
    const LaserBeam& beam = game.beam;
    // The segments are used as screen pixels without adding the board's corner, and the second one
    // counts only when the beam has turned in its cell.
    if (!beam.drawn || !beam.active)
        return;
    const uint32_t saved = colour_;
    colour_ = beam.colour;
    DrawBar(beam.segment1.left, beam.segment1.top, beam.segment1.right, beam.segment1.bottom);
    if (beam.turned)
        DrawBar(beam.segment2.left, beam.segment2.top, beam.segment2.right, beam.segment2.bottom);
    colour_ = saved;
}

// Low-level drawing ---------------------------------------------------------------------------
void BoardPainter::Fill(float x, float y, float w, float h, uint32_t colour)
{
    if (!drawer_)
        return;
    const float pos[2] = {x, y}, size[2] = {w, h};
    // Fills share the atlas (its white cell) so they do not break the batch.
    if (fillFromAtlas_) {
        float uv[2], uvSize[2];
        // The white cell takes on the colour passed with it, which gives a plain fill from the
        // same texture as the sprites.
        atlas_.WhiteUv(uv, uvSize);
        drawer_->DrawSprite(atlas_.GetTexture(), pos, size, colour, uv, uvSize, boardMaterial_);
        return;
    }
    drawer_->DrawSprite(nullptr, pos, size, colour, nullptr, nullptr, boardMaterial_);
}

void BoardPainter::DrawImage(Texture* texture, float sx, float sy, float sw, float sh, float dx,
                             float dy, float dw, float dh, uint32_t colour)
{
    // An empty texture is refused because its size divides the source rectangle below.
    if (!drawer_ || !texture || texture->GetWidth() == 0 || texture->GetHeight() == 0)
        return;
    const float w = float(texture->GetWidth()), h = float(texture->GetHeight());
    // The source rectangle is given in texels and becomes a fraction of the texture: x = 32 in a
    // texture 320 wide is 0.1.
    const float uv[2] = {sx / w, sy / h}, uvSize[2] = {sw / w, sh / h};
    const float pos[2] = {dx, dy}, size[2] = {dw, dh};
    // No board material is passed, so the panel, title picture and sheet sprites never get the
    // crisp filtering.
    drawer_->DrawSprite(texture, pos, size, colour, uv, uvSize);
}

}  // namespace ZbGame
