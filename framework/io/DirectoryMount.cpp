/*
 * Forwards each file operation to another file system after putting a folder in front of the path.
 * Join builds the full path for every call, and the operations that may write a new file (Create,
 * OpenReadWrite, Update, Replace) run MakeFolders first. A null target or path is answered here
 * and never reaches the target.
 */
#include "framework/io/DirectoryMount.h"

#include "framework/io/NativeFileSystem.h"

#include <cerrno>

namespace Orbwright {

DirectoryMount::DirectoryMount(FileSystem* target, const char* utf8Prefix)
    : target_(target), prefix_(utf8Prefix ? utf8Prefix : "")
{
    // Strips every trailing slash but keeps a lone one: "/data//" becomes "/data" and "///"
    // becomes "/", the root case Join tests for.
    while (prefix_.size() > 1 && prefix_.back() == '/')
        prefix_.pop_back();
}

std::string DirectoryMount::Join(const char* utf8Path) const
{
    std::string path = utf8Path ? utf8Path : "";
    if (prefix_.empty())
        return path;
    if (prefix_ == "/")
        return path.empty() || path[0] != '/' ? "/" + path : path;
    // A slash is added only when the path brings no separator: under "/data", both "a.txt" and
    // "/a.txt" give "/data/a.txt", and an empty path gives "/data" itself.
    if (!path.empty() && path[0] != '/' && path[0] != '\\')
        return prefix_ + "/" + path;
    return prefix_ + path;
}

void DirectoryMount::MakeFolders(const char* utf8Path) const
{
    if (prefix_.empty() || !utf8Path)
        return;
    // The mounted folder itself may not exist yet: it is made with the first
    // file written below it.
    NativeFileSystem::CreateDirectories(prefix_.c_str());
    const std::string path = utf8Path;
    // Starts at 1 to skip a leading separator, then goes left to right so parents come before
    // children: "/a/b/c.txt" makes "a", then "a/b", but not "c.txt".
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/' || path[i] == '\\')
            NativeFileSystem::CreateDirectory(Join(path.substr(0, i).c_str()).c_str());
    }
}

Stream* DirectoryMount::Open(const char* utf8Path, bool write)
{
    if (!target_ || !utf8Path)
        return nullptr;
    return target_->Open(Join(utf8Path).c_str(), write);
}

Stream* DirectoryMount::Create(const char* utf8Path)
{
    if (!target_ || !utf8Path)
        return nullptr;
    MakeFolders(utf8Path);
    return target_->Create(Join(utf8Path).c_str());
}

bool DirectoryMount::Exists(const char* utf8Path, bool files, bool directories)
{
    if (!target_ || !utf8Path)
        return false;
    return target_->Exists(Join(utf8Path).c_str(), files, directories);
}

Stream* DirectoryMount::OpenReadWrite(const char* utf8Path)
{
    if (!target_ || !utf8Path)
        return nullptr;
    MakeFolders(utf8Path);
    return target_->OpenReadWrite(Join(utf8Path).c_str());
}

FileKind DirectoryMount::Kind(const char* utf8Path, uint64_t* size)
{
    if (!target_ || !utf8Path) {
        // The target is not asked in this case, so the caller's size is cleared here.
        if (size)
            *size = 0;
        return FileKind::Missing;
    }
    return target_->Kind(Join(utf8Path).c_str(), size);
}

int DirectoryMount::Update(const char* utf8Path, uint64_t maxSize, const Edit& edit)
{
    if (!target_ || !utf8Path)
        return ENOENT;
    MakeFolders(utf8Path);
    return target_->Update(Join(utf8Path).c_str(), maxSize, edit);
}

int DirectoryMount::Replace(const char* utf8Path, const void* data, size_t size)
{
    if (!target_ || !utf8Path)
        return ENOENT;
    MakeFolders(utf8Path);
    return target_->Replace(Join(utf8Path).c_str(), data, size);
}

}  // namespace Orbwright
