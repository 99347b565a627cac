/*
 * Decodes the embedded icon pictures and hands the usable ones to the window together, in a single
 * call.
 */
#include "app/WindowIcon.h"

#include "framework/core/Ref.h"
#include "framework/io/MemoryStream.h"
#include "framework/render/image/Image.h"
#include "framework/render/image/PngDecoder.h"
#include "framework/window/Window.h"
#include "resources/EmbeddedResources.h"

#include <vector>

namespace ZbApp {

bool SetBuiltInWindowIcon(Orbwright::Window& window)
{
    // Smallest first: the window takes the last as its one SDL icon.
    std::vector<Orbwright::Image> images;
    for (const char* name : {"ICON16", "ICON24", "ICON32", "ICON", "ICON64", "ICON128"}) {
        // A size that is absent or does not decode is skipped, so the others still reach the
        // window.
        const auto bytes = Orbwright::FindEmbeddedResource(name);
        if (bytes.empty())
            continue;
        const Orbwright::Ref<Orbwright::Stream> stream(
            new Orbwright::MemoryStream(bytes.data(), bytes.size()));
        Orbwright::Image image;
        if (Orbwright::DecodePng(stream.get(), &image) && !image.IsEmpty())
            images.push_back(std::move(image));
    }
    if (images.empty())
        return false;
    // Filled only after images has stopped growing, since push_back may move the Image objects
    // whose pixels are taken here; images also outlives the call below.
    std::vector<Orbwright::Window::IconPixels> icons;
    for (const Orbwright::Image& image : images)
        icons.push_back({image.GetPixels(), int(image.GetWidth()), int(image.GetHeight())});
    return window.SetIconSizes(icons);
}

}  // namespace ZbApp
