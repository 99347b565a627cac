// SoundPlayer: the game's sound effects on SDL2_mixer.
//
// Sixteen numbered sounds (1..16) plus the short beep, each a complete WAV
// image held in memory by the caller (the embedded resources live for the
// whole program). One mixer channel carries everything, so a new sound cuts
// off the one still playing, and sound 0 simply silences the channel.
//
// Without an audio device the player stays silent: loading still succeeds,
// because a missing device is not the program's fault, and every play call
// becomes a no-op.
#pragma once

#include <cstddef>

struct Mix_Chunk;

namespace ZbApp {

class SoundPlayer {
public:
    static constexpr int kSoundCount = 16;

    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the audio device. False (and silence from then on) when SDL finds
    // no usable device. Sounds given before the device opened are decoded now.
    bool OpenDevice();
    // Frees every decoded sound and closes the device.
    void CloseDevice();
    bool HasDevice() const { return deviceOpen_; }

    // Takes sound `id` (1..16) from a WAV image that must outlive the player.
    // False only for a bad id or no data at all; data the mixer cannot decode
    // leaves that one sound silent.
    bool Load(int id, const void* wav, size_t size);
    bool IsLoaded(int id) const;
    // The beep that stands in for the system's default message beep.
    bool LoadBeep(const void* wav, size_t size);

    // Starts sound `id`, cutting off the current one; 0 (or an empty slot)
    // only silences the channel.
    void Play(int id);
    void Beep();
    // True while the channel still plays something.
    bool IsPlaying() const;
    // The sound now playing: 1..16, kBeepId for the beep, 0 for none.
    int PlayingSound() const;
    static constexpr int kBeepId = kSoundCount + 1;

private:
    struct Slot {
        const void* data = nullptr;
        size_t size = 0;
        Mix_Chunk* chunk = nullptr;
    };
    static constexpr int kBeepSlot = kBeepId;

    void Decode(Slot& slot);
    bool Replace(Slot& slot, const void* wav, size_t size);
    void PlaySlot(int index);

    Slot slots_[kSoundCount + 2];  // 0 unused, 1..16 sounds, 17 the beep
    bool deviceOpen_ = false;
};

}  // namespace ZbApp
