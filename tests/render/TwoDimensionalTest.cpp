// The 2D drawer's batching, projection and blend choices, against a device
// that records its draws.
#include "framework/render/Material.h"
#include "framework/render/Texture.h"
#include "framework/render/TwoDimensional.h"
#include "tests/render/RecordingDevice.h"

#include <gtest/gtest.h>

namespace Orbwright {
namespace {

// The caller owns the returned reference; the tests here hand it straight to a Ref. The pixels are
// not filled in, so a test that depends on texel alpha has to write them itself. With alpha false
// the picture counts as opaque whatever its bytes hold.
Texture* MakeTexture(int w, int h, bool alpha)
{
    Texture* t = Texture::Create(1);
    t->GetImage(0)->Allocate(uint64_t(w), uint64_t(h));
    t->GetImage(0)->SetHasAlpha(alpha);
    return t;
}

// 64 × 32 with alpha: columns 0..39 opaque, 40..63 fully transparent.
Texture* MakeHalfTransparentTexture()
{
    Texture* t = MakeTexture(64, 32, true);
    // Both halves have the same grey and differ only in alpha, so a sprite's blend mode depends on
    // which columns it shows. Rows are 64 texels apart in the array.
    uint32_t* pixels = t->GetImage(0)->GetPixels();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[y * 64 + x] = x < 40 ? 0xFF808080u : 0x00808080u;
    return t;
}

// Each test gets its own drawer, base material and recording device. Sprites go to the drawer
// between Begin and End, and the finished batches are then read back from device->draws, in the
// order they were issued.
class TwoDimensionalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        material = Material::Create();
        // This differs from the cull mode a newly created material brings, so the switch to
        // another material can be seen on the device.
        material->cullMode = 0;
        material->dirty = true;
        drawer = TwoDimensional::Create(material);
        device = new RecordingDevice();
        // The projection test uses this far corner, (609, 403), as the point that must land on
        // clip (1, -1).
        const float pos[2] = {0, 0}, size[2] = {609, 403};
        drawer->SetRect(pos, size);
    }
    void TearDown() override
    {
        // SetUp takes three raw references and each is given back once here.
        drawer->Release();
        material->Release();
        device->Release();
    }
    // Sprites are 32 units wide, so callers stepping by 32 make neighbours that touch without
    // overlapping. A failed ASSERT in a helper leaves only the helper; the test body runs on.
    void Sprite(Texture* t, float x, float y, Colour c = 0xFFFFFFFFu)
    {
        const float pos[2] = {x, y}, size[2] = {32, 32};
        ASSERT_TRUE(drawer->DrawSprite(t, pos, size, c));
    }
    // A sprite showing texture columns first..last+1 (whole rows).
    void Columns(Texture* t, float x, float y, int first, int end)
    {
        const float pos[2] = {x, y}, size[2] = {24, 24};
        // Works only for a texture 64 texels wide. Columns(t, x, y, 8, 24) gives u = 0.125 and a
        // width of 0.25, so the right edge lies at 0.375, the border between columns 23 and 24:
        // end itself is not shown.
        const float uv[2] = {float(first) / 64, 0}, uvSize[2] = {float(end - first) / 64, 1};
        ASSERT_TRUE(drawer->DrawSprite(t, pos, size, 0xFFFFFFFFu, uv, uvSize));
    }
    // A sprite adds four vertices, top left first, so every fourth x is the left edge of one
    // sprite. The result keeps the drawing order, which is what the reordering tests compare.
    std::vector<float> DrawnLefts(size_t draw) const
    {
        std::vector<float> lefts;
        const auto& v = device->draws[draw].vertices;
        for (size_t i = 0; i < v.size(); i += 4)
            lefts.push_back(v[i].x);
        return lefts;
    }

    Material* material = nullptr;
    TwoDimensional* drawer = nullptr;
    // The draws pile up over several Begin/End pairs, so a test that loops over cases clears them
    // first.
    RecordingDevice* device = nullptr;
};

