/*
 * Keeps one slot per sound with the caller's WAV pointer and, while a device is open, the decoded
 * chunk. The two are separate so that sounds can be loaded before or after OpenDevice, and so that
 * reopening the device decodes them again from the same memory. A chunk is freed only after the
 * channel that may be playing it is halted.
 */
#include "app/shell/sound/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

namespace ZbApp {

namespace {
// Short effects: a small buffer keeps the delay between a move and its
// sound below a frame or two.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kChannel = 0;
}  // namespace

SoundPlayer::~SoundPlayer()
{
    CloseDevice();
}

bool SoundPlayer::OpenDevice()
{
    if (deviceOpen_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        // Undoes the SDL_InitSubSystem above, whose use count would otherwise stay raised.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    deviceOpen_ = true;
    for (Slot& slot : slots_)
        Decode(slot);
    return true;
}

void SoundPlayer::CloseDevice()
{
    if (!deviceOpen_)
        return;
    Mix_HaltChannel(-1);
    for (Slot& slot : slots_) {
        if (slot.chunk) {
            Mix_FreeChunk(slot.chunk);
            slot.chunk = nullptr;
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

void SoundPlayer::Decode(Slot& slot)
{
    if (!deviceOpen_ || slot.chunk || !slot.data || slot.size == 0)
        return;
    // The chunk is converted to the device's format; the image stays ours.
    SDL_RWops* rw = SDL_RWFromConstMem(slot.data, static_cast<int>(slot.size));
    if (rw)
        slot.chunk = Mix_LoadWAV_RW(rw, 1);
}

bool SoundPlayer::Load(int id, const void* wav, size_t size)
{
    if (id < 1 || id > kSoundCount)
        return false;
    return Replace(slots_[id], wav, size);
}

bool SoundPlayer::IsLoaded(int id) const
{
    return id >= 1 && id <= kSoundCount && slots_[id].data != nullptr;
}

bool SoundPlayer::LoadBeep(const void* wav, size_t size)
{
    return Replace(slots_[kBeepSlot], wav, size);
}

bool SoundPlayer::Replace(Slot& slot, const void* wav, size_t size)
{
    // Bad input returns before the slot is touched, so the earlier sound stays. The upper limit
    // exists because Decode passes the size to SDL as an int.
    if (!wav || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return false;
    if (slot.chunk) {
        Mix_HaltChannel(kChannel);
        Mix_FreeChunk(slot.chunk);
        slot.chunk = nullptr;
    }
    slot.data = wav;
    slot.size = size;
    Decode(slot);
    return true;
}

void SoundPlayer::PlaySlot(int index)
{
    if (!deviceOpen_)
        return;
    Mix_HaltChannel(kChannel);
    // Index 0 ends here with the channel already halted, which is how Play(0) silences it.
    if (index >= 1 && index <= kBeepSlot && slots_[index].chunk)
        Mix_PlayChannel(kChannel, slots_[index].chunk, 0);
}

void SoundPlayer::Play(int id)
{
    if (id < 0 || id > kSoundCount)
        return;
    PlaySlot(id);
}

void SoundPlayer::Beep()
{
    PlaySlot(kBeepSlot);
}

bool SoundPlayer::IsPlaying() const
{
    return deviceOpen_ && Mix_Playing(kChannel) != 0;
}

int SoundPlayer::PlayingSound() const
{
    // Mix_GetChunk may still name a chunk that has finished, so the channel is asked first.
    if (!IsPlaying())
        return 0;
    const Mix_Chunk* playing = Mix_GetChunk(kChannel);
    for (int i = 1; i <= kBeepSlot; ++i) {
        // The null test keeps an undecoded slot from matching a null chunk.
        if (slots_[i].chunk && slots_[i].chunk == playing)
            return i;
    }
    return 0;
}

}  // namespace ZbApp
