// FramePresenter: shows a frame only when it draws something new.
//
// Each frame is first drawn into a fingerprint (RenderDevice.h): the
// subscriber's Render and the overlay's UI frame, with the size they fill.
// Only a frame whose fingerprint differs from the one on screen is drawn
// for real and presented; equal fingerprints mean equal pixels, so the
// picture stays what drawing every frame would give. A device that cannot
// fingerprint draws and presents every frame.
#pragma once

#include <cstdint>

namespace Orbwright {

class RenderDevice;
class Subscriber;
class WindowOverlay;

class FramePresenter {
public:
    // One frame; true when it was presented. `force` presents it whatever
    // it draws. `overlay` may be null.
    bool RunFrame(RenderDevice& device, Subscriber& subscriber, WindowOverlay* overlay,
                  int topInset, bool force);
    // The next `frames` frames are presented even when they draw what the
    // one on screen does (the window was exposed or resized: what is shown
    // may be gone).
    void Invalidate(int frames) { redrawFrames_ = frames > redrawFrames_ ? frames : redrawFrames_; }
    bool RedrawPending() const { return redrawFrames_ > 0; }
    // The last frame drew something else than the one before it.
    bool LastFrameChanged() const { return changed_; }
    uint64_t Presents() const { return presents_; }

private:
    int redrawFrames_ = 1;
    bool changed_ = false;
    bool presentedAny_ = false;
    uint64_t builtFingerprint_ = 0, presentedFingerprint_ = 0;
    uint64_t presents_ = 0;
};

}  // namespace Orbwright
