/*
 * Routes modal messages to a replaceable handler and describes the button sets such a handler can
 * offer. ShowMessage passes its arguments on unchanged and returns the handler's answer. The
 * default handler shows no box: it logs the text and answers from the same table that
 * MessageButtonResults exposes.
 */
#include "framework/core/MessageBox.h"

#include "framework/core/Log.h"

#include <cstdio>
#include <string>

namespace Orbwright {

namespace {

struct ButtonSet {
    int count;
    int results[3];
};

// Rows are indexed by MessageButtons value and must keep that order. Unused places are zero, which
// equals ResultOk, so only the first count entries mean anything.
constexpr ButtonSet kSets[12] = {
    {1, {ResultOk}},
    {2, {ResultOk, ResultCancel}},
    {2, {ResultOk, ResultClose}},
    {2, {ResultYes, ResultNo}},
    {2, {ResultYes, ResultClose}},
    {3, {ResultYes, ResultNo, ResultCancel}},
    {3, {ResultYes, ResultNo, ResultClose}},
    {3, {ResultIgnore, ResultAbort, ResultRetry}},
    {3, {ResultIgnore, ResultRetry, ResultClose}},
    {2, {ResultRetry, ResultCancel}},
    {2, {ResultRetry, ResultClose}},
    {1, {ResultClose}},
};

int DefaultHandler(int kind, int buttons, const char* text, const char* caption, bool)
{
    const int level = kind == MessageError     ? LogError
                      : kind == MessageWarning ? LogWarning
                                               : LogInfo;
    std::string line;
    if (caption && *caption)
        line = std::string(caption) + ": ";
    line += text ? text : "";
    if (Log* log = GetLog())
        log->Write(level, line.c_str());
    else
        std::fprintf(stderr, "%s%s\n", LogLevelPrefix(level), line.c_str());
    int count;
    return MessageButtonResults(buttons, &count)[0];
}

MessageHandler g_handler = DefaultHandler;

}  // namespace

const int* MessageButtonResults(int buttons, int* count)
{
    // Values such as -1 or 12 fall back to row 0. The returned pointer refers to the static table,
    // so callers never free it.
    const ButtonSet& set = kSets[(buttons >= 1 && buttons <= 11) ? buttons : 0];
    if (count)
        *count = set.count;
    return set.results;
}

int MessageDismissResult(int buttons)
{
    switch (buttons) {
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case 11: return ResultClose;
    // Sets 3 and 7 answer ResultCancel although they offer no such button, so callers must expect
    // it.
    default: return (buttons >= 1 && buttons <= 11) ? ResultCancel : ResultOk;
    }
}

int ShowMessage(int kind, int buttons, const char* text, const char* caption, bool captionIsTitle)
{
    return g_handler(kind, buttons, text, caption, captionIsTitle);
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    MessageHandler previous = g_handler;
    // g_handler is never null, which lets ShowMessage call it without a test.
    g_handler = handler ? handler : DefaultHandler;
    return previous;
}

}  // namespace Orbwright
