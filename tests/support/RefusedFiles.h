// RefusedFiles — the files every reader of level and score files refuses,
// each made at a path, with the words its refusal names it by: a folder, a
// FIFO, a device, a sparse file far past the limit and one a byte past it
// (sparse, so nothing is allocated).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/format/FileLimits.h"

struct RefusedFile {
    std::string what;
    std::function<void(const std::string& path)> make;
    std::string words;  // what the refusal says after "<file> is "
};

inline void MakeSparseFile(const std::string& path, off_t size)
{
    std::ofstream(path).close();
    ASSERT_EQ(truncate(path.c_str(), size), 0) << path;
}

inline std::vector<RefusedFile> RefusedFiles(ZbGame::DataFile kind)
{
    const bool level = kind == ZbGame::DataFile::Level;
    const std::string limit = level ? "; a level file holds at most 65535 levels"
                                    : "; a score file holds at most 65535 records";
    const off_t far = level ? off_t(2) << 30 : off_t(3) << 30;
    const off_t past = off_t(ZbGame::MaxBytesOf(kind) + 1);
    return {
        {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); },
         "is a folder"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "is a named pipe (FIFO)"},
        {"/dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a device"},
        {level ? "2 GiB sparse" : "3 GiB sparse",
         [far](const std::string& p) { MakeSparseFile(p, far); },
         (level ? "is 2 GiB" : "is 3 GiB") + limit},
        {"one byte past the limit", [past](const std::string& p) { MakeSparseFile(p, past); },
         (level ? "is 36 MiB" : "is 640 KiB") + limit},
    };
}
