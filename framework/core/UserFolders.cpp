/*
 * Works out the per-user folders by trying sources in order: an environment variable first, then a
 * file or the password database, then a default under the home directory. An empty string means
 * "not found" throughout, and it is what moves each lookup on to its next source. Nothing is
 * cached, so a changed environment shows at the next call.
 */
#include "framework/core/UserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Orbwright {

namespace {

std::string WithoutTrailingSlash(std::string path)
{
    // The size test keeps "/" itself from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// XDG says relative values are to be ignored.
std::string AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value && value[0] == '/')
        return WithoutTrailingSlash(value);
    return {};
}

std::string UnderHome(const char* relative)
{
    const std::string home = HomeDirectory();
    return home.empty() ? std::string() : home + "/" + relative;
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents"
std::string DocumentsFromUserDirs()
{
    const std::string config = UserConfigDirectory();
    if (config.empty())
        return {};
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(file, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The prefix already holds the opening quote, so the search starts after it and finds the
        // closing one. The first line that matches decides; later ones are not looked at.
        const size_t end = line.find('"', prefix.size());
        if (end == std::string::npos)
            return {};
        std::string value = line.substr(prefix.size(), end - prefix.size());
        // With a home of /home/u, "$HOME/Documents" becomes "/home/u/Documents".
        if (value.compare(0, 5, "$HOME") == 0)
            value = HomeDirectory() + value.substr(5);
        return value.empty() || value[0] != '/' ? std::string() : WithoutTrailingSlash(value);
    }
    return {};
}

}  // namespace

std::string HomeDirectory()
{
    std::string home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the user has no entry, hence the test of found. The strings
    // of the entry lie in buffer, so the path is copied out before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return WithoutTrailingSlash(found->pw_dir);
    return {};
}

std::string UserConfigDirectory()
{
    std::string path = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    return path.empty() ? UnderHome(".config") : path;
}

std::string UserDataDirectory()
{
    std::string path = AbsoluteFromEnvironment("XDG_DATA_HOME");
    return path.empty() ? UnderHome(".local/share") : path;
}

std::string UserDocumentsDirectory()
{
    std::string path = AbsoluteFromEnvironment("XDG_DOCUMENTS_DIR");
    if (path.empty())
        path = DocumentsFromUserDirs();
    return path.empty() ? UnderHome("Documents") : path;
}

std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    // A path too long for the buffer makes getcwd fail, so the buffer doubles from 4096 bytes up
    // to 1 MiB. Other failures take the same route and end there with "".
    while (!getcwd(buffer.data(), buffer.size())) {
        if (buffer.size() >= (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace Orbwright
