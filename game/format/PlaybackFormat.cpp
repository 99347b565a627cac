/*
 * Converts the 66-byte header of a playback file to and from PlaybackHeader; the key bytes after
 * it are not handled here, and keyCount passes through as any 16-bit value.
 */
#include "game/format/PlaybackFormat.h"

#include <cstring>

#include "game/format/LittleEndian.h"

namespace ZbGame {

namespace {
// The asserts check the offsets against the text field sizes: 31 + 31 = 62, then two 16-bit
// numbers end the header at 66.
constexpr size_t kNameAt = 0, kAuthorAt = 31, kLevelAt = 62, kKeyCountAt = 64;
static_assert(kAuthorAt == sizeof(PlaybackHeader::levelName));
static_assert(kLevelAt == kAuthorAt + sizeof(PlaybackHeader::author));
static_assert(kPlaybackHeaderSize == kKeyCountAt + 2);
}  // namespace

void DecodePlaybackHeader(const uint8_t bytes[kPlaybackHeaderSize], PlaybackHeader& out)
{
    std::memcpy(out.levelName, bytes + kNameAt, sizeof out.levelName);
    std::memcpy(out.author, bytes + kAuthorAt, sizeof out.author);
    out.level = ReadU16LE(bytes + kLevelAt);
    out.keyCount = ReadU16LE(bytes + kKeyCountAt);
}

void EncodePlaybackHeader(const PlaybackHeader& header, uint8_t bytes[kPlaybackHeaderSize])
{
    std::memcpy(bytes + kNameAt, header.levelName, sizeof header.levelName);
    std::memcpy(bytes + kAuthorAt, header.author, sizeof header.author);
    WriteU16LE(bytes + kLevelAt, header.level);
    WriteU16LE(bytes + kKeyCountAt, header.keyCount);
}

}  // namespace ZbGame
