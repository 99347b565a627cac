// StateLog: what the program shows, a line per change, for the window tests,
// which wait for a state instead of sleeping or reading pixels. It is on only
// when the environment variable ZENTROBOX_STATE_LOG names a file; then every
// frame whose state differs from the one before appends a line such as
//
//   level=11 running=1 tank=7,11,1 moves=2 shots=0 keys=3/3 playback=0
//   playing=0 flagend=0 recording=0 autorecord=0 main=1 status=M:_2_S:_0
//   playbox=- shown=box:LOADLEV@...;box:SEARCH@...
//
// ("shown" is the user interface's own description, UiHost::DescribeShown).
#pragma once

#include <cstdio>
#include <string>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp {

class StateLog {
public:
    StateLog();
    ~StateLog();
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;

    bool Active() const { return file_ != nullptr; }
    // `status` is the status block's counters line, `shown` the boxes shown,
    // `playbackBox` the playback box's step counter and Play button ("-"
    // when it is not open).
    void Note(const ZbGame::CZbox& game, const std::string& status, const std::string& shown,
              const std::string& playbackBox);

private:
    std::FILE* file_ = nullptr;
    std::string last_;
};

}  // namespace ZbApp
