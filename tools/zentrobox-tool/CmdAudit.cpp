// audit: the design check of a level or a whole level file. For each level
// it proves the best score, measures the difficulty and lists the elements
// the best solution does without; it fails on a level a player would find
// wanting (see kUsage in main.cpp and AuditFaults below).
#include <algorithm>
#include <atomic>
#include <chrono>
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

// CmdAudit and CmdScores share the helpers here. CmdAudit reads its arguments, the allow list and
// the key piece table first, so a mistake in them ends the run before any level is searched. Each
// level then goes through AuditLevel, AuditFaults turns the report into fault lines, and
// PrintReport writes both. While AuditLevel runs, ProgressPrinter receives its progress and can
// raise a stop flag that AuditLevel was given in its options. CmdScores replays or searches each
// level and writes its file only after the last one succeeded.
constexpr size_t kDefaultMemoryMiB = 1024;

// The families of several codes are tested as ranges first, which relies on the members of each
// having consecutive values. A code above ObjThinIce is called a tunnel even when IsTunnel refuses
// it.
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
    case ObjGround: return "floor";
    case ObjWater: return "water";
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

// Carriage returns are cut too, so a line from a file with CRLF endings compares like any other. A
// blank string gives an empty one; without the early return, substr would throw on npos.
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
        // Stays npos when the first bar is missing too, so the one test of bar2 below covers both
        // cases. Only the first two bars divide the line; a later one belongs to the reason.
        const size_t bar2 = bar1 == std::string::npos ? bar1 : t.find('|', bar1 + 1);
        Allowance a;
        // Catches text after the two numbers: "3 4" converts two values and passes, "3 4 5"
        // converts three and is refused.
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

// The key pieces of each level, from the table of the set's notes: the row
// whose first column is the level's number, the column headed "Key pieces",
// cells written "(x,y)" (anything else in the cell, such as "none", is text).
struct KeyPieces {
    // Compared with the name in the level file before the cells are used, so a row at the wrong
    // number is reported and not applied to another level.
    std::string name;
    std::vector<uint8_t> cells;
};

// Only text between two bars counts: "| 7 | Bridge | (3,4) |" gives "7", "Bridge" and "(3,4)",
// while a last cell without its closing bar is dropped. Empty cells are kept, so a cell's index
// stays equal to its column.
std::vector<std::string> TableCells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t at = line.find('|');
    while (at != std::string::npos) {
        const size_t next = line.find('|', at + 1);
        if (next == std::string::npos)
            break;
        cells.push_back(Trim(line.substr(at + 1, next - at - 1)));
        at = next;
    }
    return cells;
}

// One pass over the file, with the columns set by a heading row that holds "Key pieces". Rows
// before it, short rows and rows whose number cell does not parse are skipped silently, but a
// malformed cell fails the whole read. When two rows give the same level number, the later one
// replaces the earlier.
bool ReadKeyPieces(const std::string& path, std::map<long, KeyPieces>& out, std::string& error)
{
    std::string text;
    if (!ReadWholeFile(path, text, error))
        return false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    long numberColumn = -1, nameColumn = -1, keyColumn = -1;
    while (std::getline(lines, line)) {
        ++number;
        if (Trim(line).rfind('|', 0) != 0)
            continue;
        const std::vector<std::string> cells = TableCells(line);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (cells[c] == "Key pieces") {
                keyColumn = static_cast<long>(c);
                for (size_t d = 0; d < cells.size(); ++d) {
                    if (cells[d] == "#")
                        numberColumn = static_cast<long>(d);
                    if (cells[d] == "Name")
                        nameColumn = static_cast<long>(d);
                }
            }
        }
        long level = 0;
        // The three cells are indexed below without a further check, so the row must reach the
        // rightmost of them: with columns 0, 1 and 5 it needs at least six cells.
        if (keyColumn < 0 || numberColumn < 0 || nameColumn < 0 ||
            static_cast<long>(cells.size()) <= std::max({keyColumn, numberColumn, nameColumn}) ||
            !ParseLevelNumber(cells[static_cast<size_t>(numberColumn)], level))
            continue;
        KeyPieces k;
        k.name = cells[static_cast<size_t>(nameColumn)];
        const std::string& cell = cells[static_cast<size_t>(keyColumn)];
        // Every opening parenthesis must begin a cell: "(3,4), (10,2)" gives two, "none" gives an
        // empty list, and a remark in parentheses is an error.
        for (size_t open = cell.find('('); open != std::string::npos;
             open = cell.find('(', open + 1)) {
            int x = -1, y = -1;
            char close = 0;
            // The third conversion must be the closing parenthesis, so "(3,4" and "(3,4;" both
            // fail. OnBoard is asked before CellIndex, whose result is narrowed to a byte.
            if (std::sscanf(cell.c_str() + open, "(%d,%d%c", &x, &y, &close) != 3 || close != ')' ||
                !OnBoard(x, y)) {
                error = path + ":" + std::to_string(number) +
                        ": a key piece is written (x,y) with 0 <= x, y < 16";
                return false;
            }
            k.cells.push_back(static_cast<uint8_t>(CellIndex(x, y)));
        }
        out[level] = std::move(k);
    }
    if (keyColumn < 0) {
        error = path + ": no table with a \"Key pieces\" column";
        return false;
    }
    return true;
}

