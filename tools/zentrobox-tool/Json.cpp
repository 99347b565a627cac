#include "tools/zentrobox-tool/Json.h"

#include <cstdio>

namespace ZbTool {
namespace {

// A byte that is not part of valid UTF-8 is read as Latin-1.
void AppendLatin1(std::string& out, unsigned char b)
{
    out += static_cast<char>(0xC0 | (b >> 6));
    out += static_cast<char>(0x80 | (b & 0x3F));
}

// Decodes one well-formed UTF-8 sequence at s[i]; 0 when there is none.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp)
{
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    size_t length;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else
        return 0;
    if (i + length > s.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
        return 0;
    if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))
        return 0;
    return length;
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
        uint32_t cp = 0;
        const size_t length = DecodeUtf8(bytes, i, cp);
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
