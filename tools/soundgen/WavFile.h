// 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm, int sampleRate);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace SoundGen
