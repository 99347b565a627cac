// Sections: filter lists and patterns, the folder listing, resolving a typed
// name and deciding what follows.
#include "framework/ui/FileChooser.h"

#include "framework/ui/UiStrings.h"

#include "framework/ui/UiConstants.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fnmatch.h>

namespace Orbwright {

using namespace Win32;
namespace fs = std::filesystem;

namespace {

// Folds only A to Z, so accented letters in file names still compare by their exact bytes.
std::string FoldAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Only * and ? count. A typed name with a bracket is taken as a file name, although fnmatch gives
// brackets a meaning in patterns.
bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

// Text without a slash comes back whole, and a path ending in a slash gives an empty name.
std::string FileNamePart(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The error_code overload answers false for a path that cannot be examined, where the plain one
// would throw. Exists does the same.
bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

// Filter lists and patterns ----------------------------------------------------------

std::vector<FileFilter> ParseFilterList(std::string_view list)
{
    std::vector<FileFilter> out;
    size_t i = 0;
    // Cuts the piece from i up to the next zero byte and moves i past that byte, or to the end of
    // the list when no zero is left.
    auto next = [&](std::string& piece) {
        const size_t end = list.find('\0', i);
        const size_t stop = end == std::string_view::npos ? list.size() : end;
        piece = std::string(list.substr(i, stop - i));
        i = end == std::string_view::npos ? list.size() : end + 1;
    };
    while (i < list.size()) {
        FileFilter filter;
        next(filter.description);
        // The empty description made by the closing double zero ends the list. So does a
        // description with nothing after it, which leaves a half pair out.
        if (filter.description.empty() || i >= list.size())
            break;
        next(filter.patterns);
        if (filter.patterns.empty())
            break;
        out.push_back(std::move(filter));
    }
    return out;
}

bool MatchesPatterns(std::string_view fileName, std::string_view patterns)
{
    const std::string name = FoldAscii(fileName);
    size_t start = 0;
    // The bound includes patterns.size() so that the last piece is handled; start then becomes
    // size + 1 and the loop ends. Empty pieces, as after a trailing ";", match nothing.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string_view::npos)
            end = patterns.size();
        std::string pattern = FoldAscii(patterns.substr(start, end - start));
        // Lets "*.lvl; *.map" work, where the second piece begins with a space.
        pattern.erase(std::remove(pattern.begin(), pattern.end(), ' '), pattern.end());
        // "*.*" means every file, with or without a dot, as it always has.
        if (pattern == "*.*" || pattern == "*")
            return true;
        // FNM_PERIOD keeps a leading dot from matching a wildcard: "*.lvl" does not take ".lvl".
        // Both sides are already folded to lower case.
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The model --------------------------------------------------------------------------

FileChooserModel::FileChooserModel(const OpenFileName& request, bool save)
    : save_(save), flags_(request.flags), defExt_(request.defExt), filters_(request.filters)
{
    title_ = request.title.empty() ? UiString(save ? UiText::SaveAs : UiText::Open) : request.title;
    if (filters_.empty())
        filters_.push_back({UiString(UiText::AllFiles), "*.*"});
    // Turns the 1-based index into a position and keeps it in range: with two filters, 0 becomes
    // position 0 and 5 becomes position 1. The list cannot be empty here, which the clamp needs.
    // The patterns must be set before SetFolder below, whose Refresh uses them.
    filterIndex_ = std::clamp(request.filterIndex - 1, 0, static_cast<int>(filters_.size()) - 1);
    patterns_ = filters_[static_cast<size_t>(filterIndex_)].patterns;

    const std::string& proposed = request.file;
    const size_t slash = proposed.find_last_of('/');
    name_ = FileNamePart(proposed);
    std::string start = request.initialDir;
    // The proposed name's folder counts only when no initial folder was given. "/maps/a.lvl" gives
    // "/maps", while "/a.lvl" gives "/" rather than an empty string.
    if (start.empty() && slash != std::string::npos)
        start = proposed.substr(0, slash == 0 ? 1 : slash);
    std::error_code ec;
    if (start.empty() || !IsFolder(start))
        start = fs::current_path(ec).string();
    if (!SetFolder(start))
        SetFolder("/");
}

bool FileChooserModel::SetFolder(const std::string& folder)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec)
        return false;
    // Gives folder_ one form, absolute and without a trailing slash except for the root:
    // "/maps/old/.." becomes "/maps". GoUp and Refresh rely on this when they compare it with "/".
    std::string text = absolute.lexically_normal().string();
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    // Opens the folder before anything changes, so on failure the old folder and its listing stay
    // in place.
    fs::directory_iterator probe(text, ec);
    if (ec)
        return false;
    folder_ = text;
    Refresh();
    return true;
}

bool FileChooserModel::GoUp()
{
    if (folder_ == "/")
        return false;
    return SetFolder(fs::path(folder_).parent_path().string());
}

// Rebuilds the list from folder_ and patterns_, so it must run after either changes. References
// into the old Entries() are invalid afterwards. Names beginning with a dot are left out, and
// folders are shown whatever the pattern.
void FileChooserModel::Refresh()
{
    entries_.clear();
    std::error_code ec;
    std::vector<Entry> folders, files;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code kindError;
        if (it->is_directory(kindError))
            folders.push_back({name, true});
        else if (MatchesPatterns(name, patterns_))
            files.push_back({name, false});
    }
    // Names that differ only in case are ordered by their exact bytes, so the list does not depend
    // on the order in which the folder was read.
    auto byName = [](const Entry& a, const Entry& b) {
        const std::string x = FoldAscii(a.name), y = FoldAscii(b.name);
        return x != y ? x < y : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    if (folder_ != "/")
        entries_.push_back({"..", true});
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
}

// An index out of range is ignored. A valid one also replaces a pattern the user typed earlier.
void FileChooserModel::SetFilterIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(filters_.size()))
        return;
    filterIndex_ = index;
    patterns_ = filters_[static_cast<size_t>(index)].patterns;
    Refresh();
}

