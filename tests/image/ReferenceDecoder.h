// An independent decoder to compare pixels with: ImageMagick's convert,
// run at test time. Tests skip themselves when it is not installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReferencePicture {
    uint64_t width = 0;
    uint64_t height = 0;
    std::vector<uint8_t> rgba;  // 8 bits per channel, rows top first
};

bool ReferenceDecoderAvailable();
bool DecodeWithReference(const std::string& path, ReferencePicture* out);

// Absolute path of a file of the shared test data.
std::string TestDataPath(const std::string& relative);
