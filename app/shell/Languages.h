// Languages: applying a language file to the menu bar and the message table,
// and switching the interface language.
//
// Counted lines 0..48 rename menu items by position, 49..72 are reserved
// (the first of them carry the shell's own texts, ShellTexts.h), 73..239
// replace message entries 0..166, later lines are ignored. Before a
// file is applied the message table goes back to its built-in texts, even
// when the file cannot be read; menu texts stay as the last file left them.
#pragma once

#include "framework/ui/UiStrings.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZbGame {
class CZbox;
struct MessageTable;
}  // namespace ZbGame

namespace Orbwright {
class Menu;
}

namespace ZbApp {

class ShellTexts;
class ShellWindow;

struct LanguageInfo {
    unsigned menuId;
    const char* code;                 // folder below "Languages"
    Orbwright::UiLanguage interface;  // the interface layer's own words
};
inline constexpr LanguageInfo kLanguages[] = {{500, "US", Orbwright::UiLanguage::English},
                                              {501, "Fr", Orbwright::UiLanguage::French}};
inline constexpr int kLanguageCount = 2;

// The language the desktop asks for, as an index of kLanguages: the first
// of LANGUAGE (a list, its first entry), LC_ALL, LC_MESSAGES and LANG that is
// set decides; "fr" (fr, fr_FR.UTF-8, fr_CA...) gives French, anything else
// English. Used only while no language is stored.
int DesktopLanguageIndex();

// One menu-item line; false when it addresses nothing that takes a text
// (too short, no position, a missing item, a separator or picture item).
bool ApplyMenuLine(Orbwright::Menu& menu, std::u16string_view line);

// Applies counted lines to the menu (may be null) and the message table.
// `texts` (may be null) takes the reserved lines.
void ApplyLanguageLines(const std::vector<std::u16string>& lines, Orbwright::Menu* menu,
                        ZbGame::MessageTable& messages, ShellTexts* texts = nullptr);

// Resets the table, then applies the file; false when it cannot be read.
bool ApplyLanguageFile(const std::string& path, Orbwright::Menu* menu,
                       ZbGame::MessageTable& messages, ShellTexts* texts = nullptr);

class LanguageSelector {
public:
    // `languagesFolder` is the native folder holding "US" and "Fr"
    // ("Languages", relative to the working folder, in the program).
    // The game takes the chosen language's texts (CZbox::UseMessages).
    LanguageSelector(Orbwright::Menu& menu, ZbGame::CZbox& game, ShellWindow& window,
                     std::string languagesFolder = "Languages", ShellTexts* texts = nullptr);

    // Index 0 English, 1 French; any other index reads as English.
    // The caller re-titles the window afterwards.
    void Select(int index);

    const std::string& TextFilePath() const { return textPath_; }

private:
    Orbwright::Menu& menu_;
    ZbGame::CZbox& game_;
    ShellWindow& window_;
    std::string folder_;
    ShellTexts* texts_;
    std::string code_;
    std::string textPath_;
};

}  // namespace ZbApp
