// PathParts — the folder and the name of a "/" path, and the hidden file a
// writer keeps beside it. The file writers, the lock, the journal of a
// group commit and the game's clean-up of killed writers' leftovers all
// split paths this one way.
#pragma once

#include <string>
#include <string_view>

namespace Orbwright {

// The folder a path names its file in: "." for a bare name, "/" for a file
// at the root.
inline std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The last part of a path (all of it when it has no "/").
inline std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "dir/.name<suffix>" for "dir/name": a hidden file of the same folder that
// belongs to the file (its lock, its commit journal).
inline std::string HiddenBeside(const std::string& path, std::string_view suffix)
{
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, start) + "." + path.substr(start) + std::string(suffix);
}

}  // namespace Orbwright
