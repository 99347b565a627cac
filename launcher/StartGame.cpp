/*
 * Launches a program through two forks, with the middle process reaped here and its exit code
 * telling whether the second fork worked.
 */
#include "launcher/StartGame.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Launcher {

bool StartDetached(const std::string& executable, const std::string& workingFolder)
{
    struct stat info;
    if (stat(executable.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        access(executable.c_str(), X_OK) != 0)
        return false;

    // Everything exec needs is ready before the fork.
    const char* path = executable.c_str();
    const char* folder = workingFolder.c_str();
    char* const argv[] = {const_cast<char*>(path), nullptr};

    const pid_t middle = fork();
    if (middle < 0)
        return false;
    if (middle == 0) {
        const pid_t game = fork();
        if (game == 0) {
            // A new session detaches the game from the launcher's terminal.
            setsid();
            if (chdir(folder) != 0)
                _exit(127);
            execve(path, argv, environ);
            // _exit skips the exit handlers and buffered output inherited from the launcher, which
            // would otherwise run or be written twice.
            _exit(127);
        }
        _exit(game < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the middle process is collected.
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace Launcher
