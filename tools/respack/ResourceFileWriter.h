// Writing "KRT" resource files: a tree of named nodes with data blocks,
// version 8, body compressed with zlib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ResPack {

constexpr std::uint32_t kTextureKind = 72;
constexpr std::uint32_t kLevelKind = 5;
constexpr std::uint32_t kFileVersion = 8;

struct Node {
    std::uint32_t kind = 0;
    std::string name;
    std::vector<std::uint8_t> data;
    std::vector<Node> children;
};

// The node in the version 7/8 layout, children included.
void AppendNode(const Node& node, std::vector<std::uint8_t>& out);
// The whole file with a compressed body; false if zlib fails.
bool BuildResourceFile(const Node& root, std::vector<std::uint8_t>& out);

// A texture node over PNG levels (level 0 first, each half the last).
// Fails with a message when a file is no PNG or the sizes do not halve.
bool MakeTextureNode(const std::string& name,
                     const std::vector<std::vector<std::uint8_t>>& pngLevels, Node& out,
                     std::string& error);

}  // namespace ResPack
