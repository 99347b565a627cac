// Resource files, and the texture levels of every texture node they hold.
#include "FuzzStream.h"

#include "framework/io/ResourceFile.h"
#include "framework/render/image/Image.h"
#include "framework/render/image/TextureLevels.h"

#include <vector>

namespace {

// Walks the tree depth first, counting the root as depth 0. A node deeper than kMaxResourceDepth
// is skipped together with its children, which bounds the recursion.
void DecodeTextures(const Orbwright::ResourceNode& node, int depth)
{
    if (depth > Orbwright::kMaxResourceDepth)
        return;
    if (node.kind == Orbwright::kResourceKindTexture) {
        // The images belong to this block, so they are freed before the walk goes down to the
        // children.
        std::vector<Orbwright::Image> images;
        Orbwright::DecodeTextureNode(node, &images);
    }
    for (const auto& child : node.children)
        DecodeTextures(*child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStream stream(data, size);
    Orbwright::ResourceNode root;
    if (Orbwright::ReadResourceFile(stream.get(), &root))
        DecodeTextures(root, 0);
    return 0;
}
