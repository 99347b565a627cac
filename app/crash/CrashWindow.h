// CrashWindow: the helper's own window, drawn with the program's look (ImGui
// on SDL's 2D renderer, which falls back to drawing in software, with the
// program's DejaVu font or ImGui's built-in one). It needs nothing but a
// display: no zenity, no X core fonts, no OpenGL. It holds the question
// (caption "Crash") and then the save box (caption "Save Crash Dump").
#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace ZbApp {

class CrashWindow {
public:
    CrashWindow() = default;
    ~CrashWindow();
    CrashWindow(const CrashWindow&) = delete;
    CrashWindow& operator=(const CrashWindow&) = delete;

    // Makes the window; false when none can be shown (no display).
    bool Open();

    // Yes (true) or No; closing the window and Escape answer No.
    bool Ask(const std::string& question);

    // The save box, holding `proposedPath` for editing: the path to write,
    // or "" for Cancel. A path whose folder is missing is refused in the
    // box; an existing file is replaced only after a second Save.
    std::string ChooseSavePath(const std::string& proposedPath);

private:
    enum class Step { Running, Accepted, Declined };
    template <class Draw>
    Step Run(const char* caption, Draw draw);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool imgui_ = false;
    bool sdl_ = false;
};

}  // namespace ZbApp
