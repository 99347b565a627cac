// Playback files (recordings): a 66-byte header, then one byte per key
// (32 fire, 37..40 arrows).
//   0  level name  31 bytes, zero-terminated when shorter
//   31 author      31 bytes
//   62 level       u16, the 1-based level number when recorded
//   64 key count   u16, at most 65 500
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/GameTypes.h"

namespace ZbGame {

inline constexpr size_t kPlaybackHeaderSize = 66;

void DecodePlaybackHeader(const uint8_t bytes[kPlaybackHeaderSize], PlaybackHeader& out);
void EncodePlaybackHeader(const PlaybackHeader& header, uint8_t bytes[kPlaybackHeaderSize]);

}  // namespace ZbGame
