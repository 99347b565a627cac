// level-moves: the table the launcher moves a player's results and
// remembered level by, from an earlier shipped set to this one, made from
// the "was:" lines of the level texts (game/format/LevelMoves.h).
#include <cstdio>
#include <cstring>
#include <fstream>

#include "game/Utf.h"
#include "game/format/LevelMoves.h"
#include "game/format/ScoreFormat.h"
#include "tools/zentrobox-tool/Commands.h"
#include "tools/zentrobox-tool/LevelFile.h"
#include "tools/zentrobox-tool/LevelText.h"

using namespace ZbGame;

namespace ZbTool {

namespace {

// Builds C++ source for a table with one row for each level of an earlier set, telling where it
// went in the new set. The level texts give each new level its earlier number, two score files
// give the pars of both sets, and MakeLevelMoves joins these into the rows that Source prints.
// With --older, the numbers and pars are first translated to those of an older set, so the same
// last steps serve both cases. With --check the result is compared with a file and not printed.
const char* FateName(LevelFate fate)
{
    switch (fate) {
    case LevelFate::Kept: return "Kept";
    case LevelFate::Rescored: return "Rescored";
    case LevelFate::Cut: return "Cut";
    }
    return "Cut";
}

// "5.1.0" -> "5_1_0", for a C++ name.
std::string NamePart(const std::string& release)
{
    std::string out;
    for (char c : release)
        out += (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? c : '_';
    return out;
}

// Row i of moves describes earlier[i], so moves must not be the longer of the two. Any change to
// this text, even in spacing, makes --check refuse tables written before it.
std::string Source(const std::string& release, const std::vector<LevelRecord>& earlier,
                   const std::vector<LevelMove>& moves)
{
    const std::string name = "kLevelMovesFrom_" + NamePart(release);
    std::string out =
        "// Where each level of the level set of release " + release +
        " went in this one. Made by\n"
        "// `zentrobox-tool level-moves` from the \"was:\" lines of levels/*.txt; the\n"
        "// level_moves test fails when it is not up to date. Not to be edited by hand.\n"
        "#include \"launcher/ShippedVersions.h\"\n\n"
        "namespace Launcher {\n\n"
        "namespace {\n\n"
        "using ZbGame::LevelFate;\n\n"
        "// clang-format off\n"
        "constexpr ZbGame::LevelMove kMoves[] = {\n";
    for (size_t i = 0; i < moves.size(); ++i) {
        std::string title = FieldText(earlier[i].name, sizeof earlier[i].name);
        // The title ends up in a // comment, where a line break would spill the rest into the code
        // and a final backslash would pull the next row into the comment. The cast keeps bytes
        // above 0x7F from comparing as negative.
        for (char& c : title)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
                c = ' ';
        out += "    {" + std::to_string(moves[i].level) +
               ", LevelFate::" + FateName(moves[i].fate) + "},  // " + std::to_string(i + 1) + " " +
               title + "\n";
    }
    out += "};\n"
           "// clang-format on\n\n"
           "}  // namespace\n\n"
           "const std::span<const ZbGame::LevelMove> " +
           name +
           "{kMoves};\n\n"
           "}  // namespace Launcher\n";
    return out;
}

}  // namespace

int CmdLevelMoves(const Args& args)
{
    const char* usage = "usage: zentrobox-tool level-moves RELEASE EARLIER.lvl EARLIER.ghs NEW.ghs "
                        "LEVELS.txt... [--older RELEASE OLDER.lvl] [--check FILE.cpp]";
    std::vector<std::string> texts;
    std::string check, olderRelease, olderPath;
    // The first four arguments have fixed places, so options and level texts are looked for from
    // the fifth on.
    for (size_t i = 4; i < args.size(); ++i) {
        if (args[i] == "--check" && i + 1 < args.size()) {
            check = args[++i];
        } else if (args[i] == "--older" && i + 2 < args.size()) {
            olderRelease = args[++i];
            olderPath = args[++i];
        } else {
            texts.push_back(args[i]);
        }
    }
    if (args.size() < 5 || texts.empty())
        return Fail(usage);
    const std::string& release = args[0];
    std::string bytes, error;
    if (!ReadLevelFile(args[1], bytes, error))
        return Fail(error);
    const LevelFile earlier = SplitLevelFile(bytes);
    std::vector<ScoreRecord> earlierPars, newPars;
    std::string tail;
    if (!ReadWholeFile(args[2], bytes, error))
        return Fail(error);
    SplitScoreFile(bytes, earlierPars, tail);
    if (!ReadWholeFile(args[3], bytes, error))
        return Fail(error);
    SplitScoreFile(bytes, newPars, tail);

    LevelTextState state;
    // Only the descents that the parser gathers in state are needed, so each record is accepted
    // and dropped. One state serves all the texts, which lets the level count run on from file to
    // file.
    state.emit = [](const LevelRecord&) { return true; };
    for (const std::string& text : texts) {
        std::ifstream in;
        if (!OpenTextFile(text, in, error))
            return Fail(error);
        if (!ParseLevelTextStream(in, text, state, error))
            return Fail(error);
    }
    // Indexed by new level; holds the number of the earlier level it comes from, counted from 1,
    // or 0 for a new one.
    std::vector<unsigned> descent;
    for (size_t j = 0; j < state.descents.size(); ++j) {
        const LevelDescent& d = state.descents[j];
        if (!d.given)
            return Fail("level " + std::to_string(j + 1) +
                        " has no \"was:\" line (the earlier level it descends from, or new)");
        if (d.level != 0 && d.release != release)
            return Fail("level " + std::to_string(j + 1) + " descends from release " + d.release +
                        ", not " + release);
        descent.push_back(d.level);
    }
    if (newPars.size() < descent.size())
        return Fail(args[3] + " holds " + std::to_string(newPars.size()) + " records for " +
                    std::to_string(descent.size()) + " levels");
    // An older release's table goes through the earlier one: an older level
    // is the earlier level with the same board (the par is that board's);
    // failing that, the earlier level of the same name, edited since (its
    // par unknown: Rescored); an older level with neither counts as cut.
    std::string tableRelease = release;
    LevelFile older;
    if (!olderPath.empty()) {
        if (!ReadLevelFile(olderPath, bytes, error))
            return Fail(error);
        older = SplitLevelFile(bytes);
        // The earlier level found for each older one, counted from 1. The 0 for not found is also
        // what lets the search by name run.
        std::vector<unsigned> earlierOf(older.records.size(), 0);
        std::vector<ScoreRecord> olderPars(older.records.size(), ScoreRecord{});
        for (size_t i = 0; i < older.records.size(); ++i) {
            for (size_t j = 0; j < earlier.records.size(); ++j) {
                if (std::memcmp(older.records[i].board, earlier.records[j].board,
                                sizeof older.records[i].board) == 0) {
                    earlierOf[i] = unsigned(j + 1);
                    if (j < earlierPars.size())
                        olderPars[i] = earlierPars[j];
                    break;
                }
            }
            // Ends at the first name that fits, as earlierOf[i] is then set. The par stays
            // cleared, and an empty name matches nothing.
            for (size_t j = 0; j < earlier.records.size() && earlierOf[i] == 0; ++j) {
                const LevelRecord& a = older.records[i];
                const LevelRecord& b = earlier.records[j];
                const std::string name = FieldText(a.name, sizeof a.name);
                if (!name.empty() && name == FieldText(b.name, sizeof b.name))
                    earlierOf[i] = unsigned(j + 1);
            }
        }
        // Turns each descent from an earlier number into an older one. With earlierOf {3, 7, 7} a
        // descent of 7 becomes 2, the first older level that leads there, and a descent of 5
        // becomes 0, as if the level were new.
        for (unsigned& d : descent) {
            unsigned from = 0;
            for (size_t i = 0; i < earlierOf.size() && d != 0 && from == 0; ++i)
                if (earlierOf[i] == d)
                    from = unsigned(i + 1);
            d = from;
        }
        // From here on pars, descents and records must all count by the older set, or a level
        // would be paired with another one's par.
        earlierPars = olderPars;
        tableRelease = olderRelease;
    }
    const LevelFile& from = olderPath.empty() ? earlier : older;
    std::vector<LevelMove> moves;
    if (!MakeLevelMoves(from.records.size(), earlierPars, newPars, descent, moves, error))
        return Fail(error);
    const std::string source = Source(tableRelease, from.records, moves);
    if (check.empty()) {
        std::fwrite(source.data(), 1, source.size(), stdout);
        return std::fflush(stdout) == 0 ? kExitOk : Fail("cannot write the table");
    }
    std::string current;
    if (!ReadWholeFile(check, current, error))
        return Fail(error);
    if (current != source) {
        std::fprintf(stderr,
                     "zentrobox-tool: %s is not the table the level texts give; write it again "
                     "with the same command without --check\n",
                     check.c_str());
        return kExitNotWon;
    }
    return kExitOk;
}

}  // namespace ZbTool
