/*
 * Checks the score file format and the rule for a new best. A file is a row of ten-byte records,
 * one per level, found by a level number that counts from 1. A record with 0 moves is an unsolved
 * level, and a tail shorter than ten bytes is not a record, so files of any length can be read.
 */
#include "Fixtures.h"
#include "game/format/ScoreFormat.h"

#include <gtest/gtest.h>

using namespace ZbGame;

using namespace ZbTest;

TEST(ScoreFile, RecordRoundTripsLittleEndian)
{
    // Two little-endian 16-bit numbers, then six bytes of initials: 0x39 + 0x01 * 256 = 313 moves.
    const uint8_t bytes[10] = {0x39, 0x01, 0x0C, 0x00, 'A', 'B', 'C', 0, 0, 0};
    const ScoreRecord record = DecodeScoreRecord(bytes);
    EXPECT_EQ(record.moves, 313);
    EXPECT_EQ(record.shots, 12);
    EXPECT_EQ(InitialsText(record), "ABC");
    uint8_t back[10];
    EncodeScoreRecord(record, back);
    EXPECT_EQ(0, std::memcmp(bytes, back, 10));
}

TEST(ScoreFile, UnterminatedInitialsStopAtTheField)
{
    // All six bytes are letters with no terminator, so reading must stop at the end of the field.
    const uint8_t bytes[10] = {1, 0, 0, 0, 'W', 'X', 'Y', 'Z', 'Q', 'R'};
    EXPECT_EQ(InitialsText(DecodeScoreRecord(bytes)), "WXYZQR");
}

TEST(ScoreFile, SetInitialsKeepsFiveBytesOnACharacterBoundary)
{
    // The old initials fill the field first, so the zeros checked at 4 and 5 prove that leftovers
    // are cleared. Two letters take four bytes; a third would need six.
    ScoreRecord record = Score(1, 1, "xxxxx");
    SetInitials(record, "\xC3\xA9\xC3\xA9\xC3\xA9");  // three two-byte letters
    EXPECT_EQ(InitialsText(record), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(record.initials[4], 0);
    EXPECT_EQ(record.initials[5], 0);
}

TEST(ScoreFile, NewBestRule)
{
    // Moves decide first and shots only break a tie. A stored 0 is beaten by any score, since it
    // means unsolved.
    struct Case {
        uint16_t m, s;
        ScoreRecord stored;
        bool beats;
    } cases[] = {
        {500, 500, Score(0, 0), true},  // not solved yet
        {40, 9, Score(41, 0), true},    // fewer moves
        {40, 2, Score(40, 3), true},    // equal moves, fewer shots
        {40, 3, Score(40, 3), false},   // equal: not a new best
        {40, 4, Score(40, 3), false},       {41, 0, Score(40, 3), false},
        {65535, 0, Score(65534, 9), false},  // unsigned comparison
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeatsRecord(c.m, c.s, c.stored), c.beats) << c.m << "/" << c.s;
}

TEST(ScoreFile, PartialLastRecordIsNotARecord)
{
    Bytes file = ScoreFile({{5, 1, "AB"}, {0, 0, ""}, {7, 2, "CD"}});
    // 25 / 10 leaves two whole records. Level 3 lies in the torn one and level 0 does not exist;
    // only level 1 has moves, so the count is 1.
    file.resize(25);  // two whole records and half of the third
    StreamOver stream(file);
    ScoreRecord record{};
    EXPECT_TRUE(ReadScoreRecordAt(*stream, 1, record));
    EXPECT_EQ(record.moves, 5);
    EXPECT_TRUE(ReadScoreRecordAt(*stream, 2, record));
    EXPECT_FALSE(ReadScoreRecordAt(*stream, 3, record));
    EXPECT_FALSE(ReadScoreRecordAt(*stream, 0, record));
    EXPECT_EQ(CountSolvedRecords(*stream, 3), 1);
}

TEST(ScoreFile, CountSolvedOnEveryLength)
{
    const Bytes full = ScoreFile({{5, 1}, {0, 0}, {7, 2}, {1, 0}});
    // Indexed by the number of whole records: 39 bytes hold three, of which two are solved, and
    // the fourth counts only from byte 40.
    const int solvedByWholeRecords[] = {0, 1, 1, 2, 3};
    for (size_t length = 0; length <= full.size(); ++length) {
        Bytes part(full.begin(), full.begin() + static_cast<long>(length));
        StreamOver stream(part);
        EXPECT_EQ(CountSolvedRecords(*stream, 4), solvedByWholeRecords[length / 10])
            << "length " << length;
    }
}
