// The texts and the confirmation step of the new-high-score box.
#pragma once

#include "game/GameTypes.h"

#include <string>

namespace ZbDialogs {

// Message-table texts the lines are built from (UTF-8).
struct ScoreLineTexts {
    std::string oldHighScore;  // 15 "Old High Score > M:"
    std::string moves;         // 16 "M: "
    std::string shots;         // 17 " S: "
    std::string initials;      // 18 " I: "
    std::string beatIt;        // 19 "Congratulation's You beat it !!"
};

// The old score line; empty when the stored record is not solved.
std::string OldScoreLine(const ZbGame::ScoreRecord& stored, const ScoreLineTexts& texts);

struct GlobalScoreLine {
    std::string text;
    bool enabled = false;  // only the "beat it" line is shown enabled
};
GlobalScoreLine MakeGlobalScoreLine(uint16_t moves, uint16_t shots,
                                    const ZbGame::ScoreRecord& global, const ScoreLineTexts& texts);

// The box's OK step: the buffer takes the result, and the typed initials (at
// most 4 characters, then at most 5 bytes) unless they equal the stored ones
// apart from ASCII case. True when the initials changed (then they are to be
// written to the Player setting).
bool ConfirmHighScore(ZbGame::ScoreRecord& buffer, uint16_t moves, uint16_t shots,
                      const std::string& typedInitials);

// The Player setting as initials: at most 5 bytes.
inline constexpr size_t kPlayerSettingBuffer = 6;

}  // namespace ZbDialogs
