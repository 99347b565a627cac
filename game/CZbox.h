// CZbox — the game object: the board, every rule, the key log, undo,
// recording and playback. One instance lives inside the application.
//
// The rules reach the shell only through GameHost (menus, boxes, events,
// commands, sounds, settings). Files go through the framework streams.
//
// Sections:
//   1. Numbers shared with the shell: game/GameIds.h
//   2. The class: construction and virtual operations
//   3. Board                          (Board.cpp)
//   4. Level file and sequence        (LevelSequence.cpp)
//   5. Tank moves and clicks          (TankMoves.cpp, ClickPath.cpp)
//   6. Laser                          (Beam.cpp)
//   7. Motion, slides, tunnels        (Motion.cpp)
//   8. Anti-tanks and outcome         (Outcome.cpp)
//   9. Start-up, tick, animation      (Tick.cpp)
//  10. Undo and saved position        (Undo.cpp)
//  11. Recording and playback         (Recording.cpp)
//  12. The editor's board and test play (EditorView.cpp)
//  13. State, by lifetime: the player's choices (options), the layout in
//      window and sheet (layout), the tick-to-tick drawing (drawing) and
//      the play session around the rules (game/PlaySession.h: level, key
//      log, clicks, undo ring, recording) are private and read through
//      Options(), Layout(), Drawing() and Session(); the rule state undo
//      restores (board) with the motion in flight is public
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/io/NativeFileSystem.h"
#include "game/BoardLayout.h"
#include "game/GameFiles.h"
#include "game/DrawState.h"
#include "game/GameHost.h"
#include "game/GameIds.h"
#include "game/GameOptions.h"
#include "game/GameTypes.h"
#include "game/MessageTable.h"
#include "game/PlaySession.h"

namespace ZbGame {

// What the moment after a win tells: the result against the player's own
// best and against the par of the global score file.
struct WinSummary {
    uint16_t moves = 0, shots = 0;
    bool hasPar = false;  // the global score file holds a result for the level
    uint16_t parMoves = 0, parShots = 0;
    bool newBest = false;     // better than the stored best, or the first solve
    bool parReached = false;  // as good as the par or better
};

// 2. The class --------------------------------------------------------------
// The play session is a private base, so the rules name its fields while
// the others only read them (Session()).
class CZbox : private PlaySession {
public:
    CZbox();
    virtual ~CZbox();
    CZbox(const CZbox&) = delete;
    CZbox& operator=(const CZbox&) = delete;

    // The host must outlive the game object (or be replaced before it dies).
    void SetHost(GameHost* host) { host_ = host; }
    GameHost* Host() const { return host_; }
    Orbwright::FileSystem& Files() { return *fileSystem_; }

    // Virtual operations in slot order (slot 4 has no behaviour).
    virtual void PlayGameSound(int id);
    virtual bool LoadGameSounds();
    virtual void BuildSpriteTable();
    virtual void UnusedOperation() {}
    virtual void TankDestroyed();

    // 3. Board -------------------------------------------------------------
    bool CanEnter(int x, int y);
    void PrepareBoard();
    uint8_t& Object(int x, int y) { return board.objects[CellIndex(x, y)]; }
    uint8_t& Floor(int x, int y) { return board.floors[CellIndex(x, y)]; }
    uint8_t& ObjectSprite(int x, int y) { return board.objectSprites[CellIndex(x, y)]; }
    uint8_t& FloorSprite(int x, int y) { return board.floorSprites[CellIndex(x, y)]; }
    uint8_t Object(int x, int y) const { return board.objects[CellIndex(x, y)]; }
    uint8_t Floor(int x, int y) const { return board.floors[CellIndex(x, y)]; }
    uint8_t ObjectSprite(int x, int y) const { return board.objectSprites[CellIndex(x, y)]; }
    uint8_t FloorSprite(int x, int y) const { return board.floorSprites[CellIndex(x, y)]; }
    // The current level record's board into `objects`, then PrepareBoard.
    void LoadBoardFromLevel();
    // `record` becomes the current level record (one that belongs to no
    // file: the audit's start positions), then LoadBoardFromLevel.
    void LoadBoardFrom(const LevelRecord& record);

