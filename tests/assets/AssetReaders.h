// Small readers the asset tests use to look inside what the build made:
// PNG pictures (through libpng), WAV headers and samples, and resource
// files, parsed here independently of the program's own reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace AssetTest {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, top row first
    std::uint8_t Alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
    std::uint32_t Pixel(int x, int y) const;  // 0xRRGGBBAA
};

std::vector<std::uint8_t> ReadFile(const std::string& path);
std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes);

struct Wav {
    int format = 0, channels = 0, sampleRate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};
std::optional<Wav> ParseWav(std::span<const std::uint8_t> bytes);

struct ResourceNode {
    std::uint32_t kind = 0;
    std::string name;
    std::vector<std::uint8_t> data;
    std::vector<ResourceNode> children;
};
struct ResourceFile {
    char bodyKind = 0;
    std::uint32_t version = 0, count = 0;
    ResourceNode root;
};
std::optional<ResourceFile> ParseResourceFile(std::span<const std::uint8_t> bytes);

}  // namespace AssetTest
