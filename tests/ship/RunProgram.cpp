/*
 * Starts a child with fork and execve, sends its standard output and error into one pipe, and
 * reads that pipe to its end before reaping the child, so output larger than the pipe's buffer
 * cannot leave both sides waiting. Pointers turns string lists into the null-terminated arrays
 * execve takes, and EnvironmentWith builds a list that can be passed as env.
 */
#include "RunProgram.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& workingFolder)
{
    ProgramResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return result;
    // Both arrays are built before fork, so the child allocates nothing. They point into argv and
    // env, which must stay unchanged until execve.
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        // dup2 leaves close-on-exec off on the copy, so descriptors 1 and 2 survive execve while
        // the pipe's original ends close.
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0)
            dup2(null, STDIN_FILENO);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(126);
        execve(args[0], args.data(), envp.data());
        // Reached only when execve fails: the caller then sees started true and exit code 127, or
        // 126 after a failed chdir.
        _exit(127);
    }
    // While the parent held its write end, read would never report end of file.
    close(fds[1]);
    result.started = true;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.output.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& remove,
                                         const std::vector<std::string>& add)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool drop = false;
        // Comparing the name with its "=" keeps removing HOME from also dropping HOMEPAGE=x.
        for (const std::string& name : remove)
            drop = drop || text.compare(0, name.size() + 1, name + "=") == 0;
        if (!drop)
            env.push_back(text);
    }
    env.insert(env.end(), add.begin(), add.end());
    return env;
}
