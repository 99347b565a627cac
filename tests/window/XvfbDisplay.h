// Makes sure a test has an X display: without DISPLAY it starts a private
// Xvfb on a free display number (-displayfd) and stops it again at the end.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// pid_ is above zero only when this object started a server, so a display that already existed is
// left running.
class XvfbDisplay {
public:
    XvfbDisplay()
    {
        const char* existing = std::getenv("DISPLAY");
        if (existing && *existing)
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if Xvfb could not be started; _exit skips the exit handlers and buffers
            // inherited from the parent.
            _exit(127);
        }
        // With the parent's write end open, the read below would never see the end of the pipe if
        // the child died.
        close(fds[1]);
        char buffer[32] = {};
        ssize_t got = 0, n;
        // Blocks until the server reports its number, which it does once it is ready.
        while (got < ssize_t(sizeof buffer) - 1 &&
               (n = read(fds[0], buffer + got, sizeof buffer - 1 - size_t(got))) > 0) {
            got += n;
            if (buffer[got - 1] == '\n')
                break;
        }
        close(fds[0]);
        if (got > 0) {
            std::string display(1, ':');
            // The newline is dropped: "99\n" gives got = 3 and the display ":99".
            display.append(buffer, size_t(got - 1));
            setenv("DISPLAY", display.c_str(), 1);
        }
    }
    ~XvfbDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting collects the ended child, so no zombie process remains.
            waitpid(pid_, nullptr, 0);
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

private:
    pid_t pid_ = -1;
};
