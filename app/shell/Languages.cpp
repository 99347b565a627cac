/*
 * Applies a language to the running program: a language file's counted lines become menu item
 * texts, shell texts and message entries, and the pictures that differ by language are exchanged.
 * LanguageSelector::Select drives this, filling a fresh message table through ApplyLanguageFile,
 * which hands the lines to ApplyLanguageLines and from there the menu lines to ApplyMenuLine. The
 * menu and the shell texts are changed in place, while the game gets the table once the file has
 * been applied. DesktopLanguageIndex stands apart and turns the environment into an index of
 * kLanguages.
 */
#include "app/shell/Languages.h"

#include "app/shell/LanguageFile.h"
#include "app/shell/LanguageMenuLine.h"
#include "app/shell/ShellTexts.h"
#include "app/shell/ShellWindow.h"
#include "framework/core/Utf.h"
#include "framework/ui/Menu.h"
#include "game/CZbox.h"
#include "game/MessageTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;

int DesktopLanguageIndex()
{
    // A variable that is set but empty counts as unset and the next one is tried. The first
    // non-empty one decides even when it names neither language: LANGUAGE=de with LANG=fr_FR gives
    // 0.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string_view first = std::string_view(value).substr(0, std::strcspn(value, ":"));
        // The character after "fr" has to end the language part, so "fr_CA" taken from "fr_CA:en"
        // matches while a three-letter code such as "frr" does not.
        const bool french = first.size() >= 2 && first.substr(0, 2) == "fr" &&
                            (first.size() == 2 || first[2] == '_' || first[2] == '.' ||
                             first[2] == '@' || first[2] == '-');
        return french ? 1 : 0;
    }
    return 0;
}

bool ApplyMenuLine(Orbwright::Menu& menu, std::u16string_view text)
{
    using LanguageLines::kNoPosition;
    const auto line = LanguageLines::ParseMenuLine(text);
    if (!line || line->a == kNoPosition)
        return false;

    // Goes down one level for each further position. With a=2, b=1 and no c this ends at item 1 of
    // popup 2; with c=3 it is item 3 of the popup found at that item.
    Orbwright::Menu* target = &menu;
    int position = line->a;
    if (line->b != kNoPosition) {
        target = menu.GetSubMenu(line->a);
        position = line->b;
        if (target && line->c != kNoPosition) {
            target = target->GetSubMenu(line->b);
            position = line->c;
        }
    }
    if (!target)
        return false;

    Orbwright::MenuItemInfo info;
    info.mask = MIIM_FTYPE;
    if (!target->GetMenuItemInfo(static_cast<unsigned>(position), true, info))
        return false;
    if ((info.type & (MFT_SEPARATOR | MFT_BITMAP)) != MFT_STRING)
        return false;
    // The mask names the string alone, so the item's id and check mark are not part of the change.
    Orbwright::MenuItemInfo change;
    change.mask = MIIM_STRING;
    change.text = Orbwright::Utf16ToUtf8(line->text);
    return target->SetMenuItemInfo(static_cast<unsigned>(position), true, change);
}

void ApplyLanguageLines(const std::vector<std::u16string>& lines, Orbwright::Menu* menu,
                        MessageTable& messages, ShellTexts* texts)
{
    using namespace LanguageLines;
    // The cap makes 239 the highest n, so the largest message index is 239 - 73 = 166. A shorter
    // file changes only the entries it reaches.
    const int count = static_cast<int>(std::min<size_t>(lines.size(), kEndOfMeaningfulLines));
    for (int n = 0; n < count; ++n) {
        if (n < kMenuLines) {
            if (menu)
                ApplyMenuLine(*menu, lines[n]);
        } else if (n >= kFirstMessageLine) {
            messages.Set(n - kFirstMessageLine, lines[n]);
        } else if (texts) {
            texts->SetFromReservedLine(n - kMenuLines, lines[n]);
        }
    }
}

bool ApplyLanguageFile(const std::string& path, Orbwright::Menu* menu, MessageTable& messages,
                       ShellTexts* texts)
{
    // Defaults come before the read, so entries that a short or unreadable file does not cover
    // hold the built-in texts rather than those of the previous language.
    messages.LoadDefaults();
    if (texts)
        texts->LoadDefaults();
    std::vector<std::u16string> lines;
    if (!LanguageFile::ReadFile(path, lines))
        return false;
    ApplyLanguageLines(lines, menu, messages, texts);
    return true;
}

LanguageSelector::LanguageSelector(Orbwright::Menu& menu, CZbox& game, ShellWindow& window,
                                   std::string languagesFolder, ShellTexts* texts)
    : menu_(menu), game_(game), window_(window), folder_(std::move(languagesFolder)), texts_(texts)
{
}

void LanguageSelector::Select(int index)
{
    // A language this program does not have (stored by a newer release or
    // by hand) reads as English, so the menu, the texts and both pictures,
    // the control panel among them, are always those of a real language.
    if (index < 0 || index >= kLanguageCount)
        index = 0;
    for (const LanguageInfo& language : kLanguages)
        menu_.CheckMenuItem(language.menuId, MF_BYCOMMAND | MF_UNCHECKED);
    menu_.CheckMenuItem(kLanguages[index].menuId, MF_BYCOMMAND | MF_CHECKED);

    code_ = kLanguages[index].code;
    // The interface layer's own words (buttons, the file chooser) follow.
    Orbwright::SetUiLanguage(kLanguages[index].interface);
    // The menu is off the window while its items are renamed. An unreadable file still reaches the
    // second call, which puts it back.
    window_.AttachMenu(false);
    textPath_ = folder_ + "/" + code_ + "/Language.dat";
    // A file that cannot be read leaves the built-in texts, as before.
    const auto messages = std::make_unique<MessageTable>();
    ApplyLanguageFile(textPath_, &menu_, *messages, texts_);
    game_.UseMessages(*messages);
    window_.AttachMenu(true);

    window_.ReplacePicture(LanguagePicture::Opening, "/Languages/" + code_ + "/Opening.bmp");
    window_.ReplacePicture(LanguagePicture::ControlPanel, "/Languages/" + code_ + "/Control.bmp");
}

}  // namespace ZbApp
