// Resource files ("KRT"): a tree of named nodes, each with a data block and
// any number of children, stored as is or zlib-compressed.
//
//   "KRT", body kind ('Z' compressed, 0xFF stored), u32 version (6, 7, 8),
//   [version > 7: u32 count of the root's children],
//   [compressed: u32 inflated size, u32 compressed size, i32 extra],
//   the root node (inflated from the zlib data when compressed).
//
//   node (versions 7 and 8): u32 kind, name length as base-128 (low 7 bits
//   first, at most 5 bytes), name bytes, u32 data size, data, u32 child
//   count, children. Version 6 adds a u16 name-part length after the kind
//   and a u32 data-part length before the data size, and counts children
//   in a u16. All numbers little-endian.
//
// Reading refuses sizes and counts the input cannot hold, so a hostile
// file never makes the reader allocate more than the file could fill.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orbwright {

class Stream;

struct ResourceNode {
    uint32_t version = 0;
    std::string name;
    uint32_t kind = 0;  // textures 72, their levels 5
    ResourceNode* parent = nullptr;
    std::vector<uint8_t> data;
    std::vector<std::unique_ptr<ResourceNode>> children;
    bool compressed = false;
    int32_t extra = -1;

    ResourceNode* AddChild(std::string childName, uint32_t childKind);
};

constexpr uint32_t kResourceKindTexture = 72;
constexpr uint32_t kResourceKindLevel = 5;

// Reads the header and the whole tree into root. On false the tree may be
// partly filled; FreeResourceTree (or destroying root) cleans it up.
bool ReadResourceFile(Stream* stream, ResourceNode* root);
// Reads one node and its children in the node's version's layout.
bool ReadNode(ResourceNode* node, Stream* stream);
void FreeResourceTree(ResourceNode* root);

// Writes a tree in the same layout (version 7 or 8). Used by the packer and
// by tests; extra is stored in the header of a compressed file.
bool WriteResourceFile(Stream* stream, const ResourceNode& root, uint32_t version = 8,
                       bool compress = true, int32_t extra = -1);

// Limits of the reader.
constexpr uint64_t kMaxResourceInflatedSize = 256u << 20;
constexpr int kMaxResourceDepth = 64;

}  // namespace Orbwright
