/*
 * Probes sizes from large to small when the stored one fails: if only 1 and 2 fit, 3 becomes 2.
 */
#include "app/shell/WindowSizes.h"

namespace ZbApp {

int SizeForScreen(int stored, const std::function<bool(int)>& fits)
{
    if (stored < kSmallSize || stored > kLargeSize || fits(stored))
        return stored;
    for (int size = kLargeSize; size >= kSmallSize; --size)
        if (fits(size))
            return size;
    return kSmallSize;
}

}  // namespace ZbApp
