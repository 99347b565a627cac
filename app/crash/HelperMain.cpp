// zentrobox-crash-helper: started by the game's crash handler with the crash
// record on standard input. Asks the player, proposes a dump name, lets them
// choose the place, and writes a minidump of the crashed game. When no window
// can be shown, the dump goes to the documents folder under the proposed
// name and its path to stderr. Every failure ends quietly with exit code 0;
// the game then ends as crashes do. Should the game go first (killed, or
// ended by the session's watchdog), the helper goes with it.
#include "app/crash/CrashPrompt.h"
#include "app/crash/CrashRecord.h"
#include "app/crash/DumpName.h"
#include "app/crash/Minidump.h"
#include "app/crash/ProcessSnapshot.h"

#include "framework/core/UserFolders.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZbApp {
namespace {

bool ReadRecord(CrashRecord* record)
{
    auto* bytes = reinterpret_cast<char*>(record);
    size_t got = 0;
    while (got < sizeof *record) {
        const ssize_t n = read(STDIN_FILENO, bytes + got, sizeof *record - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return record->magic == kCrashRecordMagic && record->version == kCrashRecordVersion;
}

}  // namespace
}  // namespace ZbApp

int main()
{
    ZbApp::CrashRecord record{};
    // A question about a game that has gone would stay on screen for
    // nothing and could save no dump: the helper ends with its parent until
    // the dump is taken (checked again below, after the parent may have
    // gone already).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Only the process that started us may be dumped: its record comes on the
    // pipe it made, and it is our parent.
    if (!ZbApp::ReadRecord(&record) || record.pid != getppid())
        return 0;

    const ZbApp::CrashScript script =
        ZbApp::ParseCrashScript(std::getenv("ZENTROBOX_CRASH_SCRIPT"));
    if (script.present && !script.save)
        return 0;

    const std::string documents = Orbwright::UserDocumentsDirectory();
    const std::string proposed = ZbApp::ProposeDumpFileName(documents, ZbApp::LocalDumpTime());
    const std::string inDocuments = documents.empty() ? std::string() : documents + "/" + proposed;
    std::string path;
    bool unasked = false;
    if (script.present) {
        path = script.useProposed ? inDocuments : script.path;
    } else {
        ZbApp::CrashPrompt prompt;
        switch (prompt.Ask()) {
        case ZbApp::CrashAnswer::No: return 0;
        case ZbApp::CrashAnswer::Yes:
            // The save box opens in the documents folder, made now that a
            // dump is to be saved.
            if (!documents.empty())
                mkdir(documents.c_str(), 0755);
            path = prompt.ChoosePath(documents, proposed);
            break;
        case ZbApp::CrashAnswer::NoWindow:
            // Nobody could be asked: keep the dump where the question would
            // have proposed it, and say so on the terminal or in the log.
            path = inDocuments;
            unasked = true;
            break;
        }
    }
    if (path.empty())
        return 0;

    ZbApp::ProcessSnapshot snapshot;
    {
        ZbApp::ProcessCapture capture;
        if (!capture.Capture(record, &snapshot))
            return 0;
    }
    // The dump is taken: it is written even if the game ends now.
    prctl(PR_SET_PDEATHSIG, 0);
    // The documents folder is made only now that a dump goes into it.
    if (!documents.empty() && path == inDocuments)
        mkdir(documents.c_str(), 0755);
    const bool written = ZbApp::WriteMinidumpFile(path, ZbApp::BuildMinidump(snapshot));
    if (unasked && written)
        std::fprintf(
            stderr,
            "Zentrobox has crashed. No window could be shown, so the crash dump was saved as %s\n",
            path.c_str());
    return 0;
}
