// A tiny file system of its own for one test: a size-limited tmpfs mounted
// on a fresh folder, to run out of space or be turned read-only for real.
// Mounting needs root; where it cannot be done Mounted() is false and the
// test skips.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    explicit SmallDisk(size_t kilobytes)
    {
        char pattern[] = "/tmp/zb_disk_XXXXXX";
        if (!mkdtemp(pattern))
            return;
        path_ = pattern;
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty())
            rmdir(path_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Read-only for everyone, root included (permission bits would not stop root).
    bool MakeReadOnly()
    {
        return mounted_ &&
               mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool mounted_ = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                              \
    do {                                                                                           \
        if (!(disk).Mounted())                                                                     \
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (not root)";                     \
    } while (0)

// Takes every byte left on the disk in one file, so that the next write of
// anything fails with ENOSPC.
inline void FillDisk(const SmallDisk& disk)
{
    std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
    if (!filler)
        return;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, filler) == sizeof block &&
           std::fflush(filler) == 0) {}
    std::fclose(filler);
}