    // 4. Level file and sequence ---------------------------------------------
    void DeriveFileNames();
    bool LoadNextLevel(bool noSkip, bool quiet);
    void PreviousLevel();
    bool StartAtRememberedLevel();
    // Jump to the 1-based level n (level picker, New); restores the old
    // number on failure.
    bool JumpToLevel(int n, bool quiet = false);
    // The level file for reading; null, after telling the player what is
    // wrong with it (missing, no regular file, past the readers' limit).
    StreamRef OpenLevelFileOrTell();
    void PreviousPlayedLevel();
    // Command 101 New.
    bool NewGame();
    // Command 108 after the player picked a file: the unsaved-game question
    // (Cancel keeps file and level), then new path, derived names, level 0,
    // ring slot cleared, 118 greyed, then the first level.
    bool OpenLevelFile(const std::string& path);
    // A new attempt at the board just loaded: nothing to undo or restore,
    // no saved position, the crosshair shown.
    void StartAttempt();
    // The unsaved-game question applies (running, keys carried out, tank
    // not on the flag, warnings on).
    bool GameInProgressQuestionApplies();
    // Before the level changes: the unsaved-game question when it applies,
    // Yes/No/Cancel (Yes saves the recording first). False on Cancel.
    bool ConfirmLeavingGame();

    // 5. Tank moves and clicks -------------------------------------------------
    // A key of the player's (or a click's): it is logged, and the keys the
    // last undos cut can no longer be redone.
    void AppendKey(uint8_t code);
    void QueueClick(int px, int py, int button);
    bool ProcessClick(int index);
    void TankAction(int direction);
    void MoveTank(int dx, int dy);
    void ClearClickQueue() { clickWrite = clickRead = 0; }
    bool ClickQueueEmpty() const { return clickWrite == clickRead; }
    // Carries out one logged key (32 fire, 37..40 arrows; others nothing).
    void CarryOutKey(uint8_t key);

    // 6. Laser ----------------------------------------------------------------------
    void FireTank();
    void StartBeam(int x, int y, int dir, bool fromTank);
    void StepBeam();
    bool EnterCell(int x, int y, int dx, int dy);

    // 7. Motion, slides, tunnels ---------------------------------------------------
    void MoveObject(int x, int y, int dx, int dy, int sound);
    void FindTunnelExit(int& x, int& y);
    void PushTank(int dx, int dy, bool mayStartSlide);
    void ApplyTankMover();
    void AddSlide(const SlideEntry& entry);
    void RemoveSlideAt(int x, int y);
    void RemoveSlide(int i);
    void AdvanceSlides();
    void AdvanceTankSlide();
    void StartTankSlide(int dx, int dy);
    void StopAllMotion();
    bool ObjectsSliding() const { return slideCount > 0; }
    bool TankSliding() const { return tankSlide.active != 0; }
    // Nothing in flight: no beam, no sliding object, no sliding tank and no
    // forced move. Only then is the next logged key or click carried out.
    bool AtRest() const
    {
        return !beam.active && !movedByForce && !ObjectsSliding() && !TankSliding();
    }
    // At rest with nothing left to carry out: every logged key done, no
    // click waiting. Until a key or click comes, a tick changes no rule state.
    bool Settled() const
    {
        return AtRest() && board.replayPos >= static_cast<uint32_t>(keyLogLength) &&
               ClickQueueEmpty();
    }
    // A tick would change nothing at all, rules or picture: the game is not
    // running (the title picture, a stopped game) or shows the quick help,
    // or, with no crosshair and no animation, it is settled (no playback) or
    // is a playback at rest that its box holds (not playing; at the slow
    // speed a held tick still counts the slow phase, so those run).
    bool TickChangesNothing() const
    {
        if (!running || options.quickHelp)
            return true;
        if (drawing.crosshairCountdown != 0 || options.animation)
            return false;
        if (playback)
            return !playing && speed != 2 && AtRest() && ClickQueueEmpty();
        return Settled();
    }
    // A tick would change nothing but the animation: the game runs with no
    // quick help, no playback and no crosshair to count down, and is settled.
    // Such a tick changes the picture only when it steps the animation.
    bool TickOnlyAnimates() const
    {
        return running && !options.quickHelp && !playback && drawing.crosshairCountdown == 0 &&
               Settled();
    }

    // 8. Anti-tanks and outcome ------------------------------------------------------
    void CheckAntiTanks();
    void CheckTankCell();
    void WinSequence();
    void RecordResult();
    // The won attempt against the score files (read only, nothing written).
    WinSummary SummariseWin();
    // Asked during the win moment (event LevelWon): once
    // the result is recorded, the same level starts again instead of the next.
    void RetryAfterWin() { retryAfterWin = true; }
    // The death flow, once the host has heard of event 1026: the click
    // queue empties and the game stops. During a fast replay the keys after
    // the fatal one are dropped and nobody is asked. Otherwise the death
    // sound plays and `ask` (when given) shows the death box: UndoLastMove
    // issues command 110 and plays on; Restart undoes the fatal step and
    // issues command 105; NoBox leaves the game stopped.
    void ResolveDeath(const std::function<DeathChoice()>& ask);

