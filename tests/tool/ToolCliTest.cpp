// The real zentrobox-tool binary: the JSON report, the exit codes, the
// text round trip and hostile input, on small boards written as text.
//
// Sections:
//   1. Fixtures: boards as text, recordings by hand, a flat JSON reader
//   2. run / replay / verify / record
//   3. Errors and hostile files
//   4. levels / show / pack / unpack
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "tests/io/SmallDisk.h"
#include "tests/support/RefusedFiles.h"
#include "tests/tool/ToolProcess.h"
#include "game/format/FileLimits.h"
#include "tools/zentrobox-tool/LevelFile.h"
#include "tools/zentrobox-tool/LevelText.h"

using namespace ZbGame;

namespace {

// 1. Fixtures -------------------------------------------------------------------

struct Level {
    // Goes into the text as it stands, so it must not contain anything the text format treats as
    // an escape.
    std::string name;
    std::vector<std::string> rows;  // 16 rows of 16 cells
};

std::string Ground()
{
    return ". . . . . . . . . . . . . . . .";
}

// A board of ground with the given rows replaced.
Level MakeLevel(const std::string& name, const std::map<int, std::string>& rows)
{
    Level level{name, std::vector<std::string>(16, Ground())};
    // Row numbers index the vector directly and must lie between 0 and 15; rows not named stay
    // ground.
    for (const auto& [y, row] : rows)
        level.rows[y] = row;
    return level;
}

std::string LevelBytes(const std::vector<Level>& levels)
{
    std::string text;
    for (const Level& level : levels) {
        // The level lines carry no number, so the order of the vector alone decides it: the first
        // entry is level 1.
        text += "level\nname: " + level.name + "\nauthor: Test\ndifficulty: easy\nboard:\n";
        for (const std::string& row : level.rows)
            text += row + "\n";
    }
    LevelFile file;
    std::string error;
    // The fixture is packed in-process by the tool's own parser, so a typing mistake in a board
    // shows up here with its line. EXPECT does not stop the test, as ASSERT would need a void
    // function.
    EXPECT_TRUE(ZbTool::ParseLevelText(text, "fixture", file, error)) << error;
    return JoinLevelFile(file);
}

// Tank at (7,14) facing up, flag two cells above.
Level Walk()
{
    // The tank already faces up, so no key is spent on turning: UU takes it from row 14 over row
    // 13 to the flag in row 12.
    return MakeLevel(
        "Walk", {{12, ". . . . . . . F . . . . . . . ."}, {14, ". . . . . . . @ . . . . . . . ."}});
}
// One step up puts the tank in the row of a gun facing left.
Level Gun()
{
    // The gun at (12,13) looks along an open row, so the first U, which takes the tank to (2,13),
    // is fatal.
    return MakeLevel(
        "Gun", {{13, ". . . . . . . . . . . . A< . . ."}, {14, ". . @ . . . . . . . . . . . . ."}});
}
// Water straight ahead.
Level Pool()
{
    // The first U moves the tank from (7,14) into the water at (7,13). There is no flag either, so
    // the level also serves as one that cannot be won.
    return MakeLevel(
        "Pool", {{13, ". . . . . . . ~ . . . . . . . ."}, {14, ". . . . . . . @ . . . . . . . ."}});
}
// Four tank movers in a ring: once on it the tank never comes to rest.
Level Ring()
{
    // The second U reaches the mover at (7,12), which leads to (7,11), (8,11), (8,12) and back to
    // (7,12). One key alone would leave the tank at rest in front of the ring.
    return MakeLevel("Ring", {{11, ". . . . . . . > v . . . . . . ."},
                              {12, ". . . . . . . ^ < . . . . . . ."},
                              {14, ". . . . . . . @ . . . . . . . ."}});
}

std::string Recording(const std::string& levelName, uint16_t level, uint16_t keyCount,
                      const std::string& keys)
{
    // The header is 66 bytes: level name at 0, author at 31, level number at 62 and key count at
    // 64, then the keys. At most 30 characters of the name are copied, so its 31st byte stays NUL.
    std::string bytes(66, '\0');
    std::memcpy(bytes.data(), levelName.data(), std::min<size_t>(levelName.size(), 30));
    std::memcpy(bytes.data() + 31, "Test", 4);
    // Both numbers are stored low byte first: a key count of 10 becomes 0A 00.
    bytes[62] = static_cast<char>(level & 0xFF);
    bytes[63] = static_cast<char>(level >> 8);
    bytes[64] = static_cast<char>(keyCount & 0xFF);
    bytes[65] = static_cast<char>(keyCount >> 8);
    // The count in the header is not derived from the keys, so tests can announce more or fewer
    // keys than follow.
    return bytes + keys;
}

// A reader for the tool's flat report: numbers, strings, bools and arrays
// of numbers, with the member order kept.
struct Report {
    // The maps sort their keys, so the order of the members in the text has to be kept separately.
    std::vector<std::string> order;
    // Values are kept as text without conversion, strings without their quotes, so tests compare
    // with "2" or "false".
    std::map<std::string, std::string> scalars;
    std::map<std::string, std::vector<long>> arrays;
    // Set once the closing brace is reached; after an early return the members read so far are
    // there but ok stays false.
    bool ok = false;
};

Report ParseReport(const std::string& text)
{
    Report r;
    size_t i = 0;
    const auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n'))
            ++i;
    };
    // Expects i on the opening quote, appends to out and leaves i behind the closing quote.
    // Without an opening quote it moves nothing and returns false.
    const auto readString = [&](std::string& out) {
        if (text[i] != '"')
            return false;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            // The backslash is dropped and the next character taken as it is, so an escaped quote
            // does not end the string. Escapes such as \n are not translated.
            if (text[i] == '\\')
                ++i;
            out += text[i];
        }
        ++i;
        return true;
    };
    skip();
    if (i >= text.size() || text[i++] != '{')
        return r;
    // One pass reads one member: key, colon, value, and then a comma to go on or a brace to
    // finish.
    for (;;) {
        skip();
        std::string key;
        if (i >= text.size() || !readString(key))
            return r;
        skip();
        if (text[i++] != ':')
            return r;
        skip();
        // Noted before the value is read. A repeated key would appear here twice, while the maps
        // keep its last value.
        r.order.push_back(key);
        if (text[i] == '[') {
            std::vector<long> values;
            ++i;
            for (;;) {
                skip();
                if (text[i] == ']') {
                    ++i;
                    break;
                }
                size_t used = 0;
                // stol reports how many characters it used, which moves i past the number. It
                // throws on anything that is not a number, so arrays can hold nothing else.
                values.push_back(std::stol(text.substr(i), &used));
                i += used;
                skip();
                if (text[i] == ',')
                    ++i;
            }
            r.arrays[key] = values;
        } else if (text[i] == '"') {
            std::string value;
            readString(value);
            r.scalars[key] = value;
        } else {
            // Numbers and bools run up to the next comma or brace. That character is left for the
            // check at the end of the pass.
            const size_t end = text.find_first_of(",}", i);
            if (end == std::string::npos)
                return r;
            r.scalars[key] = text.substr(i, end - i);
            i = end;
        }
        skip();
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (text[i] == '}')
            break;
        return r;
    }
    r.ok = true;
    return r;
}

