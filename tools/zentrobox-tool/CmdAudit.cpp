// audit: the design check of a level or a whole level file. For each level
// it proves the best score, measures the difficulty and lists the elements
// the best solution does without; it fails on a level a player would find
// wanting (see kUsage in main.cpp and AuditFaults below).
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/audit/LevelAudit.h"
#include "game/Utf.h"
#include "game/audit/RestingPlay.h"
#include "game/format/ScoreFormat.h"
#include "tools/zentrobox-tool/Commands.h"
#include "tools/zentrobox-tool/LevelFile.h"
#include "tools/zentrobox-tool/TextEscape.h"

using namespace ZbGame;

namespace ZbTool {
namespace {

constexpr size_t kDefaultMemoryMiB = 1024;

const char* ObjectWord(uint8_t code)
{
    if (code >= ObjAntiUp && code <= ObjAntiLeft)
        return "anti-tank";
    if (code >= ObjMirror1 && code <= ObjMirror4)
        return "mirror";
    if (code >= ObjRotary1 && code <= ObjRotary4)
        return "rotary mirror";
    if (code >= ObjMoverUp && code <= ObjMoverLeft)
        return "tank mover";
    if (IsTunnel(code) || code > ObjThinIce)
        return "tunnel";
    switch (code) {
    case ObjGround: return "ground";
    case ObjSolid: return "wall";
    case ObjBlock: return "movable block";
    case ObjBricks: return "bricks";
    case ObjCrystal: return "crystal";
    case ObjIce: return "ice";
    case ObjThinIce: return "thin ice";
    default: return "element";
    }
}

// One excused decoration: the level (by name), the cell and why it stays.
struct Allowance {
    std::string level;
    int x = 0, y = 0;
    std::string reason;
};

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Lines "LEVEL NAME | X Y | REASON"; blank lines and "#" lines are comments.
bool ReadAllowList(const std::string& path, std::vector<Allowance>& out, std::string& error)
{
    std::string text;
    if (!ReadWholeFile(path, text, error))
        return false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        const size_t bar1 = t.find('|');
        const size_t bar2 = bar1 == std::string::npos ? bar1 : t.find('|', bar1 + 1);
        Allowance a;
        char extra = 0;
        if (bar2 == std::string::npos || std::sscanf(t.substr(bar1 + 1, bar2 - bar1 - 1).c_str(),
                                                     "%d %d %c", &a.x, &a.y, &extra) != 2) {
            error = path + ":" + std::to_string(number) + ": expected LEVEL NAME | X Y | REASON";
            return false;
        }
        a.level = Trim(t.substr(0, bar1));
        a.reason = Trim(t.substr(bar2 + 1));
        if (a.level.empty() || a.reason.empty()) {
            error = path + ":" + std::to_string(number) +
                    ": every entry needs a level name and a reason";
            return false;
        }
        out.push_back(a);
    }
    return true;
}

bool ReadSolution(const std::string& path, std::string& letters)
{
    std::string content, error;
    if (!ReadWholeFile(path, content, error))
        return false;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string t = Trim(line);
        if (t.starts_with("//"))
            continue;
        for (char c : t)
            if (c != ' ' && c != '\t')
                letters += c;
    }
    return true;
}

struct AuditArgs {
    std::string levelPath;
    long only = 0;  // 0: every level
    std::string allowPath;
    std::string solutionsDir;
    size_t memoryMiB = kDefaultMemoryMiB;
    bool quiet = false;
};

bool ParseAuditArgs(const Args& args, AuditArgs& out, std::string& error)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--allow" && hasValue) {
            out.allowPath = args[++i];
        } else if (a == "--solutions" && hasValue) {
            out.solutionsDir = args[++i];
        } else if (a == "--memory" && hasValue) {
            long mib = 0;
            if (!ParseLevelNumber(args[++i], mib) || mib < 1) {
                error = "--memory needs a positive number of MiB";
                return false;
            }
            out.memoryMiB = static_cast<size_t>(mib);
        } else if (a == "--quiet") {
            out.quiet = true;
        } else if (a.starts_with("--")) {
            error = "unknown option or missing value: " + a;
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.empty() || positional.size() > 2) {
        error = "usage: zentrobox-tool audit FILE.lvl [N] [--solutions DIR] [--allow FILE] "
                "[--memory MIB] [--quiet]";
        return false;
    }
    out.levelPath = positional[0];
    if (positional.size() == 2 && (!ParseLevelNumber(positional[1], out.only) || out.only < 1)) {
        error = "level number expected, not \"" + positional[1] + "\"";
        return false;
    }
    return true;
}

