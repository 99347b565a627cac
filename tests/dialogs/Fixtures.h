// Small builders for the files the dialog tests read: level files, score
// files and streams over them.
#pragma once

#include "framework/io/MemoryStream.h"
#include "game/GameTypes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ZbTest {

using Bytes = std::vector<uint8_t>;

struct LevelSpec {
    std::string name;
    std::string author;
    uint16_t difficulty = 0;
};

// Adds one 576-byte record: name at 256, author at 543, difficulty in the last two bytes. Longer
// texts are cut at 31 bytes. An author of 31 bytes runs right up to the difficulty, with no
// closing zero.
inline void AppendLevel(Bytes& file, const LevelSpec& spec)
{
    uint8_t record[576] = {};
    std::memcpy(record + 256, spec.name.data(), std::min<size_t>(spec.name.size(), 31));
    std::memcpy(record + 543, spec.author.data(), std::min<size_t>(spec.author.size(), 31));
    // Numbers are stored low byte first: 300 becomes 2C 01.
    record[574] = static_cast<uint8_t>(spec.difficulty & 0xFF);
    record[575] = static_cast<uint8_t>(spec.difficulty >> 8);
    file.insert(file.end(), record, record + sizeof record);
}

inline Bytes LevelFileBytes(const std::vector<LevelSpec>& levels)
{
    Bytes file;
    for (const LevelSpec& spec : levels)
        AppendLevel(file, spec);
    return file;
}

// The default arguments let a test write {5, 1} without initials. A record of zeros reads as a
// level not yet solved.
struct ScoreSpec {
    ScoreSpec(uint16_t m = 0, uint16_t s = 0, std::string i = {})
        : moves(m), shots(s), initials(std::move(i))
    {
    }
    uint16_t moves;
    uint16_t shots;
    std::string initials;
};

// Adds ten bytes: two for moves, two for shots and six for the initials. Six initials fill their
// field without a closing zero.
inline void AppendScore(Bytes& file, const ScoreSpec& spec)
{
    uint8_t record[10] = {};
    record[0] = static_cast<uint8_t>(spec.moves & 0xFF);
    record[1] = static_cast<uint8_t>(spec.moves >> 8);
    record[2] = static_cast<uint8_t>(spec.shots & 0xFF);
    record[3] = static_cast<uint8_t>(spec.shots >> 8);
    std::memcpy(record + 4, spec.initials.data(), std::min<size_t>(spec.initials.size(), 6));
    file.insert(file.end(), record, record + sizeof record);
}

inline Bytes ScoreFile(const std::vector<ScoreSpec>& scores)
{
    Bytes file;
    for (const ScoreSpec& spec : scores)
        AppendScore(file, spec);
    return file;
}

inline ZbGame::ScoreRecord Score(uint16_t moves, uint16_t shots, const char* initials = "")
{
    ZbGame::ScoreRecord record{};
    record.moves = moves;
    record.shots = shots;
    // strncpy fills the rest of the field with zeros, but leaves no closing zero when the initials
    // take up all of it.
    std::strncpy(record.initials, initials, sizeof record.initials);
    return record;
}

// A read-only stream over bytes the test keeps alive; released with the holder.
class StreamOver {
public:
    // The vector must not grow while the stream is in use either, since growing can move its bytes
    // to another address.
    explicit StreamOver(const Bytes& bytes)
        : stream_(new Orbwright::MemoryStream(bytes.data(), bytes.size()))
    {
    }
    Orbwright::MemoryStream& operator*() { return *stream_; }
    Orbwright::MemoryStream* get() { return stream_.get(); }

private:
    Orbwright::Ref<Orbwright::MemoryStream> stream_;
};

}  // namespace ZbTest
