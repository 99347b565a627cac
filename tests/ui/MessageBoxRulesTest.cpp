// Message boxes: the buttons, results, default button and Escape answer of
// every classic type and every ShowMessage set, and the keyboard rules.
#include "framework/ui/MessageBoxes.h"
#include "framework/ui/UiConstants.h"
#include "framework/ui/UiHost.h"
#include "framework/ui/UiMessageHandler.h"
#include "tests/support/ScriptedUiHost.h"

#include "framework/core/MessageBox.h"

#include <gtest/gtest.h>

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

// Lists the results in button order, so one comparison checks the number of buttons, which they
// are and how they are arranged.
std::vector<int> Results(const MessageBoxRequest& r)
{
    std::vector<int> out;
    for (const MessageBoxButton& b : r.buttons)
        out.push_back(b.result);
    return out;
}

// Stands for an empty optional in the tables, so that "no answer" fits in an int column. It must
// differ from every real button result.
constexpr int kNone = -99;

}  // namespace

TEST(MessageBoxRules, ClassicTypes)
{
    struct Case {
        unsigned type;
        std::vector<int> results;
        // The result of Enter while no button has been focused yet, which is the default button's.
        int enter;
        int escape;
    };
    // Escape gives the Cancel button's result where there is one, and OK for a lone OK button.
    // Abort/Retry/Ignore and Yes/No have neither, so Escape leaves the box open. MB_DEFBUTTON2 on
    // Yes/No makes Enter answer IDNO.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, kNone},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDYES, kNone},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, kNone},
        {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, IDOK},  // no third button: the first
        {0x0F, {IDOK}, IDOK, IDOK},                   // unknown type: OK
    };
    for (const Case& c : cases) {
        const MessageBoxRequest r = MessageBoxFromType("text", "caption", c.type, "App");
        EXPECT_EQ(Results(r), c.results) << c.type;
        int focus = -1;
        EXPECT_EQ(MessageBoxKey(r, focus, BoxKey::Enter).value_or(kNone), c.enter) << c.type;
        // MessageBoxKey takes the focus by reference and may change it, so it is set back before
        // the next key.
        focus = -1;
        EXPECT_EQ(MessageBoxKey(r, focus, BoxKey::Escape).value_or(kNone), c.escape) << c.type;
    }
}

TEST(MessageBoxRules, IconsAndTitle)
{
    EXPECT_EQ(MessageBoxFromType("", "", MB_ICONERROR, "App").icon, MessageIcon::Error);
    EXPECT_EQ(MessageBoxFromType("", "", MB_ICONQUESTION, "App").icon, MessageIcon::Question);
    EXPECT_EQ(MessageBoxFromType("", "", MB_ICONWARNING, "App").icon, MessageIcon::Warning);
    EXPECT_EQ(MessageBoxFromType("", "", MB_ICONINFORMATION, "App").icon, MessageIcon::Information);
    EXPECT_EQ(MessageBoxFromType("", "", 0, "App").icon, MessageIcon::None);
    // An empty caption falls back to the application name; a given one is kept.
    EXPECT_EQ(MessageBoxFromType("", "", 0, "App").title, "App");
    EXPECT_EQ(MessageBoxFromType("", "Zentrobox Hint", 0, "App").title, "Zentrobox Hint");
}

// Escape answers with Cancel or Close when the set has one of them, otherwise not at all: set 5
// (Yes, No, Cancel) gives 1, set 3 (Yes, No) nothing. Unlike MB_OK, the lone OK of set 0 has no
// Escape answer. Sets outside the table's range, here 12 and -3, become a single OK.
TEST(MessageBoxRules, ShowMessageSets)
{
    struct Case {
        int set;
        std::vector<int> results;
        int escape;
    };
    // Results: 0 OK, 1 Cancel, 2 Close, 3 Yes, 4 No, 5 Abort, 6 Retry, 7 Ignore.
    const Case cases[] = {
        {0, {0}, kNone},   {1, {0, 1}, 1},    {2, {0, 2}, 2},    {3, {3, 4}, kNone},
        {4, {3, 2}, 2},    {5, {3, 4, 1}, 1}, {6, {3, 4, 2}, 2}, {7, {7, 5, 6}, kNone},
        {8, {7, 6, 2}, 2}, {9, {6, 1}, 1},    {10, {6, 2}, 2},   {11, {2}, 2},
        {12, {0}, kNone},  {-3, {0}, kNone},
    };
    for (const Case& c : cases) {
        const MessageBoxRequest r =
            MessageBoxFromShowMessage(1, c.set, "t", "c", true, "Zentrobox");
        EXPECT_EQ(Results(r), c.results) << c.set;
        EXPECT_EQ(r.escapeResult.value_or(kNone), c.escape) << c.set;
        int focus = -1;
        // These sets have no flag for another default, so Enter takes the first button.
        EXPECT_EQ(MessageBoxKey(r, focus, BoxKey::Enter).value_or(kNone), c.results[0]) << c.set;
    }
}