std::string SolutionPath(const std::string& dir, size_t number)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%03zu.keys", number);
    return dir + name;
}

// The faults that make the audit fail, one line each.
std::vector<std::string> AuditFaults(const LevelRecord& record, const ZbGame::Audit::AuditReport& r,
                                     const std::string& name, const std::vector<Allowance>& allowed)
{
    std::vector<std::string> faults;
    if (r.status == ZbGame::Audit::AuditStatus::MemoryCapped)
        faults.push_back("the search reached its memory cap: nothing is proven");
    if (!r.solvable) {
        faults.push_back("unsolvable");
        return faults;
    }
    const int label = ZbGame::Audit::BandIndex(record.difficulty & ~kDifficultySolvedMark);
    const int measured = ZbGame::Audit::BandIndex(r.suggestedBand);
    if (label < 0) {
        faults.push_back("no difficulty label");
    } else if (label - measured > 1 || measured - label > 1) {
        faults.push_back(std::string("labelled ") +
                         ZbGame::Audit::BandWord(ZbGame::Audit::BandOfIndex(label)) +
                         " but measures " + ZbGame::Audit::BandWord(r.suggestedBand));
    }
    if (label >= 2 && !r.tankCanDie && r.deadEnds == 0 &&
        r.status == ZbGame::Audit::AuditStatus::Complete)
        faults.push_back(
            "cannot be lost (no way to die, no dead end) but labelled medium or above");
    if (r.shipped.present) {
        if (!r.shipped.wins)
            faults.push_back("the shipped solution does not win");
        else if (ZbGame::Audit::BetterScore(r.bestMoves, r.bestShots, r.shipped.moves,
                                            r.shipped.shots))
            faults.push_back("the shipped solution (" + std::to_string(r.shipped.moves) + "/" +
                             std::to_string(r.shipped.shots) + ") is worse than the best score");
    }
    for (const ZbGame::Audit::Decoration& d : r.decorations) {
        bool excused = false;
        for (const Allowance& a : allowed)
            if (a.level == name && a.x == d.x && a.y == d.y)
                excused = true;
        if (!excused)
            faults.push_back(std::string("decoration: the ") + ObjectWord(d.code) + " at " +
                             std::to_string(d.x) + "," + std::to_string(d.y) + " plays no part");
    }
    return faults;
}

void PrintReport(size_t number, const std::string& name, const LevelRecord& record,
                 const ZbGame::Audit::AuditReport& r, const std::vector<std::string>& faults,
                 const std::vector<Allowance>& allowed)
{
    std::printf("level %zu \"%s\" (%s)\n", number, EscapeBytes(name).c_str(),
                ZbGame::Audit::BandWord(record.difficulty & ~kDifficultySolvedMark));
    if (r.solvable)
        std::printf("  best: %u moves, %u shots, %zu keys: %s\n", r.bestMoves, r.bestShots,
                    r.bestKeys.size(), r.bestKeys.c_str());
    else
        std::printf("  no solution\n");
    std::printf("  positions: %llu%s, dead ends: %llu (%.1f%%), tank can die: %s\n",
                static_cast<unsigned long long>(r.positions),
                r.status == ZbGame::Audit::AuditStatus::Complete ? "" : " (search stopped)",
                static_cast<unsigned long long>(r.deadEnds), 100.0 * r.deadEndShare,
                r.tankCanDie ? "yes" : "no");
    std::printf("  positions to the first win: %llu, layouts before the win: %d\n",
                static_cast<unsigned long long>(r.positionsToFirstWin), r.layoutsBeforeWin);
    std::printf("  difficulty: %.2f, suggests %s\n", r.difficulty,
                ZbGame::Audit::BandWord(r.suggestedBand));
    if (r.shipped.present)
        std::printf("  shipped solution: %s, %u moves, %u shots\n",
                    r.shipped.wins ? "wins" : "does not win", r.shipped.moves, r.shipped.shots);
    for (const ZbGame::Audit::Decoration& d : r.decorations) {
        std::string why;
        for (const Allowance& a : allowed)
            if (a.level == name && a.x == d.x && a.y == d.y)
                why = a.reason;
        std::printf("  decoration: %s at %d,%d (%d cell%s, tried as %s)%s%s\n", ObjectWord(d.code),
                    d.x, d.y, d.cells, d.cells == 1 ? "" : "s", ObjectWord(d.replacedBy),
                    why.empty() ? "" : ", kept: ", why.c_str());
    }
    for (const std::string& f : faults)
        std::printf("  FAIL: %s\n", f.c_str());
}

}  // namespace

