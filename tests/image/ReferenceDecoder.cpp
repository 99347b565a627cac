/*
 * Runs ImageMagick's convert through the shell twice for each picture, first for the size and then
 * for the raw RGBA samples, and accepts the picture when the byte count fits the size.
 */
#include "ReferenceDecoder.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool RunAndCapture(const std::string& command, std::vector<uint8_t>* out)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    uint8_t buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out->insert(out->end(), buffer, buffer + got);
    // The exit status decides: a command that fails makes this false even though its output so far
    // is already in out.
    return pclose(pipe) == 0;
}

std::string Quoted(const std::string& path)
{
    // Inside single quotes the shell takes characters as they are, so a quote has to end the
    // string, add an escaped quote and start again: a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

bool ReferenceDecoderAvailable()
{
    return std::system("command -v convert >/dev/null 2>&1") == 0;
}

bool DecodeWithReference(const std::string& path, ReferencePicture* out)
{
    std::vector<uint8_t> size;
    if (!RunAndCapture("convert " + Quoted(path) + " -format '%w %h' info: 2>/dev/null", &size))
        return false;
    // The captured bytes have no terminator, and sscanf needs one.
    size.push_back(0);
    unsigned long long w = 0, h = 0;
    if (std::sscanf(reinterpret_cast<const char*>(size.data()), "%llu %llu", &w, &h) != 2)
        return false;
    out->width = w;
    out->height = h;
    out->rgba.clear();
    // The samples as stored: a gamma chunk makes convert turn linear
    // pictures into sRGB, which the game's decoders never do.
    if (!RunAndCapture("convert " + Quoted(path) +
                           " -set colorspace sRGB -depth 8 rgba:- 2>/dev/null",
                       &out->rgba))
        return false;
    // Four bytes per pixel: a 32 x 32 picture must give 4096 bytes, so cut-off output is refused.
    return out->rgba.size() == w * h * 4;
}

std::string TestDataPath(const std::string& relative)
{
    return std::string(ZB_TESTDATA) + "/" + relative;
}
