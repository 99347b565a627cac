// What writers that were killed leave beside a level file: temporaries of
// the level file, its score files and its recordings ("<name>.tmp-XXXXXX",
// AtomicFile.h). They go when the game first reads the level file, once
// they are a minute old (no live save takes that long) and under each
// file's lock. A recording's temporary may be the only copy of the attempt:
// one whose header and keys check out is cut back to its last whole key and
// kept under a free recording name; a damaged one goes.
#pragma once

#include <string>
#include <vector>

namespace ZbGame {

struct StaleFileReport {
    int removed = 0;
    std::vector<std::string> keptRecordings;  // the names they were kept under
};

StaleFileReport CleanUpStaleTemporaries(const std::string& levelPath);

// The bytes of a recording as a killed writer may have left them: a whole
// header, a level number, key codes only. The key count is cut to the keys
// that are there (and the bytes to the count); false when nothing worth
// keeping is left.
bool SalvageRecording(std::string& bytes);

}  // namespace ZbGame
