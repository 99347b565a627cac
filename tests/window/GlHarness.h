// A hidden SDL window with the OpenGL device, for tests and benchmarks that
// draw for real (llvmpipe under Xvfb) and read the pixels back.
#pragma once

#include "framework/render/gl/GLBackend.h"
#include "framework/render/gl/GLDevice.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdint>
#include <vector>

// Construction can stop at any step, and then Device() returns null, so a user has to check it
// before drawing. The destructor copes with a harness that was only partly built.
class GlHarness {
public:
    GlHarness(int width, int height)
    {
        // The last argument 0 keeps a value already set in the environment.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        backend_.reset(Orbwright::GLBackend::Create());
        // The backend prepares first because its flags have to go into the window's creation.
        const uint32_t flags = backend_->PrepareWindow() | SDL_WINDOW_HIDDEN;
        window_ = SDL_CreateWindow("harness", 0, 0, width, height, flags);
        if (!window_)
            return;
        Orbwright::RenderSystem* made = nullptr;
        backend_->CreateSystem(&made);
        const Orbwright::Ref<Orbwright::RenderSystem> system(made);
        Orbwright::DeviceParams params;
        params.width = uint32_t(width);
        params.height = uint32_t(height);
        params.sdlWindow = window_;
        params.verticalSync = false;
        Orbwright::RenderDevice* device = nullptr;
        if (system && system->CreateDevice(&params, &device, nullptr) == 0)
            device_.reset(device);
        width_ = width, height_ = height;
    }
    ~GlHarness()
    {
        // Teardown runs backwards: the device, then the backend, then the window they draw into,
        // and SDL last.
        if (device_) {
            device_->Shutdown();
            device_.reset();
        }
        backend_.reset();
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    GlHarness(const GlHarness&) = delete;
    GlHarness& operator=(const GlHarness&) = delete;

    Orbwright::RenderDevice* Device() const { return device_.get(); }
    SDL_Window* SdlWindow() const { return window_; }
    // The back buffer as RGBA rows, bottom row first.
    std::vector<uint8_t> ReadPixels() const
    {
        std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
        // Rows are packed without padding, so pixel (x, y) starts at byte (y * width + x) * 4,
        // with y counted from the bottom.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Read before presenting, since the back buffer's content is undefined after a swap.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    Orbwright::Ref<Orbwright::GLBackend> backend_;
    SDL_Window* window_ = nullptr;
    Orbwright::Ref<Orbwright::RenderDevice> device_;
    int width_ = 0, height_ = 0;
};
