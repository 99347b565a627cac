// VirtualFileSystem: sends each path to a mount chosen by its first component.
//
// "/User/Settings.conf" goes to the mount named "User" as "/Settings.conf";
// a path whose first component names no mount goes, whole, to the root
// mounts (mounted at "/") in the order they were mounted, and the first
// that answers wins. The virtual file system owns its mounts.
#pragma once

#include "framework/io/FileSystem.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Orbwright {

class VirtualFileSystem : public FileSystem {
public:
    VirtualFileSystem() = default;
    ~VirtualFileSystem() override = default;

    // Takes ownership of fileSystem. "/" adds a root mount; any other point
    // ("/User") is a named mount. Always true.
    bool Mount(FileSystem* fileSystem, const char* mountPoint);

    Stream* Open(const char* utf8Path, bool write) override;
    Stream* Create(const char* utf8Path) override;
    bool Exists(const char* utf8Path, bool files, bool directories) override;
    Stream* OpenReadWrite(const char* utf8Path) override;
    int Replace(const char* utf8Path, const void* data, size_t size) override;
    FileKind Kind(const char* utf8Path, uint64_t* size) override;
    int Update(const char* utf8Path, uint64_t maxSize, const Edit& edit) override;

    // The key of a mount name: the complement of its CRC-32.
    static uint32_t MountKey(std::string_view name);

private:
    struct Named {
        uint32_t key;
        std::unique_ptr<FileSystem> fileSystem;
    };

    // The named mount for the path's first component and the rest of the
    // path (from its "/"), or null.
    FileSystem* Resolve(const char* utf8Path, std::string& rest) const;
    template <class Call>
    auto Dispatch(const char* utf8Path, Call call) -> decltype(call(nullptr, ""));

    std::vector<std::unique_ptr<FileSystem>> roots_;
    std::vector<Named> buckets_[64];
};

}  // namespace Orbwright
