// CRC-32 (reflected polynomial 0xEDB88320, initial value and final XOR
// 0xFFFFFFFF): the hash the framework keys names with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Orbwright {

// Continues a CRC over more bytes; start with crc = 0.
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);
inline uint32_t Crc32(std::string_view text)
{
    return Crc32(text.data(), text.size());
}

}  // namespace Orbwright
