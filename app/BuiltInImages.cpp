#include "app/BuiltInImages.h"

#include "framework/io/MemoryStream.h"
#include "resources/EmbeddedResources.h"

namespace {

BuiltInPackage Embedded(const char* name)
{
    BuiltInPackage p;
    const auto bytes = Orbwright::FindEmbeddedResource(name);
    if (!bytes.empty())
        p.stream = new Orbwright::MemoryStream(bytes.data(), bytes.size());
    return p;
}

}  // namespace

BuiltInPackage BuiltInOpeningPackage() { return Embedded("OPENING_TEXTURES"); }

BuiltInPackage BuiltInSpritePackage() { return Embedded("SPRITE_TEXTURES"); }
