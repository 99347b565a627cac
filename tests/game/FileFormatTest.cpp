// The level and playback formats: field places and little-endian numbers,
// whole records only, and the bytes after the last record kept.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/io/MemoryStream.h"
#include "game/format/LevelFormat.h"
#include "game/format/LevelMoves.h"
#include "game/format/PlaybackFormat.h"

using namespace ZbGame;

namespace {

// Builds a record byte by byte from literal offsets instead of through LevelRecord, so a moved
// field is noticed. The board takes bytes 0 to 255, the name starts at 256, the hint at 287, the
// author at 543 and the difficulty at 574, low byte first. The zero fill ends each text, provided
// it is shorter than its field.
std::string LevelBytes(const char* name, const char* author, uint16_t difficulty, uint8_t cell0)
{
    std::string bytes(kLevelRecordSize, '\0');
    bytes[0] = static_cast<char>(cell0);
    std::memcpy(&bytes[256], name, std::strlen(name));
    std::memcpy(&bytes[287], "a hint", 6);
    std::memcpy(&bytes[543], author, std::strlen(author));
    bytes[574] = static_cast<char>(difficulty & 0xFF);
    bytes[575] = static_cast<char>(difficulty >> 8);
    return bytes;
}

TEST(LevelFormat, FieldsSitAtTheirPlacesAndRoundTrip)
{
    // 0x0110 has two different bytes, so reading them in the wrong order would give 0x1001. The
    // four bytes of "tail" are too few for a record and must end up in the tail.
    const std::string bytes = LevelBytes("Cold Start", "Zentrobox team", 0x0110, 1) +
                              LevelBytes("Second", "", 16, 4) + "tail";
    const LevelFile file = SplitLevelFile(bytes);
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_STREQ(file.records[0].name, "Cold Start");
    EXPECT_STREQ(file.records[0].hint, "a hint");
    EXPECT_STREQ(file.records[0].author, "Zentrobox team");
    EXPECT_EQ(file.records[0].difficulty, 0x0110);
    EXPECT_EQ(file.records[0].board[0], 1);
    EXPECT_EQ(file.records[1].difficulty, 16);
    EXPECT_EQ(file.tail, "tail");
    // Joining has to give back the input byte for byte, including the bytes that belong to no
    // record.
    EXPECT_EQ(JoinLevelFile(file), bytes);
}

TEST(LevelFormat, StreamReadsWholeRecordsOnlyAndWritesInPlace)
{
    std::string bytes = LevelBytes("One", "", 1, 0) + LevelBytes("Two", "", 2, 0);
    bytes.resize(bytes.size() - 1);  // the second record is cut short
    const Orbwright::Ref<Orbwright::MemoryStream> stream(
        new Orbwright::MemoryStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    LevelRecord record{};
    ASSERT_TRUE(ReadLevelRecord(stream.get(), 0, record));
    EXPECT_STREQ(record.name, "One");
    // Starts as a copy of the good record, so the memcmp below shows that a refused read changes
    // nothing in the caller's record, whether the index is negative or its record is a byte short.
    LevelRecord untouched = record;
    EXPECT_FALSE(ReadLevelRecord(stream.get(), 1, untouched));
    EXPECT_FALSE(ReadLevelRecord(stream.get(), -1, untouched));
    EXPECT_EQ(std::memcmp(&untouched, &record, sizeof record), 0);
}

TEST(PlaybackFormat, HeaderNumbersAreLittleEndian)
{
    uint8_t bytes[kPlaybackHeaderSize] = {};
    std::memcpy(bytes, "Level", 5);
    std::memcpy(bytes + 31, "ABC -Me", 7);
    // Level and key count follow the two text fields, low byte first: 2A 01 reads as 0x012A, which
    // is 298.
    bytes[62] = 0x2A;
    bytes[63] = 0x01;
    // DC FF reads as 65500, beyond the range of a signed 16-bit number, so the count has to stay
    // unsigned all the way through.
    bytes[64] = 0xDC;
    bytes[65] = 0xFF;
    PlaybackHeader header{};
    DecodePlaybackHeader(bytes, header);
    EXPECT_STREQ(header.levelName, "Level");
    EXPECT_STREQ(header.author, "ABC -Me");
    EXPECT_EQ(header.level, 0x012A);
    EXPECT_EQ(header.keyCount, 0xFFDC);
    uint8_t again[kPlaybackHeaderSize];
    EncodePlaybackHeader(header, again);
    // The whole header is compared, so the unused bytes behind the texts must come back as zeros
    // too.
    EXPECT_EQ(std::memcmp(again, bytes, sizeof bytes), 0);
}

}  // namespace

namespace {

ZbGame::ScoreRecord Par(uint16_t moves, uint16_t shots)
{
    ZbGame::ScoreRecord r{};
    r.moves = moves;
    r.shots = shots;
    return r;
}

}  // namespace

// Where the levels of an earlier set went: kept when the par is the same,
// rescored when it changed or is unknown, and a cut level sends the player
// to the nearest level left (the later one of two as near).
TEST(LevelMoves, KeptRescoredAndCutLevelsFromTheDescentOfEachNewLevel)
{
    using ZbGame::LevelFate;
    // Earlier 1..6; new levels: 6, new, 1, 3 (par changed), 5 (no new par).
    const std::vector<ZbGame::ScoreRecord> earlier = {Par(10, 1), Par(20, 2), Par(30, 3),
                                                      Par(40, 4), Par(50, 5), Par(60, 6)};
    const std::vector<ZbGame::ScoreRecord> now = {Par(60, 6), Par(7, 0), Par(10, 1), Par(31, 3),
                                                  Par(0, 0)};
    std::vector<ZbGame::LevelMove> moves;
    std::string error;
    ASSERT_TRUE(ZbGame::MakeLevelMoves(6, earlier, now, {6, 0, 1, 3, 5}, moves, error)) << error;
    const struct {
        uint16_t level;
        LevelFate fate;
    } expected[] = {{3, LevelFate::Kept}, {4, LevelFate::Cut},      {4, LevelFate::Rescored},
                    {5, LevelFate::Cut},  {5, LevelFate::Rescored}, {1, LevelFate::Kept}};
    ASSERT_EQ(moves.size(), 6u);
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].level, expected[i].level) << "earlier level " << i + 1;
        EXPECT_EQ(moves[i].fate, expected[i].fate) << "earlier level " << i + 1;
    }
    // Earlier 2 is as near to 1 as to 3: the later one wins. A cut run at
    // the end goes back to the last level left.
    ASSERT_TRUE(ZbGame::MakeLevelMoves(4, earlier, now, {1, 3}, moves, error)) << error;
    EXPECT_EQ(moves[1].level, 2);
    EXPECT_EQ(moves[3].level, 2);
    EXPECT_EQ(moves[3].fate, LevelFate::Cut);

    const struct {
        size_t count;
        std::vector<unsigned> descent;
        const char* says;
    } wrong[] = {
        {3, {1, 1}, "both descend from level 1"},
        {3, {4}, "the earlier set has 3"},
        {3, {0, 0}, "no level of the earlier set is left"},
    };
    for (const auto& c : wrong) {
        EXPECT_FALSE(ZbGame::MakeLevelMoves(c.count, earlier, now, c.descent, moves, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
