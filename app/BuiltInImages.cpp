/*
 * Looks up an embedded resource by name and wraps its bytes in a new memory stream; a missing or
 * empty resource gives an empty Ref instead, which the caller has to test.
 */
#include "app/BuiltInImages.h"

#include "framework/io/MemoryStream.h"
#include "resources/EmbeddedResources.h"

namespace ZbApp {

namespace {

using Orbwright::Ref;
using Orbwright::Stream;

Ref<Stream> Embedded(const char* name)
{
    const auto bytes = Orbwright::FindEmbeddedResource(name);
    if (bytes.empty())
        return Ref<Stream>();
    return Ref<Stream>(new Orbwright::MemoryStream(bytes.data(), bytes.size()));
}

}  // namespace

Ref<Stream> BuiltInOpeningPackage()
{
    return Embedded("OPENING_TEXTURES");
}

Ref<Stream> BuiltInSpritePackage()
{
    return Embedded("SPRITE_TEXTURES");
}

}  // namespace ZbApp
