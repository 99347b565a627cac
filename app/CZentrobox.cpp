// Sections: construction, life cycle, frame, window messages, input, shell window.
#include "app/CZentrobox.h"

#include "app/BuiltInImages.h"
#include "app/DialogServices.h"
#include "app/EditorPanel.h"
#include "app/MomentDisplay.h"
#include "app/StateLog.h"
#include "app/StatusDisplay.h"
#include "app/WindowIcon.h"
#include "app/crash/CrashHandler.h"
#include "app/shell/Shell.h"
#include "app/shell/sound/EmbeddedSounds.h"
#include "app/status/PanelLayout.h"
#include "framework/io/Application.h"
#include "framework/core/Log.h"
#include "framework/io/AtomicFile.h"
#include "framework/io/VirtualFileSystem.h"
#include "framework/render/Camera.h"
#include "framework/render/Material.h"
#include "framework/render/TextureLoaders.h"
#include "framework/render/TwoDimensional.h"
#include "framework/render/image/PngEncoder.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/Menu.h"
#include "framework/ui/UiHost.h"
#include "framework/window/FrameClock.h"
#include "framework/window/Subscriber.h"
#include "framework/window/Window.h"
#include "framework/window/WindowOverlay.h"
#include "game/QuietTick.h"

#include <algorithm>
#include <string>

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright;

namespace {

// "Not before the next input" (Subscriber::UpdateDueIn).
constexpr double kUntilInput = -1.0;
// How often a running audit's count of positions is brought up to date.
constexpr double kAuditProgressSeconds = 0.1;

// Both the retained scene and the plain clear in DrawFrame take this colour, so a frame looks the
// same whichever way its ground was filled.
constexpr Colour kBackground = 0xFFC3C3C3u;  // light grey, 195 each
// The painter's slots that ReplacePicture overwrites: 1 for LanguagePicture::Opening, 2 for the
// other value.
constexpr int kOpeningSlot = 1;
constexpr int kControlPanelSlot = 2;
// A game tick once the gathered frame time is above this.

}  // namespace

// Construction ------------------------------------------------------------------------------
CZentrobox::CZentrobox(std::unique_ptr<Menu> menu)
    : menu_(std::move(menu)), ui_(GameDialogTable()), status_(std::make_unique<StatusDisplay>()),
      stateLog_(std::make_unique<StateLog>())
{
}

CZentrobox::~CZentrobox()
{
    // The shell was built with references to game_, menu_, ui_ and this object as its window, so
    // it goes first, while all of them still exist. After OnShutdown the pointer is already null
    // and this does nothing.
    shell_.reset();
}

// Life cycle ----------------------------------------------------------------------------
bool CZentrobox::OnInit(Application* application, Window* window, RenderDevice* device)
{
    application_ = application;
    window_ = window;
    // The window keeps the question, not an answer: the level number is read anew at each call,
    // and 0 or less counts as the title screen.
    window_->SetTitleScreenQuery([this] { return game_.Session().levelNumber <= 0; });
    device_ = device;

    const Ref<Material> material(Material::Create());
    material->cullMode = 0;
    material->dirty = true;
    drawer_.reset(TwoDimensional::Create(material.get()));

    camera_.reset(Camera::Create());
    // A plain pointer beside the owning camera_, so OnShutdown clears it before it lets the camera
    // go.
    viewport_.camera = camera_.get();
    Input().Add(&camera_->InputHook());
    camera_->SetLookAt({0, 3, 0.5f}, {0, 0, 0.25f}, {0, 0, 1});

    // The depth range is set here alone. OnResize later writes position and size and leaves these
    // two as they are.
    viewport_.minDepth = 0.0f;
    viewport_.maxDepth = 1.0f;
    viewport_.x = viewport_.y = 0.0f;
    viewport_.width = float(device->width);
    viewport_.height = float(device->height);
    // The drawer's rectangle must match the viewport, or the 2D picture would be placed for
    // another size. OnResize repeats this pair for the same reason.
    const float pos[2] = {0, 0}, size[2] = {viewport_.width, viewport_.height};
    if (drawer_)
        drawer_->SetRect(pos, size);

    // After the camera's, so input reaches the camera first and then the game.
    Input().Add(static_cast<ControlHandler*>(this));

    if (window_) {
        SetBuiltInWindowIcon(*window_);
        SetCrashParentWindow(window_->X11WindowId());
    }

    // Made before the shell, which receives a plain pointer to it. OnShutdown therefore resets the
    // shell first and the sounds after it.
    sounds_ = std::make_unique<EmbeddedSounds>();
    // Null without an application; the shell is then built without a settings store and without a
    // root folder.
    SettingsStore* settings = application_ ? application_->GetSettings() : nullptr;
    shell_ = std::make_unique<Shell>(game_, *menu_, ui_, *this, settings, sounds_.get());
    if (application_)
        shell_->SetRootFolder(application_->WorkingFolder());
    // Leaves a callback holding a reference to painter_ with the dialog boxes, which is why
    // OnShutdown has to disconnect it.
    ConnectDialogServices(painter_);

    shell_->Editor().SetDpi(GetDpiX());
    // The panel keeps using the shell it is given here, so it is built after the shell and reset
    // before it.
    editorPanel_ = std::make_unique<EditorPanel>(game_, painter_, *shell_);
    shell_->StartGame();

    painter_.SetDpi(GetDpiX(), GetDpiY());
    LoadBuiltInImages();

    // The language's pictures replace the built-in ones, so this comes last.
    shell_->ApplyStoredSizeAndLanguage();
    return true;
}

