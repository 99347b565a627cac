// Crashes on purpose with our crash handler installed.
//   zb_crashing_program HELPER null    writes through a null pointer
//   zb_crashing_program HELPER abort   calls abort()
// A second thread waits in the background so the dump holds two threads.
// Prints "handler not installed" when InstallCrashHandler refuses.
#include "app/crash/CrashHandler.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/resource.h>
#include <thread>

namespace {

std::mutex g_mutex;
std::condition_variable g_wake;

void WaitForever()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    g_wake.wait(lock, [] { return false; });
}

}  // namespace

__attribute__((noinline)) void ZentroboxCrashTestDereferenceNull(volatile int* target)
{
    *target = 42;
}

__attribute__((noinline)) void ZentroboxCrashTestCallAbort()
{
    std::abort();
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    // The test wants the dump, not a core file in its folder.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (!ZbApp::InstallCrashHandler(argv[1]))
        std::puts("handler not installed");
    std::fflush(stdout);
    std::thread(WaitForever).detach();
    if (std::strcmp(argv[2], "abort") == 0)
        ZentroboxCrashTestCallAbort();
    ZentroboxCrashTestDereferenceNull(nullptr);
    return 0;
}
