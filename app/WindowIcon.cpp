/*
 * Looks up the embedded picture, decodes it through a memory stream and hands the pixels to the
 * window, whose own result is returned. Every earlier failure returns before the window is
 * touched.
 */
#include "app/WindowIcon.h"

#include "framework/core/Ref.h"
#include "framework/io/MemoryStream.h"
#include "framework/render/image/Image.h"
#include "framework/render/image/PngDecoder.h"
#include "framework/window/Window.h"
#include "resources/EmbeddedResources.h"

namespace ZbApp {

bool SetBuiltInWindowIcon(Orbwright::Window& window)
{
    const auto bytes = Orbwright::FindEmbeddedResource("ICON");
    if (bytes.empty())
        return false;
    const Orbwright::Ref<Orbwright::Stream> stream(
        new Orbwright::MemoryStream(bytes.data(), bytes.size()));
    Orbwright::Image image;
    const bool decoded = Orbwright::DecodePng(stream.get(), &image);
    // A decode that succeeds but yields no pixels counts as a failure too.
    if (!decoded || image.IsEmpty())
        return false;
    return window.SetIconPixels(image.GetPixels(), int(image.GetWidth()), int(image.GetHeight()));
}

}  // namespace ZbApp
