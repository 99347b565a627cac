// levels, pack, unpack: level files without playing them.
#include <cstdio>
#include <fstream>

#include "framework/io/AtomicFile.h"

#include "game/Utf.h"
#include "tools/zentrobox-tool/Commands.h"
#include "game/format/FileLimits.h"
#include "tools/zentrobox-tool/LevelFile.h"
#include "tools/zentrobox-tool/LevelText.h"
#include "tools/zentrobox-tool/TextEscape.h"

using namespace ZbGame;

namespace ZbTool {

int CmdLevels(const Args& args)
{
    if (args.size() != 1)
        return Fail("usage: zentrobox-tool levels FILE.lvl");
    std::string bytes, error;
    if (!ReadLevelFile(args[0], bytes, error))
        return Fail(error);
    const LevelFile file = SplitLevelFile(bytes);
    for (size_t i = 0; i < file.records.size(); ++i) {
        const LevelRecord& r = file.records[i];
        std::printf("%zu\t%s\t%s\t%s\n", i + 1, DifficultyWord(r.difficulty).c_str(),
                    EscapeBytes(FieldText(r.name, sizeof r.name)).c_str(),
                    EscapeBytes(FieldText(r.author, sizeof r.author)).c_str());
    }
    return kExitOk;
}

int CmdUnpack(const Args& args)
{
    if (args.size() != 1)
        return Fail("usage: zentrobox-tool unpack FILE.lvl");
    std::string bytes, error;
    if (!ReadLevelFile(args[0], bytes, error))
        return Fail(error);
    const std::string text = FormatLevelText(SplitLevelFile(bytes));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : Fail("cannot write the text");
}

// Streams: each level goes to the new file as soon as it is read, so any
// text unpack writes packs again, whatever its size. The output replaces
// the old file only once everything was read and written.
int CmdPack(const Args& args)
{
    if (args.size() < 2)
        return Fail("usage: zentrobox-tool pack LEVELS.txt... OUT.lvl");
    std::string error;
    Orbwright::AtomicFileWriter out;
    RemoveStaleOutputTemporaries(args.back());
    if (!out.Begin(args.back(), &error))
        return Fail(error);
    LevelTextState state;
    int levels = 0;
    state.emit = [&](const LevelRecord& record) {
        // No reader would take a file with one level more.
        if (++levels > kMaxLevels) {
            error = "cannot write " + args.back() + ": a level file holds at most " +
                    std::to_string(kMaxLevels) + " levels";
            return false;
        }
        return out.Append(std::string_view(reinterpret_cast<const char*>(&record), sizeof record),
                          &error);
    };
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        std::ifstream in;
        if (!OpenTextFile(args[i], in, error))
            return Fail(error);
        std::string why;
        if (!ParseLevelTextStream(in, args[i], state, why))
            return Fail(error.empty() ? why : error);
    }
    if (!out.Append(state.tail, &error) || !out.Commit(&error))
        return Fail(error);
    return kExitOk;
}

}  // namespace ZbTool