class ToolTest : public ::testing::Test {
protected:
    // Writing under the same name again replaces the file, so a test that needs two level files at
    // once must name the second.
    std::string LevelFileOf(const std::vector<Level>& levels, const std::string& name = "set.lvl")
    {
        dir.Write(name, LevelBytes(levels));
        return dir.Path(name);
    }

    Report RunJson(const std::vector<std::string>& args)
    {
        // For commands that must succeed with a single line of JSON. The checks are EXPECT because
        // the function returns a value; a report that failed to parse is still returned.
        const ToolOutput o = RunTool(args);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(LineCount(o.out), 1) << o.out;
        Report r = ParseReport(o.out);
        EXPECT_TRUE(r.ok) << o.out;
        return r;
    }

    // The framework builds a new fixture object for each test, so files from one test are not seen
    // by the next.
    ScratchDir dir;
};

long Count(const std::vector<long>& v, long x)
{
    return std::count(v.begin(), v.end(), x);
}

// 2. run / replay / verify / record -------------------------------------------

TEST_F(ToolTest, RunReportHasTheContractKeysInOrder)
{
    const std::string lvl = LevelFileOf({Walk()});
    const Report r = RunJson({"run", lvl, "1", "UU", "--json"});
    // Compared as a whole list, so a renamed, added, missing or moved key fails here.
    const std::vector<std::string> expected = {"outcome", "moves",   "shots",  "keysCarriedOut",
                                               "tank",    "objects", "floors", "sounds",
                                               "ticks",   "capped"};
    EXPECT_EQ(r.order, expected);
    EXPECT_EQ(r.arrays.at("objects").size(), 256u);
    EXPECT_EQ(r.arrays.at("floors").size(), 256u);
}

TEST_F(ToolTest, WalkingOntoTheFlagWinsAndEndsWithEndLevel)
{
    const std::string lvl = LevelFileOf({Walk()});
    const Report r = RunJson({"run", lvl, "1", "UUUU", "--json"});
    EXPECT_EQ(r.scalars.at("outcome"), "won");
    EXPECT_EQ(r.scalars.at("moves"), "2");
    EXPECT_EQ(r.scalars.at("keysCarriedOut"), "2");  // the keys after the win are never taken
    // The tank is reported as x, y and direction, where 1 is up.
    EXPECT_EQ(r.arrays.at("tank"), (std::vector<long>{7, 12, 1}));
    // Two moves give sound 3 twice, then the win gives 6; nothing may sound after it.
    EXPECT_EQ(r.arrays.at("sounds"), (std::vector<long>{3, 3, 6}));
    EXPECT_EQ(r.scalars.at("ticks"), "2");
    EXPECT_EQ(r.scalars.at("capped"), "false");
    // The flag stays on the board, index x * 16 + y.
    EXPECT_EQ(r.arrays.at("objects")[7 * 16 + 12], 2);
}

TEST_F(ToolTest, DeathsEndWithExactlyOneDieSound)
{
    const std::string lvl = LevelFileOf({Gun(), Pool()});
    // Level 1 kills by a shot and level 2 by water. In both the first U is fatal, so four of the
    // five keys must be left over.
    for (const char* level : {"1", "2"}) {
        const Report r = RunJson({"run", lvl, level, "UUUUF", "--json"});
        EXPECT_EQ(r.scalars.at("outcome"), "dead") << level;
        EXPECT_EQ(r.scalars.at("keysCarriedOut"), "1") << level;
        const std::vector<long>& sounds = r.arrays.at("sounds");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back(), 7) << level;
        EXPECT_EQ(Count(sounds, 7), 1) << level;
    }
    // A tunnel with no partner destroys the tank during its move.
    const std::string lone =
        LevelFileOf({MakeLevel("Lone", {{13, ". . . . . . . T2 . . . . . . . ."},
                                        {14, ". . . . . . . @ . . . . . . . ."}})},
                    "lone.lvl");
    const Report tunnel = RunJson({"run", lone, "1", "UUR", "--json"});
    EXPECT_EQ(tunnel.scalars.at("outcome"), "dead");
    EXPECT_EQ(tunnel.scalars.at("keysCarriedOut"), "1");
    // Sound 3 shows that the move into the tunnel took place before the tank was lost.
    EXPECT_EQ(tunnel.arrays.at("sounds"), (std::vector<long>{3, 7}));
    // The gun's shot: ANTI2 before the tank dies.
    const Report gun = RunJson({"run", lvl, "1", "U", "--json"});
    EXPECT_EQ(Count(gun.arrays.at("sounds"), 9), 1);
}

