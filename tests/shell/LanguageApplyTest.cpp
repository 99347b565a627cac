// Language files applied to the menu bar and the message table.
#include "ShellFixture.h"

#include "app/shell/LanguageFile.h"
#include "app/shell/Languages.h"
#include "framework/core/Utf.h"
#include "framework/ui/MessageBoxes.h"
#include "framework/ui/UiStrings.h"

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

// With sub given, position counts inside that popup and menu is not consulted. The true passed to
// GetMenuItemInfo selects lookup by position, which is the only way to reach popup titles, as they
// have no command id to ask for.
std::string ItemText(const Orbwright::Menu& menu, unsigned position,
                     const Orbwright::Menu* sub = nullptr)
{
    Orbwright::MenuItemInfo info;
    // The mask requests the text alone, so the other fields of info are not meant to be read
    // afterwards.
    info.mask = MIIM_STRING;
    (sub ? *sub : menu).GetMenuItemInfo(position, true, info);
    return info.text;
}

// Looks an item up by command id (the false argument). The ids used here belong to items inside
// popups as well as on the bar, so the tests rely on the lookup descending from the bar.
std::string CommandText(const Orbwright::Menu& menu, unsigned id)
{
    Orbwright::MenuItemInfo info;
    info.mask = MIIM_STRING;
    menu.GetMenuItemInfo(id, false, info);
    return info.text;
}

// The reserved lines that keep message lines at 73 and up.
std::string Padding(int lines)
{
    // Each pad line counts as a line because it is neither empty nor starts with '#'. All three
    // position fields are "--", so where it falls among the menu lines it addresses no item.
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "-- -- -- pad\n";
    return text;
}

// The three fields are zero-based positions: menu-bar item, item in its popup, item in the popup
// below that. "02 10 01" therefore goes to bar item 2, its item 10, and entry 1 of that popup,
// which is command 501.
TEST(MenuLines, AddressItemsByPosition)
{
    auto menu = MakeMainMenu();
    struct Case {
        const char16_t* line;
        unsigned id;  // command whose text changes (0: a popup title, checked below)
        const char* text;
    };
    const Case cases[] = {
        {u"00 00 -- Nouveau", 101, "Nouveau"},
        {u"00 18 -- Quitter", 103, "Quitter"},
        {u"02 07 01 Moyenne", 121, "Moyenne"},
        {u"02 10 01 Fran\u00E7ais!", 501,
         "Fran\xC3\xA7"
         "ais!"},
        {u"03 -- -- \u00C9diteur", 201,
         "\xC3\x89"
         "diteur"},
        {u"04 06 -- \u00C0 propos\tF12", 901, "\xC3\x80 propos\tF12"},
    };
    // The lines pile up on one menu. Each case names a different command, so a later case cannot
    // hide the result of an earlier one.
    for (const Case& c : cases) {
        EXPECT_TRUE(ApplyMenuLine(*menu, c.line));
        EXPECT_EQ(CommandText(*menu, c.id), c.text);
    }
    EXPECT_TRUE(ApplyMenuLine(*menu, u"00 -- -- Jeu"));
    EXPECT_EQ(ItemText(*menu, 0), "Jeu");
    EXPECT_TRUE(ApplyMenuLine(*menu, u"02 07 -- Taille"));
    // With the third field absent, the popup at position 7 gets the new title. Its entries are
    // left alone; "02 07 01" above reached one of them instead.
    EXPECT_EQ(ItemText(*menu, 7, menu->GetSubMenu(2)), "Taille");
    // A, none, C: the menu-bar item A.
    EXPECT_TRUE(ApplyMenuLine(*menu, u"01 -- 03 D\u00E9placement"));
    EXPECT_EQ(ItemText(*menu, 1), "D\xC3\xA9placement");
}

TEST(MenuLines, LinesThatAddressNothingChangeNothing)
{
    auto menu = MakeMainMenu();
    // The lines fail at different stages. "00 01 --" has only 8 characters and is no menu line,
    // "20" and "0a" read as no position, and the others name a place with no text item.
    const char16_t* lines[] = {
        u"00 05 -- separator",  // a separator
        u"00 19 -- past the end",
        u"03 00 -- not a popup",  // the Editor item has no popup
        u"02 07 05 no such size",
        u"-- 00 00 no menu",
        u"20 -- -- twenty",
        u"00 01 --",  // shorter than 10
        u"0a 00 -- bad field",
    };
    for (const char16_t* line : lines)
        EXPECT_FALSE(ApplyMenuLine(*menu, line)) << Orbwright::Utf16ToUtf8(line);
    // A second, untouched menu supplies the expected texts, so this test need not repeat the
    // built-in wording.
    auto pristine = MakeMainMenu();
    for (unsigned id : {101u, 106u, 108u, 103u, 201u, 120u})
        EXPECT_EQ(CommandText(*menu, id), CommandText(*pristine, id));
    EXPECT_EQ(ItemText(*menu, 0), "&Game");
}

