#include "app/BuiltInImages.h"

#include "app/PlaceholderArt.h"
#include "framework/io/MemoryStream.h"

#include <vector>

#if ZB_HAVE_EMBEDDED_RESOURCES
#include "resources/EmbeddedResources.h"
#endif

namespace {

BuiltInPackage OverBytes(const uint8_t* data, size_t size)
{
    BuiltInPackage p;
    if (data && size)
        p.stream = new Orbwright::MemoryStream(data, size);
    return p;
}

BuiltInPackage Embedded(const char* name)
{
#if ZB_HAVE_EMBEDDED_RESOURCES
    const auto bytes = Orbwright::FindEmbeddedResource(name);
    return OverBytes(bytes.data(), bytes.size());
#else
    (void)name;
    return {};
#endif
}

}  // namespace

// A build without the embedded art falls back to generated stand-ins of the
// same names and sizes.
BuiltInPackage BuiltInOpeningPackage()
{
    BuiltInPackage p = Embedded("OPENING_TEXTURES");
    if (p.stream)
        return p;
    static const std::vector<uint8_t> bytes = PlaceholderOpeningPackage();
    return OverBytes(bytes.data(), bytes.size());
}

BuiltInPackage BuiltInSpritePackage()
{
    BuiltInPackage p = Embedded("SPRITE_TEXTURES");
    if (p.stream)
        return p;
    static const std::vector<uint8_t> bytes = PlaceholderSpritePackage();
    return OverBytes(bytes.data(), bytes.size());
}
