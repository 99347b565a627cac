/*
 * Looks at the first argument alone, prints the matching answer and tells the caller through the
 * return value whether to go on.
 */
#include "framework/core/CommandLine.h"

#include <cstdio>
#include <cstring>

namespace Orbwright {

bool HandleCommandLine(int argc, char** argv, const ProgramInfo& info, int* exitCode)
{
    // argc can be 0 as well as 1; *exitCode stays untouched here, so it means something only after
    // a false return.
    if (argc <= 1)
        return true;
    const char* argument = argv[1];
    if (std::strcmp(argument, "--help") == 0) {
        std::printf("Usage: %s [--help | --version]\n"
                    "%s\n"
                    "\n"
                    "  --help     show this help and exit\n"
                    "  --version  show the version and exit\n"
                    "\n"
                    "See the manual page %s(6) for the files and the environment it uses.\n",
                    info.name.c_str(), info.summary.c_str(), info.name.c_str());
        *exitCode = 0;
    } else if (std::strcmp(argument, "--version") == 0) {
        std::printf("%s %s\n", info.name.c_str(), info.version.c_str());
        *exitCode = 0;
    } else {
        // An empty argument has its terminator at index 0, so it is reported as unexpected, not as
        // an option.
        const bool option = argument[0] == '-';
        std::fprintf(stderr, "%s: %s '%s'\nTry '%s --help'.\n", info.name.c_str(),
                     option ? "unknown option" : "unexpected argument", argument,
                     info.name.c_str());
        *exitCode = 2;
    }
    std::fflush(stdout);
    return false;
}

}  // namespace Orbwright
