// SheetPicture: the RGBA pixels the packer works on, with the two file forms
// it needs — PNG in (the built-in sheet) and 24-bit Windows bitmap out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZbgPack {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct SheetPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // rows top first

    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// False (with a message on stderr) when the file cannot be read as a PNG.
bool ReadPng(const std::string& path, SheetPicture& out);
// An uncompressed bottom-up 24-bit bitmap file of the picture (alpha dropped).
std::vector<uint8_t> EncodeBmp24(const SheetPicture& picture);
// Reads a whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace ZbgPack
