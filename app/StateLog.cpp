/*
 * Builds one line of text from the game's state and the caller's strings, and writes it to the
 * test event log only when it differs from the last line written. Without the log, Note returns
 * before doing any of this work.
 */
#include "app/StateLog.h"

#include "framework/core/TestEvents.h"
#include "framework/ui/UiHost.h"
#include "game/CZbox.h"

#include <cstdio>

namespace ZbApp {

namespace {

// Blanks become "_", so that every value is one word of the line.
std::string Word(const std::string& text)
{
    // An empty text becomes "-", so the word after the "=" is never missing; "M: 2 S: 0" becomes
    // "M:_2_S:_0".
    std::string word = text.empty() ? std::string("-") : text;
    for (char& c : word)
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            c = '_';
    return word;
}

}  // namespace

bool StateLog::Active()
{
    return Orbwright::TestEvents::Enabled();
}

void StateLog::Note(const ZbGame::CZbox& game, const std::string& status, const std::string& shown,
                    const std::string& playbackBox, bool edited)
{
    if (!Active())
        return;
    const ZbGame::BoardState& b = game.board;
    char head[320];
    // Only numbers go through the fixed buffer; the texts, whose length is not bounded here, are
    // appended as std::string below.
    std::snprintf(head, sizeof head,
                  "state level=%d running=%d tank=%d,%d,%d moves=%u shots=%u keys=%u/%d "
                  "playback=%d playing=%d flagend=%d recording=%d autorecord=%d editor=%d "
                  "edited=%d main=%d",
                  game.Session().levelNumber, game.Session().running ? 1 : 0, b.tankX, b.tankY,
                  b.tankDir, unsigned(b.moves), unsigned(b.shots), unsigned(b.replayPos),
                  game.Session().keyLogLength, game.Session().playback ? 1 : 0,
                  game.Session().playing ? 1 : 0, game.PlaybackStoppedAtFlag() ? 1 : 0,
                  game.Session().recording ? 1 : 0, game.Options().autoRecord ? 1 : 0,
                  game.Session().editing ? 1 : 0, edited ? 1 : 0,
                  Orbwright::IsMainWindowEnabled() ? 1 : 0);
    std::string line = std::string(head) + " status=" + Word(status) +
                       " playbox=" + Word(playbackBox) + " shown=" + Word(shown);
    // last_ starts empty and a line never is, so the first call with the log on always writes.
    if (line == last_)
        return;
    last_ = line;
    Orbwright::TestEvents::Write(line);
}

}  // namespace ZbApp
