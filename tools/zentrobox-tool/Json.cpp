/*
 * Builds JSON text by appending to one string. Each adder of JsonObject first has Key write the
 * separator and the quoted name, then appends its value, so members come out in call order and a
 * repeated key is simply written twice. Names and string values go through JsonString, while Raw
 * pastes its text unchecked, so its caller must pass complete JSON.
 */
#include "tools/zentrobox-tool/Json.h"

#include "tools/zentrobox-tool/TextEscape.h"

#include <cstdio>

namespace ZbTool {
namespace {

// A byte that is not part of valid UTF-8 is read as Latin-1.
void AppendLatin1(std::string& out, unsigned char b)
{
    // Two-byte UTF-8 for 0x80..0xFF: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (b >> 6));
    out += static_cast<char>(0x80 | (b & 0x3F));
}

}  // namespace

std::string JsonString(std::string_view bytes)
{
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '"') {
            out += "\\\"";
            ++i;
            continue;
        }
        if (b == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        if (b < 0x20 || b == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", b);
            out += buffer;
            ++i;
            continue;
        }
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(bytes, i);
        if (length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            AppendLatin1(out, static_cast<unsigned char>(b));
            ++i;
        }
    }
    return out + "\"";
}

void JsonObject::Key(std::string_view key)
{
    // The text starts as "{", so a length above 1 means that a member precedes this one and needs
    // a comma.
    if (text_.size() > 1)
        text_ += ", ";
    text_ += JsonString(key);
    text_ += ": ";
}

void JsonObject::Number(std::string_view key, int64_t value)
{
    Key(key);
    text_ += std::to_string(value);
}

void JsonObject::Bool(std::string_view key, bool value)
{
    Key(key);
    text_ += value ? "true" : "false";
}

void JsonObject::String(std::string_view key, std::string_view bytes)
{
    Key(key);
    text_ += JsonString(bytes);
}

void JsonObject::Raw(std::string_view key, std::string_view json)
{
    Key(key);
    text_ += json;
}

}  // namespace ZbTool
