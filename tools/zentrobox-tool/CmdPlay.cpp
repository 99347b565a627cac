// show, run, replay, verify, record: levels and recordings played on the
// game object.
#include <cstdio>
#include <memory>

#include "tools/zentrobox-tool/BoardText.h"
#include "tools/zentrobox-tool/Commands.h"
#include "tools/zentrobox-tool/HeadlessGame.h"
#include "tools/zentrobox-tool/Json.h"
#include "tools/zentrobox-tool/TextEscape.h"

using namespace ZbGame;

namespace ZbTool {
namespace {

// Splits off the options a command knows; false on an unknown one.
struct Options {
    Args positional;
    bool json = false;
    std::string author;
};

// Only the options the caller allows are known, so record, which passes allowJson as false, gets
// "unknown option --json". Options may stand before, between or after the positional words, which
// keep their order. Each command checks the number of those words itself.
bool SplitOptions(const Args& args, bool allowJson, bool allowAuthor, Options& options,
                  std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (allowJson && a == "--json") {
            options.json = true;
        } else if (allowAuthor && a == "--author") {
            // The word after --author is taken as the name whatever it looks like, so "--author
            // --json" gives the name "--json". This test keeps args[++i] inside the list when
            // --author comes last.
            if (i + 1 >= args.size()) {
                error = "--author needs a name";
                return false;
            }
            options.author = args[++i];
        } else if (a.size() > 2 && a.starts_with("--")) {
            error = "unknown option " + a;
            return false;
        } else {
            // A bare "--" and words with a single dash, such as "-x", end up here too, as the test
            // above wants two dashes and at least one more character.
            options.positional.push_back(a);
        }
    }
    return true;
}

std::string ResultJson(const ToolGame& game, const RunResult& result, bool withLevel)
{
    JsonObject json;
    json.String("outcome", OutcomeWord(result.outcome));
    json.Number("moves", game.board.moves);
    json.Number("shots", game.board.shots);
    // Counts the keys the board has carried out, not those queued: 10 queued keys with a death on
    // the fourth give 4.
    json.Number("keysCarriedOut", game.board.replayPos);
    const int tank[3] = {game.board.tankX, game.board.tankY, game.board.tankDir};
    json.Raw("tank", JsonNumberArray(tank));
    json.Raw("objects", JsonNumberArray(game.board.objects));
    json.Raw("floors", JsonNumberArray(game.board.floors));
    json.Raw("sounds", JsonNumberArray(game.sounds));
    json.Number("ticks", result.ticks);
    json.Bool("capped", result.capped);
    if (withLevel) {
        json.Number("level", game.Session().levelNumber);
        json.String("levelName", CurrentLevelName(game));
    }
    return json.Finish();
}

// A run that hit the tick limit also reads "unfinished" here; PrintReport adds the "(tick limit)"
// note from result.capped.
std::string OutcomeText(const ToolGame& game, const RunResult& result)
{
    switch (result.outcome) {
    case Outcome::Won:
        return "won in " + std::to_string(game.board.moves) + " moves, " +
               std::to_string(game.board.shots) + " shots";
    case Outcome::Dead: return "dead after " + std::to_string(game.board.replayPos) + " keys";
    default: return "unfinished";
    }
}

std::string LevelLabel(const ToolGame& game)
{
    return "level " + std::to_string(game.Session().levelNumber) + " \"" +
           EscapeBytes(CurrentLevelName(game)) + "\"";
}

// withLevel matters for the JSON form only, since the text line names the level in either case.
void PrintReport(const ToolGame& game, const RunResult& result, bool json, bool withLevel)
{
    if (json) {
        std::printf("%s\n", ResultJson(game, result, withLevel).c_str());
        return;
    }
    std::printf("%s: %s; %u keys carried out, %lld ticks%s\n", LevelLabel(game).c_str(),
                OutcomeText(game, result).c_str(), game.board.replayPos,
                static_cast<long long>(result.ticks), result.capped ? " (tick limit)" : "");
    std::printf("%s", BoardRows(game).c_str());
}

// Loads level N of FILE and appends the keys; shared by run and record.
int LoadAndQueue(ToolGame& game, const std::string& levelPath, const std::string& number,
                 const std::string& keyText)
{
    // The number and the keys are parsed before the level is loaded, so a typing error in either
    // is reported without touching the game. On a failure the message is already printed and the
    // caller just passes the code on.
    long n = 0;
    if (!ParseLevelNumber(number, n))
        return Fail("level number expected, not \"" + number + "\"");
    std::vector<unsigned char> keys;
    std::string error;
    if (!ReadKeyArgument(keyText, keys, error))
        return Fail(error);
    if (!LoadLevelForRun(game, levelPath, n, error))
        return Fail(error);
    for (unsigned char key : keys)
        game.AppendKey(key);
    // AppendKey reports nothing that is looked at here, so the length of the key log shows whether
    // every key was accepted. This counts on the log being empty after loading. With 12 keys given
    // and 10 in the log, the message reads "the game took 10 of 12 keys", and nothing is run.
    if (game.Session().keyLogLength != static_cast<int32_t>(keys.size())) {
        return Fail("the game took " + std::to_string(game.Session().keyLogLength) + " of " +
                    std::to_string(keys.size()) + " keys");
    }
    return kExitOk;
}

}  // namespace

