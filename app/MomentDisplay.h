// MomentDisplay: draws the shell's Moment over the game picture, inside a
// UI frame (under the menu bar and the boxes): the win panel centred on the
// board in the control panel's navy and gold, or the red flash of the
// tank's cell.
#pragma once

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp {

struct Moment;

void DrawMoment(const Moment& moment, const ZbGame::CZbox& game, int topInset, int dpiY);

}  // namespace ZbApp
