// CPU time of one game frame (Update's tick share + Render of a busy board)
// on the real OpenGL device (llvmpipe under Xvfb), and the draw calls it
// takes, with the sprite atlas and with one texture per sprite.
#include "framework/io/MemoryStream.h"
#include "framework/render/Material.h"
#include "framework/render/Texture.h"
#include "framework/render/TwoDimensional.h"
#include "game/draw/BoardPainter.h"
#include "resources/EmbeddedResources.h"
#include "tests/window/BusyBoard.h"
#include "tests/window/GlHarness.h"
#include "tests/window/XvfbDisplay.h"
#include "tests/support/SessionDoor.h"

#include <benchmark/benchmark.h>

using namespace ZbGame;

namespace {

using namespace Orbwright;

void LoadPackage(BoardPainter& painter, const char* name, bool sprites)
{
    const auto bytes = FindEmbeddedResource(name);
    const Ref<MemoryStream> stream(new MemoryStream(bytes.data(), bytes.size()));
    if (sprites)
        painter.LoadSpritePackage(stream.get());
    else
        painter.LoadOpeningPackage(stream.get());
}

void BoardFrame(benchmark::State& state)
{
    static XvfbDisplay display;
    const bool atlas = state.range(0) != 0;
    GlHarness gl(609, 403);
    if (!gl.Device()) {
        state.SkipWithError("no GL device");
        return;
    }
    const Ref<Material> material(Material::Create());
    material->cullMode = 0;
    const Ref<TwoDimensional> drawer(TwoDimensional::Create(material.get()));
    const float pos[2] = {0, 0}, size[2] = {609, 403};
    drawer->SetRect(pos, size);
    BoardPainter painter;
    LoadPackage(painter, "SPRITE_TEXTURES", true);
    LoadPackage(painter, "OPENING_TEXTURES", false);
    painter.SetAtlasEnabled(atlas);
    CZbox game;
    game.SetLayout(24, 24, 10, 419);
    game.SetBoardCorner(8);
    FillBusyBoard(game);
    SessionOf(game).running = true;
    game.SetOption(Command::Animation, true);
    // The control panel's slot: any picture of its size will do here.
    painter.SetSlot(2, Ref<Texture>::Share(painter.Slot(1)).release());

    RenderDevice* device = gl.Device();
    const Colour grey = 0xFFC3C3C3u;
    Viewport viewport;
    viewport.width = 609, viewport.height = 403;
    uint64_t frame = 0, draws = 0;
    for (auto _ : state) {
        // A tick falls on every fourth frame at 60 frames a second.
        if (++frame % 4 == 0)
            game.AnimationStep();
        device->ClearDepth(1.0f);
        device->ClearColor(&grey);
        device->SetViewport(&viewport);
        drawer->Begin(device);
        painter.DrawGame(game, drawer.get());
        drawer->End();
        device->Present();
        draws = device->DrawCallsLastFrame();
    }
    state.counters["draws_per_frame"] = double(draws);
    painter.ReleaseImages(game);
}
// CPU: the main thread alone (our Update and Render, the driver calls), and
// the whole process (llvmpipe rasterises on worker threads).
BENCHMARK(BoardFrame)->Arg(1)->Arg(0)->ArgName("atlas")->UseRealTime();
BENCHMARK(BoardFrame)->Arg(1)->Arg(0)->ArgName("atlas")->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