TEST_F(TwoDimensionalTest, SpritesOfOneTextureShareDrawsOf255)
{
    const Ref<Texture> t(MakeTexture(32, 32, false));
    struct Case {
        int sprites;
        std::vector<uint64_t> indexCounts;
    };
    // A sprite takes 6 indices, so a full draw has 255 * 6 = 1530. With 300 sprites the remaining
    // 45 give 270; with 510 the second draw is exactly full and no empty third one follows.
    const Case cases[] = {
        {1, {6}}, {255, {1530}}, {256, {1530, 6}}, {300, {1530, 270}}, {510, {1530, 1530}},
    };
    for (const Case& c : cases) {
        device->draws.clear();
        drawer->Begin(device);
        // Sixteen sprites to a row: 510 of them reach y = 31 * 32 = 992, far below the 403-high
        // rectangle, and they still count. The drawer does not drop sprites outside its rectangle.
        for (int i = 0; i < c.sprites; ++i)
            Sprite(t.get(), float(i % 16) * 32, float(i / 16) * 32);
        drawer->End();
        ASSERT_EQ(device->draws.size(), c.indexCounts.size()) << c.sprites << " sprites";
        for (size_t i = 0; i < c.indexCounts.size(); ++i)
            EXPECT_EQ(device->draws[i].indexCount, c.indexCounts[i]) << c.sprites << " sprites";
    }
}

// Only neighbouring calls are merged. The last sprite matches the third in texture and opacity,
// yet gets its own draw because translucent ones came between them.
TEST_F(TwoDimensionalTest, TextureOrTranslucencyChangeStartsANewDraw)
{
    const Ref<Texture> a(MakeTexture(32, 32, false));
    const Ref<Texture> b(MakeTexture(32, 32, false));
    drawer->Begin(device);
    Sprite(a.get(), 0, 0);
    Sprite(a.get(), 32, 0);
    Sprite(b.get(), 64, 0);               // texture change
    Sprite(b.get(), 96, 0, 0x80FFFFFFu);  // translucency change
    Sprite(b.get(), 128, 0, 0x80FFFFFFu);
    Sprite(b.get(), 160, 0);  // back to opaque
    drawer->End();
    // ASSERT rather than EXPECT, since the lines below index up to draws[3] and must not run on a
    // shorter list.
    ASSERT_EQ(device->draws.size(), 4u);
    EXPECT_EQ(device->draws[0].texture, a.get());
    EXPECT_EQ(device->draws[0].indexCount, 12u);
    EXPECT_EQ(device->draws[1].texture, b.get());
    EXPECT_EQ(device->draws[1].indexCount, 6u);
    EXPECT_EQ(device->draws[2].indexCount, 12u);
    EXPECT_EQ(device->draws[3].indexCount, 6u);
}

// The worst case for batching: the texture stays the same, but the colour's alpha changes at each
// call, so ten sprites cost ten draws. A translucent colour turns blending on even for a texture
// without alpha.
TEST_F(TwoDimensionalTest, AlternatingOpaqueAndHalfTransparentFlushesEverySprite)
{
    const Ref<Texture> t(MakeTexture(32, 32, false));
    drawer->Begin(device);
    for (int i = 0; i < 10; ++i)
        Sprite(t.get(), float(i) * 32, 0, (i % 2) ? 0x80FFFFFFu : 0xFFFFFFFFu);
    drawer->End();
    ASSERT_EQ(device->draws.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(device->draws[i].blendMode, (i % 2) ? 1 : 0) << i;
}

TEST_F(TwoDimensionalTest, BlendModeFollowsTextureAlphaAndColour)
{
    const Ref<Texture> opaque(MakeTexture(32, 32, false));
    const Ref<Texture> alpha(MakeTexture(32, 32, true));
    drawer->Begin(device);
    Sprite(opaque.get(), 0, 0);
    Sprite(alpha.get(), 32, 0);
    Sprite(nullptr, 64, 0, 0xFFFF0000u);
    drawer->End();
    ASSERT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->draws[0].blendMode, 0);  // automatic, opaque: blending off
    EXPECT_EQ(device->draws[1].blendMode, 1);
    EXPECT_EQ(device->draws[2].blendMode, 0);
    EXPECT_EQ(device->draws[2].texture, nullptr);  // untextured, vertex colours
    EXPECT_EQ(device->draws[2].vertices[0].colour, 0xFFFF0000u);
}

