#!/usr/bin/env bash
# The session's termination signals end the game within a second, whatever
# box is open, without asking, and with exit status 0. A recording in
# progress is saved beside the level file under the first free default name;
# a game with nothing to keep writes nothing.
#
# usage: e2e_SessionEnd.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder

# Sends the signal and waits for the end; sets ended_ms and exit_status.
zb_signal_end() {  # zb_signal_end SIGNAL
  local start now
  start=$(date +%s%N)
  kill "-$1" "$pid"
  for _ in $(seq 1 100); do
    zb_running || break
    sleep 0.02
  done
  now=$(date +%s%N)
  ended_ms=$(( (now - start) / 1000000 ))
  if zb_running; then
    zb_wait_until 10 zb_exited || kill -KILL "$pid"
  fi
  wait "$pid"
  exit_status=$?
  pid=""
}
zbs_count() { find "$work/game" -maxdepth 1 -name '*.zpb' | wc -l; }

# --- SIGTERM with the level picker open, recording switched on ---------------
# A file of the first default name is there already and stays as it was.
printf 'kept' > "$work/game/Zentrobox_0001.zpb"
zb_launch
zb_start_level
zb_key F5
sleep 0.3
zb_key Up
sleep 0.4
zb_key Up
sleep 0.4
zb_shot
zb_region before 0 "$inset" 609 403
zb_key l
sleep 1
zb_shot
zb_region picker 0 "$inset" 609 403
d="$(zb_region_differs before picker)"
check_true "the level picker opens over the board ($d pixels)" test "${d:-0}" -gt 5000
[ -n "${ZB_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$ZB_KEEP_SHOTS/session-end-picker.png"
zb_signal_end TERM
check_true "SIGTERM ends the game within a second (${ended_ms} ms)" test "$ended_ms" -lt 1000
check "exit status after SIGTERM" "$exit_status" 0
check "the file of the first default name is left alone" "$(cat "$work/game/Zentrobox_0001.zpb")" kept
saved="$work/game/Zentrobox_0001 (2).zpb"
check "the recording is saved under the next free name, two keys" "$(zb_file_size "$saved")" 68
check "its keys" "$(zb_bytes "$saved" 66 2)" "38 38"
grep -q "saved as .*Zentrobox_0001 (2).zpb" "$work/game.log"
check_true "the game says where it saved the recording" test $? -eq 0

# --- SIGHUP with the game-in-progress question open --------------------------
rm -f "$work/game/"*.zpb
zb_launch
zb_start_level
zb_key Right
sleep 0.5
zb_request_close
check_true "the close question opens" zb_wait_until 10 zb_box_open
[ -n "${ZB_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$ZB_KEEP_SHOTS/session-end-question.png"
zb_signal_end HUP
check_true "SIGHUP ends the game within a second (${ended_ms} ms)" test "$ended_ms" -lt 1000
check "exit status after SIGHUP" "$exit_status" 0
check "the unsaved game is kept under the first default name" \
  "$(zb_file_size "$work/game/Zentrobox_0001.zpb")" 67

# --- SIGINT with nothing to keep -------------------------------------------------
rm -f "$work/game/"*.zpb
zb_launch
sleep 0.5
zb_signal_end INT
check_true "SIGINT ends the game within a second (${ended_ms} ms)" test "$ended_ms" -lt 1000
check "exit status after SIGINT" "$exit_status" 0
check "nothing is written" "$(zbs_count)" 0
zb_finish
