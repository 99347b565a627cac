// Who holds which reference: a material its textures, frames and shader
// library; the device its camera and effect library; the drawer its
// materials; the buffers their arrays. Each setter takes one reference,
// gives the replaced one back, and everything held is given back at the end.
#include "framework/core/Ref.h"
#include "framework/render/Camera.h"
#include "framework/render/Geometry.h"
#include "framework/render/Material.h"
#include "framework/render/Texture.h"
#include "framework/render/TwoDimensional.h"
#include "tests/render/RecordingDevice.h"

#include <gtest/gtest.h>

namespace Orbwright {
namespace {

// A bare reference-counted object to pass as a library. It reports its destruction through a
// counter, so a release too many is noticed even when the object can no longer be asked for its
// count.
struct Counted : RefObject {
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }
    // Refers to the test's own int, which is declared before the object's Ref and therefore
    // outlives it.
    int& destroyed_;
};

TEST(Ownership, MaterialHoldsOneReferencePerSlotFrameAndLibrary)
{
    const Ref<Texture> a(Texture::Create(1));
    const Ref<Texture> b(Texture::Create(1));
    int destroyed = 0;
    const Ref<Counted> library(new Counted(destroyed));
    {
        const Ref<Material> material(Material::Create());
        material->SetTexture(0, a.get());
        material->SetTexture(0, a.get());  // the same again takes nothing more
        material->SetTexture(1, b.get());
        // One reference belongs to the test's Ref and one to slot 0, even after two equal calls.
        EXPECT_EQ(a->GetRefCount(), 2u);
        EXPECT_EQ(b->GetRefCount(), 2u);
        // References are counted per frame, not per texture: a has its Ref, slot 0 and two frames,
        // making 4, while b has its Ref, slot 1 and one frame, making 3. The null frame holds
        // nothing.
        material->SetAnimation({a.get(), nullptr, b.get(), a.get()}, 4.0);
        EXPECT_EQ(a->GetRefCount(), 4u);
        EXPECT_EQ(b->GetRefCount(), 3u);
        // a loses both frames and drops to 2. b gives back one frame and takes one, so it stays at
        // 3.
        material->SetAnimation({b.get()}, 4.0);  // the old frames go back
        EXPECT_EQ(a->GetRefCount(), 2u);
        EXPECT_EQ(b->GetRefCount(), 3u);
        material->SetShaderLibrary(library.get());
        material->SetShaderLibrary(library.get());
        EXPECT_EQ(library->GetRefCount(), 2u);
        // a keeps only the test's Ref. b now has its Ref, slots 0 and 1 and the frame, making 4.
        material->SetTexture(0, b.get());
        EXPECT_EQ(a->GetRefCount(), 1u);
        EXPECT_EQ(b->GetRefCount(), 4u);
        material->SetShaderLibrary(nullptr);
        EXPECT_EQ(library->GetRefCount(), 1u);
        EXPECT_EQ(material->GetShaderLibrary(), nullptr);
        // Set once more so that the end of the material has a library reference to give back.
        material->SetShaderLibrary(library.get());
    }
    // The material was destroyed at the closing brace, giving back its slots, its frame and its
    // library, and each count is down to the test's own Ref.
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(b->GetRefCount(), 1u);
    EXPECT_EQ(library->GetRefCount(), 1u);
    EXPECT_EQ(destroyed, 0);
}

TEST(Ownership, DeviceHoldsItsCameraAndEffectLibraryUntilShutdown)
{
    const Ref<Camera> camera(Camera::Create());
    const Ref<Camera> other(Camera::Create());
    int destroyed = 0;
    const Ref<Counted> library(new Counted(destroyed));
    const Ref<RecordingDevice> device(new RecordingDevice());
    device->SetCamera(camera.get());
    // Setting the same object again must not add a reference, here or for the library below.
    device->SetCamera(camera.get());
    device->SetEffectLibrary(library.get());
    device->SetEffectLibrary(library.get());
    EXPECT_EQ(camera->GetRefCount(), 2u);
    EXPECT_EQ(library->GetRefCount(), 2u);
    // The replaced camera is given back at once, without waiting for Shutdown.
    device->SetCamera(other.get());
    EXPECT_EQ(camera->GetRefCount(), 1u);
    EXPECT_EQ(other->GetRefCount(), 2u);
    EXPECT_EQ(device->GetCamera(), other.get());
    // Shutdown gives back what the device holds while the device object itself lives on, so its
    // getters can still be asked and must return null.
    device->Shutdown();
    EXPECT_EQ(other->GetRefCount(), 1u);
    EXPECT_EQ(library->GetRefCount(), 1u);
    EXPECT_EQ(device->GetCamera(), nullptr);
    EXPECT_EQ(device->GetEffectLibrary(), nullptr);
}

TEST(Ownership, DrawerHoldsItsDefaultMaterialAndGivesTheCurrentOneBackAtEnd)
{
    const Ref<Material> standard(Material::Create());
    const Ref<Material> other(Material::Create());
    const Ref<RecordingDevice> device(new RecordingDevice());
    {
        const Ref<TwoDimensional> drawer(TwoDimensional::Create(standard.get()));
        ASSERT_TRUE(drawer);
        // The second reference is the drawer's hold on its default material.
        EXPECT_EQ(standard->GetRefCount(), 2u);
        const float pos[2] = {0, 0}, size[2] = {8, 8};
        drawer->SetRect(pos, size);
        ASSERT_TRUE(drawer->Begin(device.get()));
        EXPECT_EQ(standard->GetRefCount(), 3u);  // the default and the current one
        // The drawer's current material changes from standard to other in the middle of a batch.
        // Standard keeps the test's Ref and the default, making 2, and other gains one as the
        // current material.
        ASSERT_TRUE(
            drawer->DrawSprite(nullptr, pos, size, 0xFFFFFFFFu, nullptr, nullptr, other.get()));
        EXPECT_EQ(standard->GetRefCount(), 2u);
        EXPECT_EQ(other->GetRefCount(), 2u);
        // End gives back the current material only. The default stays held until it is replaced or
        // the drawer goes.
        drawer->End();
        EXPECT_EQ(other->GetRefCount(), 1u);
        // Outside Begin and End only the default is held, so this moves exactly one reference from
        // standard to other.
        drawer->SetDefaultMaterial(other.get());
        EXPECT_EQ(standard->GetRefCount(), 1u);
        EXPECT_EQ(other->GetRefCount(), 2u);
        EXPECT_EQ(drawer->GetDefaultMaterial(), other.get());
    }
    EXPECT_EQ(standard->GetRefCount(), 1u);
    EXPECT_EQ(other->GetRefCount(), 1u);
}

TEST(Ownership, BuffersKeepTheirArraysAlive)
{
    const Ref<VertexArray> vertices(VertexArray::Create(4, VertexHasTexCoord, PrimitiveTriangles));
    const Ref<IndexArray> indices(IndexArray::Create(6, PrimitiveTriangles));
    ASSERT_TRUE(vertices && indices);
    {
        const Ref<VertexBuffer> vertexBuffer(VertexBuffer::Create(vertices.get(), false));
        // An index buffer also holds the vertex buffer it was made with, which gives vertexBuffer
        // its second reference.
        const Ref<IndexBuffer> indexBuffer(IndexBuffer::Create(indices.get(), vertexBuffer.get()));
        EXPECT_EQ(vertices->GetRefCount(), 2u);
        EXPECT_EQ(indices->GetRefCount(), 2u);
        EXPECT_EQ(vertexBuffer->GetRefCount(), 2u);
        EXPECT_EQ(indexBuffer->Vertices(), vertexBuffer.get());
    }
    // Locals go in reverse order: indexBuffer first gives back its hold on vertexBuffer, which can
    // then be destroyed and give back the vertices.
    EXPECT_EQ(vertices->GetRefCount(), 1u);
    EXPECT_EQ(indices->GetRefCount(), 1u);
    // Without its array, or without a vertex buffer for the indices, no buffer is made.
    EXPECT_EQ(VertexBuffer::Create(nullptr, false), nullptr);
    EXPECT_EQ(IndexBuffer::Create(indices.get(), nullptr), nullptr);
    // The refused Create must not keep a reference to the index array it was given.
    EXPECT_EQ(indices->GetRefCount(), 1u);
}

}  // namespace
}  // namespace Orbwright
