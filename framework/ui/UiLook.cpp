/*
 * Keeps the current look in one global; Game until changed.
 */
#include "framework/ui/UiLook.h"

namespace Orbwright {

namespace {
UiLook g_look = UiLook::Game;
}

void SetUiLook(UiLook look)
{
    g_look = look;
}
UiLook GetUiLook()
{
    return g_look;
}

}  // namespace Orbwright
