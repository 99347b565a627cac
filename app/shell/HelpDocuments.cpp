#include "app/shell/HelpDocuments.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ZbApp {

namespace HelpDocuments {

OpenResult OpenWithDesktop(const std::string& path)
{
    // The viewer must not inherit the game's terminal input.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-open";
    std::string argument = path;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return OpenResult::NoViewer;
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(3);
    while (steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (!WIFEXITED(status))
                return OpenResult::ViewerFailed;
            // xdg-open: 3 no tool found, 4 the action failed, others bad use.
            const int code = WEXITSTATUS(status);
            if (code == 0)
                return OpenResult::Opened;
            return code == 3 ? OpenResult::NoViewer : OpenResult::ViewerFailed;
        }
        if (done < 0 && errno != EINTR)
            return OpenResult::ViewerFailed;
        std::this_thread::sleep_for(milliseconds(20));
    }
    // Still running: a browser that keeps xdg-open waiting. Reap it later.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return OpenResult::Opened;
}

}  // namespace HelpDocuments

}  // namespace ZbApp