// Here the colour is the same throughout and only the texels differ, so all five sprites stay in
// one batch, which End splits in two: three opaque sprites (18 indices), then two blended ones
// (12). Each part keeps its call order. The sprites are 24 wide and 24 apart, so none overlaps
// another and the reordering cannot change the picture.
TEST_F(TwoDimensionalTest, SpritesOfOpaqueTexelsDrawFirstWithBlendingOff)
{
    const Ref<Texture> t(MakeHalfTransparentTexture());
    drawer->Begin(device);
    Columns(t.get(), 0, 0, 8, 24);    // opaque texels
    Columns(t.get(), 24, 0, 40, 56);  // transparent texels
    Columns(t.get(), 48, 0, 8, 24);
    Columns(t.get(), 72, 0, 40, 56);
    Columns(t.get(), 96, 0, 16, 32);
    drawer->End();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].blendMode, 0);
    EXPECT_EQ(device->draws[0].indexCount, 18u);
    EXPECT_EQ(DrawnLefts(0), (std::vector<float>{0, 48, 96}));
    EXPECT_EQ(device->draws[1].blendMode, 1);
    EXPECT_EQ(device->draws[1].indexCount, 12u);
    EXPECT_EQ(DrawnLefts(1), (std::vector<float>{24, 72}));
    // Each part is numbered from its own first vertex: 12 vertices go with 18 indices, 8 with 12.
    for (const auto& d : device->draws) {
        EXPECT_EQ(d.texture, t.get());
        // Indices number the part's own vertices.
        EXPECT_EQ(d.vertexCount * 6 / 4, d.indexCount);
    }
}

TEST_F(TwoDimensionalTest, LinearFilterReachOfASpriteDecidesItsBlending)
{
    // A linear filter reads half a texel beyond the sprite's texture
    // rectangle: ending at column 40 reads column 40, ending at 39 does not.
    struct Case {
        int first, end;
        int blendMode;
    };
    // Half a texel beyond 40 is 40.5, inside transparent column 40; beyond 39 it is 39.5, still in
    // opaque column 39. On the left, 8 reaches 7.5, which is opaque too. The range 39..41 shows
    // column 40 outright.
    const Case cases[] = {{8, 39, 0}, {8, 40, 1}, {30, 39, 0}, {39, 41, 1}, {0, 8, 1}};
    const Ref<Texture> t(MakeHalfTransparentTexture());
    for (const Case& c : cases) {
        device->draws.clear();
        drawer->Begin(device);
        Columns(t.get(), 0, 0, c.first, c.end);
        drawer->End();
        ASSERT_EQ(device->draws.size(), 1u);
        // Starting at column 0 the wrap may read the last column: blended.
        EXPECT_EQ(device->draws[0].blendMode, c.blendMode) << c.first << ".." << c.end;
    }
}

// The first sprite covers x 0..24 and the second starts at 24, so the second may be drawn before
// it. The third covers 10..34 both ways and lies over the first; in the same batch it would be
// drawn first and end up underneath. It therefore closes that batch, and the fourth joins the new
// one. The lefts come out as 24, 0, 10, 60.
TEST_F(TwoDimensionalTest, OpaqueSpriteOverAnEarlierBlendedOneStartsANewBatch)
{
    const Ref<Texture> t(MakeHalfTransparentTexture());
    drawer->Begin(device);
    Columns(t.get(), 0, 0, 40, 56);   // blended
    Columns(t.get(), 24, 0, 8, 24);   // opaque, only touching it: same batch
    Columns(t.get(), 10, 10, 8, 24);  // opaque over the first: drawn after it
    Columns(t.get(), 60, 0, 40, 56);
    drawer->End();
    ASSERT_EQ(device->draws.size(), 4u);
    EXPECT_EQ(device->draws[0].blendMode, 0);
    EXPECT_EQ(DrawnLefts(0), (std::vector<float>{24}));
    EXPECT_EQ(device->draws[1].blendMode, 1);
    EXPECT_EQ(DrawnLefts(1), (std::vector<float>{0}));
    EXPECT_EQ(device->draws[2].blendMode, 0);
    EXPECT_EQ(DrawnLefts(2), (std::vector<float>{10}));
    EXPECT_EQ(device->draws[3].blendMode, 1);
    EXPECT_EQ(DrawnLefts(3), (std::vector<float>{60}));
}