    // Around a box the shell shows over the board: the game stops and the
    // click queue empties; Resume puts the running flag back and empties
    // the queue again. Pause returns whether the game was running.
    bool PauseForBox();
    void ResumeAfterBox(bool wasRunning);
    // The game stops where it is: nothing more is carried out and the click
    // queue empties (a destroyed tank where no death box is shown).
    void StopPlay();
    // Command 907 and the boxes that show or hide the quick help.
    void ToggleQuickHelp() { options.quickHelp = !options.quickHelp; }
    void SetQuickHelp(bool shown) { options.quickHelp = shown; }
    // The difficulty filter and the graphics set's sheet mode, as their
    // boxes choose them.
    void SetDifficultyMask(uint32_t mask) { options.difficultyMask = mask; }
    // The level picker's filter, as the filter box's OK sets it.
    void SetLevelFilter(const LevelFilter& filter) { levelFilter = filter; }
    void SetSheetMode(uint32_t mode) { layout.sheetMode = mode; }
    // The graphics-set file the graphics box chose, and that its sheet was
    // loaded into the sheet slot.
    void ChooseGraphicsSet(const std::string& fileName) { layout.graphicsSet = fileName; }
    // Where the graphics box looks for sets ("" or "." = the working folder).
    void SetGraphicsFolder(const std::string& folder)
    {
        layout.graphicsFolder = folder.empty() ? std::string(".") : folder;
    }
    void MarkGraphicsSetLoaded() { layout.graphicsSetLoaded = true; }
    // The shell's window layout: the board's top left corner, the tile
    // size, the beam's inset in a tile and the control panel's left edge.
    void SetBoardCorner(int corner) { layout.boardLeft = layout.boardTop = corner; }
    void SetLayout(int tileWidth, int tileHeight, int beamInset, int panelLeft);
    // The sprite table must be built again (the sprite images were let go).
    void InvalidateSpriteTable() { layout.spriteTableReady = false; }
    // Ticks before the crosshair goes and clicks are taken (0: at once).
    void SetCrosshairCountdown(int ticks) { drawing.crosshairCountdown = ticks; }

    // 9. Start-up, tick, animation ------------------------------------------------
    void StartGame();
    // The stored switches into the options, each item checked from its flag.
    void ReadOptions();
    // An Options item (Sound, Animation, Remember Last Level, Auto-record,
    // Skip Completed, Disable Warnings, Tunnel Marks): flips the game's flag, checks the item
    // from it and stores it. False for any other command.
    bool ToggleOption(int command);
    // The same item's flag set as given and its item checked, nothing stored
    // (a game that plays without settings: the audit, tests, benchmarks).
    // False for any other command.
    bool SetOption(int command, bool on);
    // What the menu shows, from the game's own fields: the check mark of
    // an option or of Record Game, and whether Undo, Redo, Restore
    // Position, Save Recording and Last Level Played can be chosen. A shell
    // may draw the menu from these at any time.
    bool MenuItemChecked(int command) const;
    bool MenuItemEnabled(int command) const;
    void GameTick();
    void TickSteps();
    void AnimationStep();

    // 10. Undo and saved position -------------------------------------------------
    void TakeSnapshot();
    void Undo();  // command 110 (greys 110 when nothing is left)
    // Command 130: appends again the keys the last undo cut from the key
    // log, so the tick carries them out as before (greys 130 when no undo
    // is left to redo). A new key of the player's forgets what undo cut.
    void Redo();
    bool CanRedo() const { return !redoRuns.empty(); }
    void ResetUndo();
    void SavePosition();
    void RestorePosition();
    void Restart();
    bool UndoSlotEmpty(int slot) const;

