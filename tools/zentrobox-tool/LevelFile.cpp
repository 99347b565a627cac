#include "tools/zentrobox-tool/LevelFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <filesystem>

namespace ZbTool {

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        if (bytes.size() + static_cast<size_t>(got) > kMaxInputFileSize) {
            error = "cannot read " + path + ": larger than " +
                    std::to_string(kMaxInputFileSize / (1024 * 1024)) + " MiB";
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

LevelFile SplitLevelFile(std::string_view bytes) {
    LevelFile file;
    const size_t whole = bytes.size() / kRecordSize;
    file.records.resize(whole);
    for (size_t i = 0; i < whole; ++i) {
        std::memcpy(&file.records[i], bytes.data() + i * kRecordSize, kRecordSize);
    }
    file.tail = std::string(bytes.substr(whole * kRecordSize));
    return file;
}

std::string JoinLevelFile(const LevelFile& file) {
    std::string bytes;
    bytes.reserve(file.records.size() * kRecordSize + file.tail.size());
    for (const LevelRecord& record : file.records) {
        bytes.append(reinterpret_cast<const char*>(&record), kRecordSize);
    }
    bytes += file.tail;
    return bytes;
}

std::string DifficultyWord(uint16_t difficulty) {
    switch (difficulty) {
        case 0: return "Unrated";
        case 1: return "Kids";
        case 2: return "Easy";
        case 4: return "Medium";
        case 8: return "Hard";
        case 16: return "Deadly";
        default: return std::to_string(difficulty);
    }
}

}  // namespace ZbTool
