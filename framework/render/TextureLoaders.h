// Textures from files and resource nodes. The pixels are decoded by the
// image readers; the device counterpart is made at the first draw.
#pragma once

namespace Orbwright {

class Stream;
class Texture;
struct ResourceNode;

// A one-image texture from a Windows bitmap; null when it cannot be read.
Texture* LoadBitmap(Stream* stream);
// A texture named after the node with one image per level; null when the
// node has no children.
Texture* LoadTextureNode(const ResourceNode* node);

}  // namespace Orbwright
