/*
 * Builds a mono 16-bit WAV file in memory and writes byte buffers to disk. EncodeWav lays out a
 * 44-byte header and then the samples, low byte first through Put.
 */
#include "WavFile.h"

#include <cstdio>

namespace SoundGen {

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm, int sampleRate)
{
    const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file: three samples give 6 data bytes, 42 here
    // and 50 in all.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, std::uint32_t(sampleRate), 4);
    Put(out, std::uint32_t(sampleRate) * 2, 4);
    Put(out, 2, 2);   // block align
    Put(out, 16, 2);  // bits per sample
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (std::int16_t s : pcm)
        Put(out, std::uint16_t(s), 2);
    return out;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write, and its own flush error
    // counts too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace SoundGen
