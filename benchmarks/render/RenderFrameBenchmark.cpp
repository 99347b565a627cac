// CPU time of one game frame (Update's tick share + Render of a busy board)
// on the real OpenGL device (llvmpipe under Xvfb), and the draw calls it
// takes, with the sprite atlas and with one texture per sprite, drawn in
// full or from the kept picture (RetainedScene: only the tiles that changed).
#include "framework/io/MemoryStream.h"
#include "framework/render/Material.h"
#include "framework/render/RetainedScene.h"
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
    const bool atlas = state.range(0) != 0, kept = state.range(1) != 0;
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
    // Water that the animation steps: eight cells, as on the animated test board.
    for (int x = 4; x < 12; ++x)
        game.Object(x, 12) = ObjWater;
    SessionOf(game).running = true;
    game.SetOption(Command::Animation, true);
    // The control panel's slot: any picture of its size will do here.
    painter.SetSlot(2, Ref<Texture>::Share(painter.Slot(1)).release());

    RenderDevice* device = gl.Device();
    const Colour grey = 0xFFC3C3C3u;
    Viewport viewport;
    viewport.width = 609, viewport.height = 403;
    RetainedScene scene;
    scene.SetEnabled(kept);
    uint64_t frame = 0, draws = 0, tiles = 0;
    for (auto _ : state) {
        // A tick falls on every fourth frame at 60 frames a second.
        if (++frame % 4 == 0)
            game.AnimationStep();
        if (!scene.Begin(device, drawer.get(), grey, 609, 403)) {
            device->ClearDepth(1.0f);
            device->ClearColor(&grey);
        }
        device->SetViewport(&viewport);
        drawer->Begin(device);
        painter.DrawGame(game, drawer.get());
        scene.End();
        drawer->End();
        device->Present();
        draws = device->DrawCallsLastFrame();
        tiles += scene.TilesRedrawn();
    }
    state.counters["draws_per_frame"] = double(draws);
    if (kept)
        state.counters["tiles_per_frame"] =
            benchmark::Counter(double(tiles), benchmark::Counter::kAvgIterations);
    painter.ReleaseImages(game);
}
// CPU: the main thread alone (our Update and Render, the driver calls), and
// the whole process (llvmpipe rasterises on worker threads).
BENCHMARK(BoardFrame)->ArgsProduct({{1, 0}, {0, 1}})->ArgNames({"atlas", "kept"})->UseRealTime();
BENCHMARK(BoardFrame)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"atlas", "kept"})
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