TEST_F(ToolTest, NoKeysMeansNoTick)
{
    const std::string lvl = LevelFileOf({Walk()});
    const Report r = RunJson({"run", lvl, "1", "", "--json"});
    EXPECT_EQ(r.scalars.at("outcome"), "unfinished");
    EXPECT_EQ(r.scalars.at("ticks"), "0");
    EXPECT_EQ(r.scalars.at("keysCarriedOut"), "0");
    EXPECT_TRUE(r.arrays.at("sounds").empty());
    // This is the start position, facing up: without keys nothing is simulated.
    EXPECT_EQ(r.arrays.at("tank"), (std::vector<long>{7, 14, 1}));
}

TEST_F(ToolTest, KeysThatLeaveTheWorldAtRestStopAtOnce)
{
    const std::string lvl = LevelFileOf({Walk()});
    const Report r = RunJson({"run", lvl, "1", "LR", "--json"});
    EXPECT_EQ(r.scalars.at("outcome"), "unfinished");
    // The tank turns left, then right, one tick for each key. No extra ticks are spent waiting,
    // because nothing on the board moves.
    EXPECT_EQ(r.scalars.at("ticks"), "2");
    EXPECT_EQ(r.arrays.at("sounds"), (std::vector<long>{5, 5}));
    EXPECT_EQ(r.arrays.at("tank"), (std::vector<long>{7, 14, 2}));
}

TEST_F(ToolTest, ANeverRestingBoardIsCappedAtTheTickBound)
{
    const std::string lvl = LevelFileOf({Ring()});
    const Report r = RunJson({"run", lvl, "1", "UUUU", "--json"});
    EXPECT_EQ(r.scalars.at("outcome"), "unfinished");
    EXPECT_EQ(r.scalars.at("capped"), "true");
    EXPECT_EQ(r.scalars.at("keysCarriedOut"), "2");  // the tank rides the ring from the second
    // The bound counts the ticks after the last key carried out.
    const long ticks = std::stol(r.scalars.at("ticks"));
    EXPECT_GE(ticks, 100000);
    EXPECT_LT(ticks, 100100);
}

// A recording as long as the format holds, every key a shot that takes a
// few ticks: the bound grows with the keys, so no key is dropped on the way.
TEST_F(ToolTest, TheLongestRecordingIsPlayedToItsLastKey)
{
    const std::string lvl =
        LevelFileOf({MakeLevel("Range", {{4, ". . . . . . . # . . . . . . . ."},
                                         {14, ". . . . . . F @ . . . . . . . ."}})});
    const std::string keys = std::string(65498, 'F') + "LL";
    dir.Write("keys.txt", keys);
    const std::string zpb = dir.Path("range.zpb");
    const ToolOutput rec = RunTool({"record", lvl, "1", "@" + dir.Path("keys.txt"), zpb});
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    EXPECT_EQ(dir.Read("range.zpb").size(), 66u + 65500u);

    const Report replay = RunJson({"replay", lvl, zpb, "--json"});
    EXPECT_EQ(replay.scalars.at("outcome"), "won");
    EXPECT_EQ(replay.scalars.at("keysCarriedOut"), "65500");
    EXPECT_EQ(replay.scalars.at("shots"), "65498");
    EXPECT_EQ(replay.scalars.at("capped"), "false");
    EXPECT_GT(std::stol(replay.scalars.at("ticks")), 100000);
    EXPECT_EQ(RunTool({"verify", lvl, zpb}).exitCode, 0);
}

// A capped run is no attempt to keep: record fails in one line and writes
// nothing, so the keys before the cap never pass for the whole recording.
TEST_F(ToolTest, RecordOfACappedRunFailsAndWritesNothing)
{
    const std::string lvl = LevelFileOf({Ring()});
    const std::string zpb = dir.Path("ring.zpb");
    const ToolOutput rec = RunTool({"record", lvl, "1", "UUUU", zpb});
    EXPECT_EQ(rec.exitCode, 2);
    EXPECT_EQ(LineCount(rec.err), 1) << rec.err;
    EXPECT_NE(rec.err.find("never came to rest after key 2 of 4"), std::string::npos) << rec.err;
    EXPECT_NE(rec.err.find(zpb), std::string::npos) << rec.err;
    EXPECT_TRUE(rec.out.empty()) << rec.out;
    EXPECT_FALSE(std::filesystem::exists(zpb));
}

