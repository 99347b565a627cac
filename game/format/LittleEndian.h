// The game's files store every number little-endian, whatever the machine:
// these read and write them byte by byte.
#pragma once

#include <cstdint>

namespace ZbGame {

inline uint16_t ReadU16LE(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline void WriteU16LE(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace ZbGame