// Joins the letters of all lines without their blanks, so a solution may be spaced and broken
// freely. Only a line that begins with "//" is skipped. Letters are appended, so the caller passes
// an empty string. The read error is dropped, as both callers treat an unreadable file as a level
// without a shipped solution.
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
    std::string keyPiecesPath;
    size_t memoryMiB = kDefaultMemoryMiB;
    bool quiet = false;
    bool checkPieces = true;
    bool listPieces = false;
    long piecesSeconds = 0;  // 0: no time limit for the piece check
};

// Options and positional arguments may come in any order. An option with a value consumes the next
// argument whatever it looks like; when it stands last, it falls through to the branch for unknown
// options. An option given twice keeps its last value.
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
        } else if (a == "--key-pieces" && hasValue) {
            out.keyPiecesPath = args[++i];
        } else if (a == "--pieces-time" && hasValue) {
            if (!ParseLevelNumber(args[++i], out.piecesSeconds) || out.piecesSeconds < 1) {
                error = "--pieces-time needs a positive number of seconds";
                return false;
            }
        } else if (a == "--no-pieces") {
            out.checkPieces = false;
        } else if (a == "--pieces") {
            out.listPieces = true;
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
                "[--key-pieces LEVELS.md] [--memory MIB] [--no-pieces] [--pieces-time S] "
                "[--pieces] [--quiet]";
        return false;
    }
    out.levelPath = positional[0];
    // The number must be at least 1, because 0 in only stands for every level. CmdAudit checks the
    // upper end once the file is split.
    if (positional.size() == 2 && (!ParseLevelNumber(positional[1], out.only) || out.only < 1)) {
        error = "level number expected, not \"" + positional[1] + "\"";
        return false;
    }
    return true;
}

// Pads to at least three digits: level 7 gives "/007.keys" and level 1234 gives "/1234.keys". The
// buffer has room even for a 20-digit number.
std::string SolutionPath(const std::string& dir, size_t number)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%03zu.keys", number);
    return dir + name;
}

