// Boxes run through the scripted host with real procedures: the classic
// dialog API, the user's actions and the order in which procedures hear
// of them, nested boxes, modeless boxes and stale handles.
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

// What the dialog procedures of one test leave behind. Tests compare events as a whole and in
// order, so an extra, missing or swapped message fails them. The two results are written only when
// a double click on list 120 has run its nested box and message box, and stay 0 otherwise.
struct Log {
    std::vector<std::string> events;
    int nestedResult = 0;
    int messageResult = 0;
};

// Dialog procedures are plain functions and cannot capture the fixture, so they reach its log
// through this pointer. SetUp points it at the current test's log and TearDown clears it.
Log* g_log = nullptr;

void Note(const std::string& event)
{
    if (g_log)
        g_log->events.push_back(event);
}

// The sample box: Enter/OK ends with 100 + the number in 102, Cancel with 2,
// a double click on list 120 opens a nested box and then a message box.
intptr_t SampleProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // A nonzero return marks a message as handled. Each message that matters to a test is noted
    // before it is acted on, so events caused by the action itself follow it in the log.
    switch (message) {
    case WM_INITDIALOG:
        // The last argument of DialogBoxParam arrives here as lParam. Keeping it with the box lets
        // a test read it back, such as the 55 in the radio group test.
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        SetDlgItemText(dialog, 101, "start");
        CheckRadioButton(dialog, 111, 112, 111);
        ListAddString(dialog, 120, "1first");
        ListAddString(dialog, 120, "3second");
        ListAddString(dialog, 120, "5third");
        // Added out of order on purpose: the sorting test expects Apple, fig, pear, so the order
        // must come from the list itself.
        ListAddString(dialog, 121, "pear");
        ListAddString(dialog, 121, "Apple");
        ListAddString(dialog, 121, "fig");
        Note("init");
        return 1;
    case WM_COMMAND: {
        // The low word holds the control's id and the high word its notification code. An edit
        // change in 102 is logged as "command 102/768", a plain button press on OK as "command
        // 1/0".
        const unsigned id = LowWord(wParam);
        const unsigned code = HighWord(wParam);
        Note("command " + std::to_string(id) + "/" + std::to_string(code));
        if (id == IDOK) {
            bool ok = false;
            const long n = GetDlgItemInt(dialog, 102, &ok, false);
            // Text that gives no number leaves ok false and the result at 100, so an empty 102
            // gives 100 and "42" gives 142.
            EndDialog(dialog, ok ? 100 + n : 100);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        } else if (id == 120 && code == LBN_DBLCLK) {
            // The same procedure serves the nested box. DialogBoxParam returns only once that box
            // has ended, so the message box opens after it, while the outer box is still inside
            // this notification.
            g_log->nestedResult = static_cast<int>(DialogBoxParam("NoCaption", SampleProc, 7));
            g_log->messageResult =
                MessageBox(dialog, "Sure?", "Question", MB_YESNO | MB_ICONQUESTION);
        } else if (id == 103) {
            // The check box has already changed its state when the command arrives, so control 130
            // simply follows it: enabled after the first click on 103, disabled after the second.
            EnableDlgItem(dialog, 130, IsDlgButtonChecked(dialog, 103) == BST_CHECKED);
        } else if (id == 61 || id == 63) {
            // Buttons of the NoCaption box. Each ends it with its own id, so the result tells
            // which one was pressed.
            EndDialog(dialog, id);
        }
        return 1;
    }
    case WM_VKEYTOITEM: {
        // The key is in the low word and the list's current line in the high word. The cast
        // through int16_t keeps a line of -1 negative; without it the log would show 65535.
        Note("key " + std::to_string(LowWord(wParam)) + " at " +
             std::to_string(static_cast<int>(static_cast<int16_t>(HighWord(wParam)))));
        if (LowWord(wParam) == VK_ESCAPE) {
            EndDialog(dialog, 0);
            // VKEY_HANDLED keeps the list from acting on the key as well, while VKEY_DEFAULT below
            // lets it make its usual move.
            return VKEY_HANDLED;
        }
        if (LowWord(wParam) == VK_END) {
            // lParam carries the id of the list that got the key. With three lines, End selects
            // index 2.
            ListSetCurSel(dialog, static_cast<int>(lParam),
                          ListGetCount(dialog, static_cast<int>(lParam)) - 1);
            return VKEY_HANDLED;
        }
        return VKEY_DEFAULT;
    }
    // Returning 0 leaves the close request to the host, which then sends the cancel command. That
    // is why the log shows "close" followed by "command 2/0".
    case WM_CLOSE: Note("close"); return 0;
    case WM_DESTROY: Note("destroy " + GetDialogTemplateName(dialog)); return 0;
    }
    return 0;
}