TEST(LanguageLinesApply, MessagesStartAtLine73AndMissingOnesKeepDefaults)
{
    MessageTable table;
    // Message 60 has no default text, so the last check below shows that LoadDefaults also empties
    // entries left over from an earlier language.
    table.Set(60, u"stale");
    std::string text = Padding(73) + "Annuler\nSauver\n";
    std::vector<std::u16string> lines = LanguageFile::ParseBytes(text);
    // Defaults go in first because ApplyLanguageLines replaces only the messages the file
    // supplies. In the opposite order "Annuler" and "Sauver" would be overwritten.
    table.LoadDefaults();
    ApplyLanguageLines(lines, nullptr, table);
    EXPECT_EQ(table.Get(0), u"Annuler");
    EXPECT_EQ(table.Get(1), u"Sauver");
    EXPECT_EQ(table.Get(2), u"Restore Position");
    EXPECT_TRUE(table.Get(60).empty());
}

TEST(LanguageLinesApply, LinesBeyond239AreIgnoredAnd166IsTheLast)
{
    MessageTable table;
    std::string text = Padding(73);
    // These lines are numbered from 73, so m166 lands on 73 + 166 = 239, the last line that has a
    // message. m167 to m169 fall on 240 to 242.
    for (int n = 0; n < 170; ++n) {
        text += 'm';
        text += std::to_string(n);
        text += '\n';
    }
    ApplyLanguageLines(LanguageFile::ParseBytes(text), nullptr, table);
    EXPECT_EQ(table.Get(166), u"m166");
    EXPECT_EQ(table.Get(0), u"m0");
}

TEST(LanguageLinesApply, ALongLineShiftsTheFollowingEntries)
{
    MessageTable table;
    const std::string text = Padding(73) + std::string(350, 'x') + "\nnext\n";
    ApplyLanguageLines(LanguageFile::ParseBytes(text), nullptr, table);
    // A piece takes 299 characters and loses its last one, leaving 298. The other 51 and the line
    // feed form a second piece, which loses only the feed. "next" thus becomes message 2 instead
    // of 1.
    EXPECT_EQ(table.Get(0), std::u16string(298, u'x'));
    EXPECT_EQ(table.Get(1), std::u16string(51, u'x'));
    EXPECT_EQ(table.Get(2), u"next");
}

TEST(LanguageLinesApply, EscapedLineBreakMakesATwoLineMessage)
{
    MessageTable table;
    ApplyLanguageLines(LanguageFile::ParseBytes(Padding(73) + Padding(45) + "One\\nTwo\n"), nullptr,
                       table);
    EXPECT_EQ(table.Get(45), u"One\r\nTwo");
}

class LanguageFiles : public ShellTest {
protected:
    // May be called again for the same code: existing folders are accepted and the file is
    // replaced. Binary mode keeps the bytes exactly as given, and the temporary stream closes at
    // the end of the statement, so a shell started next reads the full file.
    void WriteLanguage(const std::string& code, const std::string& bytes)
    {
        std::filesystem::create_directories(dir_ / "Languages" / code);
        std::ofstream(dir_ / "Languages" / code / "Language.dat", std::ios::binary) << bytes;
    }
    // Call this after WriteLanguage and after any change to the store or environment, since the
    // starting language is chosen here. The shell works on the fixture's own menu, window and
    // game, where the tests then look for the results.
    void StartWithOwnLanguages()
    {
        shell_ = std::make_unique<Shell>(game_, *menu_, ui_, window_, store_.get(), &sounds_,
                                         (dir_ / "Languages").string());
        shell_->StartGame();
        shell_->ApplyStoredSizeAndLanguage();
    }
};

TEST_F(LanguageFiles, CommentOnlyFileLeavesMenusAndDefaults)
{
    WriteLanguage("US", "# nothing here\n\n#\n\n");
    StartWithOwnLanguages();
    EXPECT_EQ(CommandText(*menu_, 101), "&New\tF2");
    EXPECT_EQ(game_.Messages().Get(44), u"Game in Progress ...");
    // A file with no counted lines still counts as found, so its path is reported although it
    // changed no text.
    EXPECT_EQ(shell_->Languages().TextFilePath(),
              (dir_ / "Languages" / "US" / "Language.dat").string());
    EXPECT_EQ(window_.pictures,
              (std::vector<std::string>{"/Languages/US/Opening.bmp", "/Languages/US/Control.bmp"}));
}