// The two packages are independent: if one is absent or unreadable, that is logged, the other is
// still tried and OnInit goes on to succeed.
void CZentrobox::LoadBuiltInImages()
{
    const Ref<Stream> opening = BuiltInOpeningPackage();
    if (!opening || !painter_.LoadOpeningPackage(opening.get()))
        LogPrintf(GetLog(), LogError, "The built-in title pictures could not be read.");
    const Ref<Stream> sprites = BuiltInSpritePackage();
    if (!sprites || !painter_.LoadSpritePackage(sprites.get()))
        LogPrintf(GetLog(), LogError, "The built-in sprites could not be read.");
}

// Takes things down against the order of their use: the boxes' callback before the painter's
// images, the input hooks before the camera they belong to, the editor panel before the shell, and
// the shell before the sounds it points to.
void CZentrobox::OnShutdown()
{
    game_.ReleaseSessionMemory();
    DisconnectDialogServices();
    painter_.ReleaseImages(game_);
    Input().Remove(static_cast<ControlHandler*>(this));
    if (camera_)
        Input().Remove(&camera_->InputHook());
    drawer_.reset();
    viewport_.camera = nullptr;
    camera_.reset();
    // The audio device closes while SDL still runs.
    editorPanel_.reset();
    shell_.reset();
    sounds_.reset();
    DefaultSubscriber::OnShutdown();
}

void CZentrobox::OnSessionEnd()
{
    if (shell_)
        shell_->EndSession();
}

// Frame ---------------------------------------------------------------------------------
bool CZentrobox::OnlyTheTickCanChangeThePicture() const
{
    // Without a shell the answer is false, so Update then never reports an unchanged picture. A
    // camera whose transitionState is 1 counts as moving; having no camera counts as standing
    // still.
    return shell_ && !leftButtonDown_ && !shell_->Editor().Active() &&
           !shell_->Context().notice.Showing() &&
           shell_->Context().moment.kind == Moment::Kind::None &&
           Orbwright::OpenDialogs().empty() && (!camera_ || camera_->transitionState != 1);
}

void CZentrobox::Update(const FrameTiming* timing)
{
    // A tick of a settled world that does not step the animation leaves
    // the picture as it was: the window then builds no frame for it.
    const bool quietBefore = OnlyTheTickCanChangeThePicture();
    // Taken before the shell or the tick touches the game, because LeftPictureAsItWas compares the
    // game at the end of this Update with this starting point.
    const QuietTick tick(game_);
    // Tested before the count goes up: the first Update sees 0, the second 1 and the third 2, so
    // the third is the earliest that can show a pending notice.
    if (shell_ && frames_ > 1)
        shell_->ShowPendingNotice();
    ++frames_;
    // The clock is asked before the shell runs, but the tick itself waits until after it, so what
    // the shell does to the game in this frame is already there for the tick to work on.
    const bool tickDue = tickClock_.Due(timing->delta, game_);
    if (camera_)
        camera_->Update(timing);
    if (shell_) {
        shell_->Update(leftButtonDown_);
        shell_->Advance(timing->delta);
    }
    if (tickDue) {
        game_.GameTick();
        tickClock_.Ticked(game_);
    }
    // After the tick, so that what is kept for a session's end includes the move just made. The
    // status lines below follow the tick for the same reason.
    if (shell_)
        shell_->KeepReadyForSessionEnd();
    status_->Update(game_);
    // The condition is tested at both ends because the shell may have opened a box, raised a
    // notice or begun a moment in between, and one that ended during this Update has changed the
    // picture too.
    updateChangedNothing_ =
        quietBefore && tick.LeftPictureAsItWas(game_) && OnlyTheTickCanChangeThePicture();
}

