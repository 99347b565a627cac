// Blob: a reference-counted heap block (file contents, converted texts).
#pragma once

#include "framework/core/RefObject.h"

#include <cstddef>
#include <cstdint>

namespace Orbwright {

class Blob : public RefObject {
public:
    // Allocates size bytes (zeroed). Null when the memory cannot be had.
    static Blob* Allocate(uint64_t size);

    uint64_t Size() const { return size_; }
    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }

protected:
    ~Blob() override { delete[] data_; }

private:
    Blob(uint8_t* data, uint64_t size) : data_(data), size_(size) {}

    uint8_t* data_;
    uint64_t size_;
};

}  // namespace Orbwright
