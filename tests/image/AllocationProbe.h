// Records the largest single allocation made through operator new while a
// probe is alive (the test binary replaces the global operator new).
#pragma once

#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    size_t Largest() const;
};