TEST_F(ToolTest, RecordOnAFullDiskFailsInOneLineAndKeepsTheOldFile)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const std::string lvl = LevelFileOf({Walk()});
    const std::string zpb = disk / "walk.zpb";
    const std::string old(4000, 'o');
    {
        std::FILE* f = std::fopen(zpb.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(old.data(), 1, old.size(), f);
        std::fclose(f);
    }
    // The old recording has to be written before this, since afterwards the disk has no room for
    // it.
    FillDisk(disk);
    const ToolOutput rec = RunTool({"record", lvl, "1", "UUU", zpb});
    EXPECT_EQ(rec.exitCode, 2);
    EXPECT_EQ(LineCount(rec.err), 1) << rec.err;
    // The single line must name both the file and the system's reason, so the user can tell which
    // write failed.
    EXPECT_NE(rec.err.find(zpb), std::string::npos) << rec.err;
    EXPECT_NE(rec.err.find("No space left on device"), std::string::npos) << rec.err;
    std::FILE* f = std::fopen(zpb.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The buffer is larger than the 4000 bytes of the old file, so a file that had grown would be
    // noticed too; it is then cut to what was read.
    std::string now(5000, '\0');
    now.resize(std::fread(now.data(), 1, now.size(), f));
    std::fclose(f);
    EXPECT_EQ(now, old);
}

TEST_F(ToolTest, RecordThenReplayGivesTheSameReport)
{
    // The level to record comes second, so the number 2 in header and report cannot be a default
    // of 1.
    const std::string lvl = LevelFileOf({Pool(), Walk()});
    const std::string zpb = dir.Path("walk.zpb");
    const ToolOutput rec = RunTool({"record", lvl, "2", "UUU", zpb, "--author", "Me"});
    ASSERT_EQ(rec.exitCode, 0) << rec.err;

    const std::string file = dir.Read("walk.zpb");
    // Three keys were given, but the second one wins, so just two follow the 66-byte header.
    ASSERT_EQ(file.size(), 66u + 2);  // only the keys carried out are saved
    EXPECT_STREQ(file.c_str(), "Walk");
    EXPECT_STREQ(file.c_str() + 31, "Me");
    EXPECT_EQ(file[62], 2);
    // The key U is saved as the byte 0x26.
    EXPECT_EQ(file.substr(66), std::string("\x26\x26"));

    Report run = RunJson({"run", lvl, "2", "UU", "--json"});
    Report replay = RunJson({"replay", lvl, zpb, "--json"});
    // A replay report is the run report with two members added at the end.
    EXPECT_EQ(replay.order.size(), run.order.size() + 2);
    EXPECT_EQ(replay.order[run.order.size()], "level");
    EXPECT_EQ(replay.order[run.order.size() + 1], "levelName");
    EXPECT_EQ(replay.scalars.at("level"), "2");
    EXPECT_EQ(replay.scalars.at("levelName"), "Walk");
    for (const std::string& key : run.order) {
        // A key sits in either scalars or arrays. operator[] yields an empty value for the other
        // map on both sides, so both comparisons can be made without asking for the type; it is
        // also why the reports are not const.
        EXPECT_EQ(replay.scalars[key], run.scalars[key]) << key;
        EXPECT_EQ(replay.arrays[key], run.arrays[key]) << key;
    }
}

// Recordings the tool writes carry the level record's whole name field,
// bytes after the name included, as they always have.
TEST_F(ToolTest, RecordKeepsTheWholeLevelNameField)
{
    LevelFile set = SplitLevelFile(LevelBytes({Walk()}));
    ASSERT_EQ(set.records.size(), 1u);
    char* name = set.records[0].name;
    // Fills bytes 5 to 29 of the 31-byte field: "Walk" and its NUL stay in front, and the last
    // byte stays zero.
    std::memset(name + 5, 'z', sizeof set.records[0].name - 6);  // after "Walk\0"
    dir.Write("dirty.lvl", JoinLevelFile(set));
    const std::string zpb = dir.Path("dirty.zpb");
    ASSERT_EQ(RunTool({"record", dir.Path("dirty.lvl"), "1", "UU", zpb}).exitCode, 0);
    const std::string file = dir.Read("dirty.zpb");
    ASSERT_GE(file.size(), 66u);
    EXPECT_EQ(file.substr(0, 31), std::string(name, 31));
}

TEST_F(ToolTest, ReplayFindsAMovedLevelByName)
{
    const std::string lvl = LevelFileOf({Pool(), Gun(), Walk()});
    dir.Write("walk.zpb", Recording("Walk", 3, 2, "\x26\x26"));
    // The header says level 3 but this file has a single level, so the number leads nowhere and
    // the name must decide.
    const std::string moved = LevelFileOf({Walk()}, "moved.lvl");
    const Report r = RunJson({"replay", moved, dir.Path("walk.zpb"), "--json"});
    EXPECT_EQ(r.scalars.at("level"), "1");
    EXPECT_EQ(r.scalars.at("outcome"), "won");
    // Level number 0 in the header is found by name as well.
    dir.Write("zero.zpb", Recording("Walk", 0, 2, "\x26\x26"));
    EXPECT_EQ(RunJson({"replay", lvl, dir.Path("zero.zpb"), "--json"}).scalars.at("level"), "3");
}

TEST_F(ToolTest, VerifyPrintsOneLineAndExitsZeroOnlyForAWin)
{
    const std::string lvl = LevelFileOf({Walk(), Gun()});
    // The third key is surplus: the win is still reported with 2 moves.
    dir.Write("win.zpb", Recording("Walk", 1, 3, "\x26\x26\x26"));
    dir.Write("dead.zpb", Recording("Gun", 2, 3, "\x26\x26\x26"));
    dir.Write("open.zpb", Recording("Walk", 1, 1, "\x25"));
    const struct {
        const char* file;
        int exitCode;
        const char* line;
    } cases[] = {
        {"win.zpb", 0, "level 1 \"Walk\": won in 2 moves, 0 shots\n"},
        {"dead.zpb", 1, "level 2 \"Gun\": dead after 1 keys\n"},
        {"open.zpb", 1, "level 1 \"Walk\": unfinished\n"},
    };
    for (const auto& c : cases) {
        const ToolOutput o = RunTool({"verify", lvl, dir.Path(c.file)});
        // Exit code 1 means that the recording was played but did not win; 2 is kept for input
        // that cannot be used.
        EXPECT_EQ(o.exitCode, c.exitCode) << c.file << o.err;
        EXPECT_EQ(o.out, c.line);
    }
}

TEST_F(ToolTest, SolveFindsTheBestWinningKeys)
{
    // The direct way up is walled off: around the wall (8 moves), or burn
    // the bricks (4 moves and a shot, the best by the game's order).
    const Level detour = MakeLevel("Detour", {{10, ". . . . . . . F . . . . . . . ."},
                                              {12, ". . . . . . # % # . . . . . . ."},
                                              {14, ". . . . . . . @ . . . . . . . ."}});
    const std::string lvl = LevelFileOf({detour, Pool()});
    const ToolOutput o = RunTool({"solve", lvl, "1"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out.size(), 6u) << o.out;  // five keys: the shot and four steps up
    const Report r = RunJson({"run", lvl, "1", o.out.substr(0, o.out.size() - 1), "--json"});
    EXPECT_EQ(r.scalars.at("outcome"), "won");
    EXPECT_EQ(r.scalars.at("moves"), "4");
    EXPECT_EQ(r.scalars.at("shots"), "1");

    // Without a flag there is nothing to win.
    const ToolOutput none = RunTool({"solve", lvl, "2", "--max-keys", "6"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out.rfind("no solution", 0), 0u) << none.out;
}

TEST_F(ToolTest, AuditFailsOnlyOnTheFaultsItNames)
{
    // A mirror in the top corner that no beam needs: it plays no part.
    const Level idle = MakeLevel("Idle Gun", {{0, "M1 . . . . . . . . . . . . . . ."},
                                              {12, ". . . . . . . F . . . . . . . ."},
                                              {14, ". . . . . . . @ . . . . . . . ."}});
    const std::string lvl = LevelFileOf({Walk(), idle, Pool()});

    ToolOutput o = RunTool({"audit", lvl, "1"});
    EXPECT_EQ(o.exitCode, 0) << o.out;
    EXPECT_NE(o.out.find("best: 2 moves, 0 shots, 2 keys: UU"), std::string::npos) << o.out;

    o = RunTool({"audit", lvl, "3"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.out.find("FAIL: unsolvable"), std::string::npos) << o.out;

    o = RunTool({"audit", lvl, "2"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.out.find("FAIL: the mirror at 0,0 plays no part (replaced by floor"),
              std::string::npos)
        << o.out;
    dir.Write("allow.list",
              "# kept on purpose\nIdle Gun | 0 0 | the gun shows what a gun looks like\n");
    o = RunTool({"audit", lvl, "2", "--allow", dir.Path("allow.list")});
    EXPECT_EQ(o.exitCode, 0) << o.out;
    EXPECT_NE(o.out.find("kept: the gun shows"), std::string::npos) << o.out;
    dir.Write("bad.list", "Idle Gun | 0 0 |\n");
    EXPECT_EQ(RunTool({"audit", lvl, "2", "--allow", dir.Path("bad.list")}).exitCode, 2);

    // A shipped solution that wins the long way round.
    std::filesystem::create_directories(dir.Path("solutions"));
    dir.Write("solutions/001.keys", "// Walk\nLLUURRUU\n");
    o = RunTool({"audit", lvl, "1", "--solutions", dir.Path("solutions")});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.out.find("is worse than the best score"), std::string::npos) << o.out;
}

TEST_F(ToolTest, ScoresWritesTheParOfEveryLevel)
{
    // The same level twice must give the same record twice, which makes the second half easy to
    // check.
    const std::string lvl = LevelFileOf({Walk(), Walk()});
    ASSERT_EQ(RunTool({"scores", lvl, dir.Path("set.ghs")}).exitCode, 0);
    const std::string ghs = dir.Read("set.ghs");
    ASSERT_EQ(ghs.size(), 20u);
    // Ten bytes per level: moves 2 and shots 0 as 16-bit numbers, low byte first, then the
    // initials padded with zeros. The length is given because the literal contains NULs.
    EXPECT_EQ(ghs.substr(0, 10), std::string("\x02\x00\x00\x00ZBT\x00\x00\x00", 10));
    EXPECT_EQ(ghs.substr(10), ghs.substr(0, 10));
    // With solutions, a solution that does not win is refused.
    std::filesystem::create_directories(dir.Path("sol"));
    // Turns the tank down and moves it away from the flag, so level 2 ends without a win.
    dir.Write("sol/002.keys", "DD\n");
    EXPECT_EQ(RunTool({"scores", lvl, dir.Path("s.ghs"), "--solutions", dir.Path("sol")}).exitCode,
              2);
    EXPECT_EQ(RunTool({"scores", lvl, dir.Path("s.ghs"), "--initials", "TOOLONG"}).exitCode, 2);
}

// 3. Errors and hostile files ------------------------------------------------------

TEST_F(ToolTest, BadInputGivesOneLineOnStderrAndExitTwo)
{
    const std::string lvl = LevelFileOf({Walk()});
    // One whole record and 300 bytes of tail: there is no level 2 to show.
    dir.Write("partial.lvl", LevelBytes({Walk()}) + std::string(300, '\0'));
    // Ends after 40 bytes, inside the 66-byte header.
    dir.Write("short.zpb", Recording("Walk", 1, 0, "").substr(0, 40));
    // The header announces 10 keys but 3 follow.
    dir.Write("past.zpb", Recording("Walk", 1, 10, "\x26\x26\x26"));
    // Neither the number 9 nor the name exists in the level file, so the search by name fails as
    // well.
    dir.Write("nowhere.zpb", Recording("Nowhere", 9, 1, "\x26"));
    dir.Write("bad.txt", "level 1\nboard:\n. .\n");
    const std::string missing = dir.Path("missing.lvl");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"levels", missing},
        {"levels"},
        {"show", lvl, "2"},
        {"show", dir.Path("partial.lvl"), "2"},
        {"show", lvl, "0"},
        {"run", missing, "1", "U"},
        {"run", lvl, "2", "U"},
        {"run", lvl, "one", "U"},
        {"run", lvl, "1", "UXD"},
        {"run", lvl, "1", "u"},
        {"run", lvl, "1", "U", "--yaml"},
        {"replay", lvl, dir.Path("short.zpb")},
        {"replay", lvl, dir.Path("past.zpb"), "--json"},
        {"replay", lvl, dir.Path("nowhere.zpb")},
        {"replay", missing, dir.Path("past.zpb")},
        {"verify", lvl, dir.Path("past.zpb")},
        {"verify", lvl, dir.Path("missing.zpb")},
        {"record", lvl, "1", "UQ", dir.Path("out.zpb")},
        {"unpack", dir.Path("")},
        {"pack", dir.Path("bad.txt"), dir.Path("out.lvl")},
        {"solve", lvl, "3"},
    };
    // An error must leave stdout empty, so a script reading the output cannot take a message for a
    // result. The joined arguments are there to identify the case when it fails.
    for (const auto& args : cases) {
        std::string shown;
        for (const std::string& a : args)
            shown += a + " ";
        const ToolOutput o = RunTool(args);
        EXPECT_EQ(o.exitCode, 2) << shown << o.err;
        EXPECT_EQ(LineCount(o.err), 1) << shown << o.err;
        EXPECT_TRUE(o.out.empty()) << shown << o.out;
    }
}

TEST_F(ToolTest, HostileFilesAreReadWithoutHarm)
{
    // Every byte 0xFF: tunnels everywhere, texts without a terminator.
    dir.Write("ff.lvl", std::string(576, '\xff') + std::string(100, '\x01'));
    const std::string ff = dir.Path("ff.lvl");
    ToolOutput o = RunTool({"levels", ff});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // The 100 bytes after the record are too few for a level and must not be listed.
    EXPECT_EQ(LineCount(o.out), 1);
    EXPECT_EQ(RunTool({"show", ff, "1"}).exitCode, 0);
    // The outcome of such a board is left open; what counts is that the tool ends normally with a
    // complete report.
    Report r = RunJson({"run", ff, "1", "UUUUFFRRRRDDDDLLLLF", "--json"});
    EXPECT_EQ(r.arrays.at("objects").size(), 256u);

    // A truncated level file has no level at all.
    dir.Write("cut.lvl", LevelBytes({Walk()}).substr(0, 575));
    // One byte short of a record, so the listing is empty. That is not an error: the exit code
    // stays 0.
    o = RunTool({"levels", dir.Path("cut.lvl")});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(o.out.empty());

    // Recordings holding bytes that are no keys, or no keys at all.
    const std::string lvl = LevelFileOf({Walk()});
    dir.Write("odd.zpb", Recording("Walk", 1, 4, std::string("\x00\xff\x41\x26", 4)));
    r = RunJson({"replay", lvl, dir.Path("odd.zpb"), "--json"});
    // The three odd bytes are taken like keys and counted, but only the final 0x26 moves the tank.
    EXPECT_EQ(r.scalars.at("keysCarriedOut"), "4");
    EXPECT_EQ(r.scalars.at("moves"), "1");
    dir.Write("none.zpb", Recording("Walk", 1, 0, "trailing bytes are ignored"));
    r = RunJson({"replay", lvl, dir.Path("none.zpb"), "--json"});
    EXPECT_EQ(r.scalars.at("ticks"), "0");
    // A level number past the end of the file, and a name without a NUL.
    std::string noNul = Recording("Walk", 65535, 2, "\x26\x26");
    // Overwrites bytes 4 to 30, up to the author field at 31. The name then has no end of its own
    // and matches no level, and the number is past the end too, so the replay must be refused.
    std::memset(noNul.data() + 4, 'x', 27);
    dir.Write("nonul.zpb", noNul);
    o = RunTool({"replay", lvl, dir.Path("nonul.zpb")});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(LineCount(o.err), 1);
}

// 4. levels / show / pack / unpack -------------------------------------------------

TEST_F(ToolTest, LevelsListsEveryWholeRecordTabSeparated)
{
    // A tail one byte short of a record must not add a third line.
    dir.Write("two.lvl", LevelBytes({Walk(), Gun()}) + std::string(575, 'x'));
    const ToolOutput o = RunTool({"levels", dir.Path("two.lvl")});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "1\tEasy\tWalk\tTest\n2\tEasy\tGun\tTest\n");
}

TEST_F(ToolTest, ShowDrawsThePreparedBoardWithTheTank)
{
    const std::string lvl =
        LevelFileOf({MakeLevel("Odd", {{0, "x1a T0 x41 A< . . . . . . . . . . . ."},
                                       {3, ". @ . . . . . . . . . . . . . ."}})});
    const ToolOutput o = RunTool({"show", lvl, "1"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::vector<std::string> lines;
    // If the last line has no line break, end is npos: substr stops at the end of the text, and
    // pos is set to the size to leave the loop.
    for (size_t pos = 0; pos < o.out.size();) {
        const size_t end = o.out.find('\n', pos);
        lines.push_back(o.out.substr(pos, end - pos));
        pos = end == std::string::npos ? o.out.size() : end + 1;
    }
    // Needed before the rows are indexed, as a shorter output would be read past its end.
    ASSERT_GT(lines.size(), 16u);
    // Codes above 25 become tunnels; the start cell becomes ground under the tank.
    EXPECT_EQ(lines[0], "T5 T0 T0 A< .  .  .  .  .  .  .  .  .  .  .  .");
    // Columns are three characters wide, so column 1 starts at the fourth character. The caret
    // after @ is the direction of the tank.
    EXPECT_EQ(lines[3].substr(0, 6), ".  @^ ");
    // An empty line parts the 16 rows from the description of the pieces.
    EXPECT_EQ(lines[16], "");
    EXPECT_NE(o.out.find("tank facing up"), std::string::npos);
    EXPECT_NE(o.out.find("anti-tank facing left"), std::string::npos);
}

TEST_F(ToolTest, UnpackThenPackGivesBackEveryByte)
{
    std::string bytes;
    for (int r = 0; r < 2; ++r) {
        // Record 0 counts up by 1 and record 1 by 3 from 77. Both steps are odd, so any 256 bytes
        // in a row hold each value once.
        for (int i = 0; i < 576; ++i)
            bytes += static_cast<char>((i * (r * 2 + 1) + r * 77) & 0xFF);
    }
    // 333 bytes are less than a record and stay a tail; they start at 255 and wrap around after 0.
    for (int i = 0; i < 333; ++i)
        bytes += static_cast<char>(255 - i % 256);
    dir.Write("all.lvl", bytes);
    const ToolOutput text = RunTool({"unpack", dir.Path("all.lvl")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    dir.Write("all.txt", text.out);
    const ToolOutput packed = RunTool({"pack", dir.Path("all.txt"), dir.Path("again.lvl")});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_EQ(dir.Read("again.lvl"), bytes);
}

// 256 records in which every byte of the record takes every value once (the
// byte at offset i of record r is i + r), so every field of the record (name,
// author, hint, board cells, difficulty, the rest) meets every value; then a
// tail shorter than a record, holding every value too.
TEST_F(ToolTest, UnpackThenPackGivesBackEveryValueOfEveryField)
{
    std::string bytes;
    for (int r = 0; r < 256; ++r)
        for (int i = 0; i < 576; ++i)
            bytes += static_cast<char>((i + r) & 0xFF);
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>((255 - i) & 0xFF);
    dir.Write("every.lvl", bytes);
    const ToolOutput text = RunTool({"unpack", dir.Path("every.lvl")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    dir.Write("every.txt", text.out);
    const ToolOutput packed = RunTool({"pack", dir.Path("every.txt"), dir.Path("again.lvl")});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    const std::string again = dir.Read("again.lvl");
    ASSERT_EQ(again.size(), bytes.size());
    for (size_t at = 0; at < bytes.size(); ++at)
        ASSERT_EQ(again[at], bytes[at]) << "record " << at / 576 + 1 << ", offset " << at % 576;
}

// Random records unpack to about 3.5 times their size in text: the largest
// level file unpack reads gives a text far beyond any level file, and pack
// must still give back every byte (it reads the text as a stream).
// The sanitized build leaves it to the plain one (a minute there against
// seconds): what it adds is the size, which the sanitizers do not change;
// the fields are the small fixture's above.
TEST_F(ToolTest, PackReadsEveryTextUnpackWrites)
{
#if ZB_TOOL_SANITIZED
    GTEST_SKIP() << "the largest text runs in the plain build";
#endif
    std::string bytes(size_t(ZbGame::kMaxLevelFileBytes), '\0');
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>(x);
    }
    bytes.resize(bytes.size() / 576 * 576 + 100);  // and a tail
    dir.Write("big.lvl", bytes);
    const ToolOutput text = RunTool({"unpack", dir.Path("big.lvl")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_GT(text.out.size(), 3 * bytes.size());
    dir.Write("big.txt", text.out);
    const ToolOutput packed = RunTool({"pack", dir.Path("big.txt"), dir.Path("again.lvl")});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_TRUE(dir.Read("again.lvl") == bytes);
}

TEST_F(ToolTest, PackOfAFifoOrDeviceIsRefusedAndKeepsTheOldOutput)
{
    const std::string fifo = dir.Path("levels.txt");
    // Nobody writes to the fifo, so opening it for reading would block, and /dev/zero has no end.
    // The kind of input must therefore be checked before any reading.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    dir.Write("out.lvl", "old");
    for (const std::string& input : {fifo, std::string("/dev/zero")}) {
        const ToolOutput o =
            RunTool({"pack", input, dir.Path("out.lvl")});  // would wait or never end
        EXPECT_EQ(o.exitCode, 2) << input;
        EXPECT_NE(o.err.find("not a regular file"), std::string::npos) << o.err;
        // The refusal has to come before the output file is touched.
        EXPECT_EQ(dir.Read("out.lvl"), "old");
    }
}

// Every command that reads a level file refuses one that is no regular
// file, or one past the limit every reader keeps to, and says what it is.
TEST_F(ToolTest, LevelFilesThatAreNoFileOrTooLargeAreRefusedWithWhatTheyAre)
{
    for (const RefusedFile& c : RefusedFiles(DataFile::Level)) {
        const std::string input = dir.Path("odd.lvl");
        c.make(input);
        for (const char* command : {"levels", "unpack", "audit"}) {
            const ToolOutput o = RunTool({command, input});
            EXPECT_EQ(o.exitCode, 2) << command << " " << c.what;
            EXPECT_NE(o.err.find("it " + c.words), std::string::npos) << command << ": " << o.err;
        }
        std::filesystem::remove_all(input);
    }
}

// What a killed pack left (its temporary beside the output) goes at the
// next run that writes there, once it is a minute old; younger ones may be
// another run's and stay.
TEST_F(ToolTest, TheNextPackRemovesWhatAKilledPackLeft)
{
    std::string board;
    for (int y = 0; y < 16; ++y)
        board += Ground() + "\n";
    dir.Write("a.txt", "level 1\nname: A\nboard:\n" + board);
    dir.Write("out.lvl.tmp-a1b2c3", std::string(4096, 'x'));
    dir.Write("out.lvl.tmp-young1", "another run's");
    struct timespec old[2];
    clock_gettime(CLOCK_REALTIME, &old[0]);
    old[0].tv_sec -= 120;
    old[1] = old[0];
    ASSERT_EQ(utimensat(AT_FDCWD, dir.Path("out.lvl.tmp-a1b2c3").c_str(), old, 0), 0);
    const ToolOutput o = RunTool({"pack", dir.Path("a.txt"), dir.Path("out.lvl")});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.lvl.tmp-a1b2c3")));
    EXPECT_TRUE(std::filesystem::exists(dir.Path("out.lvl.tmp-young1")));
    EXPECT_EQ(dir.Read("out.lvl").size(), 576u);
}

TEST_F(ToolTest, PackJoinsSeveralTextsInOrder)
{
    std::string board;
    for (int y = 0; y < 16; ++y)
        board += Ground() + "\n";
    dir.Write("a.txt", "level 1\nname: A\nboard:\n" + board);
    // Numbering runs on across the texts: the first level of the second file is level 2. The tail
    // belongs in the last text, since no level may follow one.
    dir.Write("b.txt", "level 2\nname: B\nboard:\n" + board + "tail: 01 02\n");
    const ToolOutput o =
        RunTool({"pack", dir.Path("a.txt"), dir.Path("b.txt"), dir.Path("ab.lvl")});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::string bytes = dir.Read("ab.lvl");
    // Two records of 576 bytes and the two tail bytes, which therefore start at 1152.
    ASSERT_EQ(bytes.size(), 2 * 576u + 2);
    // The name follows directly after the 256 bytes of the board.
    EXPECT_STREQ(bytes.c_str() + 256, "A");
    EXPECT_STREQ(bytes.c_str() + 576 + 256, "B");
    EXPECT_EQ(bytes.substr(1152), "\x01\x02");
}

}  // namespace

// level-moves: the launcher's table from the texts' "was:" lines and both
// sets' pars; --check tells a stale table; a level without "was:", or one
// naming another release, is refused.
TEST_F(ToolTest, LevelMovesWritesTheTableTheWasLinesGiveAndChecksIt)
{
    auto text = [](const std::vector<std::pair<std::string, std::string>>& levels) {
        std::string t;
        for (const auto& [name, was] : levels) {
            t += "level\nname: " + name + "\n" + (was.empty() ? "" : "was: " + was + "\n") +
                 "board:\n";
            for (int y = 0; y < 16; ++y)
                t += y == 0 ? "@ F . . . . . . . . . . . . . .\n"
                            : ". . . . . . . . . . . . . . . .\n";
        }
        return t;
    };
    auto pars = [](const std::vector<int>& moves) {
        std::string bytes;
        for (int m : moves)
            bytes += std::string(1, char(m)) + std::string("\0\0\0ZBT\0\0\0", 9);
        return bytes;
    };
    dir.Write("old.txt", text({{"A", ""}, {"B", ""}, {"C", ""}}));
    ASSERT_EQ(RunTool({"pack", dir.Path("old.txt"), dir.Path("old.lvl")}).exitCode, 0);
    dir.Write("old.ghs", pars({1, 2, 3}));
    dir.Write("new.ghs", pars({3, 9, 5}));
    // C first (same par), then a new level, then A edited to a new par; B cut.
    dir.Write("new.txt", text({{"C", "9.9.9 3"}, {"N", "new"}, {"A", "9.9.9 1"}}));
    const std::vector<std::string> base = {"level-moves",       "9.9.9",
                                           dir.Path("old.lvl"), dir.Path("old.ghs"),
                                           dir.Path("new.ghs"), dir.Path("new.txt")};
    ToolOutput o = RunTool(base);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    for (const char* row : {"{3, LevelFate::Rescored},  // 1 A\n", "{1, LevelFate::Cut},  // 2 B\n",
                            "{1, LevelFate::Kept},  // 3 C\n", "kLevelMovesFrom_9_9_9{kMoves}"})
        EXPECT_NE(o.out.find(row), std::string::npos) << row << "\n" << o.out;

    dir.Write("table.cpp", o.out);
    std::vector<std::string> check = base;
    check.insert(check.end(), {"--check", dir.Path("table.cpp")});
    EXPECT_EQ(RunTool(check).exitCode, 0);
    dir.Write("table.cpp", o.out + "// edited\n");
    o = RunTool(check);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("is not the table the level texts give"), std::string::npos) << o.err;

    const struct {
        std::string texts, says;
    } wrong[] = {
        {text({{"C", "9.9.9 3"}, {"N", ""}}), "level 2 has no \"was:\" line"},
        {text({{"C", "1.0.0 3"}}), "descends from release 1.0.0, not 9.9.9"},
        {text({{"C", "9.9.9 3"}, {"D", "9.9.9 3"}}), "both descend from level 3"},
        {text({{"C", "9.9.9 4"}}), "the earlier set has 3"},
    };
    for (const auto& c : wrong) {
        dir.Write("new.txt", c.texts);
        o = RunTool(base);
        EXPECT_EQ(o.exitCode, 2) << c.says;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
}

// --older: the table of an older release goes through the earlier one, by
// board first and then by name (a level edited in between is Rescored);
// an older level the earlier set does not hold is cut.
TEST_F(ToolTest, LevelMovesForAnOlderReleaseGoesThroughTheEarlierOne)
{
    auto level = [](const std::string& name, const std::string& was, char mark) {
        std::string t = "level\nname: " + name + "\n" + (was.empty() ? "" : "was: " + was + "\n") +
                        "board:\n@ F . . . . . . . . . . . . . " + std::string(1, mark) + "\n";
        for (int y = 1; y < 16; ++y)
            t += ". . . . . . . . . . . . . . . .\n";
        return t;
    };
    auto pars = [](const std::vector<int>& moves) {
        std::string bytes;
        for (int m : moves)
            bytes += std::string(1, char(m)) + std::string("\0\0\0ZBT\0\0\0", 9);
        return bytes;
    };
    // 5.1.0 held A and B (B edited from 5.0.0's); 5.0.0 held A, B and Z.
    dir.Write("older.txt", level("A", "", '#') + level("B", "", '~') + level("Z", "", 'B'));
    dir.Write("earlier.txt", level("A", "", '#') + level("B", "", '%'));
    ASSERT_EQ(RunTool({"pack", dir.Path("older.txt"), dir.Path("older.lvl")}).exitCode, 0);
    ASSERT_EQ(RunTool({"pack", dir.Path("earlier.txt"), dir.Path("earlier.lvl")}).exitCode, 0);
    dir.Write("earlier.ghs", pars({1, 2}));
    dir.Write("new.ghs", pars({2, 1}));
    dir.Write("new.txt", level("B", "5.1.0 2", '%') + level("A", "5.1.0 1", '#'));
    const ToolOutput o = RunTool({"level-moves", "5.1.0", dir.Path("earlier.lvl"),
                                  dir.Path("earlier.ghs"), dir.Path("new.ghs"), dir.Path("new.txt"),
                                  "--older", "5.0.0", dir.Path("older.lvl")});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    for (const char* row :
         {"{2, LevelFate::Kept},  // 1 A\n", "{1, LevelFate::Rescored},  // 2 B\n",
          "{1, LevelFate::Cut},  // 3 Z\n", "kLevelMovesFrom_5_0_0{kMoves}"})
        EXPECT_NE(o.out.find(row), std::string::npos) << row << "\n" << o.out;
}