// Gives each test the templates, a scripted host installed as the current one, and an empty log. A
// test first queues the user's steps on the host, then opens the box, which plays them before the
// call returns.
class DialogFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // The templates must be loaded before a box can open; a failure here stops the test with
        // the library's own error text.
        ASSERT_TRUE(templates.AddFolder(ZB_UI_TEST_DATA, &error)) << error;
        host = std::make_unique<ScriptedUiHost>(&templates);
        SetUiHost(host.get());
        g_log = &log;
    }
    void TearDown() override
    {
        // An error recorded by the host fails the test even if its own checks passed. Tests that
        // provoke errors on purpose therefore check them and then install a new host.
        EXPECT_TRUE(host->Errors().empty()) << host->ErrorText();
        host.reset();
        g_log = nullptr;
    }
    // Declared before the host, which holds a pointer to it, so that it is destroyed after the
    // host.
    TemplateLibrary templates;
    std::unique_ptr<ScriptedUiHost> host;
    Log log;
};

}  // namespace

// A modal call reports the failure as -1 and a modeless one as a null handle. The procedure hears
// nothing, yet the host records both attempts, and neither counts as a script error.
TEST_F(DialogFlow, MissingTemplateGivesMinusOne)
{
    EXPECT_EQ(DialogBoxParam("NoSuchBox", SampleProc, 0), -1);
    EXPECT_EQ(CreateDialogParam("NoSuchBox", SampleProc, 0), nullptr);
    EXPECT_TRUE(log.events.empty());
    ASSERT_EQ(host->Boxes().size(), 2u);
    EXPECT_EQ(host->Boxes()[0].result, -1);
}

// Each call falls back to its own failure value: -1 for a box, 0 for a message box, false for the
// file chooser.
TEST_F(DialogFlow, NoHostMeansTheErrorResults)
{
    SetUiHost(nullptr);
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 0), -1);
    EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_OK), 0);
    OpenFileName request;
    EXPECT_FALSE(GetOpenFileName(request));
}

TEST_F(DialogFlow, TypedNumberEditKeepsDigitsAndEnterTakesTheDefaultButton)
{
    // The number edit drops the x, leaving 42, and the whole typing gives a single change
    // notification. The lower-case "sample" also shows that expected names match whatever their
    // case.
    host->ExpectBox("sample").Type(102, "4x2").PressEnter();
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 0), 142);
    const std::vector<std::string> expected = {"init", "command 102/768", "command 1/0",
                                               "destroy Sample"};
    EXPECT_EQ(log.events, expected);
}

TEST_F(DialogFlow, EscapeAndTheCloseBoxBothCancel)
{
    // Escape sends the cancel command directly, while the close box sends WM_CLOSE first. Both end
    // with IDCANCEL, so only the log tells them apart.
    host->ExpectBox("Sample").PressEscape();
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 0), IDCANCEL);
    host->ExpectBox("Sample").CloseBox();
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 0), IDCANCEL);
    const std::vector<std::string> expected = {"init",  "command 2/0", "destroy Sample", "init",
                                               "close", "command 2/0", "destroy Sample"};
    EXPECT_EQ(log.events, expected);
}

TEST_F(DialogFlow, BoxWithoutCloseBoxIgnoresIt)
{
    // A refused step is recorded and the script goes on, so the click on 63 still ends the box.
    host->ExpectBox("NoCaption").CloseBox().Click(63);
    EXPECT_EQ(DialogBoxParam("NoCaption", SampleProc, 0), 63);
    ASSERT_EQ(host->Errors().size(), 1u);  // the close box does not exist
    EXPECT_NE(host->Errors()[0].find("not possible"), std::string::npos);
    host = std::make_unique<ScriptedUiHost>(&templates);  // start clean for TearDown
    // The assignment above destroyed the old host, so the new one has to be installed as the
    // current one.
    SetUiHost(host.get());
}

