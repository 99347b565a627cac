/*
 * Both loaders allocate the texture first and let an image reader fill it in place, so null means
 * nothing to read, no memory or, for a bitmap, a failed read.
 */
#include "framework/render/TextureLoaders.h"

#include <cstddef>

#include "framework/core/Ref.h"
#include "framework/io/ResourceFile.h"
#include "framework/io/Stream.h"
#include "framework/render/Texture.h"
#include "framework/render/image/BitmapReader.h"
#include "framework/render/image/TextureLevels.h"

namespace Orbwright {

Texture* LoadBitmap(Stream* stream)
{
    if (!stream)
        return nullptr;
    const Ref<Stream> hold = Ref<Stream>::Share(stream);  // held for the duration
    Ref<Texture> texture(Texture::Create(1));
    // A failed allocation skips the read and comes out as null below; a failed read drops the
    // texture with its Ref.
    if (texture && !ReadBitmap(stream, texture->GetImage(0)))
        return nullptr;
    return texture.release();
}

Texture* LoadTextureNode(const ResourceNode* node)
{
    if (!node || node->children.empty())
        return nullptr;
    Texture* texture = Texture::Create(node->children.size());
    if (!texture)
        return nullptr;
    texture->SetName(node->name);
    DecodeTextureNode(*node, texture->GetImage(0), node->children.size());
    return texture;
}

}  // namespace Orbwright