std::string Cell(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

const char* StatusWord(ZbGame::Audit::AuditStatus status)
{
    switch (status) {
    case ZbGame::Audit::AuditStatus::Complete: return "complete";
    case ZbGame::Audit::AuditStatus::MemoryCapped: return "the memory cap";
    default: return "stopped";
    }
}

// The faults that make the audit fail, one line each. `keys` is null when
// no key pieces were asked for.
std::vector<std::string> AuditFaults(const LevelRecord& record, const ZbGame::Audit::AuditReport& r,
                                     const std::string& name, const std::vector<Allowance>& allowed,
                                     const KeyPieces* keys, bool piecesAsked)
{
    std::vector<std::string> faults;
    if (r.status == ZbGame::Audit::AuditStatus::MemoryCapped)
        faults.push_back(r.bestProven ? "the exploration reached its memory cap: the measure is "
                                        "a lower bound"
                                      : "the search reached its memory cap: nothing is proven");
    // Without a solution there is no best score to compare with, so the remaining tests are
    // skipped and add no misleading lines.
    if (!r.solvable) {
        faults.push_back("unsolvable");
        return faults;
    }
    // The solved mark shares the difficulty field with the band, so it is masked off before the
    // lookup.
    const int label = ZbGame::Audit::BandIndex(record.difficulty & ~kDifficultySolvedMark);
    const int measured = ZbGame::Audit::BandIndex(r.suggestedBand);
    if (label < 0) {
        // One step of difference is tolerated: label 1 against measured 2 passes, label 0 against
        // measured 2 is a fault. A missing label is reported without this comparison.
        faults.push_back("no difficulty label");
    } else if (label - measured > 1 || measured - label > 1) {
        faults.push_back(std::string("labelled ") +
                         ZbGame::Audit::BandWord(ZbGame::Audit::BandOfIndex(label)) +
                         " but measures " + ZbGame::Audit::BandWord(r.suggestedBand));
    }
    // Only a complete exploration can show that there is no death and no dead end; after a stopped
    // one, zero may just mean not reached yet.
    if (label >= 2 && !r.tankCanDie && r.deadEnds == 0 &&
        r.status == ZbGame::Audit::AuditStatus::Complete)
        faults.push_back(
            "cannot be lost (no way to die, no dead end) but labelled medium or above");
    // The score of a solution that does not win is not compared. BetterScore takes the best score
    // first and the shipped one second; swapping the pairs would turn the test around.
    if (r.shipped.present) {
        if (!r.shipped.wins)
            faults.push_back("the shipped solution does not win");
        else if (ZbGame::Audit::BetterScore(r.bestMoves, r.bestShots, r.shipped.moves,
                                            r.shipped.shots))
            faults.push_back("the shipped solution (" + std::to_string(r.shipped.moves) + "/" +
                             std::to_string(r.shipped.shots) + ") is worse than the best score");
    }
    // A piece check cut short is a fault of its own, because a piece it did not reach could still
    // be one that plays no part.
    if (piecesAsked && r.piecesRun && r.piecesStatus != ZbGame::Audit::AuditStatus::Complete)
        faults.push_back(std::string("the piece check ended at ") + StatusWord(r.piecesStatus) +
                         ": " + std::to_string(r.piecesChecked) + " of " +
                         std::to_string(r.piecesTotal) + " pieces checked");
    // An allowance counts only for the exact level name and the cell the report gives; for a piece
    // of several cells, naming another of its cells excuses nothing.
    const auto excused = [&](int x, int y) {
        for (const Allowance& a : allowed)
            if (a.level == name && a.x == x && a.y == y)
                return true;
        return false;
    };
    for (const ZbGame::Audit::Decoration& d : r.decorations) {
        if (!excused(d.x, d.y))
            faults.push_back(std::string("the ") + ObjectWord(d.code) + " at " + Cell(d.x, d.y) +
                             " plays no part (replaced by " + ObjectWord(d.replacedBy) +
                             ", the best score is the same)");
    }
    if (keys && r.piecesRun && r.piecesStatus == ZbGame::Audit::AuditStatus::Complete) {
        for (uint8_t cell : keys->cells) {
            // Takes the coordinates back out of the index, x as the major part: on a board 16
            // wide, cell 52 is x = 3 and y = 4.
            const int x = cell / kBoardSize, y = cell % kBoardSize;
            bool found = false;
            for (const ZbGame::Audit::KeyPiece& k : r.keyPieces) {
                if (k.x != x || k.y != y)
                    continue;
                found = true;
                // Fails only when the piece is surely not needed; an unsure result just shows as
                // "not proven" in PrintReport. An allowance for the cell excuses a key piece as it
                // does a decoration.
                if (k.sure && !k.needed && !excused(x, y))
                    faults.push_back(std::string("key piece: the ") + ObjectWord(k.code) + " at " +
                                     Cell(x, y) +
                                     " replaced by floor leaves the best score as it was");
            }
            if (!found)
                faults.push_back("key piece at " + Cell(x, y) + ": no piece stands there");
        }
    }
    return faults;
}

const char* VerdictWord(ZbGame::Audit::PieceVerdict v)
{
    switch (v) {
    case ZbGame::Audit::PieceVerdict::Same: return "same best";
    case ZbGame::Audit::PieceVerdict::Changed: return "changes the best";
    default: return "not tried";
    }
}

// The wording keeps proven and unproven results apart: "best" and "no solution" are proven, while
// "best found" and "no solution found" only tell how far the search got. The name goes through
// EscapeBytes because it is raw bytes from the level file.
void PrintReport(size_t number, const std::string& name, const LevelRecord& record,
                 const ZbGame::Audit::AuditReport& r, const std::vector<std::string>& faults,
                 const std::vector<Allowance>& allowed, bool listPieces)
{
    std::printf("level %zu \"%s\" (%s)\n", number, EscapeBytes(name).c_str(),
                ZbGame::Audit::BandWord(record.difficulty & ~kDifficultySolvedMark));
    if (r.solvable && !r.bestFound)
        std::printf("  solvable (a win was seen), no best score within the memory cap\n");
    else if (r.solvable)
        std::printf("  best%s: %u moves, %u shots, %zu keys: %s\n", r.bestProven ? "" : " found",
                    r.bestMoves, r.bestShots, r.bestKeys.size(), r.bestKeys.c_str());
    else
        std::printf("  no solution%s\n", r.bestProven ? "" : " found");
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
    if (r.piecesRun)
        std::printf("  pieces checked: %d of %d (%s)\n", r.piecesChecked, r.piecesTotal,
                    StatusWord(r.piecesStatus));
    if (listPieces)
        for (const ZbGame::Audit::PieceResult& p : r.pieces)
            std::printf("  piece: %s at %s (%d cell%s): as floor %s, as wall %s\n",
                        ObjectWord(p.code), Cell(p.x, p.y).c_str(), p.cells,
                        p.cells == 1 ? "" : "s", VerdictWord(p.asFloor), VerdictWord(p.asWall));
    // Excused decorations are listed as well, with their reason after "kept"; the others also
    // appear as FAIL lines below. If several allowances match, the last one's reason is shown.
    for (const ZbGame::Audit::Decoration& d : r.decorations) {
        std::string why;
        for (const Allowance& a : allowed)
            if (a.level == name && a.x == d.x && a.y == d.y)
                why = a.reason;
        std::printf("  plays no part: %s at %d,%d (%d cell%s, as %s)%s%s\n", ObjectWord(d.code),
                    d.x, d.y, d.cells, d.cells == 1 ? "" : "s", ObjectWord(d.replacedBy),
                    why.empty() ? "" : ", kept: ", why.c_str());
    }
    // For information only: AuditFaults does not look at scenery.
    for (const ZbGame::Audit::Decoration& d : r.scenery)
        std::printf("  scenery: water at %d,%d (%d cell%s, out of the way, nothing sinks)\n", d.x,
                    d.y, d.cells, d.cells == 1 ? "" : "s");
    for (const ZbGame::Audit::KeyPiece& k : r.keyPieces)
        std::printf("  key piece: %s at %d,%d: %s\n", ObjectWord(k.code), k.x, k.y,
                    !k.sure    ? "not proven"
                    : k.needed ? "needed"
                               : "NOT needed");
    for (const std::string& f : faults)
        std::printf("  FAIL: %s\n", f.c_str());
}

// Progress on stderr while a level is audited: each stage with its count,
// at most about once a second, and the best score as soon as it is known.
// It also ends the piece check when its time is up.
class ProgressPrinter {
public:
    // Holds a reference to the caller's flag, so the flag must outlive the printer, and a copy of
    // the printer still raises the same flag.
    ProgressPrinter(size_t number, long piecesSeconds, std::atomic<bool>& stopPieces, bool print)
        : number_(number), piecesSeconds_(piecesSeconds), stopPieces_(stopPieces), print_(print)
    {
    }
    // Does two jobs in order: the time limit of the piece check, then the output. The limit is
    // looked at only when a report arrives, so the check may run somewhat past it.
    void operator()(const ZbGame::Audit::AuditProgress& p)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        if (p.phase == ZbGame::Audit::AuditPhase::Pieces) {
            // The clock starts at the first report of the piece phase, so a long search before it
            // takes nothing from the time allowed.
            if (!piecesStarted_) {
                piecesStarted_ = true;
                piecesStart_ = now;
            }
            if (piecesSeconds_ > 0 && now - piecesStart_ >= std::chrono::seconds(piecesSeconds_))
                stopPieces_ = true;
        }
        // Must stay below the time limit: with --quiet and --pieces-time together nothing is
        // printed, but the piece check still has to be stopped.
        if (!print_)
            return;
        if (p.winSeen && !p.scored && !winShown_) {
            winShown_ = true;
            std::fprintf(stderr, "level %zu: solvable (a win was reached)\n", number_);
        }
        // Shows the result when it is first scored and once more when it becomes proven, which
        // drops "found so far" from the line. If the first scored report is already proven, there
        // is only one line.
        if (p.scored && (!scoredShown_ || (p.proven && !provenShown_))) {
            scoredShown_ = true;
            provenShown_ = p.proven;
            if (p.solvable && !p.bestFound)
                std::fprintf(stderr, "level %zu: solvable, no best score within the cap\n",
                             number_);
            else if (p.solvable)
                std::fprintf(stderr, "level %zu: solvable, best %s%u moves, %u shots\n", number_,
                             p.proven ? "" : "found so far ", p.bestMoves, p.bestShots);
            else
                std::fprintf(stderr, "level %zu: %s\n", number_,
                             p.proven ? "not solvable" : "no solution found");
        }
        // A new phase or a new count of elements is printed at once; in between, reports are held
        // to one a second.
        const bool newStage = p.phase != phase_ || p.elementsChecked != checked_;
        if (!newStage && now - last_ < std::chrono::seconds(1))
            return;
        phase_ = p.phase;
        checked_ = p.elementsChecked;
        last_ = now;
        if (p.phase == ZbGame::Audit::AuditPhase::Pieces)
            std::fprintf(stderr, "level %zu: %s %d of %d, %llu positions, %llu of %llu MiB\n",
                         number_, ZbGame::Audit::PhaseWord(p.phase), p.elementsChecked,
                         p.elementsTotal, static_cast<unsigned long long>(p.positions),
                         static_cast<unsigned long long>(p.bytesUsed >> 20),
                         static_cast<unsigned long long>(p.bytesCap >> 20));
        else
            std::fprintf(stderr, "level %zu: %s, %llu positions, %llu of %llu MiB\n", number_,
                         ZbGame::Audit::PhaseWord(p.phase),
                         static_cast<unsigned long long>(p.positions),
                         static_cast<unsigned long long>(p.bytesUsed >> 20),
                         static_cast<unsigned long long>(p.bytesCap >> 20));
    }

private:
    size_t number_;
    long piecesSeconds_;
    std::atomic<bool>& stopPieces_;
    bool print_;
    bool piecesStarted_ = false, scoredShown_ = false, provenShown_ = false, winShown_ = false;
    std::chrono::steady_clock::time_point piecesStart_{}, last_{};
    ZbGame::Audit::AuditPhase phase_ = ZbGame::Audit::AuditPhase::Scoring;
    // No real count is -1, so the first report counts as a new stage and is printed without
    // waiting.
    int checked_ = -1;
};

}  // namespace

