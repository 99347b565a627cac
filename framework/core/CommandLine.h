// The options every program of the game answers before it starts: --help
// and --version print on stdout and end the program with status 0; any other
// argument is refused with a line on stderr and status 2. The programs take
// no other options, so nothing else is read from the command line.
#pragma once

#include <string>

namespace Orbwright {

struct ProgramInfo {
    std::string name;     // as typed: "zentrobox"
    std::string version;  // "5.1.0"
    std::string summary;  // one line: what the program does
};

// True when the program should go on (no arguments); otherwise the answer
// has been printed and *exitCode holds the status to end with.
bool HandleCommandLine(int argc, char** argv, const ProgramInfo& info, int* exitCode);

}  // namespace Orbwright
