// StateLog: what the program shows, a line per change, for the window tests,
// which wait for a state instead of sleeping or reading pixels. The lines go
// to the test event log (framework/core/TestEvents.h, on only when
// ZENTROBOX_TEST_EVENTS names a file): every frame whose state differs from
// the one before appends a line such as
//
//   state level=11 running=1 tank=7,11,1 moves=2 shots=0 keys=3/3 playback=0
//   playing=0 flagend=0 recording=0 autorecord=0 editor=0 edited=0 main=1
//   status=M:_2_S:_0 playbox=- shown=box:LOADLEV@...;box:SEARCH@...
//
// ("edited": the editor holds changes not saved yet; "shown" is the user
// interface's own description, UiHost::DescribeShown).
#pragma once

#include <string>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp {

class StateLog {
public:
    StateLog() = default;
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;

    static bool Active();
    // `status` is the status block's counters line, `shown` the boxes shown,
    // `playbackBox` the playback box's step counter and Play button ("-"
    // when it is not open), `edited` whether the editor has unsaved changes.
    void Note(const ZbGame::CZbox& game, const std::string& status, const std::string& shown,
              const std::string& playbackBox, bool edited);

private:
    std::string last_;
};

}  // namespace ZbApp
