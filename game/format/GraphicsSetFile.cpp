/*
 * Converts between the 324-byte header of a graphics-set file and its decoded fields, and packs a
 * complete file. Reading goes from the stream through a fixed buffer to the parser. The parser
 * returns the mask offset as stored, without comparing it to the file's size.
 */
#include "game/format/GraphicsSetFile.h"

#include "game/Utf.h"
#include "framework/io/Stream.h"

#include <cstring>

namespace ZbGame {

ZbgHeader ParseZbgHeader(const uint8_t bytes[kZbgHeaderSize])
{
    const char* text = reinterpret_cast<const char*>(bytes);
    ZbgHeader header;
    header.name = FieldText(text, kZbgNameSize);
    header.author = FieldText(text + kZbgAuthorOffset, kZbgAuthorSize);
    header.description = FieldText(text + kZbgDescriptionOffset, kZbgDescriptionSize);
    const uint8_t* m = bytes + kZbgMaskOffsetField;
    // Each byte is widened before its shift; as a plain int, a high byte of 0x80 or more would not
    // fit when shifted by 24.
    header.maskOffset = static_cast<uint32_t>(m[0]) | (static_cast<uint32_t>(m[1]) << 8) |
                        (static_cast<uint32_t>(m[2]) << 16) | (static_cast<uint32_t>(m[3]) << 24);
    return header;
}

bool ReadZbgHeader(Orbwright::Stream& file, ZbgHeader& out)
{
    uint8_t bytes[kZbgHeaderSize];
    if (!file.Seek(0, Orbwright::SeekBegin) || !file.ReadExact(bytes, sizeof bytes))
        return false;
    // Assigned only after a full read, so a failed one leaves `out` as it was.
    out = ParseZbgHeader(bytes);
    return true;
}

std::vector<uint8_t> BuildZbg(const std::string& name, const std::string& author,
                              const std::string& description, const std::vector<uint8_t>& sheetBmp,
                              const std::vector<uint8_t>& maskBmp)
{
    // The zero fill supplies the terminators, as put copies text bytes only: at most 39 for the
    // name.
    std::vector<uint8_t> file(kZbgHeaderSize, 0);
    auto put = [&file](size_t offset, size_t field, const std::string& text) {
        const std::string cut = CutUtf8(text, field - 1);
        std::memcpy(file.data() + offset, cut.data(), cut.size());
    };
    put(0, kZbgNameSize, name);
    put(kZbgAuthorOffset, kZbgAuthorSize, author);
    put(kZbgDescriptionOffset, kZbgDescriptionSize, description);
    // A 1000-byte sheet gives 1324, stored as 2C 05 00 00.
    const uint32_t maskOffset = static_cast<uint32_t>(kZbgHeaderSize + sheetBmp.size());
    for (int i = 0; i < 4; ++i)
        file[kZbgMaskOffsetField + i] = static_cast<uint8_t>(maskOffset >> (8 * i));
    file.insert(file.end(), sheetBmp.begin(), sheetBmp.end());
    file.insert(file.end(), maskBmp.begin(), maskBmp.end());
    return file;
}

}  // namespace ZbGame
