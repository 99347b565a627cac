/*
 * Puts a message before the player, in an SDL box or on standard error, and turns errno values
 * into words for such messages.
 */
#include "launcher/TellPlayer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef ZB_LAUNCHER_HAS_SDL
#include <SDL.h>
#endif

namespace Launcher {

namespace {

constexpr const char* kTitle = "Zentrobox";

bool HasDisplay()
{
    // A variable that is set but empty counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::string FailureWords(int errorCode)
{
    switch (errorCode) {
    // A used-up quota and a file past the size limit get the same words as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM: return "the folder is read-only, or you may not write there";
    default: return std::strerror(errorCode);
    }
}

bool CanShowBox()
{
#ifdef ZB_LAUNCHER_HAS_SDL
    return HasDisplay();
#else
    return false;
#endif
}

void TellPlayer(const std::string& text, Tone tone)
{
#ifdef ZB_LAUNCHER_HAS_SDL
    if (CanShowBox()) {
        const Uint32 flags =
            tone == Tone::Problem ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        // A nonzero result means no box was shown; the text then goes to standard error below.
        if (SDL_ShowSimpleMessageBox(flags, kTitle, text.c_str(), nullptr) == 0)
            return;
    }
#endif
    if (tone == Tone::Plain)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "zentrobox: %s\n", text.c_str());
}

}  // namespace Launcher
