// Drawing one frame of the board painter into a GL harness and reading it
// back, for the tests that look at the drawn pixels.
#pragma once

#include "framework/io/MemoryStream.h"
#include "framework/render/Material.h"
#include "framework/render/TwoDimensional.h"
#include "game/draw/BoardPainter.h"
#include "resources/EmbeddedResources.h"
#include "tests/window/GlHarness.h"

#include <cstdint>
#include <vector>

inline bool LoadPackage(ZbGame::BoardPainter& painter, const char* name, bool sprites)
{
    const auto bytes = Orbwright::FindEmbeddedResource(name);
    if (bytes.empty())
        return false;
    const Orbwright::Ref<Orbwright::MemoryStream> stream(
        new Orbwright::MemoryStream(bytes.data(), bytes.size()));
    return sprites ? painter.LoadSpritePackage(stream.get())
                   : painter.LoadOpeningPackage(stream.get());
}

// The drawer the game uses: the default material without culling.
inline Orbwright::TwoDimensional* MakeDrawer(int width, int height)
{
    const Orbwright::Ref<Orbwright::Material> material(Orbwright::Material::Create());
    material->cullMode = 0;
    material->dirty = true;
    Orbwright::TwoDimensional* drawer = Orbwright::TwoDimensional::Create(material.get());
    const float pos[2] = {0, 0}, size[2] = {float(width), float(height)};
    drawer->SetRect(pos, size);
    return drawer;
}

struct Frame {
    std::vector<uint8_t> pixels;  // RGBA, bottom row first
    uint64_t draws;
};

inline Frame DrawFrame(GlHarness& gl, int width, int height, Orbwright::TwoDimensional* drawer,
                       ZbGame::BoardPainter& painter, ZbGame::CZbox& game)
{
    Orbwright::RenderDevice* device = gl.Device();
    const Orbwright::Colour grey = 0xFFC3C3C3u;
    device->ClearColor(&grey);
    Orbwright::Viewport viewport;
    viewport.width = float(width), viewport.height = float(height);
    device->SetViewport(&viewport);
    drawer->Begin(device);
    painter.DrawGame(game, drawer);
    drawer->End();
    Frame f{gl.ReadPixels(), device->DrawCallsThisFrame()};
    device->Present();
    return f;
}
