// The kept picture's way out: on a device that keeps no picture (the
// recording device keeps none), a frame begun as kept is drawn in full,
// every sprite as the drawer would have drawn it, after a clear; the scene
// then stops asking at that size and asks again at another. A fingerprinted
// frame and a drawer whose rectangle is not the drawing area are never kept.
#include "framework/render/Material.h"
#include "framework/render/RetainedScene.h"
#include "framework/render/Texture.h"
#include "framework/render/TwoDimensional.h"
#include "tests/render/RecordingDevice.h"

#include <gtest/gtest.h>

namespace Orbwright {
namespace {

// Counts the clears the recording device is asked for.
class ClearCountingDevice : public RecordingDevice {
public:
    int clears = 0;
    bool ClearColor(const Colour*) override
    {
        ++clears;
        return true;
    }
};

TEST(RetainedSceneTest, ADeviceThatKeepsNoPictureGetsTheFrameInFull)
{
    const Ref<ClearCountingDevice> device(new ClearCountingDevice());
    const Ref<TwoDimensional> drawer(TwoDimensional::Create(nullptr));
    const float origin[2] = {0, 0}, area[2] = {320, 200};
    drawer->SetRect(origin, area);
    const auto sprites = [&] {
        for (int i = 0; i < 20; ++i) {
            const float pos[2] = {float(i * 16), float(i * 8)}, size[2] = {24, 24};
            drawer->DrawSprite(nullptr, pos, size, 0xFF000000u | uint32_t(i * 0x010203));
        }
    };
    drawer->Begin(device.get());
    sprites();
    drawer->End();
    const std::vector<RecordedDraw> direct = device->draws;

    device->draws.clear();
    RetainedScene scene;
    ASSERT_TRUE(scene.Begin(device.get(), drawer.get(), 0xFFC3C3C3u, 320, 200));
    drawer->Begin(device.get());
    sprites();
    EXPECT_TRUE(device->draws.empty());  // recorded, not drawn
    scene.End();
    drawer->End();
    EXPECT_EQ(device->clears, 1);
    ASSERT_EQ(device->draws.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i)
        EXPECT_EQ(device->draws[i].vertexCount, direct[i].vertexCount);

    // It does not ask this device again at this size, but does at another.
    EXPECT_FALSE(scene.Begin(device.get(), drawer.get(), 0xFFC3C3C3u, 320, 200));
    const float larger[2] = {400, 300};
    drawer->SetRect(origin, larger);
    EXPECT_TRUE(scene.Begin(device.get(), drawer.get(), 0xFFC3C3C3u, 400, 300));
    drawer->Begin(device.get());
    scene.End();
    drawer->End();

    // The drawer must map its units to the drawing area's pixels.
    EXPECT_FALSE(scene.Begin(device.get(), drawer.get(), 0xFFC3C3C3u, 800, 600));
    device->BeginFingerprint();
    const float other[2] = {500, 300};
    drawer->SetRect(origin, other);
    EXPECT_FALSE(scene.Begin(device.get(), drawer.get(), 0xFFC3C3C3u, 500, 300));
    device->EndFingerprint();
}

}  // namespace
}  // namespace Orbwright
