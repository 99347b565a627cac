/*
 * Moves whole files between memory and a file system, reporting any failure as false.
 */
#include "framework/io/WholeFile.h"

#include "framework/io/FileSystem.h"

namespace Orbwright {

bool ReadWholeStream(Stream* stream, std::vector<uint8_t>* out, uint64_t maxSize)
{
    if (!stream || !out)
        return false;
    const uint64_t size = stream->GetSize();
    // The size is checked before memory is reserved, and the seek lets the caller pass a stream at
    // any position.
    if (size > maxSize || size > SIZE_MAX || !stream->Seek(0, SeekBegin))
        return false;
    // A read that fails after this leaves out resized, so its contents count only on true.
    out->resize(static_cast<size_t>(size));
    return stream->Read(out->data(), out->size()) == out->size();
}

bool ReadWholeFile(FileSystem* fileSystem, const char* utf8Path, std::vector<uint8_t>* out,
                   uint64_t maxSize)
{
    if (!fileSystem)
        return false;
    const Ref<Stream> stream(fileSystem->Open(utf8Path, false));
    return stream && ReadWholeStream(stream.get(), out, maxSize);
}

bool WriteWholeFile(FileSystem* fileSystem, const char* utf8Path, const void* data, size_t size)
{
    return fileSystem && fileSystem->Replace(utf8Path, data, size) == 0;
}

}  // namespace Orbwright