double CZentrobox::UpdateDueIn() const
{
    // Nothing a tick could change and nothing timed but a notice and the
    // audit: no frame until input comes (its events wake the loop), the
    // notice is to go or the audit's progress is to be shown again (the
    // frame after its end shows the report).
    if (shell_ && !leftButtonDown_ && game_.TickChangesNothing()) {
        // The result is in seconds, or kUntilInput. During an audit the shorter wait wins: a
        // notice with 0.04 s left gives 0.04, one with 3 s left gives 0.1. Without an audit it is
        // the notice's remaining time, or no frame until input.
        const Notice& notice = shell_->Context().notice;
        if (shell_->Editor().Active() && shell_->Editor().AuditRunning())
            return notice.Showing() ? std::min(notice.secondsLeft, kAuditProgressSeconds)
                                    : kAuditProgressSeconds;
        return notice.Showing() ? notice.secondsLeft : kUntilInput;
    }
    // Between ticks a frame changes nothing here: the next one that can
    // tick is the first to bring the clock above 0.05 s, or the first after
    // a key given at rest.
    return tickClock_.DueIn(game_);
}

void CZentrobox::DrawStatus()
{
    // The log gathers its texts only while it is active, since this runs for each UI frame.
    if (stateLog_ && stateLog_->Active()) {
        const Orbwright::UiHost* host = Orbwright::GetUiHost();
        const Status::StatusLine* counters =
            status_ ? status_->Model().Lines().Find(Status::StatusRole::Counters) : nullptr;
        Orbwright::HDLG box = nullptr;
        // There is no break, so if several playback boxes were open the last in the list would be
        // taken. With none, box stays null and the text is empty.
        for (Orbwright::HDLG h : Orbwright::OpenDialogs())
            if (Orbwright::IsWindow(h) &&
                Orbwright::GetDialogTemplateName(h) == ZbGame::Box::Playback.templateName)
                box = h;
        const std::string playbackBox =
            box ? Orbwright::GetDlgItemText(box, 103) + ":" + Orbwright::GetDlgItemText(box, 139)
                : std::string();
        stateLog_->Note(game_, counters ? counters->text : std::string(),
                        host ? host->DescribeShown() : std::string(), playbackBox,
                        shell_ && shell_->Editor().Active() && shell_->Editor().Modified());
    }
    // While the editor is active, test play included, its panel replaces the status block. The
    // return skips the status update below as well as the drawing.
    if (shell_ && shell_->Editor().Active()) {
        if (window_ && device_ && editorPanel_)
            editorPanel_->DrawInterface(window_->TopInset(), int(device_->width),
                                        int(device_->height), GetDpiX());
        return;
    }
    // Modal frames (boxes, moments) run no Update: the lines follow the game
    // from here too, so a box shows the counters of the move that opened it,
    // and the session's end keeps that move too.
    status_->Update(game_);
    if (shell_)
        shell_->KeepReadyForSessionEnd();
    // Set again in each frame from the shell's current texts, so the line follows a change of
    // language.
    if (shell_ && firstStart_)
        status_->SetWelcome(shell_->Context().texts.Get(ShellText::Welcome));
    if (shell_) {
        const ShellTexts& texts = shell_->Context().texts;
        const Status::StatusModel& model = status_->Model();
        // An empty string stands for "no such line": par is given only when its move count is not
        // 0, and the solved count only when the set has levels.
        status_->SetProgress(
            model.Par().moves != 0
                ? FormatTwoNumbers(texts.Get(ShellText::Par), model.Par().moves, model.Par().shots)
                : std::string(),
            model.LevelCount() > 0 ? FormatTwoNumbers(texts.Get(ShellText::Solved),
                                                      model.SolvedLevels(), model.LevelCount())
                                   : std::string());
    }
    if (shell_)
        status_->SetNextStep(game_.PlaybackStoppedAtFlag()
                                 ? shell_->Context().texts.Get(ShellText::PlaybackOver)
                                 : std::string());
    // The empty string matters: it takes the last notice off the block once its time is over.
    if (shell_)
        status_->SetNotice(shell_->Context().notice.Showing() ? shell_->Context().notice.text
                                                              : std::string());
    if (window_ && device_)
        status_->Draw(game_, window_->TopInset(), int(device_->width), int(device_->height),
                      GetDpiX(), GetDpiY());
    if (window_ && shell_)
        DrawMoment(shell_->Context().moment, game_, window_->TopInset(), GetDpiY());
}

