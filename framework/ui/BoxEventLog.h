// BoxEventLog: the box-shown and box-closed lines of the test event log
// (framework/core/TestEvents.h), taken from the boxes each UI frame draws;
// and the moment-shown and moment-closed lines of the timed moments, which
// hold the input as a box does but are no box.
// A box is shown once it has settled on screen: drawn in at least two
// frames (a new box is laid out in its first), the last of them the same
// as the one before (its focus and selection are in place and it takes
// input), or drawn in eight. It is closed once a frame without it is on
// screen. Does nothing while the log is off.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

class BoxEventLog {
public:
    // Each UI frame: BeginFrame, then Drawn for every box the frame holds.
    // `key` tells the boxes apart for as long as they live; `what` is the
    // box's part of the line ("dialog IDD_LEVELS", "message Zentrobox").
    void BeginFrame();
    void Drawn(uint64_t key, std::string_view what);
    void MomentDrawn(uint64_t key);
    // The frame is built: `fingerprint` stands for everything it draws.
    void EndFrame(uint64_t fingerprint);
    // The answer a closing box gave, written in its box-closed line.
    void Result(uint64_t key, std::string result);
    // The frame built last is on screen (presented, or the same as the one
    // that is).
    void FrameShown();
    // The window goes: every box still listed is closed.
    void CloseAll();

private:
    struct Box {
        uint64_t key;
        std::string kind;  // "box" or "moment"
        std::string what;
        std::string result = "-1";
        int frames = 0;
        bool drawn = false;
        bool shown = false;
    };
    Box* Find(uint64_t key);
    void Note(uint64_t key, std::string_view kind, std::string_view what);
    void Shown(Box& box);
    void Close(Box& box);
    std::vector<Box> boxes_;
    uint64_t lastFingerprint_ = 0;
    bool steady_ = false;  // the frame built last drew what the one before did
};

}  // namespace Orbwright
