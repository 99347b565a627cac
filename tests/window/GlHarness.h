// A hidden SDL window with the OpenGL device, for tests and benchmarks that
// draw for real (llvmpipe under Xvfb) and read the pixels back.
#pragma once

#include "framework/render/gl/GLBackend.h"
#include "framework/render/gl/GLDevice.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdint>
#include <vector>

class GlHarness {
public:
    // `strip` rows above the drawing area belong to the window only, as
    // the menu strip does in the game's window.
    GlHarness(int width, int height, int strip = 0)
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        backend_.reset(Orbwright::GLBackend::Create());
        const uint32_t flags = backend_->PrepareWindow() | SDL_WINDOW_HIDDEN;
        window_ = SDL_CreateWindow("harness", 0, 0, width, height + strip, flags);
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
        width_ = width, height_ = height, strip_ = strip;
    }
    ~GlHarness()
    {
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
    // The back buffer's drawing area as RGBA rows, bottom row first.
    std::vector<uint8_t> ReadPixels() const { return Read(height_); }
    // All of the back buffer, the strip too.
    std::vector<uint8_t> ReadWindow() const { return Read(height_ + strip_); }
    // A new size of the drawing area (the device is told too).
    void Resize(int width, int height)
    {
        SDL_SetWindowSize(window_, width, height + strip_);
        width_ = width, height_ = height;
        if (device_)
            device_->width = uint64_t(width), device_->height = uint64_t(height);
    }

private:
    std::vector<uint8_t> Read(int rows) const
    {
        std::vector<uint8_t> pixels(size_t(width_) * size_t(rows) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    Orbwright::Ref<Orbwright::GLBackend> backend_;
    SDL_Window* window_ = nullptr;
    Orbwright::Ref<Orbwright::RenderDevice> device_;
    int width_ = 0, height_ = 0, strip_ = 0;
};
