#!/usr/bin/env bash
# The session's termination signals end the game at once, whatever it
# shows, without asking, and with exit status 0; each of SIGTERM, SIGHUP and
# SIGINT in each state:
#   title     the title picture (nothing runs: the loop sleeps until an event)
#   rest      a level after a step, the world at rest
#   picker    the level picker (a modal box), recording switched on
#   question  the game-in-progress question (a modal message box)
#   editor    the level editor, nothing changed
#   playback  the playback box over a loaded recording, not started
# Animation is off, so that in each state the loop falls asleep until an
# event: the signal is sent once it has ("asleep" in the event log).
# "At once": the window's loop itself sees the signal and says so in the
# event log ("session-end"); were it asleep and deaf to it, only the
# watchdog would end the game, a second later and without that line. A
# recording in progress or a game in progress is saved beside the level
# file under the first free default name; a state with nothing to keep
# writes nothing.
#
# usage: e2e_SessionEnd.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
mkdir -p "$(dirname "$settings_file")"
printf '{\n\t"OPT" : {\n\t\t"Animation" : (bool) false,\n\t}\n}\n' > "$settings_file"

# Sends the signal and waits for the end; sets exit_status and ended (1 when
# the loop ended the session). The 10 s bound only catches a hang.
zb_signal_end() {  # zb_signal_end SIGNAL
  kill "-$1" "$pid"
  zb_wait_until 10 zb_exited || kill -KILL "$pid"
  wait "$pid"
  exit_status=$?
  pid=""
  ended=0
  grep -qx 'session-end' "$events" && ended=1
}
zbs_count() { find "$work/game" -maxdepth 1 -name '*.zpb' | wc -l; }
zb_state_is() { grep '^state ' "$events" | tail -n 1 | grep -q " $1 "; }

# A recording of level 1 ("First Steps"): two steps up.
make_recording() {
  { printf 'First Steps'; head -c 20 /dev/zero; printf 'Tester'; head -c 25 /dev/zero
    printf '\001\000\002\000\046\046'; } > "$1"
}

# --- each state: how to get there, and what the end keeps -----------------------
to_title() { :; }
kept_title() { check "$row: nothing is written" "$(zbs_count)" 0; }

to_rest() { zb_start_level && zb_key_done Up; }
kept_rest() {
  check "$row: the game in progress is kept under the first default name" \
    "$(zb_file_size "$work/game/Zentrobox_0001.zpb")" 67
}

# A file of the first default name is there already and stays as it was.
to_picker() {
  printf 'kept' > "$work/game/Zentrobox_0001.zpb"
  zb_start_level || return 1
  zb_key F5
  zb_wait_until 10 zb_state_is recording=1 || { echo "     recording did not start"; return 1; }
  zb_key_done Up Up
  zb_act_await 10 'box-shown dialog LOADLEV' zb_key l
}
kept_picker() {
  check "$row: the file of the first default name is left alone" \
    "$(cat "$work/game/Zentrobox_0001.zpb")" kept
  local saved="$work/game/Zentrobox_0001 (2).zpb"
  check "$row: the recording is saved under the next free name, two keys" "$(zb_file_size "$saved")" 68
  check "$row: its keys" "$(zb_bytes "$saved" 66 2)" "38 38"
  grep -q "saved as .*Zentrobox_0001 (2).zpb" "$work/game.log"
  check_true "$row: the game says where it saved the recording" test $? -eq 0
}

to_question() {
  zb_start_level && zb_key_done Right || return 1
  zb_act_await 10 'box-shown message .*' zb_request_close
}
kept_question() {
  check "$row: the unsaved game is kept under the first default name" \
    "$(zb_file_size "$work/game/Zentrobox_0001.zpb")" 67
}

to_editor() {
  zb_start_level || return 1
  zb_skip_events
  zb_key F9
  zb_wait_until 10 zb_state_is editor=1
}
kept_editor() {
  check "$row: nothing is written" "$(find "$work/game" -maxdepth 1 -name '*.zpb' -o -name '*.unsaved' | wc -l)" 0
  check "$row: the level file is untouched" "$(cmp -s "$run_dir/Zentrobox.lvl" "$work/game/Zentrobox.lvl" && echo same)" same
}

# The open chooser, the playback's question (OK), then the playback box.
to_playback() {
  make_recording "$work/game/Two.zpb"
  zb_start_level || return 1
  zb_act_await 10 'box-shown file .*' zb_key F7 || return 1
  xdotool type --window "$wid" "Two.zpb"
  zb_act_await 10 'box-shown message .*' zb_key Return || return 1
  zb_act_await 10 'box-shown dialog PLAYBOX' zb_key Return
}
kept_playback() { check "$row: nothing is written beside the recording played" "$(zbs_count)" 1; }

# --- the table: every signal in every state ---------------------------------------
for state in title rest picker question editor playback; do
  for sig in TERM HUP INT; do
    row="$state, SIG$sig" failed_before=$fail
    rm -f "$work/game/"*.zpb "$work/game/"*.unsaved
    : > "$work/game.log"
    zb_launch
    if ! "to_$state"; then
      echo "FAIL $row: the state was not reached"
      fail=1
      kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
      continue
    fi
    check_true "$row: the loop falls asleep" zb_await 10 asleep
    [ -n "${ZB_KEEP_SHOTS:-}" ] && { zb_shot; cp "$work/shot.png" "$ZB_KEEP_SHOTS/session-end-$state.png"; }
    zb_signal_end "$sig"
    check "$row: the window's loop ends the session" "$ended" 1
    check "$row: exit status" "$exit_status" 0
    "kept_$state"
    [ "$fail" = "$failed_before" ] || { echo "--- game log ($row)"; cat "$work/game.log"; }
  done
done
zb_finish