TEST_F(LanguageFiles, SwitchingBackToALanguageWithoutAFileKeepsMenuTexts)
{
    WriteLanguage("Fr", "00 00 -- &Nouveau\\tF2\n" + Padding(72) + "Annuler\n");
    StartWithOwnLanguages();
    shell_->Command(501);
    EXPECT_EQ(CommandText(*menu_, 101), "&Nouveau\tF2");
    EXPECT_EQ(game_.Messages().Get(0), u"Annuler");
    shell_->Command(500);  // "US" has no file here
    // Messages fall back to their defaults when a language has no file, but menu texts are only
    // ever changed by menu lines, so the French one stays.
    EXPECT_EQ(CommandText(*menu_, 101), "&Nouveau\tF2");
    EXPECT_EQ(game_.Messages().Get(0), u"Undo");
    EXPECT_TRUE(MainMenu::IsChecked(*menu_, 500));
}

TEST(DesktopLanguage, TheFirstVariableSetDecidesAndOnlyFrenchGivesFrench)
{
    struct Case {
        const char* language;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; nullptr unset
        const char* all;
        const char* messages;
        const char* lang;
        int index;
    };
    // LANGUAGE can be a list separated by colons, of which the first entry decides: "de:fr" gives
    // 0 even with a French LANG. A language code must match whole, up to the end or a mark such as
    // '_' or '@'.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", 1},
        {nullptr, nullptr, nullptr, "fr", 1},
        {nullptr, nullptr, nullptr, "fr_CA@euro", 1},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", 0},
        {nullptr, nullptr, nullptr, "fry_NL", 0},  // Frisian, not French
        {"fr", nullptr, nullptr, "C.UTF-8", 1},
        {"de:fr", nullptr, nullptr, "fr_FR.UTF-8", 0},
        {"fr:en", nullptr, nullptr, "en_GB.UTF-8", 1},
        {"", nullptr, nullptr, "fr_BE.UTF-8", 1},  // empty counts as unset
        {nullptr, "en_US.UTF-8", nullptr, "fr_FR.UTF-8", 0},
        {nullptr, nullptr, "fr_FR.UTF-8", "en_US.UTF-8", 1},
    };
    // Null removes the variable while "" sets it to empty, which keeps the unset and empty cases
    // distinct.
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        set("LANGUAGE", c.language);
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(DesktopLanguageIndex(), c.index)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
    // The environment belongs to the whole process. Left as the last case set it, it would choose
    // the language of shells started by later tests.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
}

TEST_F(LanguageFiles, AFrenchDesktopStartsInFrenchUnlessALanguageIsStored)
{
    WriteLanguage("Fr", "00 00 -- &Nouveau\\tF2\n");
    setenv("LANG", "fr_FR.UTF-8", 1);
    StartWithOwnLanguages();
    EXPECT_TRUE(MainMenu::IsChecked(*menu_, 501));
    EXPECT_EQ(CommandText(*menu_, 101), "&Nouveau\tF2");
    // Nothing is stored: the desktop's language is asked again next time.
    int stored = -1;
    // GetInt returning false shows that the choice taken from the desktop was not written to the
    // store.
    EXPECT_FALSE(store_->GetInt("OPT", "Language", &stored));

    // A stored English wins over the French desktop.
    store_->SetInt("OPT", "Language", 0);
    menu_ = MakeMainMenu();
    StartWithOwnLanguages();
    // Stored index 0 corresponds to command 500 and index 1 to command 501.
    EXPECT_TRUE(MainMenu::IsChecked(*menu_, 500));
    EXPECT_FALSE(MainMenu::IsChecked(*menu_, 501));
    // A failed EXPECT does not leave the test, so this reset is still reached.
    setenv("LANG", "C.UTF-8", 1);
}

