// Language files: decoding (byte-order marks, UTF-16, legacy bytes) and the
// counted lines with their escapes.
#include "app/shell/LanguageFile.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZbApp::LanguageFile::ParseBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
