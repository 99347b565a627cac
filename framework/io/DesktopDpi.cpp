// The desktop's logical dpi, as X clients agree on it: the Xft.dpi resource.
#include "framework/io/Application.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef ZB_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace Orbwright {

namespace {

// Finds "Xft.dpi:" at the start of a line of the resource string.
int ParseXftDpi(std::string_view resources)
{
    constexpr std::string_view kName = "Xft.dpi:";
    size_t at = 0;
    while (at < resources.size()) {
        const size_t end = std::min(resources.find('\n', at), resources.size());
        std::string_view line = resources.substr(at, end - at);
        if (line.substr(0, kName.size()) == kName) {
            const std::string value(line.substr(kName.size()));
            const double dpi = std::strtod(value.c_str(), nullptr);
            if (dpi >= 24 && dpi <= 2400)
                return static_cast<int>(std::lround(dpi));
        }
        at = end + 1;
    }
    return 0;
}

}  // namespace

int ReadDesktopDpi()
{
#ifdef ZB_HAVE_X11
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return 96;
    Display* connection = XOpenDisplay(nullptr);
    if (!connection)
        return 96;
    int dpi = 0;
    if (const char* resources = XResourceManagerString(connection))
        dpi = ParseXftDpi(resources);
    XCloseDisplay(connection);
    return dpi > 0 ? dpi : 96;
#else
    return 96;
#endif
}

}  // namespace Orbwright
