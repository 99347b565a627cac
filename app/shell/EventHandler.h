// EventHandler: the outcomes the game reports that need the player — no
// further level (1025), the tank destroyed (1026), a new best result (1027),
// saving the recording (1028), a level won in play (1029) — and the window's
// close request (16).
#pragma once

#include "game/GameIds.h"

struct ShellContext;
class CommandHandler;

namespace ShellEvent {
inline constexpr int Close = 16;
inline constexpr int NoFurtherLevel = 1025;
inline constexpr int TankDestroyed = 1026;
inline constexpr int NewBest = 1027;
inline constexpr int SaveRecording = 1028;
inline constexpr int LevelWon = GameEvent::LevelWon;
}  // namespace ShellEvent

class EventHandler {
public:
    EventHandler(ShellContext& context, CommandHandler& commands);

    void Handle(int code);

private:
    void SaveRecording();
    void ShowWinMoment();
    void FlashTankCell();

    ShellContext& ctx_;
    CommandHandler& commands_;
};
