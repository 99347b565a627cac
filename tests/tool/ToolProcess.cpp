/*
 * Runs the tool as a child process with its output sent to files, and reads those files back once
 * the child has ended. Using files instead of pipes means the child cannot block on a full pipe
 * while the parent sits in waitpid. The files live in a ScratchDir local to the call, so their
 * text is copied into the ToolOutput before the directory goes.
 */
#include "tests/tool/ToolProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace {

std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ToolOutput RunTool(const std::vector<std::string>& args)
{
    ScratchDir capture;
    const std::string outPath = capture.Path("stdout");
    const std::string errPath = capture.Path("stderr");

    std::vector<std::string> words{ZB_TOOL_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings held by words, so words must be complete before this loop; a
    // later insert could move them.
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    ToolOutput result;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly. There is no child to wait for, and exitCode
    // stays -1.
    if (rc != 0) {
        result.err = "spawn failed";
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait, which is then repeated; other failures leave exitCode
        // at -1 and both texts empty.
        if (errno != EINTR)
            return result;
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    return result;
}

ScratchDir::ScratchDir()
{
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        dir_ = base / ("zb-tool-test-" + std::to_string(rd()));
        // False means the name is already taken, so another number is drawn. Other failures throw
        // and so end the loop.
        if (std::filesystem::create_directory(dir_))
            break;
    }
}

ScratchDir::~ScratchDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDir::Read(const std::string& name) const
{
    return Slurp(dir_ / name);
}

int LineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    // "a\nb" has one line feed and gives 2, "a\n" gives 1, and an empty text gives 0.
    if (!text.empty() && text.back() != '\n')
        ++lines;
    return lines;
}
