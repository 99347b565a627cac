// ShellWindow: what the shell asks of the application window. CZentrobox
// implements it; tests use a recording fake.
#pragma once

#include <string>

namespace ZbApp {

enum class LanguagePicture { Opening, ControlPanel };

class ShellWindow {
public:
    virtual ~ShellWindow() = default;

    // Ends the main loop after the current frame.
    virtual void Quit() = 0;
    // Applies the Small (1), Medium (2) or Large (3) layout: the game's tile
    // size, beam inset, board and panel positions and the client size. The
    // size check marks of the menu are the shell's business.
    virtual void SetSize(int size) = 0;
    // Whether that size's window, frame and menu strip included, fits the
    // screen's usable area.
    virtual bool SizeFits(int size) const
    {
        (void)size;
        return true;
    }
    virtual void SetTitle(const std::string& utf8) = 0;
    // The rendering back-end's short name ("GL").
    virtual std::string RenderSystemName() const = 0;
    // Detaches or re-attaches the menu bar (texts change while detached).
    virtual void AttachMenu(bool attached) = 0;
    // The mouse position in client pixels; false when the window has no focus.
    virtual bool GetMousePosition(float& x, float& y) = 0;
    // Replaces a picture from a file of the virtual file system (e.g.
    // "/Languages/Fr/Opening.bmp"); false, keeping the old picture, when the
    // file is missing or no picture can be made from it.
    virtual bool ReplacePicture(LanguagePicture which, const std::string& vfsPath) = 0;
    // Draws the board and the panel as they stand and writes them to a PNG
    // file; false with a one-line reason when it cannot.
    virtual bool SaveBoardPicture(const std::string& path, std::string& error)
    {
        (void)path;
        error = "this window cannot read its picture back";
        return false;
    }
};

}  // namespace ZbApp