// Clicking 113 before 112 shows that the groups are separate: 112 clears 111 but leaves 113
// checked. The second click on 103 disables 130 again, so the click on 130 is refused and leaves
// exactly one error.
TEST_F(DialogFlow, RadioGroupsCheckBoxesAndDisabledControls)
{
    host->ExpectBox("Sample")
        .Inspect([](HDLG d) {
            EXPECT_EQ(IsDlgButtonChecked(d, 111), BST_CHECKED);
            EXPECT_EQ(GetDlgItemText(d, 101), "start");
            EXPECT_FALSE(IsDlgItemEnabled(d, 130));
            EXPECT_EQ(GetWindowLongPtr(d, GWLP_USERDATA), 55);
            EXPECT_EQ(GetDlgItemFocus(d), 101);  // first control that takes the focus
        })
        .Click(113)
        .Click(112)
        .Click(103)
        .Inspect([](HDLG d) {
            // 112 took the check from 111, not from 113 in the next group.
            EXPECT_EQ(IsDlgButtonChecked(d, 111), BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(d, 112), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(d, 113), BST_CHECKED);
            EXPECT_TRUE(IsDlgItemEnabled(d, 130));
        })
        .Click(103)
        .Click(130)  // disabled again: refused
        .Click(2);
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 55), IDCANCEL);
    ASSERT_EQ(host->Errors().size(), 1u);
    EXPECT_NE(host->Errors()[0].find("disabled"), std::string::npos);
    host = std::make_unique<ScriptedUiHost>(&templates);
    SetUiHost(host.get());
}

TEST_F(DialogFlow, SortedListsAndFinding)
{
    host->ExpectBox("Sample")
        .Inspect([](HDLG d) {
            EXPECT_EQ(ListGetText(d, 121, 0), "Apple");
            EXPECT_EQ(ListGetText(d, 121, 1), "fig");
            EXPECT_EQ(ListGetText(d, 121, 2), "pear");
            // The search starts after the given line, with -1 meaning from the top, and matches
            // the beginning of a line without regard to case: "PE" finds "pear".
            EXPECT_EQ(ListFindString(d, 121, -1, "PE"), 2);
            EXPECT_EQ(ListFindString(d, 121, 2, "a"), 0);  // wraps round
            EXPECT_EQ(ListFindString(d, 121, -1, "z"), LB_ERR);
            EXPECT_EQ(ListGetCurSel(d, 121), LB_ERR);
            EXPECT_EQ(ListSetCurSel(d, 121, 5), LB_ERR);
            EXPECT_EQ(ListSetCurSel(d, 121, 1), 1);
            EXPECT_TRUE(ListSetItemData(d, 121, 1, 77));
            EXPECT_EQ(ListGetItemData(d, 121, 1), 77);
            // Selecting -1 clears the selection and also returns LB_ERR, so this return value
            // alone does not mean failure. The next line checks that the selection is really gone.
            EXPECT_EQ(ListSetCurSel(d, 121, -1), LB_ERR);
            EXPECT_EQ(ListGetCurSel(d, 121), LB_ERR);
            EXPECT_EQ(ListGetCount(d, 101), LB_ERR);  // an edit is no list
        })
        .Click(2);
    DialogBoxParam("Sample", SampleProc, 0);
}

TEST_F(DialogFlow, ListKeysGoToTheProcedureFirst)
{
    host->ExpectBox("Sample")
        .Select(120, 0)
        .ListKey(120, VK_DOWN)  // the procedure leaves it to the list
        .ListKey(120, VK_END)   // the procedure selects the last line itself
        .Inspect([](HDLG d) { EXPECT_EQ(ListGetCurSel(d, 120), 2); })
        .ListKey(120, VK_ESCAPE);  // the procedure ends the box
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 0), 0);
    const std::vector<std::string> expected = {"init",          "command 120/1", "key 40 at 0",
                                               "command 120/1", "key 35 at 1",   "key 27 at 2",
                                               "destroy Sample"};
    EXPECT_EQ(log.events, expected);
}

TEST_F(DialogFlow, ProcedureOpensANestedBoxAndAMessageBoxFromANotification)
{
    // One script serves all open boxes in the order they need it: Enter goes to the nested box,
    // IDNO to the message box, and the last click to the outer box. Its number edit was never
    // filled, hence 100.
    host->ExpectBox("Sample")
        .DoubleClick(120, 1)
        .ExpectBox("NoCaption")
        .PressEnter()  // default button 61
        .AnswerMessage(IDNO)
        .Click(1);
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 0), 100);
    EXPECT_EQ(log.nestedResult, 61);
    EXPECT_EQ(log.messageResult, IDNO);
    ASSERT_EQ(host->Messages().size(), 1u);
    EXPECT_EQ(host->Messages()[0].request.text, "Sure?");
    EXPECT_EQ(host->Messages()[0].request.icon, MessageIcon::Question);
    EXPECT_TRUE(host->ScriptDone());
}

