// The settings file store: loads a hostile Settings.conf and answers reads
// of every kind the game makes; one write goes through the file again.
#include "FuzzFiles.h"

#include "framework/io/ConfigFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzScratchFile file("Settings.conf");
    if (!WriteFuzzFile(file.path, data, size))
        return 0;
    Orbwright::ConfigFileStore store(file.path.c_str());
    int number = 0;
    bool flag = false;
    char text[64];
    for (const char* section : {"OPT", "SCREEN", "DATA", ""}) {
        for (const char* key : {"Size", "Language", "Sound", "RLLFilename", ""}) {
            store.GetInt(section, key, &number);
            store.GetBool(section, key, &flag);
            store.GetString(section, key, sizeof text, text);
        }
    }
    store.SetInt("OPT", "Sound", 1);
    return 0;
}
