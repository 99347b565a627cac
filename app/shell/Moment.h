// Moment: what the board shows for a short while between the game and the
// next box — the panel after a win, or the red flash of the tank's cell
// before the death box. The shell fills it and waits (ShellUi::Linger); the
// window draws it over the game picture meanwhile.
#pragma once

#include <string>
#include <vector>

namespace ZbApp {

struct Moment {
    enum class Kind { None, Win, Death };
    Kind kind = Kind::None;
    std::vector<std::string> lines;  // Win: the title first
    int cellX = -1, cellY = -1;      // Death: the tank's cell
};

// How long each moment lasts unless a key or click ends it.
inline constexpr double kWinMomentSeconds = 1.5;
// Above par the moment offers R to try again: long enough to read and press it.
inline constexpr double kTryAgainMomentSeconds = 3.0;
inline constexpr double kDeathFlashSeconds = 0.4;

}  // namespace ZbApp