TEST_F(DialogFlow, ColouredListLinesKeepTheirTextAndLook)
{
    host->ExpectBox("Sample")
        .Inspect([](HDLG d) {
            ListItemLook look;
            look.text = Rgb(0, 255, 255);
            look.back = Rgb(0, 0, 0);
            look.selectedBack = Rgb(128, 64, 64);
            look.hiddenPrefix = 1;
            const int index = ListAddString(d, 120, "2  17   Easy One", look);
            // Three lines came from the init message. This one is appended as the fourth although
            // its text would sort between "1first" and "3second", so list 120 keeps the order of
            // adding.
            EXPECT_EQ(index, 3);
            EXPECT_EQ(ListGetText(d, 120, index), "2  17   Easy One");
            const DialogState* box = LookupDialog(d);
            // The look is read from the box's state, where list 120 is the control at index 9. A
            // hidden prefix of 1 does not shorten the text that ListGetText returns.
            EXPECT_EQ(box->controls[9].lines[3].look.text, Rgb(0, 255, 255));
            EXPECT_EQ(box->controls[9].lines[3].look.hiddenPrefix, 1u);
        })
        .Click(2);
    DialogBoxParam("Sample", SampleProc, 0);
}

TEST_F(DialogFlow, EndDialogDuringInitReturnsAtOnce)
{
    // Captures nothing, so the plus sign below can turn it into the plain function pointer a
    // dialog procedure has to be.
    static auto endAtOnce = [](HDLG d, unsigned m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_INITDIALOG)
            EndDialog(d, 9);
        return 1;
    };
    // No steps are queued, because the box ends before the user could act. ScriptDone then
    // confirms that the expected box was really opened.
    host->ExpectBox("Sample");
    EXPECT_EQ(DialogBoxParam("Sample", +endAtOnce, 0), 9);
    EXPECT_TRUE(host->ScriptDone());
}

TEST_F(DialogFlow, OnlyTheFirstEndCounts)
{
    host->ExpectBox("NoCaption").Inspect([](HDLG d) {
        // Two presses queued in one frame: the box ends with the first.
        UserClick(d, 61);
        // This click comes after the box has been told to end with 61 and must not replace that
        // result with 63.
        UserClick(d, 63);
    });
    EXPECT_EQ(DialogBoxParam("NoCaption", SampleProc, 0), 61);
}

