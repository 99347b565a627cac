// DirectoryMount: puts a native directory in front of every path.
// "/a/b.txt" on a mount of "/home/x/data" opens "/home/x/data/a/b.txt".
#pragma once

#include "framework/io/FileSystem.h"

#include <string>

namespace Orbwright {

class DirectoryMount : public FileSystem {
public:
    // target is not owned; prefix is a directory without a trailing "/"
    // (one is removed if given). An empty prefix passes paths on unchanged.
    DirectoryMount(FileSystem* target, const char* utf8Prefix);

    Stream* Open(const char* utf8Path, bool write) override;
    // Makes the missing folders along the path first.
    Stream* Create(const char* utf8Path) override;
    bool Exists(const char* utf8Path, bool files, bool directories) override;
    // Also makes the missing folders, as Create does.
    Stream* OpenReadWrite(const char* utf8Path) override;
    int Replace(const char* utf8Path, const void* data, size_t size) override;
    FileKind Kind(const char* utf8Path, uint64_t* size) override;
    int Update(const char* utf8Path, uint64_t maxSize, const Edit& edit) override;

private:
    std::string Join(const char* utf8Path) const;
    void MakeFolders(const char* utf8Path) const;

    FileSystem* target_;
    std::string prefix_;
};

}  // namespace Orbwright
