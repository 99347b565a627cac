// zb_wayland_probe: starts SDL's Wayland video driver and ends, to tell
// whether SDL can run on the compositor at hand at all (status 0) before
// the game is tried there.
#include <SDL.h>

#include <cstdio>

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Quit();
    return 0;
}