int CmdShow(const Args& args)
{
    if (args.size() != 2)
        return Fail("usage: zentrobox-tool show FILE.lvl N");
    long n = 0;
    if (!ParseLevelNumber(args[1], n))
        return Fail("level number expected, not \"" + args[1] + "\"");
    auto game = std::make_unique<ToolGame>();
    std::string error;
    if (!LoadLevelForRun(*game, args[0], n, error))
        return Fail(error);
    // No tick is run before printing, so this is the level as loaded.
    std::printf("%s\n%s", BoardRows(*game).c_str(), BoardLegend(*game).c_str());
    return kExitOk;
}

int CmdRun(const Args& args)
{
    Options options;
    std::string error;
    if (!SplitOptions(args, true, false, options, error))
        return Fail(error);
    if (options.positional.size() != 3)
        return Fail("usage: zentrobox-tool run FILE.lvl N KEYS [--json]");
    auto game = std::make_unique<ToolGame>();
    const Args& p = options.positional;
    if (const int rc = LoadAndQueue(*game, p[0], p[1], p[2]); rc != kExitOk)
        return rc;
    const RunResult result = RunUntilStop(*game);
    // The level number was given on the command line, so the JSON leaves out the level members.
    PrintReport(*game, result, options.json, false);
    // A lost or unfinished run still exits with 0, because the outcome is part of the report;
    // CmdVerify is the command that turns it into an exit code.
    return kExitOk;
}

int CmdReplay(const Args& args)
{
    Options options;
    std::string error;
    if (!SplitOptions(args, true, false, options, error))
        return Fail(error);
    if (options.positional.size() != 2) {
        return Fail("usage: zentrobox-tool replay FILE.lvl FILE.zpb [--json]");
    }
    auto game = std::make_unique<ToolGame>();
    if (!LoadRecordingForRun(*game, options.positional[0], options.positional[1], error)) {
        return Fail(error);
    }
    const RunResult result = RunUntilStop(*game);
    // The level comes from the recording and not from a word on the command line, so the JSON
    // names it.
    PrintReport(*game, result, options.json, true);
    return kExitOk;
}

int CmdVerify(const Args& args)
{
    if (args.size() != 2)
        return Fail("usage: zentrobox-tool verify FILE.lvl FILE.zpb");
    auto game = std::make_unique<ToolGame>();
    std::string error;
    if (!LoadRecordingForRun(*game, args[0], args[1], error))
        return Fail(error);
    const RunResult result = RunUntilStop(*game);
    std::printf("%s: %s\n", LevelLabel(*game).c_str(), OutcomeText(*game, result).c_str());
    // Dead, unfinished and tick-limited runs all give 1, while a recording that can't be loaded
    // has already returned 2 through Fail. A script can thus tell a losing recording from a bad
    // file.
    return result.outcome == Outcome::Won ? kExitOk : kExitNotWon;
}

int CmdRecord(const Args& args)
{
    Options options;
    std::string error;
    if (!SplitOptions(args, false, true, options, error))
        return Fail(error);
    // The count leaves out --author and its name, which SplitOptions has already taken away.
    if (options.positional.size() != 4) {
        return Fail("usage: zentrobox-tool record FILE.lvl N KEYS OUT.zpb [--author NAME]");
    }
    auto game = std::make_unique<ToolGame>();
    const Args& p = options.positional;
    if (const int rc = LoadAndQueue(*game, p[0], p[1], p[2]); rc != kExitOk)
        return rc;
    const RunResult result = RunUntilStop(*game);
    if (result.capped) {
        // A recording of only the keys carried out before the board stopped
        // coming to rest would pass for the whole attempt.
        return Fail("the board never came to rest after key " +
                    std::to_string(game->board.replayPos) + " of " +
                    std::to_string(game->Session().keyLogLength) + " (" +
                    std::to_string(kTicksPerKey) + " ticks without a key carried out); " + p[3] +
                    " not written");
    }
    // A win is not required: an attempt that ended in a death or ran out of keys is saved as well,
    // and the line printed below tells which it was.
    if (!SaveRecording(*game, p[3], options.author, error))
        return Fail(error);
    // The key count is read from the header made for the save, so this line has to follow
    // SaveRecording. After an early death it can be lower than the number of keys given.
    std::printf("%s: %s; %u keys saved to %s\n", LevelLabel(*game).c_str(),
                OutcomeText(*game, result).c_str(), game->Session().outgoingHeader.keyCount,
                p[3].c_str());
    return kExitOk;
}

}  // namespace ZbTool
