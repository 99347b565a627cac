// zentrobox-tool: level files and recordings from the command line, on the
// game's own rules.
#include <cstdio>
#include <string>

#include "tools/zentrobox-tool/Commands.h"

namespace {

// Runs one subcommand of the command line tool. main takes the first argument as the command's
// name, looks it up in a fixed table and passes the remaining arguments to the function found
// there, whose result becomes the exit status. Help is answered before the lookup, and a missing
// or unknown name ends in ZbTool::Fail with a hint to ask for help. The usage text and the table
// are separate lists, so a new command has to be entered in both.
const char kUsage[] =
    "usage: zentrobox-tool COMMAND ...\n"
    "  levels FILE.lvl                    list the levels: number, difficulty, name, author\n"
    "  show FILE.lvl N                    the prepared board of level N\n"
    "  run FILE.lvl N KEYS [--json]       play keys (U R D L F) on level N\n"
    "  replay FILE.lvl FILE.zpb [--json]  play a recording back\n"
    "  verify FILE.lvl FILE.zpb           one line; exit 0 only when the recording wins\n"
    "  record FILE.lvl N KEYS OUT.zpb [--author NAME]\n"
    "                                     play keys and save them as a recording\n"
    "  pack LEVELS.txt... OUT.lvl         text levels to a level file\n"
    "  unpack FILE.lvl                    a level file as text (to stdout)\n"
    "  solve FILE.lvl N [--max-keys K] [--max-states S] [--memory MIB]\n"
    "                                     the best winning key string (fewest moves,\n"
    "                                     then shots, then keys)\n"
    "  audit FILE.lvl [N] [--solutions DIR] [--allow FILE] [--key-pieces LEVELS.md]\n"
    "        [--memory MIB] [--no-pieces] [--pieces-time S] [--pieces] [--quiet]\n"
    "                                     the design check of every level (or level N):\n"
    "                                     best score, positions, dead ends, difficulty,\n"
    "                                     pieces that play no part, key pieces; exit 1\n"
    "                                     when a level fails it\n"
    "  scores FILE.lvl OUT.ghs [--initials TEXT] [--solutions DIR] [--memory MIB]\n"
    "                                     the global score file of proven best scores\n"
    "  level-moves RELEASE EARLIER.lvl EARLIER.ghs NEW.ghs LEVELS.txt... [--older RELEASE\n"
    "        OLDER.lvl] [--check FILE]\n"
    "                                     the launcher's table of where each level of an\n"
    "                                     earlier release went (from the texts' was: lines)\n"
    "KEYS may be @FILE to read the letters from a file.\n";

// Each function gets only the arguments after the command name and returns the process's exit
// status.
struct Command {
    const char* name;
    int (*run)(const ZbTool::Args&);
};

// The lookup compares whole names, so neither abbreviations nor other letter cases match, and the
// order of the entries does not matter while the names differ.
const Command kCommands[] = {
    {"levels", ZbTool::CmdLevels}, {"show", ZbTool::CmdShow},
    {"run", ZbTool::CmdRun},       {"replay", ZbTool::CmdReplay},
    {"verify", ZbTool::CmdVerify}, {"record", ZbTool::CmdRecord},
    {"pack", ZbTool::CmdPack},     {"unpack", ZbTool::CmdUnpack},
    {"solve", ZbTool::CmdSolve},   {"audit", ZbTool::CmdAudit},
    {"scores", ZbTool::CmdScores}, {"level-moves", ZbTool::CmdLevelMoves},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return ZbTool::Fail("no command given (try zentrobox-tool help)");
    const std::string name = argv[1];
    // Help was asked for, so it goes to stdout and counts as success. These three spellings are
    // taken before the table is searched; an entry called "help" there would not be reached.
    if (name == "help" || name == "--help" || name == "-h") {
        std::fputs(kUsage, stdout);
        return ZbTool::kExitOk;
    }
    // Skips the program and command names. With argc 2 both pointers are equal and args is empty,
    // so a command must cope with having no arguments.
    ZbTool::Args args(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (name == command.name)
            return command.run(args);
    }
    return ZbTool::Fail("unknown command \"" + name + "\" (try zentrobox-tool help)");
}