    // 11. Recording and playback ---------------------------------------------------
    void RecordGameCommand();  // command 123: toggles recording
    // Recording on or off: the flag, then the check mark of 123, the grey of
    // 117 and the title drawn from it.
    void SetRecording(bool on);
    void SetRecordingName();
    bool WritePlayback();
    // The playback file for `header` and the key log: the author field is
    // the player's name (padded to 4, then "-") before the recorder's.
    std::string PlaybackBytes(PlaybackHeader header, const std::string& player) const;
    // A playback in three steps, so that nothing of the game in progress
    // changes before the player has answered the questions about it:
    // ReadPlayback reads the recording at recordingPath and finds its level
    // (by its number, else by its name) and changes nothing else; a level
    // that is not in the level file is told in an error box and the player
    // stays where they were. StartReadPlayback then loads that level in
    // playback mode with the recording's keys, without asking (the caller
    // asked ConfirmLeavingGame first); DropReadPlayback forgets it.
    bool ReadPlayback();
    bool StartReadPlayback();
    void DropReadPlayback() { readPlayback = {}; }
    // The question before a playback starts: message 20, the recorded
    // level's name, message 21, the recorder (UTF-8).
    std::string ReadPlaybackQuestion() const;
    // The three steps at once (Resume Recording, the tool): false when the
    // file is missing or unreadable, its level is not in the level file, or
    // the player cancelled the unsaved-game question.
    bool LoadPlayback();
    void FastReplay();
    void Replay();
    // Command 125 once the file is picked (recordingPath set): load it,
    // leave playback mode, and when it loaded replay it at once and switch
    // recording on. True when the file loaded.
    bool ResumeRecording();
    // The save flow's preparation: the level name into the outgoing header
    // and the recording name for the current level. The game writes the
    // name and zeros after it; zentrobox-tool keeps the level record's whole
    // name field (bytes after the name included), as its recordings always
    // have.
    enum class NameField { NameOnly, WholeField };
    void PrepareRecordingSave(NameField field = NameField::NameOnly);
    // The save flow once a path is chosen: store it (".zpb" added when it
    // has no dot), then WriteRecordingTo. A failed save tells the player the
    // file and the reason.
    bool SaveRecordingAs(const std::string& path);
    // Writes the recording to `path` as given, telling nobody: key count =
    // replayPos capped at 65 500. False when the file could not be written
    // (recordingError holds the reason).
    bool WriteRecordingTo(const std::string& path);
    // The recorder's name in the outgoing header (at most 30 bytes kept).
    void SetRecordingAuthor(std::string_view name);
    // The initials of the result being recorded (5 bytes at most, cut on a
    // UTF-8 character boundary).
    void SetResultInitials(const std::string& initials);
    // The new-best box's answer: the result to store (moves, shots and the
    // initials the player confirmed).
    void ConfirmResult(const ScoreRecord& result);
    // The recording file the player picked (commands 114 and 125).
    void SetRecordingPath(const std::string& path) { recordingPath = path; }
    // The playback box: play or pause, the speed (1 fast, 2 slow, 3 step),
    // back to the first key, and closing it, which leaves playback mode
    // with the keys carried out so far as the game's own. TakeOverRecording
    // switches recording on, for a playback that reached its end.
    // Play and pause; with nothing left to play (every key carried out, or
    // the flag reached) the playback stays paused.
    void TogglePlaying() { playing = PlaybackKeysLeft() && !playing; }
    bool PlaybackKeysLeft() const
    {
        return playback && !playbackReachedFlag &&
               board.replayPos < static_cast<uint32_t>(keyLogLength > 0 ? keyLogLength : 0);
    }
    void SetPlaybackSpeed(int newSpeed) { speed = newSpeed; }
    void RewindPlayback();
    void StopPlayback();
    void TakeOverRecording();
    // When the playback box closes: the playback reached the end of its keys
    // with the game still running, so the player is offered to go on
    // recording from there (TakeOverRecording).
    bool PlaybackOffersTakeOver() const
    {
        return playback && running && board.replayPos == loadedHeader.keyCount;
    }
    // The level stopped with a playback's tank on the flag; R, S or L go on.
    bool PlaybackStoppedAtFlag() const { return playbackReachedFlag && !running; }
    // A playback carried out at full pace (zentrobox-tool): playing, fast,
    // never held.
    void PlayAtFullPace();
    // A position at rest with an empty key log, nothing to undo and a
    // running game: the start of one search step (the audit's resting play).
    void StartFromPosition(const BoardState& from);
    // The level file to read, and the score and recording names beside it.
    void UseLevelFile(const std::string& path)
    {
        levelFilePath = path;
        DeriveFileNames();
    }
    // When the session ends without asking (logout, a termination signal):
    // the attempt that would otherwise be lost (recording switched on with
    // keys, or the unsaved-game question applying), as the file that keeps
    // it: the path of its default name beside the level file
    // ("<level file>_0003.zpb"; the writer takes "<level file>_0003 (2).zpb",
    // ... when that exists) and the file's bytes. False when there is
    // nothing to keep. Changes nothing, so it may run every frame.
    bool AttemptToKeep(std::string& path, std::string& bytes);

