// The device's list of counterparts: made lazily, dropped by Shutdown, and
// taken out of the list when their resource goes first.
#include "framework/core/Ref.h"
#include "framework/render/Texture.h"
#include "tests/render/RecordingDevice.h"

#include <gtest/gtest.h>

namespace Orbwright {
namespace {

// Keeps a count of living instances in an int owned by the test, so destruction can be seen
// without touching a pointer that may be gone.
class CountingCounterpart : public HardwareResource {
public:
    CountingCounterpart(RenderDevice* d, Resource* r, int* alive)
        : HardwareResource(d, r), alive_(alive)
    {
        ++*alive_;
    }
    ~CountingCounterpart() override { --*alive_; }
    int Create() override { return 0; }
    void Upload() override {}

private:
    // Not owned. The int has to outlive the counterpart, whose destructor writes to it.
    int* alive_;
};

TEST(DeviceResourcesTest, ShutdownDropsEveryCounterpartAndKeepsTheResources)
{
    const Ref<RecordingDevice> device(new RecordingDevice());
    int alive = 0;
    const Ref<Texture> a(Texture::Create(1));
    const Ref<Texture> b(Texture::Create(1));
    for (Texture* t : {a.get(), b.get()}) {
        // Both links are made: the device's list lets Shutdown find the counterpart, and the
        // texture's pointer lets the texture drop it.
        auto* hw = new CountingCounterpart(device.get(), t, &alive);
        device->LinkResource(hw);
        t->SetHardware(hw);
    }
    EXPECT_EQ(device->ResourceCount(), 2u);
    device->Shutdown();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(device->ResourceCount(), 0u);
    // The textures outlive their counterparts, so their pointers have to be cleared along with
    // them.
    EXPECT_EQ(a->Hardware(), nullptr);
    EXPECT_EQ(b->Hardware(), nullptr);
}

TEST(DeviceResourcesTest, AResourceDestroyedFirstLeavesTheList)
{
    // Raw pointers let the test choose the order of the releases.
    RecordingDevice* device = new RecordingDevice();
    int alive = 0;
    Texture* a = Texture::Create(1);
    Texture* b = Texture::Create(1);
    for (Texture* t : {a, b}) {
        auto* hw = new CountingCounterpart(device, t, &alive);
        device->LinkResource(hw);
        t->SetHardware(hw);
    }
    // The last reference to a goes, taking its counterpart out of the list, so the device does not
    // meet a destroyed entry later.
    a->Release();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(device->ResourceCount(), 1u);
    device->Release();  // drops b's counterpart
    EXPECT_EQ(alive, 0);
    // b outlives the device. Its cleared pointer keeps the release below from dropping the
    // counterpart a second time.
    EXPECT_EQ(b->Hardware(), nullptr);
    b->Release();
}

TEST(DeviceResourcesTest, EmptyTextureReportsNoSizeAndNoAlpha)
{
    const Ref<Texture> t(Texture::Create(3));
    EXPECT_EQ(t->ImageCount(), 3u);
    EXPECT_EQ(t->GetWidth(), 0u);
    EXPECT_FALSE(t->HasAlpha());
    // Three images have indices 0 to 2, so 3 is just past the end and gives null.
    EXPECT_EQ(t->GetImage(3), nullptr);
    // Filling image 0 alone is enough to give the texture a size and alpha, though the other two
    // are still empty.
    t->GetImage(0)->Allocate(5, 7);
    t->GetImage(0)->SetHasAlpha(true);
    EXPECT_EQ(t->GetWidth(), 5u);
    EXPECT_EQ(t->GetHeight(), 7u);
    EXPECT_TRUE(t->HasAlpha());
}

}  // namespace
}  // namespace Orbwright