// The interface layer's own words (message-box buttons, the file chooser)
// switch with the language, file or no file.
TEST_F(LanguageFiles, TheInterfaceWordsFollowTheLanguage)
{
    StartWithOwnLanguages();
    shell_->Command(501);
    EXPECT_EQ(Orbwright::CurrentUiLanguage(), Orbwright::UiLanguage::French);
    // The labels are chosen when the request is built, so this has to come after the switch to
    // French.
    const Orbwright::MessageBoxRequest question =
        Orbwright::MessageBoxFromType("?", "", Orbwright::Win32::MB_YESNOCANCEL, "Zentrobox");
    // ASSERT, because the lines below index the three buttons.
    ASSERT_EQ(question.buttons.size(), 3u);
    EXPECT_EQ(question.buttons[0].label, "&Oui");
    EXPECT_EQ(question.buttons[1].label, "&Non");
    EXPECT_EQ(question.buttons[2].label, "Annuler");
    // The interface language is shared state outside the shell, so returning to English also keeps
    // French from reaching later tests.
    shell_->Command(500);
    EXPECT_EQ(Orbwright::CurrentUiLanguage(), Orbwright::UiLanguage::English);
    EXPECT_EQ(Orbwright::MessageBoxFromType("?", "", Orbwright::Win32::MB_OK, "Zentrobox")
                  .buttons[0]
                  .label,
              "&OK");
}

TEST_F(LanguageFiles, Latin1FileReadsLikeUtf8)
{
    // The literal is split after \xE7 because the a that follows is a hex digit and would be taken
    // into the escape. A lone E7 byte is not valid UTF-8, so the whole file is read as Latin-1.
    WriteLanguage("Fr", "02 10 01 Fran\xE7"
                        "ais\n" +
                            Padding(72) + "\xC0 propos\n");
    StartWithOwnLanguages();
    shell_->Command(501);
    EXPECT_EQ(CommandText(*menu_, 501), "Fran\xC3\xA7"
                                        "ais");
    EXPECT_EQ(game_.Messages().Get(0), u"\u00C0 propos");
}

// A language this program does not have (a newer release's settings, or a
// hand edit) reads as English: checked, its file applied, its pictures used,
// so the control panel is drawn. The stored value is left as it is.
TEST_F(LanguageFiles, StoredIndexOutOfRangeReadsAsEnglish)
{
    // Only 0 and 1 are languages; the values cover just above the range, far above it and below
    // it.
    for (int stored : {2, 7, -1}) {
        SCOPED_TRACE(stored);
        store_->SetInt("OPT", "Language", stored);
        WriteLanguage("US", Padding(73) + "changed\n");
        StartWithOwnLanguages();
        EXPECT_EQ(game_.Messages().Get(0), u"changed");
        EXPECT_TRUE(MainMenu::IsChecked(*menu_, 500));
        EXPECT_FALSE(MainMenu::IsChecked(*menu_, 501));
        EXPECT_EQ(window_.pictures, (std::vector<std::string>{"/Languages/US/Opening.bmp",
                                                              "/Languages/US/Control.bmp"}));
        // Zero is none of the stored values, so a result that was never filled in cannot pass.
        int kept = 0;
        ASSERT_TRUE(ReloadedStore()->GetInt("OPT", "Language", &kept));
        EXPECT_EQ(kept, stored);
        // The window outlives each shell. Without clearing, the next round would find four
        // pictures where exactly two are expected.
        window_.pictures.clear();
    }
}

TEST_F(LanguageFiles, ShippedFrenchAddressesEveryStringItem)
{
    StartShell();
    auto pristine = MakeMainMenu();
    shell_->Command(501);
    // Every string item got a French text; separators stay separators.
    std::function<void(const Orbwright::Menu&, const Orbwright::Menu&, std::string)> walk =
        [&](const Orbwright::Menu& now, const Orbwright::Menu& before, std::string where) {
            // Equal counts make it valid to index both menus with the same i. A failure here
            // leaves only this level of the walk; the levels above carry on.
            ASSERT_EQ(now.GetItemCount(), before.GetItemCount()) << where;
            for (int i = 0; i < now.GetItemCount(); ++i) {
                const auto* a = now.ItemAt(i);
                const auto* b = before.ItemAt(i);
                EXPECT_EQ(a->type, b->type) << where << i;
                // These texts are allowed to be the same in both languages, so they are exempt
                // from the check that the text changed. The French entry is exempted by its id,
                // 501.
                const bool keepsName = b->text == "English" || b->text == "Options" ||
                                       b->text == "&Options" || b->text == "&Animation\tA";
                if (b->type == MFT_STRING && !keepsName && b->id != 501) {
                    EXPECT_NE(a->text, b->text) << where << i;
                }
                if (a->popup)
                    walk(*a->popup, *b->popup, where + "/" + std::to_string(i));
            }
        };
    walk(*menu_, *pristine, "");
}

}  // namespace
}  // namespace shelltest
