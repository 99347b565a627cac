// Presenting only the frames that draw something new shows, frame after
// frame, exactly the picture that drawing and presenting every frame shows,
// with the presented frames drawn from the kept picture as in the game.
// A scripted run of the real board painter and the real UI host (menu bar,
// status text on its background) goes through changes of every kind and
// idle frames; after each frame the picture on screen is compared with a
// full redraw of the same frame.
#include "framework/render/RetainedScene.h"
#include "framework/render/Texture.h"
#include "framework/ui/imgui/ImGuiUiHost.h"
#include "framework/window/FramePresenter.h"
#include "framework/window/Subscriber.h"
#include "tests/window/BusyBoard.h"
#include "tests/window/PainterFrame.h"
#include "tests/support/SessionDoor.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

using namespace ZbGame;

namespace {

using namespace Orbwright;

constexpr int kWidth = 609, kHeight = 403;

// A solid-colour picture for the control panel slot.
Texture* Plain(uint32_t argb)
{
    Texture* texture = Texture::Create(1);
    Image* image = texture ? texture->GetImage(0) : nullptr;
    if (!image || !image->Allocate(180, 245))
        return texture;
    for (uint64_t i = 0; i < 180 * 245; ++i)
        image->GetPixels()[i] = argb;
    return texture;
}

// Draws the game the way the application does: from the kept picture
// (RetainedScene) when `kept`, except while fingerprinting; else cleared and
// drawn in full.
class BoardSubscriber : public Subscriber {
public:
    BoardSubscriber(BoardPainter& painter, CZbox& game, bool kept)
        : painter_(painter), game_(game), drawer_(MakeDrawer(kWidth, kHeight))
    {
        scene_.SetEnabled(kept);
    }
    void Render(RenderDevice* device) override
    {
        const Colour grey = 0xFFC3C3C3u;
        if (!scene_.Begin(device, drawer_.get(), grey, kWidth, kHeight)) {
            device->ClearDepth(1.0f);
            device->ClearColor(&grey);
        }
        Viewport viewport;
        viewport.width = float(kWidth), viewport.height = float(kHeight);
        device->SetViewport(&viewport);
        drawer_->Begin(device);
        painter_.DrawGame(game_, drawer_.get());
        scene_.End();
        drawer_->End();
        device->Present();
    }
    void* GetReleasePool() override { return nullptr; }

private:
    BoardPainter& painter_;
    CZbox& game_;
    Ref<TwoDimensional> drawer_;
    RetainedScene scene_;
};

struct Capture {
    GlHarness* gl = nullptr;
    ImGuiUiHost* ui = nullptr;
    std::vector<uint8_t> pixels;  // what the last Present showed
};

void PresentHook(void* context)
{
    auto* capture = static_cast<Capture*>(context);
    capture->ui->DrawFrame();
    capture->pixels = capture->gl->ReadPixels();
}

TEST(FramePresenterTest, ShowsWhatDrawingEveryFrameShows)
{
    GlHarness gl(kWidth, kHeight);
    ASSERT_NE(gl.Device(), nullptr) << "no GL device";
    RenderDevice& device = *gl.Device();
    ASSERT_TRUE(device.CanFingerprint());

    BoardPainter painter;
    ASSERT_TRUE(LoadPackage(painter, "SPRITE_TEXTURES", true));
    ASSERT_TRUE(LoadPackage(painter, "OPENING_TEXTURES", false));
    CZbox game;
    game.SetLayout(24, 24, 10, 419);
    game.SetBoardCorner(8);
    BoardSubscriber subscriber(painter, game, true), fullRedraw(painter, game, false);

    ImGuiUiHost ui(nullptr);
    ui.Attach(gl.SdlWindow(), SDL_GL_GetCurrentContext());
    std::string status = "Moves: 0";
    ui.SetUnderlay([&] {
        ImGui::GetBackgroundDrawList()->AddText(ImVec2(430, 300), IM_COL32(0, 0, 0, 255),
                                                status.c_str());
    });
    Capture capture{&gl, &ui, {}};
    device.SetPresentHook(&PresentHook, &capture);

    // Each step changes what the frame draws (true) or nothing (false).
    struct Step {
        const char* what;
        bool changes;
        std::function<void()> apply;
    };
    const auto idle = [] {};
    const std::vector<Step> steps = {
        {"title picture", true, idle},
        {"title, idle", false, idle},
        {"title, idle again", false, idle},
        {"busy board", true,
         [&] {
             FillBusyBoard(game);
             game.Object(1, 1) = ObjWater;
             game.ObjectSprite(1, 1) = 9;
         }},
        {"board, idle", false, idle},
        {"animation step", true, [&] { game.AnimationStep(); }},
        {"idle after the step", false, idle},
        {"tank moves", true, [&] { ++game.board.tankX; }},
        {"crosshair counts down", true, [&] { game.SetCrosshairCountdown(0); }},
        {"beam gone", true, [&] { game.beam.active = 0; }},
        {"idle", false, idle},
        {"status text", true, [&] { status = "Moves: 1"; }},
        {"status, idle", false, idle},
        {"a cell's sprite", true, [&] { game.ObjectSprite(0, 0) = 13; }},
        {"the same sprite again", false, [&] { game.ObjectSprite(0, 0) = 13; }},
        {"sprites from their own textures", true, [&] { painter.SetAtlasEnabled(false); }},
        {"panel picture", true, [&] { painter.SetSlot(2, Plain(0xFF2040A0u)); }},
        {"panel, idle", false, idle},
        // A new texture counts as a new picture, whatever its pixels.
        {"another panel picture, same colours", true,
         [&] { painter.SetSlot(2, Plain(0xFF2040A0u)); }},
        {"panel picture in a new colour", true, [&] { painter.SetSlot(2, Plain(0xFF10A040u)); }},
        {"medium layout", true,
         [&] { game.SetLayout(16, 16, game.Layout().beamInset, game.Layout().panelLeft); }},
        {"back to the title", true, [&] { SessionOf(game).levelNumber = 0; }},
        {"idle at the end", false, idle},
    };

    FramePresenter presenter;
    std::vector<uint8_t> screen;
    int frame = 0;
    for (const Step& step : steps) {
        step.apply();
        capture.pixels.clear();
        const bool presented = presenter.RunFrame(device, subscriber, &ui, 0, false);
        if (presented)
            screen = capture.pixels;
        EXPECT_EQ(presented, step.changes) << "frame " << frame << ": " << step.what;

        // The same frame drawn and presented in full.
        capture.pixels.clear();
        fullRedraw.Render(&device);
        ASSERT_EQ(screen.size(), capture.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < screen.size(); ++i)
            differing += screen[i] != capture.pixels[i];
        EXPECT_EQ(differing, 0u) << "frame " << frame << ": " << step.what;
        ++frame;
    }
    EXPECT_LT(presenter.Presents(), steps.size());

    device.SetPresentHook(nullptr, nullptr);
    ui.Detach();
    painter.ReleaseImages(game);
}

}  // namespace
