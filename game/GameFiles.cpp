/*
 * Reads and writes at a given stream offset, treating a null stream, negative offset or failed
 * seek as nothing transferred, and derives companion file names from the level path.
 */
#include "game/GameFiles.h"

namespace ZbGame {

size_t ReadAt(Orbwright::Stream* s, int64_t offset, void* buffer, size_t n)
{
    if (!s || offset < 0 || !s->Seek(offset, Orbwright::SeekBegin))
        return 0;
    size_t got = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (got < n) {
        size_t r = s->Read(out + got, n - got);
        // A short read is continued; a read of 0 ends the loop with the count so far.
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

bool WriteAt(Orbwright::Stream* s, int64_t offset, const void* buffer, size_t n)
{
    if (!s || offset < 0 || !s->Seek(offset, Orbwright::SeekBegin))
        return false;
    return s->Write(buffer, n) == n;
}

std::string DerivedFilePath(const std::string& levelPath, const char* suffix)
{
    const size_t dot = levelPath.rfind('.');
    return (dot == std::string::npos ? levelPath : levelPath.substr(0, dot)) + suffix;
}

}  // namespace ZbGame
