// The subcommands of zentrobox-tool. Each takes the words after its name
// and returns the process exit code: 0 done, 1 a verified recording that
// does not win, 2 bad input (after one line on stderr).
#pragma once

#include <string>
#include <vector>

namespace ZbTool {

using Args = std::vector<std::string>;

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotWon = 1;
inline constexpr int kExitBadInput = 2;

// Prints "zentrobox-tool: <message>" on stderr and returns kExitBadInput.
int Fail(const std::string& message);

int CmdLevels(const Args& args);
int CmdShow(const Args& args);
int CmdPack(const Args& args);
int CmdUnpack(const Args& args);
int CmdRun(const Args& args);
int CmdReplay(const Args& args);
int CmdVerify(const Args& args);
int CmdRecord(const Args& args);
int CmdSolve(const Args& args);
int CmdAudit(const Args& args);
int CmdScores(const Args& args);
int CmdLevelMoves(const Args& args);

// Helpers shared by the commands.
bool ParseLevelNumber(const std::string& text, long& number);
// KEYS is a string over U R D L F, or "@FILE" naming a file that holds one
// (white space and lines starting with "//" ignored there).
bool ReadKeyArgument(const std::string& text, std::vector<unsigned char>& keys, std::string& error);

}  // namespace ZbTool
