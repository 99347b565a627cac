// ShellTexts: the texts of the win moment, the first-run welcome and two
// notices at start (settings not saved this session, editor changes kept
// when the game was ended). They
// have no place in the message table, so a language file gives them on its
// reserved lines: line 49 + id. A reserved line that starts with "--" (the
// shipped placeholder) leaves the built-in English text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ZbApp {

enum class ShellText {
    LevelComplete,  // the win moment's title
    MovesShots,     // "%d" twice: the moves, then the shots
    Par,            // "%d" twice: the par's moves and shots
    NewBest,
    ParReached,
    Welcome,           // the first-run line under the control panel
    PlaybackOver,      // a playback took the tank to the flag: how to go on
    SettingsReadOnly,  // "%s": the settings file another program keeps locked
    EditsKept,         // "%s": where a signal kept the editor's unsaved level file
    PositionSaved,     // the status notice after Ctrl+C
    PictureSaved,      // "%s": where Print GameBoard wrote the picture
    SizeReplaced,      // "%s" twice: the stored size, then the size used this run
    Solved,            // "%d" twice: solved levels, then all levels of the file
    AbovePar,          // the win moment above par: R tries again
    Count
};

class ShellTexts {
public:
    ShellTexts() { LoadDefaults(); }
    void LoadDefaults();
    // The text of a reserved line (its number counted from 49); false when
    // the line names no text or keeps the default.
    bool SetFromReservedLine(int reservedIndex, const std::u16string& line);

    const std::string& Get(ShellText id) const { return texts_[static_cast<size_t>(id)]; }

private:
    std::array<std::string, static_cast<size_t>(ShellText::Count)> texts_;
};

// The text with its first "%d" replaced by `first` and its second by
// `second`; every other character stays as it is (a language file's text is
// never used as a printf format).
std::string FormatTwoNumbers(const std::string& text, int first, int second);
// The text with its first "%s" replaced by `fill`, the same way.
std::string FillInText(const std::string& text, const std::string& fill);
// The same with "%s" and two texts (the second may be left out).
std::string FormatTwoTexts(const std::string& text, const std::string& first,
                           const std::string& second = std::string());

}  // namespace ZbApp
