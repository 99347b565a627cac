// Contents: little-endian helpers; node reader; file reader; writer.
#include "framework/io/ResourceFile.h"

#include "framework/io/MemoryStream.h"
#include "framework/io/Stream.h"

#include <zlib.h>

#include <new>

namespace Orbwright {

// ---- little-endian helpers ---------------------------------------------------

namespace {

// Builds the value from single bytes, so the result does not depend on the machine's byte order.
// On a short read out is left unset.
bool ReadU32(Stream* stream, uint32_t* out)
{
    uint8_t b[4];
    if (stream->Read(b, 4) != 4)
        return false;
    *out = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return true;
}

bool ReadU16(Stream* stream, uint16_t* out)
{
    uint8_t b[2];
    if (stream->Read(b, 2) != 2)
        return false;
    *out = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Bytes left between the position and the end (0 if the stream cannot say).
uint64_t Remaining(Stream* stream)
{
    const uint64_t size = stream->GetSize();
    const uint64_t at = stream->Tell();
    return at < size ? size - at : 0;
}

bool Skip(Stream* stream, uint64_t n)
{
    if (n == 0)
        return true;
    // The check is needed because a MemoryStream accepts a seek past its end and would report
    // success.
    if (n > Remaining(stream))
        return false;
    return stream->Seek(static_cast<int64_t>(n), SeekCurrent);
}

// ---- node reader -----------------------------------------------------------

bool ReadName(Stream* stream, std::string* name, uint64_t* bytesRead)
{
    // The length comes in groups of seven bits, lowest group first, with the high bit set while
    // more follow: AC 02 is 44 + (2 << 7) = 300. bytesRead counts these bytes and the characters,
    // which version 6 needs to find the end of the name part.
    uint64_t length = 0;
    *bytesRead = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t byte;
        if (stream->Read(&byte, 1) != 1)
            return false;
        ++*bytesRead;
        length |= uint64_t{byte & 0x7Fu} << (7 * i);
        if (!(byte & 0x80))
            break;
        if (i == 4)
            return false;  // a sixth length byte would be needed
    }
    // Five bytes can claim up to 2^35 - 1 characters, so the claim is tested before memory is
    // reserved for it.
    if (length > Remaining(stream))
        return false;
    name->resize(static_cast<size_t>(length));
    if (length && stream->Read(name->data(), name->size()) != name->size())
        return false;
    *bytesRead += length;
    return true;
}

// Reads one node and then its children, depth first: kind, name, data, child count. node->version
// must be set beforehand, since version 6 adds the sizes of the name and data parts and has a
// 16-bit count. On failure the node keeps whatever was read so far.
bool ReadNodeAt(ResourceNode* node, Stream* stream, int depth)
{
    // Bounds the recursion, so a deeply nested file cannot exhaust the stack. The root is at depth
    // 0.
    if (depth > kMaxResourceDepth)
        return false;
    const bool old = node->version == 6;

    if (!ReadU32(stream, &node->kind))
        return false;
    uint16_t namePart = 0;
    if (old && !ReadU16(stream, &namePart))
        return false;
    uint64_t nameBytes;
    if (!ReadName(stream, &node->name, &nameBytes))
        return false;
    // The name part may be longer than the name it holds. With namePart 16 and a name taking 1 +
    // 10 bytes, 5 bytes are skipped; a smaller namePart is ignored.
    if (old && namePart > nameBytes && !Skip(stream, namePart - nameBytes))
        return false;

    uint32_t dataPart = 0;
    if (old && !ReadU32(stream, &dataPart))
        return false;
    uint32_t size;
    // Tested against the bytes left before the buffer is sized from it.
    if (!ReadU32(stream, &size) || size > Remaining(stream))
        return false;
    node->data.clear();
    if (size) {
        node->data.resize(size);
        if (stream->Read(node->data.data(), size) != size)
            return false;
    }
    // dataPart includes the four bytes of the size field: 12 with a size of 5 skips 3. The 64-bit
    // sum cannot wrap for a size near the 32-bit limit.
    if (old && dataPart > uint64_t{size} + 4 && !Skip(stream, dataPart - (uint64_t{size} + 4)))
        return false;

    uint32_t count;
    if (old) {
        uint16_t count16;
        if (!ReadU16(stream, &count16))
            return false;
        count = count16;
    } else if (!ReadU32(stream, &count)) {
        return false;
    }
    // The smallest node takes 11 bytes (v6: 13): no more children than fit.
    if (count > Remaining(stream) / 11)
        return false;
    node->children.clear();
    node->children.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto child = std::make_unique<ResourceNode>();
        // Set before the recursive call, which chooses the layout by version.
        child->version = node->version;
        child->parent = node;
        child->compressed = node->compressed;
        // The node lives on the heap, so this pointer stays good after ownership moves into the
        // vector.
        ResourceNode* raw = child.get();
        node->children.push_back(std::move(child));
        if (!ReadNodeAt(raw, stream, depth + 1))
            return false;
    }
    return true;
}

}  // namespace

