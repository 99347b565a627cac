// A small program that shows the built-in menu bar in a real SDL window
// through the ImGui host, as the game does, and reports what reaches it:
// "inset N" once the window is up, "command ID" for every WM_COMMAND a menu
// click posts, "answer N" for the message box that command 101 opens and
// "box N" for the result of the level picker that command 106 opens (filled
// with three coloured lines; Enter takes the selected line). It ends after
// the answer, on command 103, or after 20 seconds. ZB_UI_PROBE_FONT names
// another interface font file (a missing one leaves ImGui's own font).
// With the test event log on (ZENTROBOX_TEST_EVENTS), the boxes shown and
// closed are logged, and the frames after input end with a "settled" line,
// as in the game's window.
#include "framework/core/TestEvents.h"
#include "framework/ui/UiHost.h"
#include "framework/ui/UiResources.h"
#include "framework/ui/imgui/ImGuiUiHost.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

struct Posted {
    unsigned message;
    uintptr_t wParam;
};

SDL_Window* g_window = nullptr;
ImGuiUiHost* g_host = nullptr;
std::deque<Posted> g_queue;
bool g_quit = false;
// The frames still to run after the last event, and when it came (as the
// game's window counts them: Window::kSettleFrames).
int g_settleFrames = 0;
uint64_t g_lastEventMs = 0;

intptr_t PickerProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t)
{
    if (message == WM_INITDIALOG) {
        const char* lines[] = {"1   1   First Steps", "3   2   Mirror Hall", "5   3   Last Stand"};
        const uint32_t colours[] = {Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(255, 0, 0)};
        for (int i = 0; i < 3; ++i) {
            ListItemLook look{colours[i], Rgb(0, 0, 0), colours[i], Rgb(128, 64, 64), 1};
            ListAddString(dialog, 801, lines[i], look);
        }
        SetDlgItemText(dialog, 86,
                       "Fran\xc3\xa7"
                       "ais.lvl");
        return 1;
    }
    if (message == WM_COMMAND && LowWord(wParam) == IDOK) {
        EndDialog(dialog, 101 + ListGetCurSel(dialog, 801));
        return 1;
    }
    if (message == WM_COMMAND && LowWord(wParam) == 83) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

void Frame()
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(195 / 255.0f, 195 / 255.0f, 195 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    g_host->BuildFrame();
    g_host->DrawFrame();
    SDL_GL_SwapWindow(g_window);
    g_host->FrameShown();
    if (g_settleFrames > 0 && --g_settleFrames == 0 && TestEvents::Enabled())
        TestEvents::Write("settled " + std::to_string(g_lastEventMs));
    SDL_Delay(16);
}

void Pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        g_host->HandleEvent(event);
        g_settleFrames = 6;
        g_lastEventMs = TestEvents::WallClockMs();
        if (event.type == SDL_QUIT)
            g_quit = true;
    }
}

}  // namespace

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    TemplateLibrary templates;
    std::string error;
    if (!LoadDialogResources(templates, &error))
        std::fprintf(stderr, "templates: %s\n", error.c_str());
    auto menu = LoadMenuResource("MAIN", &error);
    if (!menu) {
        std::fprintf(stderr, "menu: %s\n", error.c_str());
        return 1;
    }
    ImGuiUiOptions options;
    if (const char* font = std::getenv("ZB_UI_PROBE_FONT"))
        options.fontPath = font;
    ImGuiUiHost host(&templates, options);
    g_host = &host;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    g_window =
        SDL_CreateWindow("Zentrobox UI probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 609,
                         403 + host.TopInset(), SDL_WINDOW_OPENGL);
    SDL_GLContext context = g_window ? SDL_GL_CreateContext(g_window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    host.SetWindowLink({[](unsigned m, uintptr_t w, intptr_t) {
                            g_queue.push_back({m, w});
                        },
                        [] {
                            Pump();
                            Frame();
                            return !g_quit;
                        }});
    host.Attach(g_window, context);
    SetUiHost(&host);
    host.SetMenu(menu.get());
    std::printf("inset %d\nfont %s\n", host.TopInset(),
                host.UsingFallbackFont() ? "builtin" : "dejavu");
    std::fflush(stdout);

    const Uint32 start = SDL_GetTicks();
    while (!g_quit && SDL_GetTicks() - start < 20000) {
        Pump();
        while (!g_queue.empty()) {
            const Posted p = g_queue.front();
            g_queue.pop_front();
            if (p.message != WM_COMMAND)
                continue;
            const unsigned id = LowWord(p.wParam);
            std::printf("command %u\n", id);
            std::fflush(stdout);
            if (id == 101) {
                const int answer = MessageBox(nullptr, "Start a new game?\nThe level begins again.",
                                              "Zentrobox", MB_YESNO | MB_ICONQUESTION);
                std::printf("answer %d\n", answer);
                std::fflush(stdout);
                g_quit = true;
            } else if (id == 106) {
                std::printf("box %ld\n",
                            static_cast<long>(DialogBoxParam("LOADLEV", PickerProc, 0)));
                std::fflush(stdout);
            } else if (id == 103) {
                g_quit = true;
            }
        }
        Frame();
    }
    SetUiHost(nullptr);
    host.Detach();
    // The window, the context and SDL are left to the end of the process:
    // closing them unloads the GL driver, and the leak checker could then no
    // longer tell the driver's own lifetime allocations from ours.
    return 0;
}