    // 12. The editor's board and test play ------------------------------------------
    // Shows `record` on the board as the editor holds it (the tank on its
    // start cell, nothing running) and marks the game as editing, so the
    // board is drawn even when no level was loaded.
    void ShowEditorBoard(const LevelRecord& record);
    // Plays `record` as a level that belongs to no file: moves, undo and
    // restart work as in play, but a win records no result and loads no
    // other level; it sets testPlayWon instead.
    void StartTestPlay(const LevelRecord& record);
    // Back to play mode; the caller then loads a level from the file (or
    // the title shows when none was loaded).
    void LeaveEditor();
    // Whether the board draws the tank. The editor shows it only on a tank
    // start: with none on the board, the cell where play would put the tank
    // shows the piece the designer placed there.
    bool TankShown() const;
    // The audit's best line (letters U R D L F) walked on the board: test
    // play of `record` that carries out the line's keys one step at a time
    // (undo goes back a move or shot). A key of the designer's own leaves
    // the line and plays on from the position shown.
    void StartSolutionWalk(const LevelRecord& record, std::string_view letters);
    // Walking the line: test play with every logged key the line's own.
    bool SolutionWalking() const;
    int SolutionLength() const { return int(solutionKeys_.size()); }
    // Keys of the line logged so far (carried out or about to be).
    int SolutionLogged() const { return SolutionWalking() ? keyLogLength : 0; }
    // Logs the line's next key; false when the line is done or left.
    bool SolutionStep();
    // Logs every key left of the line: they play out at the game's pace.
    void SolutionPlayRest();
    // Back one move or shot of the line (undo), also from the flag once the
    // line reached it; false when not walking or at its start.
    bool SolutionBack();
    // The designer's own key: the line is left, play goes on from here.
    void LeaveSolution() { solutionKeys_.clear(); }
    // No level is loaded any more (the editor's file has none to go back
    // to): the title shows.
    void ForgetLevel() { levelNumber = 0; }
    // At shutdown: the key log and the undo ring give their memory back.
    void ReleaseSessionMemory();

    // 13. State ------------------------------------------------------------------------
    // The grouped state is the game's own; the others read it here and
    // change it only through the operations above.
    const GameOptions& Options() const { return options; }
    const BoardLayout& Layout() const { return layout; }
    const DrawState& Drawing() const { return drawing; }
    const PlaySession& Session() const { return *this; }
    const MessageTable& Messages() const { return messages; }
    // The first sound that failed to load, 1-based; 0 when all loaded.
    int32_t SoundLoadError() const { return soundLoadError; }
    // The texts of a language, as the shell read them from its file.
    void UseMessages(const MessageTable& table) { messages = table; }

    // -- The rule state: what undo restores, and the motion in flight --------------
    // board: the unit undo and Save Position copy
    BoardState board{};

    // beam
    LaserBeam beam{};

    // motion: slides[1..15] are used, slides[0] is unused
    SlideEntry slides[16] = {};
    int32_t slideCount = 0;
    bool iceFlag = false;
    bool movedByForce = false;

private:
    // The sound that failed to load, 1-based (0: every sound loaded).
    int32_t soundLoadError = 0;
    // the texts every box and message shows, by number (game/MessageTable.h)
    MessageTable messages;

    // The parts of the state nothing outside the game reads: the tank's
    // slide and the tunnel flags of the motion in flight, the click queue's
    // ends and the walking distances, the place in the ring of levels played,
    // the saved position, and what became of the sounds.
    SlideEntry tankSlide{};
    bool tunnelCovered = false;
    bool tunnelNoPartner = false;
    int32_t lastLevelIndex = 0;
    int32_t clickWrite = 0;
    int32_t clickRead = 0;
    int32_t distance[kCellCount] = {};
    BoardState savedPosition{};
    int32_t soundCount = 0;
    bool soundSystemAvailable = true;
    bool soundLoaded[Snd::Count + 1] = {};
    // The line StartSolutionWalk walks (empty when none).
    std::vector<uint8_t> solutionKeys_;

    // the player's choices (game/GameOptions.h)
    GameOptions options;
    // where the board lies, in the window and in the graphics sheet
    // (game/BoardLayout.h)
    BoardLayout layout;
    // the animation and the crosshair, from tick to tick (game/DrawState.h)
    DrawState drawing;

    // The tests set a session up directly (tests/support/SessionDoor.h);
    // no part of the program can include it.
    friend struct SessionDoor;

    GameHost& H();
    bool GrowKeyLog();
    // Appends one key to the log (growing it); false when it is not running.
    bool LogKey(uint8_t code);
    void ForgetRedo();

    GameHost* host_ = nullptr;
    Orbwright::NativeFileSystem nativeFiles_;
    Orbwright::FileSystem* fileSystem_ = &nativeFiles_;
};

}  // namespace ZbGame
