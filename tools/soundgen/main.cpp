// zb-soundgen OUTDIR — writes NAME.wav for every game sound and the beep.
#include "Effects.h"
#include "Synth.h"
#include "WavFile.h"

#include <cstdio>
#include <filesystem>

// Exit status 2 means wrong usage, 1 means at least one sound could not be written, and 0 means
// all were.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zb-soundgen OUTDIR\n");
        return 2;
    }
    std::error_code ec;
    // With the error_code overload a failure does not throw; it is left to the writes below to
    // report.
    std::filesystem::create_directories(argv[1], ec);
    bool ok = true;
    for (const SoundGen::Effect& effect : SoundGen::MakeAllEffects()) {
        const std::string path = std::string(argv[1]) + "/" + effect.name + ".wav";
        if (!SoundGen::WriteFile(path, SoundGen::EncodeWav(effect.pcm, SoundGen::kSampleRate))) {
            std::fprintf(stderr, "zb-soundgen: cannot write %s\n", path.c_str());
            // One failed file does not stop the loop, so the remaining sounds are still written.
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