bool CZentrobox::DrawFrame(RenderDevice* device)
{
    // False means that no frame was begun. The callers depend on it: Render then skips Present,
    // and SaveBoardPicture reports an error instead of reading pixels.
    if (!device->BeginFrame())
        return false;
    const bool retained =
        scene_.Begin(device, drawer_.get(), kBackground, int(device->width), int(device->height));
    // When the scene answers that it kept its picture, clearing would wipe out the tiles that are
    // not going to be drawn again.
    if (!retained) {
        device->ClearDepth(1.0f);
        device->ClearColor(&kBackground);
    }
    if (camera_) {
        // Worked out anew per frame, so a resize needs no call of its own: 800 by 600 gives 1.33.
        // A height of 0 gives 1 instead of a division by zero.
        camera_->aspect = device->height ? float(device->width) / float(device->height) : 1.0f;
        camera_->UpdateProjection();
    }
    device->SetViewport(&viewport_);
    device->SetCamera(camera_.get());
    if (drawer_ && drawer_->Begin(device)) {
        painter_.DrawGame(game_, drawer_.get());
        if (editorPanel_)
            editorPanel_->DrawPalette(drawer_.get());
        scene_.End();
        drawer_->End();
    }
    return true;
}

void CZentrobox::Render(RenderDevice* device)
{
    if (DrawFrame(device))
        device->Present();
}

// Draws the frame again into the back buffer, adds the interface's text, reads the pixels back and
// encodes them. Nothing is presented, so the window does not show this extra frame. Each failure
// before the file is written sets its own error text.
bool CZentrobox::SaveBoardPicture(const std::string& path, std::string& error)
{
    std::vector<uint8_t> rgba, png;
    if (!device_ || !DrawFrame(device_)) {
        error = "the picture of the board could not be read";
        return false;
    }
    // The status lines are the interface's text over the picture.
    if (window_ && window_->GetOverlay()) {
        // Has to come before the overlay draws: the overlay uses the same device, which still
        // holds the state of the board's frame.
        device_->ReleaseStateForOverlay();
        window_->GetOverlay()->DrawUnderlayAgain();
    }
    if (!device_->ReadFrame(int(device_->width), int(device_->height), rgba)) {
        error = "the picture of the board could not be read";
        return false;
    }
    // The frame is opaque; what the back buffer holds as alpha is not.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0xFF;
    if (!EncodePng(rgba.data(), int(device_->width), int(device_->height), png)) {
        error = "the picture could not be made into a PNG file";
        return false;
    }
    // The view carries an explicit length because PNG data contains zero bytes. A failure to write
    // fills in the caller's error here.
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error);
}

void CZentrobox::OnResize(RenderDevice* device, const float size[2])
{
    (void)device;
    // Keeps the viewport and the drawer's rectangle equal to the new client size; the depth range
    // and the camera stay as OnInit set them.
    viewport_.x = viewport_.y = 0.0f;
    viewport_.width = size[0];
    viewport_.height = size[1];
    const float pos[2] = {0, 0};
    if (drawer_)
        drawer_->SetRect(pos, size);
}

// Window messages -------------------------------------------------------------------------
bool CZentrobox::OnWindowMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam,
                                 intptr_t* result)
{
    (void)window, (void)lParam, (void)result;
    // True keeps the window: a close the player cancelled.
    return shell_ && shell_->OnWindowMessage(message, wParam);
}

