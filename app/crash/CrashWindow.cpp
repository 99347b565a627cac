// Sections: opening and closing; the frame loop; the question; the save box.
#include "app/crash/CrashWindow.h"
#include "app/crash/CrashHandler.h"
#include "app/crash/EarlyPresses.h"

#include "framework/ui/imgui/ImGuiFonts.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace ZbApp {

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 130;
constexpr float kButtonWidth = 88.0f;
// The false turns key repeat off, so a key held down counts once, in the frame where it goes down.
bool KeyPressed(ImGuiKey key)
{
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false);
}

// A red disc with a white cross, as the game's error boxes show.
void ErrorIcon(float size)
{
    // The disc and cross go straight to the draw list, which does not move ImGui's cursor; the
    // Dummy at the end claims the square so that SameLine can put the text beside it. For size 32
    // the radius is 16, each arm reaches 6.4 from the centre and the lines are 3.2 thick.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 centre(at.x + size * 0.5f, at.y + size * 0.5f);
    draw->AddCircleFilled(centre, size * 0.5f, IM_COL32(200, 30, 30, 255));
    const float arm = size * 0.2f;
    draw->AddLine(ImVec2(centre.x - arm, centre.y - arm), ImVec2(centre.x + arm, centre.y + arm),
                  IM_COL32(255, 255, 255, 255), size * 0.1f);
    draw->AddLine(ImVec2(centre.x + arm, centre.y - arm), ImVec2(centre.x - arm, centre.y + arm),
                  IM_COL32(255, 255, 255, 255), size * 0.1f);
    ImGui::Dummy(ImVec2(size, size));
}

// Two buttons at the bottom right; 1 for the first, 2 for the second.
int ButtonRow(const char* first, const char* second)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    // Two buttons and the gap between them. With a spacing and padding of 8 the row is 184 wide
    // and starts at 520 - 8 - 184 = 328.
    const float rowWidth = 2 * kButtonWidth + style.ItemSpacing.x;
    const float bottom = ImGui::GetWindowHeight() - style.WindowPadding.y - ImGui::GetFrameHeight();
    // The cursor is only ever moved down. Content that already reaches past this height pushes the
    // row further down instead of being drawn over.
    if (ImGui::GetCursorPosY() < bottom)
        ImGui::SetCursorPosY(bottom);
    ImGui::SetCursorPosX(ImGui::GetWindowWidth() - style.WindowPadding.x - rowWidth);
    int pressed = 0;
    if (ImGui::Button(first, ImVec2(kButtonWidth, 0)))
        pressed = 1;
    ImGui::SameLine();
    if (ImGui::Button(second, ImVec2(kButtonWidth, 0)))
        pressed = 2;
    return pressed;
}

