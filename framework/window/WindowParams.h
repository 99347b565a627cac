// WindowParams: the optional record Window::Run reads. Each group of fields
// is read only when `size` covers it: flags from 12 bytes, the client size
// from 20, the position from 28, the icons from 48 (the whole record).
#pragma once

#include <cstdint>

namespace Orbwright {

enum WindowFlag : uint32_t {
    WindowResizable = 0x01,
    WindowMultisample = 0x02,
    WindowAltEnterFullscreen = 0x04,
    WindowEscapeQuits = 0x08,
    WindowMouseFree = 0x10,  // never enter relative mouse mode
    WindowSizeGiven = 0x20,
    WindowCentred = 0x40,  // also re-centred after SetSize
    WindowPositionGiven = 0x80,
    WindowIconsGiven = 0x100,  // the caller owns the icons
};

// Flags used when Run gets no record.
inline constexpr uint32_t kDefaultWindowFlags = 0x5F;

struct WindowParams {
    uint64_t size = sizeof(WindowParams);
    uint32_t flags = 0;
    uint32_t width = 1024, height = 768;  // client size in 96-dpi units
    int32_t x = 0, y = 0;
    void* bigIcon = nullptr;  // SDL_Surface* on this platform
    void* smallIcon = nullptr;
};
static_assert(sizeof(WindowParams) == 48, "the record's byte size is part of its contract");

}  // namespace Orbwright
