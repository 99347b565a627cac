// The audit's piece check: which pieces of a level play a part. Each piece
// (see Decoration in LevelAudit.h) is replaced by floor, and by wall, and the
// best score of the changed board is proven by a search of its own that
// never looks past the level's best score. The searches run on a few
// threads at once, sharing the memory cap.
#pragma once

#include <atomic>

#include "game/audit/LevelAudit.h"

namespace ZbGame::Audit {

// Fills the piece fields of `report` (pieces, decorations, scenery,
// keyPieces, piecesRun, piecesStatus, piecesChecked, piecesTotal) for a
// level whose best score `report` holds, proven. The searches running at
// once hold at most `searchCap` bytes together. `changedCells` marks the
// cells something reached in the whole exploration, complete when
// `changesKnown`. Progress is reported on the calling thread.
void CheckPieces(const LevelRecord& level, const AuditOptions& options, size_t searchCap,
                 const bool changedCells[kCellCount], bool changesKnown, AuditReport& report,
                 const ProgressFn& progress, const std::atomic<bool>* cancel);

}  // namespace ZbGame::Audit
