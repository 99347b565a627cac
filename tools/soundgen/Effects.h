// The game's sound effects, each a short recipe for the synthesiser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

struct Effect {
    std::string name;               // the name the game looks the sound up by
    std::vector<std::int16_t> pcm;  // mono, kSampleRate
};

// The 16 game sounds in their numbered order (BRICKS .. SINK), then BEEP.
std::vector<Effect> MakeAllEffects();

}  // namespace SoundGen
