// Start-up, the game tick in its fixed order, and the animation step.
#include "framework/core/TestEvents.h"
#include "game/CZbox.h"
#include "game/ObjectTables.h"

namespace ZbGame {

// The order matters: the options are read before rememberLastLevel is tested, and the level path
// is settled before DeriveFileNames uses it. The undo store and the key log get their first slots
// here; until then LogKey finds an empty log and refuses keys.
void CZbox::StartGame()
{
    levelFilePath = "Zentrobox.lvl";

    ReadOptions();

    // The mask starts from the current option and replaces it only when the setting could be read.
    int mask = static_cast<int>(options.difficultyMask);
    if (H().ReadSetting(Setting::DifficultySet, mask))
        options.difficultyMask = static_cast<uint32_t>(mask);

    if (options.rememberLastLevel) {
        std::string path;
        if (H().ReadSetting(Setting::LastLevelFile, path))
            levelFilePath = path;
        else
            levelFilePath = "Zentrobox.lvl";
    }

    outgoingHeader.author[0] = 0;
    undoStore.resize(static_cast<size_t>(undoCapacity));
    keyLog.resize(static_cast<size_t>(keyLogCapacity));
    lastLevels[lastLevelIndex] = 0;
    ClearClickQueue();
    StopAllMotion();
    undoTop = 10000;
    hold = false;
    fastReplay = false;

    DeriveFileNames();
    LoadGameSounds();
    BuildSpriteTable();
}

void CZbox::GameTick()
{
    // Tests wait for the line that tells the keys given so far are done.
    const bool busy = Orbwright::TestEvents::Enabled() && running && !Settled();
    TickSteps();
    if (busy && running && Settled())
        Orbwright::TestEvents::Write("rest " + std::to_string(board.moves) + " " +
                                     std::to_string(board.shots));
}

// Advances the game by one tick. Steps that can end the game are followed by a test of running, so
// nothing later in the tick acts on a finished game. A key is carried out before the slides, so a
// slide it starts already advances in the same tick.
void CZbox::TickSteps()
{
    // 1.
    if (options.quickHelp || !running)
        return;
    // 2.
    if (drawing.crosshairCountdown > 0 && --drawing.crosshairCountdown == 0 &&
        Orbwright::TestEvents::Enabled())
        Orbwright::TestEvents::Write("crosshair-done");
    // 3.
    if (options.animation && ++drawing.animationCounter == 4)
        AnimationStep();
    // 4. The beam; it may destroy the tank, which ends the tick.
    if (beam.active) {
        beam.drawn = 0;
        StepBeam();
        if (!running)
            return;
    }
    // 5. Playback pacing.
    if (playback) {
        // The phase runs 1, 2, 3, 4 and back to 1. At speed 2 a key may pass only in phase 1,
        // which is one tick in four.
        if (speed == 2)
            slowPhase = slowPhase % 4 + 1;
        // Playback waits while anything slides or the tank is being moved by force, so that each
        // recorded key meets the board at rest.
        if (!playing || movedByForce || ObjectsSliding() || TankSliding() ||
            (speed == 2 && slowPhase != 1)) {
            hold = true;
        } else {
            hold = false;
            if (speed == 3)
                H().SendPlaybackDialogCommand(Command::PlaybackStepDone);
        }
    }
    // 6. One key of the log.
    if (board.replayPos < static_cast<uint32_t>(keyLogLength) && AtRest() && !hold) {
        CarryOutKey(keyLog[board.replayPos]);
        // The death flow may have cut the log back during the key.
        if (board.replayPos < static_cast<uint32_t>(keyLogLength))
            ++board.replayPos;
        if (playback)
            H().SendPlaybackDialogCommand(Command::PlaybackProgress);
        CheckAntiTanks();
        if (!running)
            return;
    }
    // 7.
    if (ObjectsSliding()) {
        AdvanceSlides();
        if (!running)
            return;
    }
    // 8.
    if (TankSliding()) {
        AdvanceTankSlide();
        if (!running)
            return;
    }
    // 9.
    CheckTankCell();
    if (!running)
        return;
    // 10. A click becomes keys once the world is at rest.
    if (board.replayPos == static_cast<uint32_t>(keyLogLength) && !ClickQueueEmpty() && AtRest()) {
        // The queue is a ring of 20 slots, so index 19 is followed by 0. A click that cannot be
        // turned into keys empties the queue: the clicks behind it are dropped as well, with a
        // beep.
        if (ProcessClick(clickRead)) {
            clickRead = (clickRead + 1) % 20;
        } else {
            clickRead = clickWrite;
            H().Beep(0);
        }
    }
}

void CZbox::AnimationStep()
{
    drawing.animationFrame = (drawing.animationFrame + 1) % 3;
    // The tick tests for exactly 4, so without this reset the counter would run past it and the
    // animation would stop.
    drawing.animationCounter = 0;
    for (int i = 0; i < kCellCount; ++i) {
        // Zero means the floor or object has no animation, and its sprite stays. Otherwise the
        // sprites are the three numbers from the first on: with a first of 10 and frame 2, sprite
        // 12.
        if (uint8_t first = FirstAnimationFrame(board.floors[i], true))
            board.floorSprites[i] = static_cast<uint8_t>(first + drawing.animationFrame);
        if (uint8_t first = FirstAnimationFrame(board.objects[i], false))
            board.objectSprites[i] = static_cast<uint8_t>(first + drawing.animationFrame);
    }
}

// The result belongs in ResumeAfterBox, so that a game that was already stopped before the box
// stays stopped after it.
bool CZbox::PauseForBox()
{
    const bool wasRunning = running;
    StopPlay();
    return wasRunning;
}

void CZbox::StopPlay()
{
    running = false;
    ClearClickQueue();
}

void CZbox::ResumeAfterBox(bool wasRunning)
{
    running = wasRunning;
    // Cleared a second time, so that clicks queued while the box was open do not turn into moves.
    ClearClickQueue();
}

void CZbox::SetLayout(int newTileWidth, int newTileHeight, int newBeamInset, int newPanelLeft)
{
    layout.tileWidth = newTileWidth;
    layout.tileHeight = newTileHeight;
    layout.beamInset = newBeamInset;
    layout.panelLeft = newPanelLeft;
}

}  // namespace ZbGame
