// StatusDisplay: the status block (level, moves and shots, best result,
// recording and playback state) drawn as text in the free client area
// below the control panel, with the user interface's own font so it stays
// crisp at every size. It never draws outside that area, so the board is
// never covered.
#pragma once

#include "app/status/StatusModel.h"

#include <string>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp {

class StatusDisplay {
public:
    // Once a frame, after the game tick.
    void Update(ZbGame::CZbox& game) { model_.Update(game); }
    // Inside a UI frame: `topInset` is the menu strip above the client area,
    // the client size is in pixels.
    void Draw(const ZbGame::CZbox& game, int topInset, int clientWidth, int clientHeight, int dpiX,
              int dpiY) const;

    // The lines the block shows (the state log reads their counters).
    const Status::StatusModel& Model() const { return model_; }

    // On the very first start the block ends with this line (empty: none).
    void SetWelcome(std::string text) { welcome_ = std::move(text); }
    // A line that tells how to go on where play has stopped (empty: none).
    void SetNextStep(std::string text) { nextStep_ = std::move(text); }
    // A notice shown first in the block while it lasts (empty: none).
    void SetNotice(std::string text) { notice_ = std::move(text); }
    // The lines of the level's par and of the file's solved levels, ready
    // made in the player's language (empty: none).
    void SetProgress(std::string par, std::string solved)
    {
        par_ = std::move(par);
        solved_ = std::move(solved);
    }

private:
    Status::StatusModel model_;
    std::string welcome_;
    std::string nextStep_;
    std::string notice_;
    std::string par_, solved_;
};

}  // namespace ZbApp
