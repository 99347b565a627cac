#include "dialogs/BoxPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace ZbDialogs {

namespace {

// A gap between the box and what it leaves in view, so that the box's
// frame does not seem to touch it.
constexpr int kGap = 4;

int Clamp(int v, int low, int high)
{
    return high < low ? low : std::clamp(v, low, high);
}

}  // namespace

int OverlapArea(const Area& a, const Area& b)
{
    const int w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const int h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

Area PlaceClearOf(const Area& window, int width, int height, const std::vector<Area>& inView)
{
    // Candidate edges: the window's sides and centre, and each side of
    // everything that should stay in view.
    std::vector<int> xs{window.x, window.Right() - width, window.x + (window.width - width) / 2};
    std::vector<int> ys{window.y, window.Bottom() - height,
                        window.y + (window.height - height) / 2};
    for (const Area& a : inView) {
        xs.push_back(a.Right() + kGap);
        xs.push_back(a.x - kGap - width);
        ys.push_back(a.Bottom() + kGap);
        ys.push_back(a.y - kGap - height);
    }
    const int centreX = window.x + window.width / 2, centreY = window.y + window.height / 2;
    Area best{};
    std::vector<int> bestScore;
    for (int cx : xs) {
        for (int cy : ys) {
            const Area at{Clamp(cx, window.x, window.Right() - width),
                          Clamp(cy, window.y, window.Bottom() - height), width, height};
            std::vector<int> score;
            for (const Area& a : inView)
                score.push_back(OverlapArea(at, a));
            score.push_back(std::abs(at.x + width / 2 - centreX) +
                            std::abs(at.y + height / 2 - centreY));
            if (bestScore.empty() || score < bestScore) {
                best = at;
                bestScore = std::move(score);
            }
        }
    }
    return best;
}

}  // namespace ZbDialogs
