// PlaySession — the play around the rule state: the level and the files
// beside it, the key log (the input queue and the record of the attempt),
// the click queue, the undo ring, the recording and playback, and the
// game's mode. Undo restores none of it.
//
// CZbox holds it as a private part: the rules name its fields directly,
// everything outside the game reads it through CZbox::Session() and changes
// it only through the game's operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/LevelFilter.h"

namespace ZbGame {

struct PlaySession {
    // level
    LevelRecord level{};
    int32_t levelNumber = 0;
    std::string levelFilePath = "Zentrobox.lvl";
    std::string solvedFilePath;
    std::string globalScoresPath;
    std::string recordingPath;
    int32_t lastLevels[10] = {};
    // Counts successful level loads, so a caller can tell that a nested
    // flow (the Open Data File box) loaded a level.
    uint32_t levelLoads = 0;

    // key log: entries [0, keyLogLength); keyLog.size() is the capacity
    std::vector<uint8_t> keyLog;
    int32_t keyLogLength = 0;
    int32_t keyLogCapacity = 10000;
    // Highest capacity the log may grow to; beyond it growing fails.
    int32_t keyLogLimit = 64 * 1024 * 1024;

    // click queue
    ClickEntry clicks[20] = {};

    // undo ring and the saved position
    std::vector<BoardState> undoStore;
    int32_t undoCapacity = 3200;
    int32_t undoIndex = 0;
    int32_t undoTop = 10000;
    // The store never grows beyond this many slots (at most 10 000); a
    // failed growth wraps the ring early.
    int32_t undoGrowLimit = 10000;
    bool savedPositionValid = false;
    // The player asked, during the win moment, to play the level again.
    bool retryAfterWin = false;
    // The keys each undo cut from the key log, one run per undo, the last
    // on top; a redo appends the top run again.
    std::vector<std::vector<uint8_t>> redoRuns;

    // recording and playback
    PlaybackHeader loadedHeader{};
    // What ReadPlayback read and StartReadPlayback starts.
    struct ReadRecording {
        bool ready = false;
        PlaybackHeader header{};
        std::vector<uint8_t> keys;
        int32_t levelIndex = -1;  // 0-based record of its level in the level file
    };
    ReadRecording readPlayback;
    PlaybackHeader outgoingHeader{};
    ScoreRecord resultBuffer{};
    // errno of the last recording save that failed (0 after a good one).
    int recordingError = 0;
    // Set once the player was told that a result could not be stored, so
    // that a folder which takes no writes does not interrupt every win.
    bool resultFailureTold = false;
    // The level file whose folder was last cleaned of killed writers'
    // temporaries (StaleFiles.h).
    std::string staleFilesCleanedFor;
    bool recording = false;
    bool playback = false;
    bool playing = false;
    bool hold = false;
    // A playback took the tank to the flag: the level stopped there, as a
    // playback stores no result (set until the board is loaded again).
    bool playbackReachedFlag = false;
    int32_t speed = 1;      // 1 fast, 2 slow, 3 step
    int32_t slowPhase = 1;  // 1..4
    bool fastReplay = false;

    // the level picker's filter (the filter box sets it)
    LevelFilter levelFilter;

    // the game's mode
    bool running = false;
    bool editing = false;      // the editor owns the board (ShowEditorBoard)
    bool testPlay = false;     // the editor's level is being played
    bool testPlayWon = false;  // that play reached the flag
};

}  // namespace ZbGame
