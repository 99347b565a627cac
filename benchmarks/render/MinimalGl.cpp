// The yardstick for the game's CPU use: an SDL window with an OpenGL
// context that only clears and presents, 60 frames a second (vertical sync,
// else sleeping out the rest of the frame in the event wait, as a
// well-behaved program does: woken by an event or at the frame's time
// rounded up to the millisecond, never spinning) - what a loop that draws
// every frame costs at the least. A key press changes the shade of the next
// frame, so the key-to-picture probe can measure the bare loop too.
//
// With "idle" after the size it draws only after an event and otherwise
// sleeps until one comes: what a program at rest costs at the least, and
// how often it wakes.
//
// usage: zb_minimal_gl [SECONDS [WIDTH HEIGHT [idle]]]   (609 x 403, the
// game's small client area at 96 dpi, by default)
#include <GL/gl.h>
#include <SDL.h>

namespace {

bool g_shade = false;

// True for a quit; a key press changes the shade.
bool Take(const SDL_Event& e)
{
    if (e.type == SDL_KEYDOWN && !e.key.repeat)
        g_shade = !g_shade;
    return e.type == SDL_QUIT;
}

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? SDL_atoi(argv[1]) : 10;
    const int width = argc > 3 ? SDL_atoi(argv[2]) : 609;
    const int height = argc > 3 ? SDL_atoi(argv[3]) : 403;
    if (width <= 0 || height <= 0)
        return 2;
    const bool idle = argc > 4 && SDL_strcmp(argv[4], "idle") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("Minimal GL", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return 1;
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency(), frame = frequency / 60;
    const Uint64 end = SDL_GetPerformanceCounter() + Uint64(seconds) * frequency;
    Uint64 deadline = SDL_GetPerformanceCounter();
    bool quit = false;
    while (!quit && SDL_GetPerformanceCounter() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            quit = Take(e) || quit;
        const float grey = g_shade ? 0.70f : 0.76f;
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (idle) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const Uint64 left = now < end ? end - now : 0;
            if (SDL_WaitEventTimeout(&e, int((left * 1000 + frequency - 1) / frequency)))
                quit = Take(e) || quit;
            continue;
        }
        if (vsync)
            continue;
        deadline += frame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) {
            if (now - deadline > frame)
                deadline = now;
            continue;
        }
        // At most a millisecond late, never early.
        for (Uint64 t = now; t < deadline && !quit; t = SDL_GetPerformanceCounter()) {
            const int ms = int(((deadline - t) * 1000 + frequency - 1) / frequency);
            if (SDL_WaitEventTimeout(&e, ms))
                quit = Take(e) || quit;
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
