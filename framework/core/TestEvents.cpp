/*
 * Appends event lines to a log file named by the environment and supplies wall-clock times.
 * Enabled and Write share one descriptor, opened on first use and kept open from then on.
 */
#include "framework/core/TestEvents.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Orbwright::TestEvents {

namespace {

int OpenLog()
{
    const char* path = std::getenv("ZENTROBOX_TEST_EVENTS");
    if (!path || !*path)
        return -1;
    return open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

int LogFd()
{
    // Initialised once even when threads race here; a failed open stays -1 and is not retried.
    static const int fd = OpenLog();
    return fd;
}

}  // namespace

bool Enabled()
{
    return LogFd() >= 0;
}

void Write(std::string_view line)
{
    const int fd = LogFd();
    if (fd < 0)
        return;
    std::string text(line);
    text += '\n';
    // O_APPEND makes each write land whole at the end, whichever thread writes.
    const ssize_t written = write(fd, text.data(), text.size());
    (void)written;
}

uint64_t WallClockMs()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace Orbwright::TestEvents