std::string FileChooserModel::Resolve(std::string_view typed) const
{
    std::string name(typed);
    // Only "~" alone or "~/" stands for the home folder: with HOME as /home/u, "~/a.lvl" becomes
    // "/home/u/a.lvl". A name such as "~a" remains an ordinary name in the current folder.
    if (name == "~" || name.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        if (home && *home)
            name = std::string(home) + name.substr(1);
    }
    const fs::path path = name[0] != '/' ? fs::path(folder_) / name : fs::path(name);
    // Removes "." and ".." by text alone, so the file need not exist yet.
    return path.lexically_normal().string();
}

FileChooserModel::Decision FileChooserModel::Submit(std::string_view typedIn)
{
    Decision d;
    std::string typed(typedIn);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t'))
        typed.pop_back();
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t'))
        typed.erase(typed.begin());
    if (typed.empty())
        return d;

    // Tested before the text is resolved as a path. The whole text becomes the pattern, so
    // "*.lvl;*.map" works too; filterIndex_ keeps its value.
    if (HasWildcard(typed)) {
        patterns_ = typed;
        name_.clear();
        Refresh();
        d.outcome = Outcome::NewPattern;
        return d;
    }
    std::string path = Resolve(typed);
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // Comes before the default extension is added, or typing the folder "maps" would look for
    // "maps.lvl". A folder that cannot be listed falls through to the refusals below.
    if (IsFolder(path) && SetFolder(path)) {
        name_.clear();
        d.outcome = Outcome::EnterFolder;
        return d;
    }
    // Only the last part is searched for a dot: with "lvl" as the extension, "/maps.v2/one"
    // becomes "/maps.v2/one.lvl".
    if (!defExt_.empty() && FileNamePart(path).find('.') == std::string::npos)
        path += "." + defExt_;
    const std::string file = FileNamePart(path);
    const std::string folder = fs::path(path).parent_path().string();

    d.question.title = title_;
    d.question.icon = MessageIcon::Warning;
    // A single Ok button, also answered by Escape, suits the refusals below. The overwrite
    // question replaces the buttons and clears the Escape result.
    d.question.buttons = {{UiString(UiText::Ok), IDOK}};
    d.question.escapeResult = IDOK;
    if (!IsFolder(folder.empty() ? "/" : folder)) {
        d.outcome = Outcome::Refuse;
        d.question.text = path + UiString(UiText::PathMissing);
        return d;
    }
    // Reached by a folder that could not be listed, or when the added extension produced the name
    // of an existing folder.
    if (IsFolder(path)) {
        d.outcome = Outcome::Refuse;
        d.question.text = path + UiString(UiText::FolderCannotOpen);
        return d;
    }
    const bool exists = Exists(path);
    if (!save_ && (flags_ & OFN_FILEMUSTEXIST) && !exists) {
        d.outcome = Outcome::Refuse;
        d.question.text = file + UiString(UiText::FileNotFound);
        return d;
    }
    // The path is filled in here as well, so that a Yes can be carried out without submitting the
    // name again.
    if (save_ && (flags_ & OFN_OVERWRITEPROMPT) && exists) {
        d.outcome = Outcome::AskOverwrite;
        d.question.text = file + UiString(UiText::ReplaceQuestion);
        d.question.buttons = {{UiString(UiText::Yes), IDYES}, {UiString(UiText::No), IDNO}};
        d.question.defaultButton = 1;
        d.question.escapeResult.reset();
        d.path = path;
        return d;
    }
    d.outcome = Outcome::Accept;
    d.path = path;
    return d;
}

void FileChooserModel::Finish(OpenFileName& request, const std::string& path) const
{
    request.file = path;
    // Back to the request's 1-based count. FileChooserSubmit does not touch the request; the
    // results arrive there only through this call.
    request.filterIndex = filterIndex_ + 1;
}

bool FileChooserSubmit(FileChooserModel& model, std::string_view typed,
                       const std::function<int(const MessageBoxRequest&)>& ask, std::string& path)
{
    const FileChooserModel::Decision d = model.Submit(typed);
    switch (d.outcome) {
    case FileChooserModel::Outcome::Accept: path = d.path; return true;
    case FileChooserModel::Outcome::AskOverwrite:
        // Only IDYES is consent. Any other answer, or having no ask function, keeps the chooser
        // open and leaves path as it was.
        if (ask && ask(d.question) == IDYES) {
            path = d.path;
            return true;
        }
        return false;
    case FileChooserModel::Outcome::Refuse:
        if (ask)
            ask(d.question);
        return false;
    default: return false;
    }
}

}  // namespace Orbwright
