// Notice: a line the status area shows for a while — the position just
// saved, where a picture went, why the window is smaller than stored.
#pragma once

#include <string>

namespace ZbApp {

struct Notice {
    std::string text;
    double secondsLeft = 0;

    void Show(std::string line, double seconds)
    {
        text = std::move(line);
        secondsLeft = seconds;
    }
    // The frame's time has passed; the notice goes when its time is up.
    void Advance(double seconds)
    {
        if (secondsLeft <= 0)
            return;
        secondsLeft -= seconds;
        if (secondsLeft <= 0)
            text.clear();
    }
    bool Showing() const { return secondsLeft > 0 && !text.empty(); }
};

// How long a notice stays: one that confirms an action, one that explains.
inline constexpr double kBriefNoticeSeconds = 2.5;
inline constexpr double kPlaceNoticeSeconds = 8.0;  // one that names a file
inline constexpr double kLongNoticeSeconds = 20.0;

}  // namespace ZbApp
