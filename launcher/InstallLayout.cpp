/*
 * Locates the game and its data from the place the launcher itself runs from, and names the
 * player's own folders below the user directories.
 */
#include "launcher/InstallLayout.h"

#include "framework/core/UserFolders.h"
#include "framework/io/ConfigFileStore.h"

#include <unistd.h>
#include <vector>

namespace Launcher {

std::string OwnExecutableFolder()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long path without an error and adds no terminator, so a result that
        // fills the buffer may be incomplete. It is read again with twice the room, up to 65536
        // bytes.
        if (static_cast<size_t>(length) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(length));
            const size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                return {};
            return slash == 0 ? std::string("/") : path.substr(0, slash);
        }
        if (buffer.size() >= (1u << 16))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

InstallLayout LayoutForBinFolder(const std::string& binFolder)
{
    InstallLayout layout;
    // An empty binFolder gives the same paths as the root folder, so a caller must catch a failed
    // lookup first.
    const std::string bin = binFolder == "/" ? std::string() : binFolder;
    layout.gameExecutable = bin + "/zentrobox-game";
    layout.dataFolder = bin + "/" ZB_DATA_FROM_PROGRAMS;
    return layout;
}

std::string PlayerGameFolder()
{
    const std::string data = Orbwright::UserDataDirectory();
    return data.empty() ? std::string() : data + "/Quillmarsh/Zentrobox";
}

std::string PlayerSettingsFile()
{
    return Orbwright::ConfigFileStore::DefaultPath({"Quillmarsh", "Zentrobox"});
}

}  // namespace Launcher
