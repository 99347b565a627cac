/*
 * On a device that can fingerprint, does a trial draw and adds a real one only when needed, using
 * two remembered hashes: the last built shows whether the picture is still moving, the last
 * presented whether the screen is out of date.
 */
#include "framework/window/FramePresenter.h"

#include "framework/core/FrameHash.h"
#include "framework/render/RenderDevice.h"
#include "framework/window/Subscriber.h"
#include "framework/window/WindowOverlay.h"

namespace Orbwright {

bool FramePresenter::RunFrame(RenderDevice& device, Subscriber& subscriber, WindowOverlay* overlay,
                              int topInset, bool force)
{
    if (!device.CanFingerprint()) {
        if (overlay)
            overlay->BuildFrame();
        subscriber.Render(&device);
        ++presents_;
        changed_ = true;
        return true;
    }
    device.BeginFingerprint();
    subscriber.Render(&device);
    FrameHash hash;
    hash.Add(device.EndFingerprint());
    hash.Add(overlay ? overlay->BuildFrame() : uint64_t(0));
    const uint64_t size[3] = {device.width, device.height, uint64_t(topInset)};
    hash.Add(size);
    const uint64_t fingerprint = hash.Value();
    changed_ = fingerprint != builtFingerprint_;
    builtFingerprint_ = fingerprint;
    // Any one of force, a pending redraw or a first frame overrides a match. Returning here leaves
    // redrawFrames_ and the presented hash as they were.
    if (!force && redrawFrames_ == 0 && presentedAny_ && fingerprint == presentedFingerprint_)
        return false;
    // The overlay draws the frame just built from inside Present.
    subscriber.Render(&device);
    presentedFingerprint_ = fingerprint;
    presentedAny_ = true;
    if (redrawFrames_ > 0)
        --redrawFrames_;
    ++presents_;
    return true;
}

}  // namespace Orbwright