// Returns kExitNotWon if any audited level has a fault; bad arguments and unreadable input return
// through Fail. The loop goes on after a failed level, so one run reports them all.
int CmdAudit(const Args& args)
{
    AuditArgs a;
    std::string error;
    if (!ParseAuditArgs(args, a, error))
        return Fail(error);
    std::vector<Allowance> allowed;
    if (!a.allowPath.empty() && !ReadAllowList(a.allowPath, allowed, error))
        return Fail(error);
    std::map<long, KeyPieces> keyPieces;
    if (!a.keyPiecesPath.empty() && !ReadKeyPieces(a.keyPiecesPath, keyPieces, error))
        return Fail(error);
    std::string bytes;
    if (!ReadLevelFile(a.levelPath, bytes, error))
        return Fail(error);
    const LevelFile file = SplitLevelFile(bytes);
    if (file.records.empty())
        return Fail(a.levelPath + " holds no whole level");
    // Without this test a number past the end would select no level, and the run would end as if
    // all had passed.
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
        // The shift by 20 turns MiB into bytes: the default 1024 becomes 1073741824.
        options.memoryCapBytes = a.memoryMiB << 20;
        options.checkPieces = a.checkPieces;
        // One flag per level: a shared one, once raised for lack of time, would stay raised for
        // every later level.
        std::atomic<bool> stopPieces{false};
        options.stopPieces = &stopPieces;
        if (!a.solutionsDir.empty() &&
            !ReadSolution(SolutionPath(a.solutionsDir, number), options.shippedKeys))
            options.shippedKeys.clear();
        // Points into keyPieces, which does not change during the loop, so the pointer stays valid
        // through AuditFaults.
        const KeyPieces* keys = nullptr;
        std::vector<std::string> tableFaults;
        // A row that is missing or carries another name is a fault, and keys stays null, so that
        // no pieces are judged that may belong to another level.
        if (!a.keyPiecesPath.empty()) {
            const auto it = keyPieces.find(static_cast<long>(number));
            if (it == keyPieces.end())
                tableFaults.push_back("no key pieces named for it in " + a.keyPiecesPath);
            else if (it->second.name != name)
                tableFaults.push_back(a.keyPiecesPath + " names level " + std::to_string(number) +
                                      " \"" + it->second.name + "\"");
            else
                keys = &it->second;
            if (keys)
                options.keyCells = keys->cells;
        }
        ZbGame::Audit::ProgressFn progress;
        // A time limit needs the printer even under --quiet, since the printer is what raises
        // stopPieces. With neither output nor limit, progress stays empty.
        if (!a.quiet || a.piecesSeconds > 0)
            progress = ProgressPrinter(number, a.piecesSeconds, stopPieces, !a.quiet);
        const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(record, options, progress);
        std::vector<std::string> faults =
            AuditFaults(record, r, name, allowed, keys, a.checkPieces);
        faults.insert(faults.end(), tableFaults.begin(), tableFaults.end());
        if (!faults.empty())
            ++failed;
        if (!a.quiet || !faults.empty())
            PrintReport(number, name, record, r, faults, allowed, a.listPieces);
        // Flushed after each level, so that a redirected report keeps step with the progress on
        // stderr.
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
    // The length must stay below the field size, so that at least one zero byte of the cleared
    // record remains after the initials.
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
        // A readable solution settles the level without a search. If it does not win, the command
        // stops instead of searching, so a broken solution does not go unnoticed.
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
        options.checkPieces = false;
        const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(file.records[i], options);
        // A score from an unfinished search might still be beaten, so one such level ends the
        // command.
        if (r.status != ZbGame::Audit::AuditStatus::Complete || !r.solvable)
            return Fail("level " + std::to_string(i + 1) + " has no proven best score");
        record.moves = r.bestMoves;
        record.shots = r.bestShots;
        scores.push_back(record);
    }
    // Record i belongs to level i + 1. A level that fails returns before this point, so it leaves
    // the output unwritten and does not shift the records after it.
    if (!WriteWholeFile(positional[1], JoinScoreFile(scores, ""), error))
        return Fail(error);
    return kExitOk;
}

}  // namespace ZbTool
