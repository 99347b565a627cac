/*
 * Moves text between an author's input and the fixed char arrays of a level record. Writing goes
 * through FitField, which cleans the text and cuts it to FieldLimit bytes; WriteField then stores
 * the result and also returns it, so the caller can see what was changed. Reading passes the
 * stored bytes through the same UTF-16 round trip and leaves the record as it is.
 */
#include "framework/core/Utf.h"
#include "game/editor/LevelFields.h"

#include <cstring>

#include "game/Utf.h"

namespace ZbGame::Editor {

namespace {

char* FieldBytes(LevelRecord& r, Field f)
{
    switch (f) {
    case Field::Name: return r.name;
    case Field::Author: return r.author;
    case Field::Hint: return r.hint;
    }
    return r.name;
}

const char* FieldBytes(const LevelRecord& r, Field f)
{
    return FieldBytes(const_cast<LevelRecord&>(r), f);
}

}  // namespace

size_t FieldLimit(Field field)
{
    return field == Field::Hint ? kHintLimit : field == Field::Name ? kNameLimit : kAuthorLimit;
}

FieldResult FitField(Field field, std::string_view text)
{
    FieldResult result;
    // Through UTF-16 and back: every malformed sequence becomes U+FFFD.
    const std::u16string units = Orbwright::Utf8ToUtf16(text);
    std::u16string kept;
    kept.reserve(units.size());
    for (char16_t u : units) {
        const bool lineBreak = u == u'\n' && field == Field::Hint;
        if ((u < 0x20 || u == 0x7F) && !lineBreak)
            continue;
        kept.push_back(u);
    }
    std::string valid = Orbwright::Utf16ToUtf8(kept);
    // Compared before the cut, so a text that is only too long sets cut but not mended.
    result.mended = valid != text;
    const size_t limit = FieldLimit(field);
    if (valid.size() > limit) {
        // With a limit of 30 and a two-byte character at bytes 29 and 30, valid[30] is a
        // continuation byte, so end drops to 29 and the whole character goes.
        size_t end = limit;
        // Step back over continuation bytes to the start of the cut character.
        while (end > 0 && (static_cast<unsigned char>(valid[end]) & 0xC0) == 0x80)
            --end;
        // Nor does a blank stay at the end, where nobody would see it.
        while (end > 0 && (valid[end - 1] == ' ' || valid[end - 1] == '\n'))
            --end;
        valid.resize(end);
        result.cut = true;
    }
    result.text = std::move(valid);
    return result;
}

std::string ReadField(const LevelRecord& record, Field field)
{
    const char* bytes = FieldBytes(record, field);
    return Orbwright::Utf16ToUtf8(Orbwright::Utf8ToUtf16(FieldText(bytes, FieldLimit(field) + 1)));
}

FieldResult WriteField(LevelRecord& record, Field field, std::string_view text)
{
    FieldResult fitted = FitField(field, text);
    char* bytes = FieldBytes(record, field);
    // Clearing limit + 1 bytes wipes the old text and leaves the terminator in place, since the
    // fitted text is at most limit bytes.
    std::memset(bytes, 0, FieldLimit(field) + 1);
    std::memcpy(bytes, fitted.text.data(), fitted.text.size());
    return fitted;
}

bool IsStoredDifficulty(uint16_t value)
{
    // Nonzero ratings are single bits, so 3 is refused.
    return value == 0 || value == 1 || value == 2 || value == 4 || value == 8 || value == 16;
}

}  // namespace ZbGame::Editor
