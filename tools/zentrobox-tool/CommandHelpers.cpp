/*
 * Turns command-line words into checked values and reports what is wrong with them. Fail prints
 * the message and hands back the exit code, so a command can return its result directly. The
 * parsers print nothing themselves: they return false, and ReadKeyArgument also leaves a reason
 * that the caller passes to Fail.
 */
#include <cstdio>

#include "tools/zentrobox-tool/Commands.h"
#include "tools/zentrobox-tool/HeadlessGame.h"
#include "tools/zentrobox-tool/LevelFile.h"

using namespace ZbGame;

namespace ZbTool {

int Fail(const std::string& message)
{
    // Line breaks, which a file name may contain, become spaces so the message stays on one line.
    std::string line = message;
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::fprintf(stderr, "zentrobox-tool: %s\n", line.c_str());
    return kExitBadInput;
}

bool ParseLevelNumber(const std::string& text, long& number)
{
    // Nine digits give at most 999999999, which fits a 32-bit long. Zero is accepted here, so
    // callers check the range.
    if (text.empty() || text.size() > 9)
        return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    number = value;
    return true;
}

bool ReadKeyArgument(const std::string& text, std::vector<unsigned char>& keys, std::string& error)
{
    std::string letters;
    if (!text.empty() && text[0] == '@') {
        std::string content;
        if (!ReadWholeFile(text.substr(1), content, error))
            return false;
        size_t pos = 0;
        while (pos < content.size()) {
            size_t end = content.find('\n', pos);
            if (end == std::string::npos)
                end = content.size();
            std::string_view line(content.data() + pos, end - pos);
            size_t first = line.find_first_not_of(" \t\r");
            if (first != std::string_view::npos && !line.substr(first).starts_with("//")) {
                for (char c : line) {
                    if (c != ' ' && c != '\t' && c != '\r')
                        letters += c;
                }
            }
            // After a last line without a newline this passes the end and stops the loop.
            pos = end + 1;
        }
    } else {
        letters = text;
    }
    char bad = 0;
    if (!KeysFromLetters(letters, keys, bad)) {
        const unsigned char u = static_cast<unsigned char>(bad);
        char shown[8];
        // A space typed directly in KEYS is not skipped and shows as 0x20.
        if (u >= 0x21 && u < 0x7F)
            std::snprintf(shown, sizeof shown, "'%c'", bad);
        else
            std::snprintf(shown, sizeof shown, "0x%02x", u);
        error = std::string("key ") + shown + " is not one of U R D L F";
        return false;
    }
    return true;
}

}  // namespace ZbTool
