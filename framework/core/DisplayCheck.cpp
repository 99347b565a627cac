/*
 * Reads the environment afresh on each call to decide whether a window could be seen, which
 * drivers to try and what to report otherwise.
 */
#include "framework/core/DisplayCheck.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Orbwright {

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
}

// SDL_VIDEODRIVER may list several drivers, separated by commas.
bool AskedForByName(std::string_view driver)
{
    const char* value = std::getenv("SDL_VIDEODRIVER");
    if (!value)
        return false;
    std::string_view list(value);
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Whole entries must match exactly: "x11,dummy" is tried as "x11", then "dummy"; without a
        // comma, npos makes substr take all that is left.
        if (list.substr(0, comma) == driver)
            return true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool VideoDriverAccepted(const char* driver)
{
    // Null is refused here because strcmp needs a string.
    if (!driver)
        return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return true;
    return AskedForByName(driver);
}

bool DisplayNamed()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

std::string DriversForNamedDisplays()
{
    std::string drivers;
    if (IsSet("WAYLAND_DISPLAY"))
        drivers = "wayland";
    // With both variables set the result is "wayland,x11".
    if (IsSet("DISPLAY"))
        drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

std::string NoDisplayMessage(const std::string& program)
{
    std::string why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // With only DISPLAY=:0 set, the reason reads "cannot open DISPLAY=:0".
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER")) {
        why = "cannot open";
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            if (IsSet(name))
                why += std::string(" ") + name + "=" + std::getenv(name);
    }
    return program + ": no display to show the game on (" + why + ")";
}

}  // namespace Orbwright
