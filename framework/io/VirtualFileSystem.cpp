/*
 * Mount stores each file system under a key or in the list of roots, and the file operations reach
 * them through Dispatch, which asks Resolve for a named mount first. A named mount that matches
 * has the last word: its failure is not retried on the roots. Operations whose own result does not
 * tell success as true or non-null wrap it in a bool, since that is what stops the search.
 */
#include "framework/io/VirtualFileSystem.h"

#include "framework/core/Crc32.h"

#include <cerrno>
#include <string>

namespace Orbwright {

uint32_t VirtualFileSystem::MountKey(std::string_view name)
{
    return ~Crc32(name);
}

bool VirtualFileSystem::Mount(FileSystem* fileSystem, const char* mountPoint)
{
    std::string_view point = mountPoint ? mountPoint : "";
    if (point == "/") {
        roots_.emplace_back(fileSystem);
        return true;
    }
    // "/User" and "User" share a key. The rest is hashed whole, while Resolve hashes one
    // component: "/a/b" is stored under "a/b", but a path starting with it is looked up under "a".
    if (!point.empty() && point[0] == '/')
        point.remove_prefix(1);
    const uint32_t key = MountKey(point);
    // Names are not kept, so equal keys count as one mount, and Resolve returns the earliest.
    buckets_[key & 63].push_back(Named{key, std::unique_ptr<FileSystem>(fileSystem)});
    return true;
}

FileSystem* VirtualFileSystem::Resolve(const char* utf8Path, std::string& rest) const
{
    std::string_view path = utf8Path;
    if (!path.empty() && path[0] == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const uint32_t key = MountKey(first);
    for (const Named& named : buckets_[key & 63]) {
        if (named.key == key) {
            // "User/a/b" leaves "/a/b"; a bare "User" leaves an empty string.
            rest =
                slash == std::string_view::npos ? std::string() : std::string(path.substr(slash));
            return named.fileSystem.get();
        }
    }
    return nullptr;
}

template <class Call>
auto VirtualFileSystem::Dispatch(const char* utf8Path, Call call) -> decltype(call(nullptr, ""))
{
    using Result = decltype(call(nullptr, ""));
    if (!utf8Path)
        return Result{};
    std::string rest;
    if (FileSystem* named = Resolve(utf8Path, rest))
        return call(named, rest.c_str());
    std::string full;
    if (utf8Path[0] != '/')
        full = '/';
    full += utf8Path;
    for (auto& root : roots_) {
        // A null or false result moves on to the next root. A root mounted as null is passed on
        // too, hence the null test in each lambda.
        if (Result result = call(root.get(), full.c_str()))
            return result;
    }
    return Result{};
}

Stream* VirtualFileSystem::Open(const char* utf8Path, bool write)
{
    return Dispatch(utf8Path, [write](FileSystem* fs, const char* path) -> Stream* {
        return fs ? fs->Open(path, write) : nullptr;
    });
}

Stream* VirtualFileSystem::Create(const char* utf8Path)
{
    return Dispatch(utf8Path, [](FileSystem* fs, const char* path) -> Stream* {
        return fs ? fs->Create(path) : nullptr;
    });
}

bool VirtualFileSystem::Exists(const char* utf8Path, bool files, bool directories)
{
    return Dispatch(utf8Path, [files, directories](FileSystem* fs, const char* path) -> bool {
        return fs && fs->Exists(path, files, directories);
    });
}

Stream* VirtualFileSystem::OpenReadWrite(const char* utf8Path)
{
    return Dispatch(utf8Path, [](FileSystem* fs, const char* path) -> Stream* {
        return fs ? fs->OpenReadWrite(path) : nullptr;
    });
}

// Like Create, the first file system that takes the file keeps it; when none
// does, the last one's reason is the answer.
int VirtualFileSystem::Replace(const char* utf8Path, const void* data, size_t size)
{
    // Stands when no file system is asked: a null path, or no named match and no roots.
    int error = ENOENT;
    const bool done = Dispatch(utf8Path, [&](FileSystem* fs, const char* path) -> bool {
        error = fs ? fs->Replace(path, data, size) : ENOENT;
        // Replace reports success as 0, which Dispatch would take for failure.
        return error == 0;
    });
    return done ? 0 : error;
}

// The first file system that has the file answers.
FileKind VirtualFileSystem::Kind(const char* utf8Path, uint64_t* size)
{
    FileKind kind = FileKind::Missing;
    if (size)
        *size = 0;
    Dispatch(utf8Path, [&](FileSystem* fs, const char* path) -> bool {
        kind = fs ? fs->Kind(path, size) : FileKind::Missing;
        return kind != FileKind::Missing;
    });
    return kind;
}

// The file system that has the file changes it; a missing file is made by
// the first one, as Replace would make it.
int VirtualFileSystem::Update(const char* utf8Path, uint64_t maxSize, const Edit& edit)
{
    FileSystem* owner = nullptr;
    std::string ownerPath;
    Dispatch(utf8Path, [&](FileSystem* fs, const char* path) -> bool {
        if (!fs)
            return false;
        // The first file system asked is the fallback for a file found nowhere. The path is copied
        // because it points into a string local to Dispatch.
        if (!owner) {
            owner = fs;
            ownerPath = path;
        }
        if (fs->Kind(path, nullptr) == FileKind::Missing)
            return false;
        owner = fs;
        ownerPath = path;
        return true;
    });
    return owner ? owner->Update(ownerPath.c_str(), maxSize, edit) : ENOENT;
}

}  // namespace Orbwright
