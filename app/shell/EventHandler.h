// EventHandler: the outcomes the game reports that need the player — no
// further level (1025), the tank destroyed (1026), a new best result (1027),
// saving the recording (1028), a level won in play (1029) — and the window's
// close request (16).
#pragma once

#include "game/GameIds.h"

namespace ZbApp {

struct ShellContext;
class RecordingFlow;

class EventHandler {
public:
    EventHandler(ShellContext& context, RecordingFlow& recording);

    void Handle(int code);

private:
    void ShowWinMoment();
    void FlashTankCell();

    ShellContext& ctx_;
    RecordingFlow& recording_;
};

}  // namespace ZbApp
