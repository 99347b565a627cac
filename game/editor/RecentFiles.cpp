/*
 * Keeps a newest-first list of distinct paths and turns it into one line of text and back. Add
 * removes a path before putting it at the front, which keeps entries unique. Encode escapes each
 * path so that a bare '|' can only be a separator, and Decode relies on this when it splits the
 * text before unescaping.
 */
#include "game/editor/RecentFiles.h"

#include <algorithm>

namespace ZbGame::Editor {

void RecentFiles::Add(const std::string& path)
{
    if (path.empty())
        return;
    Remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMost)
        paths_.resize(kMost);
}

void RecentFiles::Remove(const std::string& path)
{
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

namespace {

// The settings file keeps a value between double quotes with no escape of
// its own, one value a line.
bool NeedsEscape(unsigned char c)
{
    // The '%' is escaped too, or a path containing %41 would come back with an A. Bytes from 0x80
    // up pass through, so UTF-8 names stay as they are.
    return c < 0x20 || c == 0x7F || c == '%' || c == '"' || c == '|';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string RecentFiles::Encode(size_t limit) const
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const std::string& path : paths_) {
        std::string one;
        for (unsigned char c : path) {
            if (NeedsEscape(c)) {
                one += '%';
                one += kHex[c >> 4];
                one += kHex[c & 15];
            } else {
                one += char(c);
            }
        }
        const size_t grown = out.size() + (out.empty() ? 0 : 1) + one.size();
        // Stopping here, not skipping, keeps the newest paths without gaps: with limit 10 and
        // encoded lengths 6, 5 and 2, only the first is written, as 6 + 1 + 5 is 12.
        if (grown > limit)
            break;
        if (!out.empty())
            out += '|';
        out += one;
    }
    return out;
}

RecentFiles RecentFiles::Decode(std::string_view text)
{
    RecentFiles list;
    size_t start = 0;
    while (start <= text.size() && list.paths_.size() < kMost) {
        const size_t bar = std::min(text.find('|', start), text.size());
        const std::string_view one = text.substr(start, bar - start);
        std::string path;
        bool readable = true;
        for (size_t i = 0; i < one.size() && readable; ++i) {
            if (one[i] != '%') {
                path += one[i];
                continue;
            }
            // %7C gives 7 and 12, so 124, which is '|'. Without two hex digits lo is -1 and the
            // whole entry is dropped, including the byte appended below.
            const int hi = i + 2 < one.size() ? HexValue(one[i + 1]) : -1;
            const int lo = hi >= 0 ? HexValue(one[i + 2]) : -1;
            readable = lo >= 0;
            path += char(hi * 16 + lo);
            i += 2;
        }
        if (readable && !path.empty() &&
            std::find(list.paths_.begin(), list.paths_.end(), path) == list.paths_.end())
            list.paths_.push_back(path);
        start = bar + 1;
    }
    return list;
}

}  // namespace ZbGame::Editor
