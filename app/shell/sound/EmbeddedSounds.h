// EmbeddedSounds: the game's sounds as built into the program ("BRICKS" ..
// "SINK", and "BEEP" for the message beep), played through SoundPlayer.
#pragma once

#include "app/shell/GameSounds.h"
#include "app/shell/sound/SoundPlayer.h"

namespace ZbApp {

class EmbeddedSounds : public GameSounds {
public:
    // Opens the audio device (silence when there is none) and takes the beep.
    EmbeddedSounds();

    bool Load(int id) override;
    void Play(int id) override { player_.Play(id); }
    void Beep() override { player_.Beep(); }

    SoundPlayer& Player() { return player_; }

private:
    SoundPlayer player_;
};

}  // namespace ZbApp
