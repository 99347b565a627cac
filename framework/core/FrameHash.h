// FrameHash: a fast 64-bit hash over what a frame would draw (vertex data,
// render state), for telling a frame that changes the picture from one that
// does not. Not for anything stored: the value may change between builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Orbwright {

class FrameHash {
public:
    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Eight bytes a step, the tail zero-padded, the length mixed in last.
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        if (i < size) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, size - i);
            Mix(word);
        }
        Mix(uint64_t(size));
    }
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof value);
    }
    uint64_t Value() const
    {
        uint64_t h = state_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return h;
    }

private:
    void Mix(uint64_t word)
    {
        word *= 0x87C37B91114253D5ull;
        word = (word << 31) | (word >> 33);
        state_ = ((state_ ^ word) * 0x4CF5AD432745937Full) + 0x52DCE729;
        state_ = (state_ << 27) | (state_ >> 37);
    }

    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace Orbwright