// The flag after the caption decides its place: true makes it the window title, false makes it a
// heading under the application name as title. A null caption leaves the heading empty. The first
// argument picks the icon: 0 error, 1 warning, and 7 none.
TEST(MessageBoxRules, ShowMessageTitleAndHeading)
{
    const MessageBoxRequest asTitle =
        MessageBoxFromShowMessage(0, 0, "text", "Caption", true, "Zentrobox");
    EXPECT_EQ(asTitle.title, "Caption");
    EXPECT_EQ(asTitle.heading, "");
    EXPECT_EQ(asTitle.icon, MessageIcon::Error);
    const MessageBoxRequest asHeading = MessageBoxFromShowMessage(
        1, 11, "Unable to create a renderer!", nullptr, false, "Zentrobox");
    EXPECT_EQ(asHeading.title, "Zentrobox");
    EXPECT_EQ(asHeading.heading, "");
    EXPECT_EQ(asHeading.text, "Unable to create a renderer!");
    EXPECT_EQ(asHeading.icon, MessageIcon::Warning);
    EXPECT_EQ(MessageBoxFromShowMessage(7, 0, nullptr, "Head", false, "Z").heading, "Head");
    EXPECT_EQ(MessageBoxFromShowMessage(7, 0, nullptr, "Head", false, "Z").icon, MessageIcon::None);
}

TEST(MessageBoxRules, KeyboardMovesFocusAndMnemonicsPress)
{
    const MessageBoxRequest r = MessageBoxFromType("", "", MB_YESNOCANCEL, "App");
    int focus = -1;
    EXPECT_FALSE(MessageBoxKey(r, focus, BoxKey::Tab).has_value());
    // No focus counts as being on the default button, 0, so the first Tab lands on button 1, "No".
    EXPECT_EQ(focus, 1);
    // Once a button has the focus, Enter presses that one and not the default.
    EXPECT_EQ(MessageBoxKey(r, focus, BoxKey::Enter).value_or(kNone), IDNO);
    EXPECT_FALSE(MessageBoxKey(r, focus, BoxKey::Right).has_value());
    EXPECT_FALSE(MessageBoxKey(r, focus, BoxKey::Right).has_value());
    EXPECT_EQ(focus, 0);  // wrapped round
    EXPECT_FALSE(MessageBoxKey(r, focus, BoxKey::BackTab).has_value());
    // BackTab from button 0 wraps to button 2, so Space presses Cancel.
    EXPECT_EQ(MessageBoxKey(r, focus, BoxKey::Space).value_or(kNone), IDCANCEL);
    // A letter presses its button wherever the focus is, in upper or lower case; a letter no
    // button has does nothing.
    EXPECT_EQ(MessageBoxKey(r, focus, BoxKey::Character, 'N').value_or(kNone), IDNO);
    EXPECT_EQ(MessageBoxKey(r, focus, BoxKey::Character, 'y').value_or(kNone), IDYES);
    EXPECT_FALSE(MessageBoxKey(r, focus, BoxKey::Character, 'q').has_value());
}

TEST(MessageBoxRules, ShowMessageGoesToTheHost)
{
    TemplateLibrary none;
    ScriptedUiHost host(&none);
    // Both the host and the handler must be in place before ShowMessage is called. They are taken
    // out again below because the host is a local object that ends with this test.
    SetUiHost(&host);
    InstallUiMessageHandler();
    // Only one answer is queued; 4 is "No", a button of set 3.
    host.AnswerMessage(4);
    EXPECT_EQ(ShowMessage(2, 3, "Continue?", "Zentrobox", true), 4);
    // No answer left: the box counts as closed without a button.
    EXPECT_EQ(ShowMessage(2, 4, "x", "y", true), 2);
    // Set 4 above falls back to its Escape answer, 2. Set 3 has none, so the result here is 1,
    // although it has no such button.
    EXPECT_EQ(ShowMessage(2, 3, "x", "y", true), 1);
    RemoveUiMessageHandler();
    SetUiHost(nullptr);
    // Boxes without an answer are recorded as well, so three are expected; the check is fatal
    // because the first entry is read next.
    ASSERT_EQ(host.Messages().size(), 3u);
    EXPECT_EQ(host.Messages()[0].request.text, "Continue?");
    // One error for each of the two boxes that found no queued answer.
    EXPECT_EQ(host.Errors().size(), 2u);
}
