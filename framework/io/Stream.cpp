/*
 * Builds size queries and resizing from Seek and Tell, for streams that have nothing more direct.
 * Truncate and SetSize call each other, so a stream overriding neither would recurse endlessly.
 */
#include "framework/io/Stream.h"

namespace Orbwright {

uint64_t Stream::GetSize()
{
    const uint64_t position = Tell();
    if (!Seek(0, SeekEnd))
        return 0;
    const uint64_t size = Tell();
    Seek(static_cast<int64_t>(position), SeekBegin);
    return size;
}

bool Stream::Truncate()
{
    return SetSize(Tell());
}

bool Stream::SetSize(uint64_t n)
{
    const uint64_t position = Tell();
    if (!Seek(static_cast<int64_t>(n), SeekBegin))
        return false;
    const bool ok = Truncate();
    if (ok)
        Seek(static_cast<int64_t>(position), SeekBegin);
    return ok;
}

}  // namespace Orbwright
