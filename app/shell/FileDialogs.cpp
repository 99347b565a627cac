/*
 * Builds the requests that a file chooser is run with, and accepts or rejects what comes back. The
 * request functions are plain builders with no shared state: they take the texts from the message
 * table and the start folder from the level file's path. Choose then hands a finished request to
 * the ShellUi and applies the length limit to the answer.
 */
#include "app/shell/FileDialogs.h"

using namespace ZbGame;

namespace ZbApp {

namespace FileDialogs {

namespace {
size_t LastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}
}  // namespace

std::string_view NamePart(std::string_view path)
{
    const size_t cut = LastSeparator(path);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view FolderPart(std::string_view path)
{
    const size_t cut = LastSeparator(path);
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

// The level file's folder wins over the root: "levels/a.lvl" gives "levels". With "a.lvl" and the
// root "/games/zb" the result is "/games/zb/"; a root already ending in '/' gets no second one.
std::string InitialFolder(std::string_view levelFilePath, std::string_view rootFolder)
{
    const size_t cut = LastSeparator(levelFilePath);
    if (cut != std::string_view::npos)
        return std::string(levelFilePath.substr(0, cut));
    if (rootFolder.empty())
        return {};
    std::string folder(rootFolder);
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

FileRequest LevelFileRequest(const MessageTable& messages, std::string_view title,
                             std::string_view levelFilePath, std::string_view rootFolder)
{
    FileRequest r;
    r.filterDescription = messages.Utf8(Msg::LevelFilesFilter);
    r.filterPattern = "*.lvl";
    r.defaultExtension = "lvl";
    r.title = title;
    r.proposedName = NamePart(levelFilePath);
    r.initialFolder = InitialFolder(levelFilePath, rootFolder);
    r.flags = kOpenFlags;
    return r;
}

FileRequest PlaybackOpenRequest(const MessageTable& messages, std::string_view title,
                                std::string_view levelFilePath, std::string_view rootFolder)
{
    FileRequest r;
    r.filterDescription = messages.Utf8(Msg::PlaybackFilesFilter);
    r.filterPattern = "*.zpb";
    r.defaultExtension = "zpb";
    r.title = title;
    r.initialFolder = InitialFolder(levelFilePath, rootFolder);
    r.flags = kOpenFlags;
    return r;
}

FileRequest PlaybackSaveRequest(const MessageTable& messages, std::string_view title,
                                std::string_view recordingPath, std::string_view levelFilePath,
                                std::string_view rootFolder)
{
    // Starting from the open request keeps the filter, extension and folder of saving and loading
    // alike. The folder therefore follows the level file, and recordingPath supplies just the
    // proposed name.
    FileRequest r = PlaybackOpenRequest(messages, title, levelFilePath, rootFolder);
    r.save = true;
    r.proposedName = NamePart(recordingPath);
    r.flags = kSaveFlags;
    return r;
}

bool Choose(ShellUi& ui, const FileRequest& request, std::string& path)
{
    std::string picked;
    // The chooser has to run first, since the other two tests look at its answer. A path of 259
    // bytes passes and one of 260 is refused, with the caller's path left unchanged.
    if (!ui.ChooseFile(request, picked) || picked.empty() || picked.size() > kMaxPathBytes)
        return false;
    path = std::move(picked);
    return true;
}

}  // namespace FileDialogs

}  // namespace ZbApp
