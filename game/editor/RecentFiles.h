// RecentFiles: the level files the editor opened or saved last, newest
// first, as the editor's Recent list shows them and the settings keep them
// (one text value; see Encode).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ZbGame::Editor {

class RecentFiles {
public:
    static constexpr size_t kMost = 8;

    const std::vector<std::string>& Paths() const { return paths_; }
    // `path` goes first; a path already listed moves up, the oldest drops
    // off past kMost. An empty path is no file.
    void Add(const std::string& path);
    void Remove(const std::string& path);

    // One line of text for the settings: each path with '%', '"', '|' and
    // control characters written as %XX, the paths joined by '|'. Paths that
    // would take it past `limit` bytes are left out (the oldest first).
    std::string Encode(size_t limit) const;
    // The list Encode wrote; what cannot be read back is left out.
    static RecentFiles Decode(std::string_view text);

private:
    std::vector<std::string> paths_;
};

}  // namespace ZbGame::Editor