int CmdAudit(const Args& args)
{
    AuditArgs a;
    std::string error;
    if (!ParseAuditArgs(args, a, error))
        return Fail(error);
    std::vector<Allowance> allowed;
    if (!a.allowPath.empty() && !ReadAllowList(a.allowPath, allowed, error))
        return Fail(error);
    std::string bytes;
    if (!ReadLevelFile(a.levelPath, bytes, error))
        return Fail(error);
    const LevelFile file = SplitLevelFile(bytes);
    if (file.records.empty())
        return Fail(a.levelPath + " holds no whole level");
    if (a.only > static_cast<long>(file.records.size()))
        return Fail(a.levelPath + " has no level " + std::to_string(a.only));

    int failed = 0;
    for (size_t i = 0; i < file.records.size(); ++i) {
        const size_t number = i + 1;
        if (a.only != 0 && number != static_cast<size_t>(a.only))
            continue;
        const LevelRecord& record = file.records[i];
        const std::string name = FieldText(record.name, sizeof record.name);
        ZbGame::Audit::AuditOptions options;
        options.memoryCapBytes = a.memoryMiB << 20;
        if (!a.solutionsDir.empty() &&
            !ReadSolution(SolutionPath(a.solutionsDir, number), options.shippedKeys))
            options.shippedKeys.clear();
        const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(record, options);
        const std::vector<std::string> faults = AuditFaults(record, r, name, allowed);
        if (!faults.empty())
            ++failed;
        if (!a.quiet || !faults.empty())
            PrintReport(number, name, record, r, faults, allowed);
        std::fflush(stdout);
    }
    if (failed > 0) {
        std::printf("%d level%s failed the audit\n", failed, failed == 1 ? "" : "s");
        return kExitNotWon;
    }
    std::printf("every level passed the audit\n");
    return kExitOk;
}

}  // namespace ZbTool

namespace ZbTool {

// scores: the global score file of a level file, every record the proven
// best score of its level with the set author's initials. With --solutions
// a level's record is what its shipped solution scores (a quick replay; the
// audit proves separately that each one reaches the best score); levels
// without one are searched.
int CmdScores(const Args& args)
{
    std::vector<std::string> positional;
    std::string initials = "ZBT";
    std::string solutionsDir;
    size_t memoryMiB = kDefaultMemoryMiB;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--initials" && i + 1 < args.size()) {
            initials = args[++i];
        } else if (args[i] == "--memory" && i + 1 < args.size()) {
            long mib = 0;
            if (!ParseLevelNumber(args[++i], mib) || mib < 1)
                return Fail("--memory needs a positive number of MiB");
            memoryMiB = static_cast<size_t>(mib);
        } else if (args[i] == "--solutions" && i + 1 < args.size()) {
            solutionsDir = args[++i];
        } else if (args[i].starts_with("--")) {
            return Fail("unknown option or missing value: " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        return Fail(
            "usage: zentrobox-tool scores FILE.lvl OUT.ghs [--initials TEXT] [--solutions DIR] "
            "[--memory MIB]");
    if (initials.empty() || initials.size() >= sizeof(ScoreRecord::initials))
        return Fail("--initials needs 1 to 5 bytes");
    std::string bytes, error;
    if (!ReadLevelFile(positional[0], bytes, error))
        return Fail(error);
    const LevelFile file = SplitLevelFile(bytes);
    std::vector<ScoreRecord> scores;
    ZbGame::Audit::RestingPlay play;
    for (size_t i = 0; i < file.records.size(); ++i) {
        ScoreRecord record{};
        std::memcpy(record.initials, initials.data(), initials.size());
        std::string keys;
        if (!solutionsDir.empty() && ReadSolution(SolutionPath(solutionsDir, i + 1), keys)) {
            const ZbGame::Audit::PlayResult r = play.PlayLetters(file.records[i], keys);
            if (r.outcome != ZbGame::Audit::PlayOutcome::Won)
                return Fail("the solution of level " + std::to_string(i + 1) + " does not win");
            record.moves = r.moves;
            record.shots = r.shots;
            scores.push_back(record);
            continue;
        }
        ZbGame::Audit::AuditOptions options;
        options.memoryCapBytes = memoryMiB << 20;
        options.findDecorations = false;
        const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(file.records[i], options);
        if (r.status != ZbGame::Audit::AuditStatus::Complete || !r.solvable)
            return Fail("level " + std::to_string(i + 1) + " has no proven best score");
        record.moves = r.bestMoves;
        record.shots = r.bestShots;
        scores.push_back(record);
    }
    if (!WriteWholeFile(positional[1], JoinScoreFile(scores, ""), error))
        return Fail(error);
    return kExitOk;
}

}  // namespace ZbTool
