// zbgpack: builds a graphics-set file (".zbg") at build time.
//
//   zbgpack --set DESCRIPTION --png SHEET.png --out SET.zbg
//       restyles a 320 x 192 RGBA sheet as the description says; the sheet's
//       transparency becomes the mask.
//   zbgpack --sheet SHEET.bmp --mask MASK.bmp --name N --author A
//           --description D --out SET.zbg
//       packs two ready bitmaps.
//
// A description file holds "key = value" lines (name, author, description,
// style); "#" starts a comment line.
#include "SheetPicture.h"
#include "Styles.h"
#include "game/format/GraphicsSetFile.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool ReadDescription(const std::string& path, std::map<std::string, std::string>& out)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return false;
        out[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    return true;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "zbgpack: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0)
            return Fail("unexpected argument " + key);
        args[key.substr(2)] = argv[i + 1];
    }
    if (argc % 2 == 0 || !args.count("out"))
        return Fail("usage: zbgpack --set FILE --png SHEET.png --out SET.zbg | "
                    "--sheet S.bmp --mask M.bmp --name N --author A --description D --out SET.zbg");

    std::map<std::string, std::string> info = args;
    std::vector<uint8_t> sheetBmp, maskBmp;
    if (args.count("set")) {
        if (!ReadDescription(args["set"], info))
            return Fail("cannot read the set description " + args["set"]);
        ZbgPack::SheetPicture sheet;
        if (!args.count("png") || !ZbgPack::ReadPng(args["png"], sheet))
            return Fail("no readable --png sheet");
        if (sheet.width != ZbGame::kSheetWidth || sheet.height != ZbGame::kSheetHeight)
            return Fail("the sheet must be 320 x 192 pixels");
        const ZbgPack::SheetPicture mask = ZbgPack::MaskOf(sheet);
        if (!ZbgPack::ApplyStyle(info["style"], sheet))
            return Fail("unknown style \"" + info["style"] + "\"");
        ZbgPack::FlattenTransparency(sheet);
        sheetBmp = ZbgPack::EncodeBmp24(sheet);
        maskBmp = ZbgPack::EncodeBmp24(mask);
    } else if (!ZbgPack::ReadFileBytes(args["sheet"], sheetBmp) ||
               !ZbgPack::ReadFileBytes(args["mask"], maskBmp)) {
        return Fail("cannot read --sheet and --mask bitmaps");
    }
    for (const char* key : {"name", "author", "description"})
        if (info[key].empty())
            return Fail(std::string("missing ") + key);

    const std::vector<uint8_t> zbg =
        ZbGame::BuildZbg(info["name"], info["author"], info["description"], sheetBmp, maskBmp);
    if (!ZbgPack::WriteFileBytes(args["out"], zbg))
        return Fail("cannot write " + args["out"]);
    return 0;
}
