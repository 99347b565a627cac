// Settings text: parse, format, parse the result again and look paths up.
#include "framework/io/SettingsTree.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Orbwright::SettingsTree tree;
    tree.ParseText(text);
    const std::string formatted = tree.FormatText();
    Orbwright::SettingsTree again;
    again.ParseText(formatted);
    for (const char* path : {"OPT.Sound", "SCREEN.Size", "DATA", "a.b.c", ""})
        again.Find(path);
    return 0;
}
