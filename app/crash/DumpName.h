// The proposed crash-dump file name: "Zentrobox <date> <time>.<ms>.dmp",
// with " (2)", " (3)", ... before ".dmp" when the documents folder already
// holds a file of that name.
#pragma once

#include <string>

namespace ZbApp {

struct DumpTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The local time now, read once.
DumpTime LocalDumpTime();

// Candidate 1 has no number; candidate n > 1 carries " (n)".
std::string DumpFileName(const DumpTime& time, int candidate);

// The name of the first candidate whose path in folder does not exist.
// An empty folder checks nothing and proposes candidate 1.
std::string ProposeDumpFileName(const std::string& folder, const DumpTime& time);

}  // namespace ZbApp
