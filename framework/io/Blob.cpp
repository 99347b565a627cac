#include "framework/io/Blob.h"

#include <new>

namespace Orbwright {

Blob* Blob::Allocate(uint64_t size)
{
    if (size > SIZE_MAX)
        return nullptr;
    // One extra zero byte lets texts be handed out terminated.
    auto* data = new (std::nothrow) uint8_t[static_cast<size_t>(size) + 1]();
    if (!data)
        return nullptr;
    return new (std::nothrow) Blob(data, size);
}

}  // namespace Orbwright
