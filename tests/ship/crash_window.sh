#!/usr/bin/env bash
# The crash question in the helper's own window, on a bare Xvfb (no window
# manager, no zenity, only the server's built-in "fixed" core font): a
# program of ours crashes with the handler installed, the window captioned
# "Crash" appears with the question drawn in it, Yes opens "Save Crash Dump"
# holding the proposed path in the documents folder, Save writes the dump,
# and LLDB reads it. No in the question writes nothing. A program killed
# while the question is open takes the question with it.
#
# usage: crash_window.sh CRASHING_PROGRAM HELPER
set -u
program="$1" helper="$2"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
unset ZENTROBOX_CRASH_SCRIPT
export XDG_DOCUMENTS_DIR="$HOME/Documents"
# The helper's output is checked: no list of the suppressed library leaks.
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"

window_named() {  # window_named TITLE: the id of the window with exactly that name
  local w
  for _ in $(seq 1 300); do
    w="$(xdotool search --name "^$1\$" 2>/dev/null | head -1)"
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
# Distinct colours in the window: a drawn box has text, an icon and buttons.
colours() {
  timeout 10 import -window "$1" "$work/shot.png" 2>/dev/null
  [ -n "${ZB_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$ZB_KEEP_SHOTS/crash-$2.png"
  convert "$work/shot.png" -format "%k" info:
}
crash() {  # the crashing program is `pid`, so that the session's clean-up ends it
  (cd "$work" && exec "$program" "$helper" null) > "$work/game.log" 2>&1 &
  pid=$!
}
drawn() {  # drawn WINDOW NAME: polls until the window shows a drawn box
  local n=0
  for _ in $(seq 1 75); do
    n="$(colours "$1" "$2")"
    [ "${n:-0}" -gt 20 ] && break
    sleep 0.2
  done
  echo "${n:-0}"
}
title_is() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; }
press_until() {  # press_until WINDOW KEY COMMAND...: KEY to WINDOW until COMMAND holds (30 s)
  # A key that arrives before the window takes input is lost: the window
  # then still shows what it showed, and the key goes again. A window that
  # is gone gets no more keys, and its key is let go at the end: a window
  # that goes on the key's press takes its release with it, and the server
  # would hold the key down for the next window (the crash boxes take a key
  # already down when they appear for no answer, but SDL reports it pressed).
  local window="$1" key="$2" shown; shift 2
  shown="$(xdotool getwindowname "$window" 2>/dev/null)"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    title_is "$window" "$shown" || break
    xdotool key --window "$window" "$key" 2>/dev/null
    zb_wait_until 3 "$@" && { xdotool keyup "$key" 2>/dev/null; return 0; }
  done
  xdotool keyup "$key" 2>/dev/null
  "$@"
}
ended() {  # waits up to 30 s for the crashed program; its status in $status
  if ! zb_wait_until 30 zb_exited; then
    echo "FAIL the crashed program did not end"
    fail=1
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid"; status=$?
  pid=""
}

# --- No ------------------------------------------------------------------------------
rm -f "$XDG_DOCUMENTS_DIR"/*.dmp
# This time the program names a window of its own (an xmessage standing in
# for the game's), as the game does: the question stands over it.
xmessage -title zb-stand-in-game "the game" > /dev/null 2>&1 &
stand_in=$!
parent="$(window_named zb-stand-in-game)" || { echo "FAIL the stand-in window did not open"; exit 1; }
export ZENTROBOX_CRASH_PARENT_WINDOW="$((parent))"
crash
unset ZENTROBOX_CRASH_PARENT_WINDOW
wid="$(window_named Crash)" ||
  { echo "FAIL no window captioned Crash the second time"; cat "$work/game.log"; zb_xvfb_report; exit 1; }
drawn "$wid" again > /dev/null
check "the question is transient for the program's window" \
  "$(xprop -id "$wid" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')" "$(printf '0x%x' "$parent")"
press_until "$wid" Escape zb_exited
ended
check "No: the program ends with its crash" "$status" 139
check "No: no dump" "$(find "$XDG_DOCUMENTS_DIR" -name '*.dmp' | wc -l)" 0
kill "$stand_in" 2>/dev/null
wait "$stand_in" 2>/dev/null

# --- the crashed program goes while the question is open ------------------------
# (killed, or ended by the session's watchdog): the question goes with it.
crash
wid="$(window_named Crash)" ||
  { echo "FAIL no window captioned Crash the third time"; cat "$work/game.log"; zb_xvfb_report; exit 1; }
drawn "$wid" orphan > /dev/null
kill -KILL "$pid"
ended
gone=no
for _ in $(seq 1 100); do
  xdotool search --name '^Crash$' > /dev/null 2>&1 || { gone=yes; break; }
  sleep 0.1
done
check "the question closes once the crashed program is gone" "$gone" yes
# --- Yes, then Save ------------------------------------------------------------
crash
wid="$(window_named Crash)" || { echo "FAIL no window captioned Crash"; cat "$work/game.log"; exit 1; }
echo "ok   the question window is captioned Crash"
# A key sent before the window is drawn and takes input would be lost.
n="$(drawn "$wid" question)"
[ "${n:-0}" -gt 20 ] && echo "ok   the question is drawn ($n colours)" || { echo "FAIL an empty window ($n colours)"; fail=1; }
# Yes turns the question window into the save box: the same window, captioned anew.
press_until "$wid" Return title_is "$wid" "Save Crash Dump" ||
  { echo "FAIL no save box after Yes"; kill -KILL "$pid"; zb_finish; }
save="$(window_named 'Save Crash Dump')" || { echo "FAIL the save box is not found"; kill -KILL "$pid"; zb_finish; }
drawn "$save" save > /dev/null
press_until "$save" Return zb_exited
ended
check "the program still ends with its crash" "$status" 139
shopt -s nullglob
dumps=("$XDG_DOCUMENTS_DIR"/Zentrobox*.dmp)
check "one dump in the documents folder" "${#dumps[@]}" 1
dump="${dumps[0]:-none}"
check "it is a minidump" "$(head -c 4 "$dump" 2>/dev/null)" MDMP
if [ -x /usr/bin/lldb ]; then
  trace="$(lldb --batch --no-lldbinit "$program" -c "$dump" -o "thread backtrace all" 2>&1)"
  if grep -q ZentroboxCrashTestDereferenceNull <<<"$trace"; then
    echo "ok   lldb names the crashing function"
  else
    echo "FAIL lldb does not read the dump:"; echo "$trace"; fail=1
  fi
fi
check "nothing on the terminal when the player was asked" "$(cat "$work/game.log")" ""

zb_finish
