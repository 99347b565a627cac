/*
 * Looks up WAV resources built into the program by name and hands their memory to the SoundPlayer,
 * which decodes and plays them.
 */
#include "app/shell/sound/EmbeddedSounds.h"

#include "resources/EmbeddedResources.h"

namespace ZbApp {

EmbeddedSounds::EmbeddedSounds()
{
    player_.OpenDevice();
    const auto beep = Orbwright::FindEmbeddedResource("BEEP");
    player_.LoadBeep(beep.data(), beep.size());
}

bool EmbeddedSounds::Load(int id)
{
    // Checked first because id indexes kSoundNames.
    if (id < 1 || id > SoundPlayer::kSoundCount)
        return false;
    const auto wav = Orbwright::FindEmbeddedResource(kSoundNames[id]);
    if (wav.empty())
        return false;
    return player_.Load(id, wav.data(), wav.size());
}

}  // namespace ZbApp
