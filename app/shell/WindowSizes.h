// WindowSizes: which of the three window sizes a screen can take.
#pragma once

#include <functional>

namespace ZbApp {

inline constexpr int kSmallSize = 1, kLargeSize = 3;

// The size to use this run for the stored one: the stored size when it
// fits (or is not one of 1..3), else the largest size that fits, else
// Small (which the window then places at the usable area's top-left
// corner).
int SizeForScreen(int stored, const std::function<bool(int)>& fits);

}  // namespace ZbApp