// The parent owns the new node; the returned pointer is valid until the child is removed or the
// parent destroyed.
ResourceNode* ResourceNode::AddChild(std::string childName, uint32_t childKind)
{
    auto child = std::make_unique<ResourceNode>();
    child->version = version;
    child->name = std::move(childName);
    child->kind = childKind;
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

bool ReadNode(ResourceNode* node, Stream* stream)
{
    return node && stream && ReadNodeAt(node, stream, 0);
}

void FreeResourceTree(ResourceNode* root)
{
    if (!root)
        return;
    // Dropping the children frees the whole subtree through their unique_ptrs. The root object
    // itself is not deleted and keeps its kind and version.
    root->children.clear();
    root->data.clear();
    // clear alone would keep the buffer allocated.
    root->data.shrink_to_fit();
    root->name.clear();
}

// ---- file reader -----------------------------------------------------------

bool ReadResourceFile(Stream* stream, ResourceNode* root)
{
    if (!stream || !root)
        return false;
    uint8_t magic[4];
    // The fourth byte is judged further down, as it tells whether the body is packed.
    if (stream->Read(magic, 4) != 4 || magic[0] != 'K' || magic[1] != 'R' || magic[2] != 'T')
        return false;
    // Stored in the root first, because ReadNode takes the layout from there and passes it on to
    // each child.
    if (!ReadU32(stream, &root->version))
        return false;
    uint32_t count;
    // Version 8 has one more count ahead of the body. It is read only to move past it; the tree is
    // built from the counts inside the nodes.
    if (root->version > 7 && !ReadU32(stream, &count))
        return false;
    if (root->version < 6 || root->version > 8)
        return false;

    if (magic[3] == 0xFF) {
        root->compressed = false;
        // An unpacked file has no such field, so -1 stands in for it.
        root->extra = -1;
        return ReadNode(root, stream);
    }
    if (magic[3] != 'Z')
        return false;

    root->compressed = true;
    uint32_t inflatedSize, packedSize, extra;
    if (!ReadU32(stream, &inflatedSize) || !ReadU32(stream, &packedSize) ||
        !ReadU32(stream, &extra))
        return false;
    root->extra = static_cast<int32_t>(extra);
    // zlib cannot expand more than about 1032 to 1.
    if (packedSize > Remaining(stream) || inflatedSize > kMaxResourceInflatedSize ||
        inflatedSize > uint64_t{packedSize} * 1032 + 64)
        return false;
    std::vector<uint8_t> packed(packedSize);
    if (packedSize && stream->Read(packed.data(), packedSize) != packedSize)
        return false;
    std::vector<uint8_t> body(inflatedSize);
    // On entry this is the room in body, on return the length really produced; the stream below is
    // made with the latter, so a shorter body ends where its data ends.
    uLongf bodySize = inflatedSize;
    if (uncompress(body.data(), &bodySize, packed.data(), packedSize) != Z_OK)
        return false;
    // The stream borrows body without an owner. That holds because body outlives it and the nodes
    // copy their names and data out of it.
    const Ref<MemoryStream> memory(
        new MemoryStream(body.data(), bodySize, MemoryStream::AccessRead));
    return ReadNode(root, memory.get());
}

// ---- writer ----------------------------------------------------------------

namespace {

// Appends a node and its subtree in the order ReadNodeAt expects for versions 7 and 8. The limits
// match the reader's depth and keep the 32-bit size fields from being cut short.
bool PutNode(std::vector<uint8_t>& out, const ResourceNode& node, int depth)
{
    if (depth > kMaxResourceDepth || node.data.size() > UINT32_MAX ||
        node.children.size() > UINT32_MAX)
        return false;
    PutU32(out, node.kind);
    uint64_t length = node.name.size();
    // Runs at least once, so an empty name still gets its length byte of 0. A length of 300 gives
    // AC, then 02.
    do {
        uint8_t byte = length & 0x7F;
        length >>= 7;
        if (length)
            byte |= 0x80;
        out.push_back(byte);
    } while (length);
    out.insert(out.end(), node.name.begin(), node.name.end());
    PutU32(out, static_cast<uint32_t>(node.data.size()));
    out.insert(out.end(), node.data.begin(), node.data.end());
    PutU32(out, static_cast<uint32_t>(node.children.size()));
    for (const auto& child : node.children) {
        if (!PutNode(out, *child, depth + 1))
            return false;
    }
    return true;
}

}  // namespace

// Builds the complete file in memory and hands it over in one Write, so a tree that is too deep or
// a failed compression leaves the stream untouched. The version argument decides the format, not
// root.version; 6 is refused because PutNode writes no part sizes.
bool WriteResourceFile(Stream* stream, const ResourceNode& root, uint32_t version, bool compress,
                       int32_t extra)
{
    if (!stream || (version != 7 && version != 8))
        return false;
    std::vector<uint8_t> body;
    if (!PutNode(body, root, 0))
        return false;

    std::vector<uint8_t> out = {'K', 'R', 'T', static_cast<uint8_t>(compress ? 'Z' : 0xFF)};
    PutU32(out, version);
    if (version > 7)
        PutU32(out, static_cast<uint32_t>(root.children.size()));
    if (compress) {
        // The header has only 32 bits for this size.
        if (body.size() > UINT32_MAX)
            return false;
        // First the worst-case room for the packed data, then, after compress2, its true length;
        // only that many bytes are copied out.
        uLongf packedSize = compressBound(body.size());
        std::vector<uint8_t> packed(packedSize);
        if (compress2(packed.data(), &packedSize, body.data(), body.size(), Z_BEST_COMPRESSION) !=
            Z_OK)
            return false;
        PutU32(out, static_cast<uint32_t>(body.size()));
        PutU32(out, static_cast<uint32_t>(packedSize));
        // Written for packed files only; for an unpacked one the value is dropped and reads back
        // as -1.
        PutU32(out, static_cast<uint32_t>(extra));
        out.insert(out.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(packedSize));
    } else {
        out.insert(out.end(), body.begin(), body.end());
    }
    return stream->Write(out.data(), out.size()) == out.size();
}

}  // namespace Orbwright
