// The queue of messages waiting for their box's procedure. Notifications are
// made while a UI frame is being built and delivered only after it, so a
// procedure may open other boxes or end its own without tearing a frame.
#include "framework/ui/Dialog.h"
#include "framework/ui/DialogInput.h"

#include <deque>

namespace Orbwright {

using namespace Win32;

namespace {

struct Pending {
    HDLG dialog;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
};

std::deque<Pending>& Queue()
{
    static std::deque<Pending> queue;
    return queue;
}

void (*g_postHook)() = nullptr;

}  // namespace

bool PostMessage(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!LookupDialog(dialog))
        return false;
    Queue().push_back({dialog, message, wParam, lParam});
    if (g_postHook)
        g_postHook();
    return true;
}

size_t PendingDialogMessages()
{
    return Queue().size();
}

void SetDialogPostHook(void (*hook)())
{
    g_postHook = hook;
}

size_t DispatchDialogMessages()
{
    size_t delivered = 0;
    // One at a time: a procedure may run a nested loop that dispatches too.
    while (!Queue().empty()) {
        const Pending m = Queue().front();
        Queue().pop_front();
        const DialogState* box = LookupDialog(m.dialog);
        if (!box || box->ended)
            continue;
        const intptr_t answer = SendMessage(m.dialog, m.message, m.wParam, m.lParam);
        ++delivered;
        if (m.message == WM_CLOSE && answer == 0) {
            ApplyDefaultClose(m.dialog);
        } else if (m.message == WM_VKEYTOITEM) {
            const int list = static_cast<int>(m.lParam);
            if (answer == 0 || answer == VKEY_DEFAULT)
                ApplyListDefaultKey(m.dialog, list, LowWord(m.wParam));
            else if (answer > 0)
                ListSetCurSel(m.dialog, list, static_cast<int>(answer));
        }
    }
    return delivered;
}

}  // namespace Orbwright
