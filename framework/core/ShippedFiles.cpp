/*
 * Locates documents relative to the running executable and reads the start of text files from
 * disk. FindShippedDocument builds two candidate paths from ProgramFolder and takes the first that
 * is a regular file. ReadSmallTextFile depends on neither and accepts a path from anywhere.
 */
#include "framework/core/ShippedFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ProgramFolder()
{
    char buffer[4096];
    // readlink adds no terminator, so the string below is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    const std::string path(buffer, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FindShippedDocument(const std::string& name)
{
    const std::string folder = ProgramFolder();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
        return {};
    for (const std::string& candidate :
         {folder + "/doc/" + name, folder + "/" ZB_DATA_FROM_PROGRAMS "/doc/" + name})
        if (IsRegularFile(candidate)) {
            // The manual's path goes to the browser's address bar: without
            // the "bin/../share" of the way it was found.
            std::error_code error;
            const std::filesystem::path real = std::filesystem::canonical(candidate, error);
            return error ? candidate : real.string();
        }
    return {};
}

bool ReadSmallTextFile(const std::string& path, std::string& text, size_t limit)
{
    text.clear();
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer. The type is then
    // checked on the descriptor, so it is the opened file that is judged.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buffer[8192];
    while (text.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    // The last read can overshoot: with a limit of 10000, two full reads give 16384 bytes, cut
    // back here.
    if (text.size() > limit)
        text.resize(limit);
    return true;
}

}  // namespace Orbwright
