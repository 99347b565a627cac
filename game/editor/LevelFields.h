// The text fields of a level record as an author types them. Each field
// holds its text and a terminating zero byte, so the name and the author
// take 30 bytes of text and the hint 255. Texts are UTF-8: what is cut to
// fit is cut between characters, never inside one; malformed bytes become
// U+FFFD; zero bytes and control characters are dropped (the hint keeps its
// line breaks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/GameTypes.h"

namespace ZbGame::Editor {

enum class Field { Name, Author, Hint };

inline constexpr size_t kNameLimit = sizeof(LevelRecord::name) - 1;      // 30
inline constexpr size_t kAuthorLimit = sizeof(LevelRecord::author) - 1;  // 30
inline constexpr size_t kHintLimit = sizeof(LevelRecord::hint) - 1;      // 255

size_t FieldLimit(Field field);

struct FieldResult {
    std::string text;     // what the record will hold
    bool cut = false;     // the text was longer than the field
    bool mended = false;  // malformed bytes or control characters were replaced or dropped
};

// The text as field `field` stores it.
FieldResult FitField(Field field, std::string_view text);
// The field's current text as shown (valid UTF-8, up to the first zero).
std::string ReadField(const LevelRecord& record, Field field);
// Stores the fitted text, the rest of the field zero.
FieldResult WriteField(LevelRecord& record, Field field, std::string_view text);

// The ratings a level can have: 0 unrated, 1 Kids .. 16 Deadly.
bool IsStoredDifficulty(uint16_t value);

}  // namespace ZbGame::Editor