TEST_F(TwoDimensionalTest, VerticesAndIndicesOfASprite)
{
    const Ref<Texture> t(MakeTexture(64, 64, false));
    drawer->Begin(device);
    const float pos[2] = {10, 20}, size[2] = {24, 30}, uv[2] = {0.25f, 0.5f},
                uvSize[2] = {0.5f, 0.25f};
    const Colour tl = 0xFF000001u, tr = 0xFF000002u, bl = 0xFF000003u, br = 0xFF000004u;
    // The four colours go in as top left, top right, bottom left, bottom right, and the vertices
    // come out in that same order.
    drawer->DrawSprite(t.get(), pos, size, &tl, &tr, &bl, &br, 1.0f, nullptr, uv, uvSize, nullptr,
                       nullptr);
    // Same texture and opaque again, so it joins the first sprite's draw as vertices 4 to 7; v[7]
    // below is its bottom right corner.
    drawer->DrawSprite(t.get(), pos, size, 0xFFFFFFFFu);
    drawer->End();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& v = device->draws[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    // The far edges are position plus size: 10 + 24 = 34 and 20 + 30 = 50. The texture works
    // alike: 0.25 + 0.5 and 0.5 + 0.25 both give 0.75.
    struct Expect {
        float x, y, u, vv;
        Colour c;
    } expect[4] = {{10, 20, 0.25f, 0.5f, tl},
                   {34, 20, 0.75f, 0.5f, tr},
                   {10, 50, 0.25f, 0.75f, bl},
                   {34, 50, 0.75f, 0.75f, br}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expect[i].x) << i;
        EXPECT_FLOAT_EQ(v[i].y, expect[i].y) << i;
        EXPECT_FLOAT_EQ(v[i].z, 0.0f) << i;
        EXPECT_FLOAT_EQ(v[i].u, expect[i].u) << i;
        EXPECT_FLOAT_EQ(v[i].v, expect[i].vv) << i;
        EXPECT_EQ(v[i].colour, expect[i].c) << i;
    }
    // The second sprite uses the whole texture.
    EXPECT_FLOAT_EQ(v[7].u, 1.0f);
    EXPECT_FLOAT_EQ(v[7].v, 1.0f);
}

TEST_F(TwoDimensionalTest, ProjectionMapsTheRectangleToClipSpace)
{
    drawer->Begin(device);
    const float* p = device->projection;
    // The matrix is read with its translation in elements 12 and 13. Without skew, x scales by
    // 2/609 and shifts by -1, while y scales by -2/403 and shifts by +1, since y grows downwards
    // in the drawer and upwards in clip space.
    auto clip = [p](float x, float y, float& cx, float& cy) {
        cx = x * p[0] + y * p[4] + p[12];
        cy = x * p[1] + y * p[5] + p[13];
    };
    float cx, cy;
    clip(0, 0, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f);
    EXPECT_FLOAT_EQ(cy, 1.0f);  // top-left pixel at the top
    clip(609, 403, cx, cy);
    EXPECT_FLOAT_EQ(cx, 1.0f);
    EXPECT_FLOAT_EQ(cy, -1.0f);
    // Depth testing is off only between Begin and End; End must turn it back on for whatever draws
    // next.
    EXPECT_FALSE(device->depthTest);
    drawer->End();
    EXPECT_TRUE(device->depthTest);
    EXPECT_TRUE(device->depthWrite);
}

// The refused sprite is not queued either: the Begin/End pair after it issues no draw, which also
// shows that an empty batch costs nothing.
TEST_F(TwoDimensionalTest, DrawsOutsideBeginEndAreRefused)
{
    const float pos[2] = {0, 0}, size[2] = {1, 1};
    EXPECT_FALSE(drawer->DrawSprite(nullptr, pos, size, 0xFFFFFFFFu));
    drawer->Begin(device);
    drawer->End();
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(TwoDimensionalTest, AnotherMaterialFlushesAndAppliesItsState)
{
    const Ref<Material> additive(Material::Create());
    additive->flags = MaterialAdditive;
    additive->blendMode = 2;
    const Ref<Texture> t(MakeTexture(8, 8, false));
    drawer->Begin(device);
    Sprite(t.get(), 0, 0);
    const float pos[2] = {0, 0}, size[2] = {8, 8};
    // Texture and colour match the sprite before, so the material alone forces the new draw.
    // Automatic choice would give mode 0 for this opaque texture; the material's own 2 wins.
    drawer->DrawSprite(t.get(), pos, size, 0xFFFFFFFFu, nullptr, nullptr, additive.get());
    drawer->End();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].blendMode, 0);
    EXPECT_EQ(device->draws[1].blendMode, 2);  // explicit mode is kept
    EXPECT_EQ(device->cullMode, 2);
}