bool FolderExists(const std::string& path)
{
    // The part before the last slash: "a.dmp" gives ".", "/a.dmp" gives "/" and "/tmp/a.dmp" gives
    // "/tmp". The root needs its own case because cutting at 0 would leave an empty name.
    const size_t cut = path.rfind('/');
    const std::string folder = cut == std::string::npos ? std::string(".")
                               : cut == 0               ? std::string("/")
                                                        : path.substr(0, cut);
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool g_badWindow = false;
int NoteBadWindow(Display*, XErrorEvent*)
{
    g_badWindow = true;
    return 0;
}

// On X11 the question and the save box are transient for the game's window
// (kCrashParentWindowVariable), while that window still exists: the window
// manager keeps them over it and groups them with it.
void StandOverTheGame(SDL_Window* window)
{
    const char* named = std::getenv(kCrashParentWindowVariable);
    if (!named || !*named)
        return;
    char* end = nullptr;
    const unsigned long parent = std::strtoul(named, &end, 10);
    if (parent == 0 || *end != 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    // A window that has gone answers BadWindow: noted here, not fatal.
    XSync(display, False);
    g_badWindow = false;
    XErrorHandler previous = XSetErrorHandler(NoteBadWindow);
    XWindowAttributes attributes;
    const bool exists = XGetWindowAttributes(display, parent, &attributes) != 0;
    XSync(display, False);
    if (exists && !g_badWindow)
        XSetTransientForHint(display, info.info.x11.window, parent);
    XSync(display, False);
    XSetErrorHandler(previous);
}

}  // namespace

// --- opening and closing ---------------------------------------------------------
bool CrashWindow::Open()
{
    if (window_)
        return true;
    // The helper has a terminal's signals to itself; SDL's handlers would
    // only turn them into a quit event nobody needs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The question belongs to the game: the desktop groups it under the
    // game's entry by the same class (X11) and app_id (Wayland).
    setenv("SDL_VIDEO_X11_WMCLASS", ZB_APP_ID, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZB_APP_ID, 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    sdl_ = true;
    // Without a display SDL may still start a driver that draws nowhere
    // (offscreen, dummy); a question nobody sees would wait for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0))
        return false;
    window_ = SDL_CreateWindow("Crash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                               kHeight, SDL_WINDOW_HIDDEN);
    if (!window_)
        return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        return false;
    // After the renderer, which may have made the window anew.
    StandOverTheGame(window_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The light desktop colours of the classic look: the helper stands
    // alone on the desktop, without the game's window around it.
    ImGui::StyleColorsLight();
    Orbwright::ApplyUiMetrics(1.0f);
    ImFont* font = Orbwright::LoadUiFont(Orbwright::kUiFontPath, Orbwright::kUiFontPixels);
    io.FontDefault = font ? font : io.Fonts->AddFontDefault();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window_) || !ImGui_ImplSDLRenderer_Init(renderer_))
        return false;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    return true;
}

CrashWindow::~CrashWindow()
{
    // Releases in the reverse order of Open, each part only if it was made. The backends go first,
    // while the ImGui context and the renderer they use still exist; the renderer goes before its
    // window and SDL last.
    if (imgui_) {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdl_)
        SDL_Quit();
}

// --- the frame loop ----------------------------------------------------------------
template <class Draw>
CrashWindow::Step CrashWindow::Run(const char* caption, Draw draw)
{
    SDL_SetWindowTitle(window_, caption);
    EarlyPresses early;
    early.Restart(SDL_GetTicks());
    for (;;) {
        SDL_Event event;
        // Wake for input, and now and then to redraw after an expose.
        if (SDL_WaitEventTimeout(&event, 100)) {
            do {
                if (event.type == SDL_WINDOWEVENT &&
                    event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    early.Restart(SDL_GetTicks());
                if (early.Drop(event, SDL_GetTicks()))
                    continue;
                ImGui_ImplSDL2_ProcessEvent(&event);
                if (event.type == SDL_QUIT ||
                    (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
                    return Step::Declined;
            } while (SDL_PollEvent(&event));
        }
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("##crash", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings);
        const Step step = draw();
        ImGui::End();
        ImGui::Render();
        SDL_SetRenderDrawColor(renderer_, 240, 240, 240, 255);
        SDL_RenderClear(renderer_);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderPresent(renderer_);
        if (step != Step::Running)
            return step;
    }
}

// --- the question ---------------------------------------------------------------------
bool CrashWindow::Ask(const std::string& question)
{
    // Without a window the result is the same as for No, so the caller has to look at what Open
    // returned to tell the two apart.
    if (!window_)
        return false;
    return Run("Crash", [&question] {
               ErrorIcon(32.0f);
               ImGui::SameLine(0, 14.0f);
               // The group keeps wrapped lines of the question aligned to the right of the icon;
               // without it the second line would start at the window's left edge.
               ImGui::BeginGroup();
               ImGui::PushTextWrapPos(ImGui::GetWindowWidth() - ImGui::GetStyle().WindowPadding.x);
               ImGui::TextUnformatted(question.c_str());
               ImGui::PopTextWrapPos();
               ImGui::EndGroup();
               const int pressed = ButtonRow("Yes", "No");
               if (pressed == 1 || KeyPressed(ImGuiKey_Enter) || KeyPressed(ImGuiKey_KeyPadEnter))
                   return Step::Accepted;
               if (pressed == 2 || KeyPressed(ImGuiKey_Escape))
                   return Step::Declined;
               return Step::Running;
           }) == Step::Accepted;
}

// --- the save box -----------------------------------------------------------------------
std::string CrashWindow::ChooseSavePath(const std::string& proposedPath)
{
    if (!window_)
        return {};
    // These four live outside the lambda because it runs afresh for each frame, while the edited
    // text, the message and the confirmation must last from one frame to the next.
    std::string path = proposedPath;
    std::string problem;
    std::string confirmedReplace;
    bool focusField = true;
    const Step step = Run("Save Crash Dump", [&] {
        ImGui::TextUnformatted("Save the crash dump as:");
        ImGui::SetNextItemWidth(-1.0f);
        // Focus is requested for one frame at a time; asking in every frame would keep pulling it
        // back from the buttons. A refused path sets the flag again, so the player can go on
        // typing.
        if (focusField) {
            ImGui::SetKeyboardFocusHere();
            focusField = false;
        }
        const bool entered =
            ImGui::InputText("##path", &path, ImGuiInputTextFlags_EnterReturnsTrue);
        if (!problem.empty())
            ImGui::TextColored(ImVec4(0.7f, 0.0f, 0.0f, 1.0f), "%s", problem.c_str());
        const int pressed = ButtonRow("Save", "Cancel");
        if (pressed == 2 || KeyPressed(ImGuiKey_Escape))
            return Step::Declined;
        if (pressed != 1 && !entered)
            return Step::Running;
        // The emptiness test comes first because back() needs at least one character. A path such
        // as "/tmp/" names a folder and no file, so it is refused here.
        if (path.empty() || path.back() == '/') {
            problem = "Type a file name.";
        } else if (!FolderExists(path)) {
            problem = "That folder does not exist.";
        } else if (FileExists(path) && confirmedReplace != path) {
            problem = "That file exists already. Save again to replace it.";
            // Remembers which path was warned about, not just that a warning was given. If a.dmp
            // and b.dmp both exist, saving a.dmp twice accepts it, but changing the text to b.dmp
            // after the first warning brings a new one.
            confirmedReplace = path;
        } else {
            return Step::Accepted;
        }
        focusField = true;
        return Step::Running;
    });
    return step == Step::Accepted ? path : std::string();
}

}  // namespace ZbApp
