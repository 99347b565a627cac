// Helpers for fuzz targets whose reader takes a file path: one scratch file
// per process, rewritten for every input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::string FuzzScratchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("zb-fuzz-" + std::to_string(getpid()) + "-" + name))
        .string();
}

inline bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// Removes the scratch file when the process ends.
struct FuzzScratchFile {
    explicit FuzzScratchFile(const char* name) : path(FuzzScratchPath(name)) {}
    ~FuzzScratchFile() { std::remove(path.c_str()); }
    std::string path;
};
