// GameSounds: the sound effects as the shell sees them. The program's form
// (EmbeddedSounds, in zb_sound) plays the WAVs built into the program; tests
// record the calls.
#pragma once

namespace ZbApp {

// Resource names of sounds 1..16, in the order they are loaded.
inline constexpr const char* kSoundNames[17] = {
    nullptr, "BRICKS", "FIRE",   "MOVE",  "HEAD",  "TURN",   "ENDLEV", "DIE",  "ANTI1",
    "ANTI2", "DEFLB",  "LASER2", "PUSH2", "PUSH1", "ROTATE", "PUSH3",  "SINK",
};

class GameSounds {
public:
    virtual ~GameSounds() = default;
    // Takes sound `id` (1..16) from the program; false when it is missing.
    virtual bool Load(int id) = 0;
    // Starts sound `id`, cutting off the current one; 0 silences.
    virtual void Play(int id) = 0;
    // The default message beep.
    virtual void Beep() = 0;
};

}  // namespace ZbApp