// The waiting sprite has to go out before the quad, or the quad would end up beneath it. The quad
// itself is not batched: it is a draw of its own with four vertices and no indices.
TEST_F(TwoDimensionalTest, DrawQuadFlushesTheBatchAndDrawsTheUnitQuad)
{
    const Ref<Texture> t(MakeTexture(8, 8, false));
    drawer->Begin(device);
    Sprite(t.get(), 0, 0);
    const float pos[2] = {100, 50}, size[2] = {20, 10};
    const Colour c = 0xFFFFFFFFu;
    EXPECT_TRUE(drawer->DrawQuad(t.get(), nullptr, pos, &c, size, false, nullptr, nullptr));
    drawer->End();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_TRUE(device->draws[0].indexed);
    EXPECT_FALSE(device->draws[1].indexed);
    EXPECT_EQ(device->draws[1].vertexCount, 4u);
    EXPECT_EQ(device->draws[1].blendMode, 0);
}

// Recording: the calls are kept, not drawn; replayed, they make the very
// draws (batches, blend modes, textures, vertices) the direct calls make.
TEST_F(TwoDimensionalTest, ReplayedCallsDrawWhatTheCallsDraw)
{
    const Ref<Texture> solid(MakeTexture(32, 32, false));
    const Ref<Texture> half(MakeHalfTransparentTexture());
    const auto calls = [&] {
        Sprite(solid.get(), 0, 0);
        Sprite(solid.get(), 32, 0, 0x80FFFFFFu);  // translucent colour
        Columns(half.get(), 64, 0, 0, 40);        // opaque texels only
        Columns(half.get(), 64, 0, 30, 60);       // over it, blended
        Sprite(nullptr, 96, 0, 0xFF102030u);      // a fill
        const float pos[2] = {0, 32}, size[2] = {40, 10};
        // Only the last corner is translucent, so the recording has to carry all four colours and
        // not just one.
        const Colour a = 0xFF0000FFu, b = 0xFF00FF00u, c = 0xFFFF0000u, d = 0x40FFFFFFu;
        ASSERT_TRUE(drawer->DrawSprite(solid.get(), pos, size, &a, &b, &c, &d, 0.0f, nullptr,
                                       nullptr, nullptr, nullptr, nullptr));
    };
    drawer->Begin(device);
    calls();
    drawer->End();
    // A copy, because the device's list is cleared before the second run.
    const std::vector<RecordedDraw> direct = device->draws;
    // Keeps the comparison below from passing on two empty or nearly empty lists.
    ASSERT_GE(direct.size(), 4u);

    device->draws.clear();
    std::vector<SpriteCall> recorded;
    // From here DrawSprite still returns true, as the helpers assert, but appends to the list
    // instead of batching. The list must outlive the recording.
    drawer->RecordInto(&recorded);
    drawer->Begin(device);
    calls();
    const float pos[2] = {0, 0}, size[2] = {8, 8};
    // While recording, a quad is refused, and so is a replay. Neither may leave an entry, which
    // the count of 6 below confirms: five helper calls and one direct one.
    EXPECT_FALSE(
        drawer->DrawQuad(solid.get(), nullptr, pos, nullptr, size, false, nullptr, nullptr));
    EXPECT_FALSE(drawer->Replay(recorded.front()));
    // Recording stops inside the same Begin/End pair, so the replay that follows can draw. The
    // Flush then proves that no recorded sprite was also waiting in a batch.
    drawer->RecordInto(nullptr);
    drawer->Flush();
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(recorded.size(), 6u);
    for (const SpriteCall& call : recorded)
        EXPECT_TRUE(drawer->Replay(call));
    // Sends out the last batch; before this the replayed draws are not complete.
    drawer->End();

    ASSERT_EQ(device->draws.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        EXPECT_EQ(device->draws[i].texture, direct[i].texture) << "draw " << i;
        EXPECT_EQ(device->draws[i].blendMode, direct[i].blendMode) << "draw " << i;
        EXPECT_EQ(device->draws[i].indexCount, direct[i].indexCount) << "draw " << i;
        ASSERT_EQ(device->draws[i].vertices.size(), direct[i].vertices.size()) << "draw " << i;
        for (size_t v = 0; v < direct[i].vertices.size(); ++v) {
            const Vertex &got = device->draws[i].vertices[v], &want = direct[i].vertices[v];
            // Compared exactly, not within a tolerance: a replay passes on the same numbers, so
            // any difference means that a call was changed on the way.
            EXPECT_TRUE(got.x == want.x && got.y == want.y && got.u == want.u && got.v == want.v &&
                        got.colour == want.colour)
                << "draw " << i << ", vertex " << v;
        }
    }
}

}  // namespace
}  // namespace Orbwright
