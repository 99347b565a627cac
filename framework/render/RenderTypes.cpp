/*
 * Maps a result code to its message by using the code as an index into a fixed table.
 */
#include "framework/render/RenderTypes.h"

namespace Orbwright {

const char* RenderResultText(int code)
{
    // The order must match RenderResult: entry 3, for example, is the text for RenderOutOfMemory.
    // A new code needs its text at the same position.
    static const char* const kTexts[] = {
        "The operation completed successfully.",
        "An unknown error occurred.",
        "Not implemented.",
        "Not enough memory is available to complete this request.",
        "Unable to create a device and swapchain.",
        "Unable to get the swapchain buffer.",
        "Unable to create the rendertarget view.",
        "Unable to create the depth stencil texture.",
        "Unable to create the depth stencil view.",
        "Unable to create the constant buffer.",
        "Unable to create the input layout.",
        "Unable to compile the vertex shader.",
        "Unable to create the vertex shader.",
        "Unable to compile the pixel shader.",
        "Unable to create the pixel shader.",
    };
    // Codes such as -1 or 15 fall outside the 15 entries and get entry 1.
    if (code < 0 || code >= int(sizeof(kTexts) / sizeof(kTexts[0])))
        return kTexts[1];
    return kTexts[code];
}

}  // namespace Orbwright