// Input -----------------------------------------------------------------------------------
void CZentrobox::OnKeyDown(int device, int code, bool flag)
{
    (void)device, (void)flag;
    // The shell exists from OnInit to OnShutdown; input that arrives outside that time is dropped,
    // here and in the handlers below.
    if (shell_)
        shell_->OnKeyDown(code);
}

void CZentrobox::OnKeyUp(int device, int code, bool flag)
{
    (void)device, (void)flag;
    if (shell_)
        shell_->OnKeyUp(code);
}

void CZentrobox::OnReset()
{
    if (shell_)
        shell_->OnReset();
}

void CZentrobox::OnMouseUp(int button)
{
    if (button == 0)
        leftButtonDown_ = false;
    if (shell_)
        shell_->OnMouseUp(button);
}

void CZentrobox::OnMouseDown(int button)
{
    // Kept here as well as passed on: Update hands the state to the shell, and a held button stops
    // both the long wait in UpdateDueIn and the report of an unchanged picture.
    if (button == 0)
        leftButtonDown_ = true;
    if (shell_)
        shell_->OnMouseDown(button);
}

// Shell window ------------------------------------------------------------------------------
void CZentrobox::Quit()
{
    if (window_)
        window_->Quit();
}

void CZentrobox::SetSize(int size)
{
    const int dx = GetDpiX(), dy = GetDpiY();
    const BoardLayout layout = Status::BoardLayoutOf(size, dx, dy);
    // Done before the range check, so that a size outside 1 to 3 still moves the board's corner
    // but changes neither the tile layout nor the window.
    game_.SetBoardCorner(layout.boardLeft);
    if (size < 1 || size > 3)
        return;
    game_.SetLayout(layout.tileWidth, layout.tileHeight, layout.beamInset, layout.panelLeft);
    int width = 0, height = 0;
    ClientSizeOf(size, width, height);
    if (window_)
        window_->SetSize(uint32_t(width), uint32_t(height));
}

void CZentrobox::ClientSizeOf(int size, int& width, int& height) const
{
    Status::ClientSizeOf(size, GetDpiX(), GetDpiY(), width, height);
}

bool CZentrobox::SizeFits(int size) const
{
    // Such sizes do not resize the window in SetSize, and without a window there is nothing to
    // measure against, so the answer is yes.
    if (size < 1 || size > 3 || !window_)
        return true;
    int width = 0, height = 0;
    ClientSizeOf(size, width, height);
    return window_->ClientFits(uint32_t(width), uint32_t(height));
}

void CZentrobox::SetTitle(const std::string& utf8)
{
    if (window_)
        window_->SetTitle(utf8.c_str());
}

std::string CZentrobox::RenderSystemName() const
{
    if (device_ && device_->GetSystem())
        return device_->GetSystem()->GetName();
    return std::string();
}

void CZentrobox::AttachMenu(bool attached)
{
    // The host gets a plain pointer and menu_ keeps the ownership, so the same menu can be
    // detached with null and attached again.
    if (UiHost* host = GetUiHost())
        host->SetMenu(attached ? menu_.get() : nullptr);
}

bool CZentrobox::GetMousePosition(float& x, float& y)
{
    // Read into a local first: on false the caller's x and y are left untouched.
    float pos[2];
    if (!window_ || !window_->GetMousePosition(pos))
        return false;
    x = pos[0];
    y = pos[1];
    return true;
}

bool CZentrobox::ReplacePicture(LanguagePicture which, const std::string& vfsPath)
{
    // Opening and decoding come before the slot is touched, so when a step fails the picture shown
    // so far stays in place and the caller gets false.
    VirtualFileSystem* files = application_ ? application_->GetFileSystem() : nullptr;
    if (!files)
        return false;
    const Ref<Stream> stream(files->Open(vfsPath.c_str(), false));
    if (!stream)
        return false;
    Texture* picture = LoadBitmap(stream.get());
    if (!picture)
        return false;
    painter_.SetSlot(which == LanguagePicture::Opening ? kOpeningSlot : kControlPanelSlot, picture);
    return true;
}

}  // namespace ZbApp
