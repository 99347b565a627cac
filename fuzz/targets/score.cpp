// Score files: the high-score list, record lookups and the solved count.
#include "FuzzStream.h"

#include "dialogs/LevelLines.h"
#include "game/format/ScoreFormat.h"
#include "game/GameTypes.h"

#include <cstring>
#include <vector>

using namespace ZbGame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and then kept, so each input meets the same three levels.
    static const std::vector<uint8_t> levelBytes = [] {
        std::vector<uint8_t> bytes(3 * sizeof(LevelRecord), 0);
        // The 12 bytes are the 11 characters of the text and its closing zero.
        for (size_t n = 0; n < 3; ++n)
            std::memcpy(bytes.data() + n * sizeof(LevelRecord) + 256, "Score Level", 12);
        return bytes;
    }();
    {
        FuzzStream levels(levelBytes.data(), levelBytes.size());
        FuzzStream scores(data, size);
        ZbDialogs::BuildHighScoreLines(*levels, *scores);
    }
    {
        FuzzStream scores(data, size);
        ScoreRecord record{};
        while (ReadNextScoreRecord(*scores, record))
            InitialsText(record);
        // Tries numbers below, around and far above a small file's range, on a stream the loop
        // above has already read from.
        for (int level : {-1, 0, 1, 2, 3, 70000})
            ReadScoreRecordAt(*scores, level, record);
        scores->Seek(0, 0);
        CountSolvedRecords(*scores, 70000);
    }
    return 0;
}
