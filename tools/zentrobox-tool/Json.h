// A small JSON writer for the tool's one-object reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZbTool {

// A JSON string literal of a byte string: well-formed UTF-8 is kept, other
// bytes are read as Latin-1, control characters are escaped.
std::string JsonString(std::string_view bytes);

// Writes `{"a": 1, "b": [..]}` one member at a time, in call order.
class JsonObject {
public:
    void Number(std::string_view key, int64_t value);
    void Bool(std::string_view key, bool value);
    void String(std::string_view key, std::string_view bytes);
    // A member whose value is already JSON text.
    void Raw(std::string_view key, std::string_view json);
    std::string Finish() const { return text_ + "}"; }

private:
    void Key(std::string_view key);
    std::string text_ = "{";
};

template <typename Container>
std::string JsonNumberArray(const Container& values)
{
    std::string out = "[";
    bool first = true;
    for (const auto& v : values) {
        if (!first)
            out += ", ";
        first = false;
        out += std::to_string(static_cast<int64_t>(v));
    }
    return out + "]";
}

}  // namespace ZbTool
