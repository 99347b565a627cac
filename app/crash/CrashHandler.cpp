// Sections: state prepared at install time; the signal handler (only
// async-signal-safe calls from here on); installation; helper lookup.
#include "app/crash/CrashHandler.h"

#include "app/crash/CrashRecord.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ZbApp {

namespace {

// --- state prepared at install time -------------------------------------------
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kAlternateStackSize = 256 * 1024;

char g_helperPath[PATH_MAX];
char* g_helperArgv[2] = {g_helperPath, nullptr};
std::atomic<bool> g_installed{false};
std::atomic<int> g_handling{0};
CrashRecord g_record;

// --- the signal handler ---------------------------------------------------------
void RestoreDefaultHandlers()
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals)
        sigaction(sig, &action, nullptr);
}

void FillRecord(int sig, const siginfo_t* info, const void* context)
{
    memset(&g_record, 0, sizeof g_record);
    g_record.magic = kCrashRecordMagic;
    g_record.version = kCrashRecordVersion;
    g_record.pid = static_cast<int32_t>(getpid());
    g_record.tid = static_cast<int32_t>(syscall(SYS_gettid));
    g_record.signal = sig;
    if (info) {
        g_record.code = info->si_code;
        g_record.faultAddress = reinterpret_cast<uint64_t>(info->si_addr);
    }
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (!uc)
        return;
    for (int i = 0; i < kCrashGeneralRegisters && i < NGREG; ++i)
        g_record.registers[i] = static_cast<uint64_t>(uc->uc_mcontext.gregs[i]);
    if (uc->uc_mcontext.fpregs) {
        static_assert(sizeof(*uc->uc_mcontext.fpregs) == kCrashFloatStateSize);
        memcpy(g_record.floatState, uc->uc_mcontext.fpregs, kCrashFloatStateSize);
        g_record.hasFloatState = 1;
    }
}

void WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

void RunHelper()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    // _Fork runs no fork handlers, so it is safe here whatever the crash broke.
    const pid_t helper = _Fork();
    if (helper == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (dup2(fds[0], STDIN_FILENO) < 0)
            _exit(127);
        execve(g_helperPath, g_helperArgv, environ);
        _exit(127);
    }
    close(fds[0]);
    if (helper > 0) {
        // Before the record is sent: the helper traces us only once it has it.
        prctl(PR_SET_PTRACER, static_cast<unsigned long>(helper), 0, 0, 0);
        WriteAll(fds[1], &g_record, sizeof g_record);
    }
    close(fds[1]);
    if (helper > 0) {
        int status = 0;
        while (waitpid(helper, &status, 0) < 0 && errno == EINTR) {}
    }
}

void CrashSignalHandler(int sig, siginfo_t* info, void* context)
{
    // A crash on another thread while the helper works waits here for the
    // first to end the process; a crash inside this handler meets the fatal
    // signals blocked, and the kernel ends the process at once.
    if (g_handling.fetch_add(1) != 0) {
        for (;;)
            pause();
    }
    const int savedErrno = errno;
    FillRecord(sig, info, context);
    RunHelper();
    RestoreDefaultHandlers();
    errno = savedErrno;
    // A fault raised by an instruction repeats on return and now ends the
    // process; a signal that was sent (abort, kill) is sent again.
    if (!info || info->si_code <= 0 || sig == SIGABRT)
        syscall(SYS_tgkill, getpid(), syscall(SYS_gettid), sig);
}

bool IsExecutableFile(const char* path)
{
    struct stat info;
    return path && path[0] && stat(path, &info) == 0 && S_ISREG(info.st_mode) &&
           access(path, X_OK) == 0;
}

}  // namespace

// --- installation -------------------------------------------------------------
bool InstallCrashHandler(const char* helperPath)
{
    if (!IsExecutableFile(helperPath) || strlen(helperPath) >= sizeof g_helperPath)
        return false;
    memcpy(g_helperPath, helperPath, strlen(helperPath) + 1);
    if (g_installed.exchange(true))
        return true;

    // The alternate stack is this thread's: the game runs on its main thread.
    static std::vector<char> alternateStack(kAlternateStackSize);
    stack_t stack;
    memset(&stack, 0, sizeof stack);
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    sigaltstack(&stack, nullptr);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = CrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals)
        sigaddset(&action.sa_mask, sig);
    bool ok = true;
    for (int sig : kFatalSignals)
        ok = sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

void SetCrashParentWindow(unsigned long x11Window)
{
    if (x11Window != 0)
        setenv(kCrashParentWindowVariable, std::to_string(x11Window).c_str(), 1);
}

// --- helper lookup --------------------------------------------------------------
std::string DefaultCrashHelperPath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    std::string folder(buffer, static_cast<size_t>(length));
    folder.erase(folder.rfind('/'));
    for (const char* relative :
         {"/zentrobox-crash-helper", "/" ZB_HELPER_FROM_PROGRAMS "/zentrobox-crash-helper"}) {
        const std::string candidate = folder + relative;
        if (IsExecutableFile(candidate.c_str()))
            return candidate;
    }
    return {};
}

}  // namespace ZbApp