TEST_F(DialogFlow, ModelessBoxLivesUntilEndedAndItsHandleGoesStale)
{
    // A modeless box returns its handle at once, so the test drives it directly instead of
    // queueing a script.
    HDLG box = CreateDialogParam("NoCaption", SampleProc, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(host->FindBox("nocaption"), box);
    EXPECT_TRUE(SetWindowText(box, "Playback Game"));
    EXPECT_EQ(GetWindowText(box), "Playback Game");
    EXPECT_TRUE(SetWindowPos(box, 421, 280));
    DialogRect rect;
    ASSERT_TRUE(GetWindowRect(box, &rect));
    // SetWindowPos moved the box only; its size of 200 by 80 is unchanged.
    EXPECT_EQ(rect, (DialogRect{421, 280, 200, 80}));
    // A command sent by the program reaches the procedure at once.
    SendMessage(box, WM_COMMAND, MakeWParam(139, 0), 0);
    EXPECT_EQ(log.events.back(), "command 139/0");
    // The menu is closed to the user while the box is open.
    Menu bar;
    bar.AppendString(101, "&New");
    host->SetMenu(&bar);
    EXPECT_FALSE(host->ClickMenu(101));

    // Acts at once, without a script. Button 63 ends the box, so its destroy message is already
    // the last event on the next line.
    host->ClickNow(box, 63);
    EXPECT_EQ(log.events.back(), "destroy NoCaption");
    EXPECT_FALSE(IsWindow(box));
    // A handle of an ended box is harmless to use: setters answer false, SendMessage gives 0, and
    // the box can no longer be found by name.
    EXPECT_FALSE(SetDlgItemText(box, 62, "gone"));
    EXPECT_EQ(SendMessage(box, WM_COMMAND, 139, 0), 0);
    EXPECT_EQ(host->FindBox("NoCaption"), nullptr);
    EXPECT_TRUE(host->ClickMenu(101));
    // A menu click is posted to the program as a WM_COMMAND with the item's id in the low word.
    // The click refused while the box was open left nothing here.
    ASSERT_EQ(host->Posted().size(), 1u);
    EXPECT_EQ(host->Posted()[0].message, WM_COMMAND);
    EXPECT_EQ(LowWord(host->Posted()[0].wParam), 101u);
}

// Three separate reasons to refuse a click: a grayed item, an unknown id, and a disabled main
// window, which blocks even a normal item. Items inside a popup are found from the bar by id.
TEST_F(DialogFlow, GrayedMenuItemsCannotBeClicked)
{
    Menu bar;
    auto game = std::make_unique<Menu>();
    game->AppendString(117, "S&ave Recording\tF6", MF_GRAYED);
    game->AppendString(103, "&Exit");
    bar.AppendPopup(std::move(game), "&Game");
    host->SetMenu(&bar);
    EXPECT_FALSE(host->ClickMenu(117));
    EXPECT_FALSE(host->ClickMenu(999));
    host->EnableMainWindow(false);
    EXPECT_FALSE(host->ClickMenu(103));
    host->EnableMainWindow(true);
    EXPECT_TRUE(host->ClickMenu(103));
}

TEST_F(DialogFlow, UnexpectedBoxIsReportedAndCancelled)
{
    // With nothing scripted, the host cancels the box instead of waiting for a user who will never
    // come.
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 0), IDCANCEL);
    ASSERT_EQ(host->Errors().size(), 2u);
    host = std::make_unique<ScriptedUiHost>(&templates);
    SetUiHost(host.get());
}

TEST_F(DialogFlow, ItemTextIsCutByUtf16Units)
{
    host->ExpectBox("Sample")
        .Type(101, "Fran\xc3\xa7ois\xf0\x9f\x99\x82")
        .Inspect([](HDLG d) {
            // The limit counts UTF-16 units, with no place taken for a terminator. The c with
            // cedilla is one unit though two bytes in UTF-8, so "François" takes 8. A limit of 9
            // would split the emoji's pair and drops it whole; 10 keeps it.
            EXPECT_EQ(GetDlgItemText(d, 101, 4), "Fran");
            EXPECT_EQ(GetDlgItemText(d, 101, 5), "Fran\xc3\xa7");
            EXPECT_EQ(GetDlgItemText(d, 101, 9), "Fran\xc3\xa7ois");  // the emoji needs 2 units
            EXPECT_EQ(GetDlgItemText(d, 101, 10), "Fran\xc3\xa7ois\xf0\x9f\x99\x82");
        })
        .Click(2);
    DialogBoxParam("Sample", SampleProc, 0);
}

// What a procedure keeps with a box (SetProp) belongs to that box alone and
// goes with it: the next box starts without it, and the handle of a box
// that ended answers "absent".
TEST_F(DialogFlow, PropsBelongToTheirBoxAndGoWithIt)
{
    // Kept outside the script so that the handle can be tried again after its box has ended.
    HDLG first = nullptr;
    host->ExpectBox("Sample")
        .Inspect([&](HDLG d) {
            first = d;
            EXPECT_EQ(GetProp(d, "line", -1), -1);
            EXPECT_TRUE(SetProp(d, "line", 24));
            EXPECT_TRUE(SetProp(d, "other", 5));
            // Setting a name again replaces its value, 24 by 3, and leaves "other" alone.
            EXPECT_TRUE(SetProp(d, "line", 3));
            EXPECT_EQ(GetProp(d, "line", -1), 3);
            EXPECT_EQ(GetProp(d, "other"), 5);
        })
        .Click(2);
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 55), IDCANCEL);
    EXPECT_EQ(GetProp(first, "line", -1), -1);
    EXPECT_FALSE(SetProp(first, "line", 1));
    host->ExpectBox("Sample")
        .Inspect([&](HDLG d) {
            // The second box gets a different handle, so the old one cannot reach it by accident.
            EXPECT_NE(d, first);
            EXPECT_EQ(GetProp(d, "line", -1), -1);
        })
        .Click(2);
    EXPECT_EQ(DialogBoxParam("Sample", SampleProc, 55), IDCANCEL);
}
