// Runs a program with a chosen environment and working folder and collects
// its exit code and everything it printed.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    bool started = false;
    int exitCode = -1;   // -1 unless it exited normally
    int signal = 0;      // the signal that ended it, if any
    std::string output;  // standard output and standard error together
};

// argv[0] is the program's path. env replaces the whole environment.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& workingFolder);

// The current environment without the named variables, plus the extra ones.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& remove,
                                         const std::vector<std::string>& add);
