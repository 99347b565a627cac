// The CPU half of making a texture from a resource-file texture node: its
// levels decoded into images. The device upload is the render layer's.
//
// The node's data (when present) starts with a u16 level format (0 PNG,
// 1 raw 0xAARRGGBB pixels) and the u32 level-0 width and height at bytes
// 4 and 8; each child holds one level, level 0 first, each half the size
// of the one before.
#pragma once

#include "framework/render/image/Image.h"

#include <cstddef>
#include <vector>

namespace Orbwright {

struct ResourceNode;

constexpr uint16_t kTextureLevelPng = 0;
constexpr uint16_t kTextureLevelRaw = 1;

// images receives one image per child (a level that cannot be decoded
// stays empty). False when the node has no children. An unknown format is
// logged as an error with the node's name.
bool DecodeTextureNode(const ResourceNode& node, std::vector<Image>* images);
// The same into an array the caller made, one image per child: count must
// equal node.children.size().
bool DecodeTextureNode(const ResourceNode& node, Image* images, size_t count);

}  // namespace Orbwright
