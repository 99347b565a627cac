/*
 * Turns the boxes and moments drawn in each frame into shown and closed lines of the test event
 * log. Between BeginFrame and EndFrame, Note adds or marks entries, and EndFrame compares
 * fingerprints. FrameShown then acts on both: it closes entries the last frame left out before it
 * reports newly settled ones. Result must arrive while its entry is still listed, since Close
 * writes the stored answer.
 */
#include "framework/ui/BoxEventLog.h"

#include "framework/core/TestEvents.h"

namespace Orbwright {

BoxEventLog::Box* BoxEventLog::Find(uint64_t key)
{
    for (Box& box : boxes_)
        if (box.key == key)
            return &box;
    return nullptr;
}

void BoxEventLog::BeginFrame()
{
    for (Box& box : boxes_)
        box.drawn = false;
}

void BoxEventLog::Drawn(uint64_t key, std::string_view what)
{
    Note(key, "box", what);
}

void BoxEventLog::MomentDrawn(uint64_t key)
{
    Note(key, "moment", "");
}

void BoxEventLog::Note(uint64_t key, std::string_view kind, std::string_view what)
{
    if (!TestEvents::Enabled())
        return;
    Box* box = Find(key);
    if (!box) {
        // Kind and text are fixed at the first drawing; later calls for the same key only mark the
        // entry and count frames.
        boxes_.push_back({key, std::string(kind), std::string(what)});
        box = &boxes_.back();
    }
    box->drawn = true;
    ++box->frames;
}

void BoxEventLog::EndFrame(uint64_t fingerprint)
{
    steady_ = fingerprint == lastFingerprint_;
    lastFingerprint_ = fingerprint;
}

void BoxEventLog::Result(uint64_t key, std::string result)
{
    if (Box* box = Find(key))
        box->result = std::move(result);
}

void BoxEventLog::Shown(Box& box)
{
    box.shown = true;
    TestEvents::Write(box.kind + "-shown" + (box.what.empty() ? "" : " " + box.what));
}

void BoxEventLog::Close(Box& box)
{
    // A box that went before it was ever on screen still gets its shown
    // line, so that every closed line has one.
    if (!box.shown)
        Shown(box);
    std::string line = box.kind + "-closed ";
    if (!box.what.empty())
        line += box.what + " ";
    TestEvents::Write(line + box.result);
}

void BoxEventLog::FrameShown()
{
    for (auto it = boxes_.begin(); it != boxes_.end();) {
        if (it->drawn) {
            ++it;
            continue;
        }
        Close(*it);
        it = boxes_.erase(it);
    }
    for (Box& box : boxes_) {
        // If the picture changes between frames 1 and 2 but not between 2 and 3, the line comes
        // after frame 3; a box in a picture that keeps changing gets its line at frame 8.
        if (!box.shown && box.frames >= 2 && (steady_ || box.frames >= 8)) {
            Shown(box);
        }
    }
}

void BoxEventLog::CloseAll()
{
    for (Box& box : boxes_)
        Close(box);
    boxes_.clear();
}

}  // namespace Orbwright
