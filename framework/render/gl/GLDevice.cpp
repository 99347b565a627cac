// Sections: system and creation, clears and present, state setters, draw
// preparation, draws.
#include "framework/render/gl/GLDevice.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/core/Ref.h"
#include "framework/render/Geometry.h"
#include "framework/render/Texture.h"
#include "framework/render/gl/GLBackend.h"
#include "framework/render/gl/GLResources.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace Orbwright {

namespace {

// Carries out the render device's operations on an SDL GL context. Matrices, blending, depth,
// texture and sampler setters mostly only store values, which PrepareDraw sends to GL before each
// draw, while clears, fill, cull, alpha test, viewport and scissor reach GL at once. Textures and
// buffers get their GL counterparts at their first draw. While fingerprinting, operations feed a
// hash instead of GL. A frame can also go into a kept, upside-down picture between BeginRetained
// and EndRetained, which ShowRetained then copies to the window. Everything needs the context that
// Initialise makes and Shutdown deletes.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
enum CounterpartKind { KindTexture, KindVertexBuffer, KindIndexBuffer };

// Every value but 1 clamps. With 1, a coordinate of 1.25 samples at 0.25; otherwise it samples the
// edge texel.
GLint WrapMode(int w)
{
    return w == 1 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Forgets errors left by earlier calls (of this device or anyone sharing
// the context), at most a few: each flag is given back once.
void DrainErrors()
{
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {}
}

}  // namespace

// System and creation --------------------------------------------------------------
uint32_t GLBackend::PrepareWindow()
{
    // Mesa's software rasteriser (llvmpipe) starts one thread a core and
    // wakes them all for every frame; for this program's small frames the
    // waking costs more CPU than sharing the pixels saves. Two, unless the
    // player's environment says otherwise; no other driver reads it.
    setenv("LP_NUM_THREADS", "2", 0);
    // SDL reads these attributes when it creates the window, so they must be set before that;
    // changing them later does not alter an existing window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    return SDL_WINDOW_OPENGL;
}

// Returns 0 on success, 1 without a place for the result and 3 when memory runs out. In the last
// case *system has been set to null.
int GLBackend::CreateSystem(RenderSystem** system)
{
    if (!system)
        return 1;
    *system = new (std::nothrow) GLSystem();
    return *system ? 0 : 3;
}

// Uses the same codes as CreateSystem, with 1 also standing for a failed Initialise. *device is
// written only on success, so on failure the caller's pointer keeps its old value.
int GLSystem::CreateDevice(const DeviceParams* params, RenderDevice** device,
                           Subscriber* subscriber)
{
    if (!params || !device || !params->sdlWindow)
        return 1;
    // The Ref owns the device until release() hands it over, so both early returns below free a
    // half-made device without further code.
    Ref<GLDevice> gl(new (std::nothrow) GLDevice(this, subscriber));
    if (!gl)
        return 3;
    if (gl->Initialise(*params) != 0)
        return 1;
    *device = gl.release();  // the caller's reference
    return 0;
}

int GLDevice::Initialise(const DeviceParams& params)
{
    // The header gives these three arrays no initial value, and PrepareDraw multiplies them in
    // unconditionally. Identity makes a draw before any matrix setter well defined.
    std::memcpy(world_, kIdentity, sizeof world_);
    std::memcpy(view_, kIdentity, sizeof view_);
    std::memcpy(projection_, kIdentity, sizeof projection_);

    window_ = params.sdlWindow;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return 1;
    SDL_GL_MakeCurrent(window_, context_);

    // Makes GLEW load every entry point it can find instead of only those of advertised
    // extensions. It has to be set before glewInit, which in turn needs the context to be current.
    glewExperimental = GL_TRUE;
    const GLenum err = glewInit();
    // GLEW built for GLX reports "no GLX display" on a Wayland-only session;
    // the GL entry points it needs are loaded all the same.
    if (err != GLEW_OK
#ifdef GLEW_ERROR_NO_GLX_DISPLAY
        && err != GLEW_ERROR_NO_GLX_DISPLAY
#endif
    ) {
        LogPrintf(GetLog(), LogError, "OpenGLDevice glewInit failed: %s",
                  reinterpret_cast<const char*>(glewGetErrorString(err)));
        // Setting context_ to null after the delete keeps the destructor from running Shutdown on
        // a context that no longer exists.
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return 1;
    }
    glGetError();  // glewInit may leave GL_INVALID_ENUM behind

    vsyncActive_ = false;
    // SDL returns 0 when the interval was accepted. The interval is then read back, so
    // vsyncActive_ becomes true only if vertical sync was asked for and SDL reports 1.
    if (SDL_GL_SetSwapInterval(params.verticalSync ? 1 : 0) == 0)
        vsyncActive_ = params.verticalSync && SDL_GL_GetSwapInterval() == 1;

    windowed = params.windowed;
    width = params.width;
    height = params.height;
    return 0;
}

// Shutdown sets context_ to null, so a device that was already shut down, or whose Initialise
// failed, does not go through it again here.
GLDevice::~GLDevice()
{
    if (context_)
        Shutdown();
}

void GLDevice::Shutdown()
{
    // The order matters: the kept picture's GL names and the counterparts can only be deleted
    // while the context lives, so the context goes last. texture_ is a plain pointer and is just
    // forgotten.
    texture_ = nullptr;
    if (context_)
        DropRetained();
    RenderDevice::Shutdown();  // counterparts first, while the context is current
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
}

// Clears and present -------------------------------------------------------------------
// While fingerprinting (see RenderDevice.h) each operation below that would
// call GL hashes a tag and its arguments instead.
namespace {
// The tag goes into the hash before the arguments and keeps operations with equal arguments apart:
// ClearStencil(1) adds 2 then 1, SetFillMode(1) adds 5 then 1.
enum FingerprintTag : uint8_t {
    TagClearColor = 1,
    TagClearStencil,
    TagClearDepth,
    TagPresent,
    TagFillMode,
    TagCullMode,
    TagAlphaTest,
    TagViewport,
    TagDraw,
    TagDrawIndexed,
    TagScissor
};
}  // namespace

// A null colour clears to 0, transparent black, unlike SetColor, where null means opaque white. GL
// applies the scissor box to clears too, so with one set only that part is filled.
bool GLDevice::ClearColor(const Colour* colour)
{
    const Colour c = colour ? *colour : 0;
    if (Fingerprinting()) {
        Fingerprint().Add(TagClearColor), Fingerprint().Add(c);
        return true;
    }
    glClearColor(ColourRed(c) / 255.0f, ColourGreen(c) / 255.0f, ColourBlue(c) / 255.0f,
                 ColourAlpha(c) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool GLDevice::ClearStencil(int value)
{
    // Remembered for ClearDepth, which refills the stencil half with this value. Any new code that
    // writes stencil in another way would break that assumption.
    stencilValue_ = value;
    if (Fingerprinting()) {
        Fingerprint().Add(TagClearStencil), Fingerprint().Add(value);
        return true;
    }
    glClearStencil(value);
    glClear(GL_STENCIL_BUFFER_BIT);
    return true;
}

bool GLDevice::ClearDepth(float value)
{
    if (Fingerprinting()) {
        Fingerprint().Add(TagClearDepth), Fingerprint().Add(value);
        return true;
    }
    glClearDepth(value);
    // A depth mask left off by the last draw would block the clear.
    glDepthMask(GL_TRUE);
    // Depth and stencil share one buffer: clearing the depth half alone
    // is a masked read-modify-write of every pixel, clearing both a plain
    // fill. No draw of this device tests or writes stencil, so the stencil
    // half only ever holds the last ClearStencil value (0 before any), and
    // clearing it to that value again changes nothing.
    glClearStencil(stencilValue_);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

// Copies the lower left width by height pixels of the back buffer into rgba, top row first. The
// parameters hide the device's own width and height. Sizes that are not positive or exceed the
// drawable are refused before rgba is touched.
bool GLDevice::ReadFrame(int width, int height, std::vector<uint8_t>& rgba)
{
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
    if (width <= 0 || height <= 0 || width > drawableW || height > drawableH)
        return false;
    // The drawing area is the window's bottom part (the UI strip lies above
    // it); GL counts rows from the bottom.
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in to turn GL's bottom-up order around. With height 5, rows 0
    // and 4 and then 1 and 3 change places; row 2 is the middle and stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return true;
}

void GLDevice::ReleaseStateForOverlay()
{
    // What the present hook draws over the frame (the UI layer) feeds GL
    // from client-side arrays: no buffer may stay bound, no normal array on.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (retaining_)
        EndRetained();
    if (scissoring_)
        SetScissor(nullptr);
}

// The order is fixed: the state is released first so that the hook draws to the window without a
// scissor box, and the swap comes after the hook so that its drawing is part of the shown frame. A
// fingerprinted frame is neither shown nor counted here.
void GLDevice::Present()
{
    if (Fingerprinting()) {
        Fingerprint().Add(TagPresent);
        return;
    }
    ReleaseStateForOverlay();
    RunPresentHook();
    SDL_GL_SwapWindow(window_);
    EndFrameCount();
}

// State setters ----------------------------------------------------------------------------
bool GLDevice::SetFillMode(int mode)
{
    GLenum m;
    switch (mode) {
    case 1: m = GL_POINT; break;
    case 2: m = GL_LINE; break;
    case 3: m = GL_FILL; break;
    default: return false;
    }
    // An unknown mode has already returned false above, so it neither enters the hash nor changes
    // GL.
    if (Fingerprinting()) {
        Fingerprint().Add(TagFillMode), Fingerprint().Add(mode);
        return true;
    }
    glPolygonMode(GL_FRONT_AND_BACK, m);
    return true;
}

void GLDevice::SetCullMode(int mode)
{
    if (Fingerprinting()) {
        Fingerprint().Add(TagCullMode), Fingerprint().Add(mode);
        return;
    }
    // Modes 1 and 2 drop back and front faces. Any other value except 0 leaves culling as it was.
    switch (mode) {
    case 0: glDisable(GL_CULL_FACE); break;
    case 1: glEnable(GL_CULL_FACE), glCullFace(GL_BACK); break;
    case 2: glEnable(GL_CULL_FACE), glCullFace(GL_FRONT); break;
    default: break;
    }
}

// Only stores; PrepareDraw applies it. With source 200, target 100 and alpha 0.25, mode 1 gives 50
// + 75 = 125, and modes 2 and 3 give 50 + 100 = 150. An unknown mode keeps the earlier setting.
// SetBlendEnable writes the same blending_ flag, so the later of the two calls decides.
void GLDevice::SetBlendMode(int mode)
{
    switch (mode) {
    case 0: blending_ = false, blendSource_ = GL_ONE, blendDest_ = GL_ZERO; break;
    case 1:
        blending_ = true, blendSource_ = GL_SRC_ALPHA, blendDest_ = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 2:
    case 3: blending_ = true, blendSource_ = GL_SRC_ALPHA, blendDest_ = GL_ONE; break;
    default: break;
    }
}

bool GLDevice::SetTextureWrap(int u, int v)
{
    wrapU_ = u, wrapV_ = v;
    return true;
}

bool GLDevice::SetTextureFilter(int minFilter, int magFilter, int mipFilter)
{
    minFilter_ = minFilter, magFilter_ = magFilter, mipFilter_ = mipFilter;
    return true;
}

bool GLDevice::SetAlphaTest(uint8_t reference)
{
    alphaReference_ = reference / 255.0f;
    if (Fingerprinting()) {
        Fingerprint().Add(TagAlphaTest), Fingerprint().Add(reference);
        return true;
    }
    // Fragments whose alpha is at least the reference pass: 128 becomes about 0.502. A reference
    // of 0 would let everything through, so the test is switched off instead.
    if (reference) {
        glAlphaFunc(GL_GEQUAL, alphaReference_);
        glEnable(GL_ALPHA_TEST);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    return true;
}

bool GLDevice::SetTexture(int stage, Texture* texture)
{
    // Other stages are accepted and ignored. The device takes no reference, so the texture must
    // stay alive until another one, or null, is set or the last draw with it is done.
    if (stage == 0)
        texture_ = texture;
    return true;
}

void GLDevice::SetWorldMatrix(const float m[16])
{
    std::memcpy(world_, m, sizeof world_);
}
void GLDevice::SetViewMatrix(const float m[16])
{
    std::memcpy(view_, m, sizeof view_);
}
void GLDevice::SetProjectionMatrix(const float m[16])
{
    std::memcpy(projection_, m, sizeof projection_);
}

void GLDevice::SetTextureTransform(const float offset[2], const float scale[2])
{
    texOffset_[0] = offset[0], texOffset_[1] = offset[1];
    texScale_[0] = scale[0], texScale_[1] = scale[1];
}

void GLDevice::SetViewport(const Viewport* viewport)
{
    if (!viewport)
        return;
    if (Fingerprinting()) {
        // The drawing area's height is hashed along with the box because ApplyViewport derives
        // GL's y from it: the same box in a taller area lands elsewhere. viewport_ is not updated
        // in this mode.
        const float box[5] = {viewport->x, viewport->y, viewport->width, viewport->height,
                              float(height)};
        Fingerprint().Add(TagViewport), Fingerprint().Add(box);
        return;
    }
    viewport_ = *viewport;
    haveViewport_ = true;
    ApplyViewport();
}

void GLDevice::ApplyViewport()
{
    if (!haveViewport_)
        return;
    const Viewport& v = viewport_;
    if (retaining_) {
        // Upside down, the drawing area's top in the strip's height.
        const float strip = float(retainedHeight_) - float(height);
        // With a drawable 640 high, a drawing area of 600 and a box at y 50, the strip is 40 and
        // the box starts at row 90. No flip is needed, since the kept picture's rows already run
        // downwards.
        glViewport(GLint(v.x), GLint(strip + v.y), GLsizei(v.width), GLsizei(v.height));
        return;
    }
    // GL counts from the bottom: with an area 600 high, a box at y 50 of height 200 starts at row
    // 600 - 50 - 200 = 350.
    glViewport(GLint(v.x), GLint(float(height) - v.y - v.height), GLsizei(v.width),
               GLsizei(v.height));
}

void GLDevice::SetScissor(const int rect[4])
{
    if (Fingerprinting()) {
        // The rectangle is x, y, width, height. No scissor is hashed with sizes of -1, which keeps
        // it distinct from an empty box, where nothing would be drawn.
        const int box[5] = {rect ? rect[0] : 0, rect ? rect[1] : 0, rect ? rect[2] : -1,
                            rect ? rect[3] : -1, int(height)};
        Fingerprint().Add(TagScissor), Fingerprint().Add(box);
        return;
    }
    scissoring_ = rect != nullptr;
    if (rect)
        std::memcpy(scissor_, rect, sizeof scissor_);
    ApplyScissor();
}

void GLDevice::ApplyScissor()
{
    if (!scissoring_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // glScissor rejects negative sizes and would leave the old box in force; clamped to 0, such a
    // rectangle lets no pixel through. The row arithmetic below is the same as in ApplyViewport.
    const int x = scissor_[0], y = scissor_[1], w = std::max(0, scissor_[2]),
              h = std::max(0, scissor_[3]);
    glEnable(GL_SCISSOR_TEST);
    if (retaining_)
        glScissor(x, retainedHeight_ - int(height) + y, w, h);
    else
        glScissor(x, int(height) - y - h, w, h);
}

// The kept picture ---------------------------------------------------------------------------
bool GLDevice::BeginRetained(bool* fresh)
{
    if (fresh)
        *fresh = false;
    // GLEW leaves entry points the driver lacks null, so this also tests for framebuffer support.
    // On false nothing is redirected, and draws keep going where they went before.
    if (Fingerprinting() || !context_ || !glGenFramebuffers || !glBlitFramebuffer)
        return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0 || h < int(height) || w < int(width))
        return false;
    // The picture is made on first use and again whenever the drawable changes size. Otherwise it
    // keeps its pixels from earlier frames, which is what makes partial redrawing possible.
    if (!retainedFramebuffer_ || w != retainedWidth_ || h != retainedHeight_) {
        DropRetained();
        DrainErrors();  // only what follows tells whether the picture could be made
        glGenTextures(1, &retainedTexture_);
        glBindTexture(GL_TEXTURE_2D, retainedTexture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Blue, green, red, alpha bytes: the layout of the window's own
        // pixels, so that the copy into the frame needs no conversion.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &retainedFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, retainedFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               retainedTexture_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // DropRetained also deletes a half-made picture and zeroes the names, so the next call
        // starts from nothing.
        if (!complete || glGetError() != GL_NO_ERROR) {
            DropRetained();
            return false;
        }
        retainedWidth_ = w, retainedHeight_ = h;
        // The texture was allocated without data, so its pixels are undefined. fresh tells the
        // caller that the whole picture has to be drawn, not just the changed parts.
        if (fresh)
            *fresh = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, retainedFramebuffer_);
    // Must be set before the two calls below, which choose their row arithmetic by it. EndRetained
    // clears it before its own two calls for the same reason.
    retaining_ = true;
    ApplyViewport();
    ApplyScissor();
    return true;
}

void GLDevice::EndRetained()
{
    if (!retaining_)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    retaining_ = false;
    ApplyViewport();
    ApplyScissor();
}

bool GLDevice::ShowRetained()
{
    // Refuses while draws still go into the picture; EndRetained has to come first. A picture
    // whose size no longer matches the drawable is not shown either.
    if (Fingerprinting() || retaining_ || !retainedFramebuffer_)
        return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w != retainedWidth_ || h != retainedHeight_)
        return false;
    DrainErrors();
    // The scissor test also clips blits, so it would cut the copy down to the box. ApplyScissor
    // below brings the stored setting back.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, retainedFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The kept picture's rows are the frame's upside down.
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ApplyScissor();
    CountDrawCall();
    return glGetError() == GL_NO_ERROR;
}

// Leaves the redirection first so that the framebuffer being deleted is not the bound one. It can
// be called with nothing made and needs a current context.
void GLDevice::DropRetained()
{
    if (retaining_)
        EndRetained();
    if (retainedFramebuffer_)
        glDeleteFramebuffers(1, &retainedFramebuffer_);
    if (retainedTexture_)
        glDeleteTextures(1, &retainedTexture_);
    retainedFramebuffer_ = retainedTexture_ = 0;
    retainedWidth_ = retainedHeight_ = 0;
}

// Draw preparation -------------------------------------------------------------------------
bool GLDevice::EnsureCounterpart(Resource* resource, int kind)
{
    // Makes the GL object for a resource on its first use and reuses it afterwards. kind must
    // match the resource's real type, because the casts below are unchecked.
    if (!resource)
        return false;
    if (resource->Hardware())
        return true;
    HardwareResource* hw = nullptr;
    const char* message = "CreateHWTexture: %s";
    switch (kind) {
    case KindTexture:
        hw = new (std::nothrow) GLTextureResource(this, static_cast<Texture*>(resource));
        break;
    case KindVertexBuffer:
        hw = new (std::nothrow) GLVertexBufferResource(this, static_cast<VertexBuffer*>(resource));
        message = "CreateHWVertexBuffer: %s";
        break;
    default:
        hw = new (std::nothrow) GLIndexBufferResource(this, static_cast<IndexBuffer*>(resource));
        message = "CreateHWIndexBuffer: %s";
        break;
    }
    const int result = hw ? hw->Create() : RenderOutOfMemory;
    // Results below 1 mean success. After a failure the resource still has no counterpart, so the
    // next draw that uses it tries again and logs again.
    if (result >= 1) {
        delete hw;
        LogPrintf(GetLog(), LogError, message, RenderResultText(result));
        return false;
    }
    LinkResource(hw);
    resource->SetHardware(hw);
    return true;
}

// Sends the stored state to GL and binds the vertex data, in that order. On false the caller must
// not draw, as mode may be unset. The index buffer is left to DrawIndexed.
bool GLDevice::PrepareDraw(VertexBuffer* vertices, GLenum* mode)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (retaining_)
        glScalef(1.0f, -1.0f, 1.0f);  // the kept picture is upside down
    // Multiplied after the scale, so the scale acts last on each vertex and mirrors the finished
    // projection. The model-view below likewise applies world first, then view.
    glMultMatrixf(projection_);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixf(view_);
    glMultMatrixf(world_);

    // If the texture's counterpart cannot be made, the draw still happens, just untextured.
    if (texture_ && EnsureCounterpart(texture_, KindTexture)) {
        auto* hw = static_cast<GLTextureResource*>(texture_->Hardware());
        glEnable(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, hw->Name());
        // Wrap and filter settings belong to the GL texture object, not to the context, so they
        // are set again at each draw; the same texture may be drawn with different ones. Filter
        // values outside 1 to 3 leave what the texture had.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapMode(wrapU_));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapMode(wrapV_));
        if (minFilter_ == 1)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        else if (minFilter_ == 2 || minFilter_ == 3)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        if (magFilter_ == 1)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        else if (magFilter_ == 2 || magFilter_ == 3)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    if (depthTest_)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(depthWrite_ ? GL_TRUE : GL_FALSE);
    if (blending_)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glColor4ub(ColourRed(colour_), ColourGreen(colour_), ColourBlue(colour_), ColourAlpha(colour_));
    glBlendFunc(blendSource_, blendDest_);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    if (!EnsureCounterpart(vertices, KindVertexBuffer))
        return false;
    const VertexArray* array = vertices->Vertices();
    glBindBuffer(GL_ARRAY_BUFFER,
                 static_cast<GLVertexBufferResource*>(vertices->Hardware())->Name());
    // The offsets below must match the layout of Vertex: position at bytes 0 to 11, normal at 12
    // to 23, colour at 24 to 27, texture coordinates at 28 to 35. With a buffer bound, the
    // pointers are offsets into it.
    const GLsizei stride = sizeof(Vertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(0));
    if (array->format & VertexHasTexCoord) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(28));
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (array->format & VertexHasNormal) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(12));
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (array->format & VertexHasColour) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(24));
    } else {
        // Without a colour array the constant colour applies.
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4ub(ColourRed(colour_), ColourGreen(colour_), ColourBlue(colour_),
                   ColourAlpha(colour_));
    }
    static const GLenum kModes[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES,
                                    GL_TRIANGLE_STRIP};
    // primitive indexes the table above, so 3 gives separate triangles and 4 a strip; a larger
    // value would read past its end.
    if (array->primitive > 4)
        return false;
    *mode = kModes[array->primitive];
    return true;
}

// Draws ----------------------------------------------------------------------------------
void GLDevice::FingerprintDraw(VertexBuffer* vertices, IndexBuffer* indices)
{
    // Makes no GL call and creates no counterpart. Both callers have checked that the arrays exist
    // before they come here.
    FrameHash& hash = Fingerprint();
    hash.Add(indices ? TagDrawIndexed : TagDraw);
    hash.Add(projection_), hash.Add(view_), hash.Add(world_);
    // A texture by its content's revision: a new one at a freed one's
    // address is another picture.
    hash.Add(texture_ ? texture_->Revision() : uint64_t(0));
    const int samplers[5] = {wrapU_, wrapV_, minFilter_, magFilter_, mipFilter_};
    hash.Add(samplers);
    // One bit for each switch: depth test and write on, blending off and lighting on give 1 + 2 +
    // 8 = 11.
    const uint32_t flags = uint32_t(depthTest_) | uint32_t(depthWrite_) << 1 |
                           uint32_t(blending_) << 2 | uint32_t(lighting_) << 3;
    hash.Add(flags), hash.Add(blendSource_), hash.Add(blendDest_), hash.Add(colour_);
    hash.Add(texOffset_), hash.Add(texScale_);
    const VertexArray* array = vertices->Vertices();
    hash.Add(array->format), hash.Add(array->primitive);
    // The vertices themselves are hashed, not their address, so a buffer refilled with the same
    // sprites gives the same fingerprint, and one changed corner gives another.
    hash.Add(array->Data(), size_t(array->count) * sizeof(Vertex));
    if (indices)
        hash.Add(indices->Indices()->Data(), size_t(indices->Indices()->count) * sizeof(uint32_t));
}

// Returns true even when the draw was skipped for a missing buffer or a failed preparation, so the
// result does not tell whether anything was drawn. Only real draws are counted.
bool GLDevice::DrawPrimitives(VertexBuffer* vertices)
{
    if (Fingerprinting()) {
        if (vertices && vertices->Vertices())
            FingerprintDraw(vertices, nullptr);
        return true;
    }
    GLenum mode;
    if (!vertices || !PrepareDraw(vertices, &mode))
        return true;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDrawArrays(mode, 0, GLsizei(vertices->Vertices()->count));
    CountDrawCall();
    return true;
}

bool GLDevice::DrawIndexed(IndexBuffer* indices)
{
    if (Fingerprinting()) {
        if (indices && indices->Vertices() && indices->Vertices()->Vertices() && indices->Indices())
            FingerprintDraw(indices->Vertices(), indices);
        return true;
    }
    GLenum mode;
    if (!indices || !PrepareDraw(indices->Vertices(), &mode))
        return true;
    if (!EnsureCounterpart(indices, KindIndexBuffer))
        return true;
    // Bound only now because PrepareDraw unbinds the index buffer. With it bound, the null in
    // glDrawElements means offset 0 in that buffer. The indices are 32-bit, matching
    // GL_UNSIGNED_INT.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLIndexBufferResource*>(indices->Hardware())->Name());
    glDrawElements(mode, GLsizei(indices->Indices()->count), GL_UNSIGNED_INT, nullptr);
    CountDrawCall();
    return true;
}

}  // namespace Orbwright
