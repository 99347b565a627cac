#!/usr/bin/env bash
# A termination signal while the recording cannot be saved, and while the
# main thread is stuck:
#   - {full disk, read-only folder} x {TERM, HUP, INT}, recording on, three
#     keys: the window's loop ends the session ("session-end" in the event
#     log) with exit status 0, opens no box, does not crash, and says on
#     stderr (its log) that the game in progress could not be saved, with
#     the reason; no temporary is left behind;
#   - the main thread kept busy on purpose (ZENTROBOX_TEST_STALL_PICKER, the
#     level picker never opens): the loop never sees the signal, the
#     watchdog saves the recording with the keys carried out, says so, and
#     exit status is 0;
#   - the level editor open with an unsaved change: SIGTERM keeps the level
#     file as it would be saved beside it (Zentrobox.lvl.unsaved), leaves
#     the level file alone, and the next start tells of it in a box.
# Each end is waited for at most 10 s: that bound only catches a hang.
# The full disk is a small tmpfs, the read-only folder a read-only bind
# mount, each in a mount namespace of the game's own (unshare); where no
# such namespace can be made the table is skipped (exit 77).
#
# usage: e2e_SessionEndSaves.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb "$0" "$@"

stage="$work/stage"
mkdir -p "$stage"
cp -r "$run_dir/Languages" "$run_dir/Zentrobox.lvl" "$stage/"
[ -e "$stage/Zentrobox.lvl" ] || { echo "FAIL no Zentrobox.lvl in $run_dir (build everything first)"; exit 1; }

# unshare as root, or with a user namespace of our own otherwise.
if [ "$(id -u)" = 0 ]; then unshare_cmd=(unshare -m --propagation private)
else unshare_cmd=(unshare -Urm --propagation private); fi
if ! "${unshare_cmd[@]}" true 2>/dev/null; then
  echo "SKIP no mount namespace can be made here"
  exit 77
fi

# launch_in KIND [ENV...]: the game in $work/game made KIND (full, readonly,
# plain) inside its own mount namespace; waits for its first frame.
launch_in() {
  local kind="$1"; shift
  rm -rf "$work/game"; mkdir -p "$work/game"
  zb_events_reset
  cp -r "$stage"/. "$work/game/"
  env "$@" "${unshare_cmd[@]}" bash -c '
    g="$1" kind="$2" game="$3" stage="$4"
    case "$kind" in
      full)
        mount -t tmpfs -o size=2m tmpfs "$g" || exit 90
        cp -r "$stage"/. "$g"/
        dd if=/dev/zero of="$g/filler" bs=4k 2>/dev/null
        sync ;;
      readonly)
        mount --bind "$g" "$g" && mount -o remount,bind,ro "$g" "$g" || exit 90 ;;
    esac
    cd "$g" && exec "$game"' launch "$work/game" "$kind" "$game" "$stage" >> "$work/game.log" 2>&1 &
  pid=$!
  zb_find_window 30 || { echo "FAIL no window ($kind)"; cat "$work/game.log"; exit 1; }
  zb_await 30 'frame [0-9]+' || { echo "FAIL no frame shown ($kind)"; cat "$work/game.log"; exit 1; }
  zb_geometry
}

# Sends the signal and waits for the end; sets exit_status and ended (1 when
# the window's loop ended the session, 0 when the watchdog did).
signal_end() {  # signal_end SIGNAL
  kill "-$1" "$pid"
  zb_wait_until 10 zb_exited || kill -KILL "$pid"
  wait "$pid"
  exit_status=$?
  pid=""
  ended=0
  grep -qx 'session-end' "$events" && ended=1
}
state_is() { grep '^state ' "$events" | tail -n 1 | grep -q " $1 "; }

# Title picture away, recording on, three keys carried out.
record_three_keys() {
  zb_start_level
  zb_key F5
  zb_wait_until 10 state_is recording=1 || { echo "FAIL recording did not start"; fail=1; }
  zb_key_done Up Up Up
}

# --- the table: the recording cannot be saved ------------------------------------
for kind in full readonly; do
  for sig in TERM HUP INT; do
    : > "$work/game.log"
    launch_in "$kind"
    record_three_keys
    signal_end "$sig"
    check "$kind, SIG$sig: exit status 0, no crash" "$exit_status" 0
    check "$kind, SIG$sig: the window's loop ends the session" "$ended" 1
    grep -q "the game in progress could not be saved as .*Zentrobox_0001.zpb: " "$work/game.log"
    check_true "$kind, SIG$sig: the failed save is told on stderr" test $? -eq 0
    case "$kind" in
      full) reason="the disk is full" ;;
      readonly) reason="the folder is read-only" ;;
    esac
    grep -q "could not be saved as .*: $reason" "$work/game.log"
    check_true "$kind, SIG$sig: with its reason ($reason)" test $? -eq 0
    if [ "$kind" = readonly ]; then
      check "$kind, SIG$sig: nothing is written, no temporary is left" \
        "$(find "$work/game" -maxdepth 1 \( -name '*.zpb' -o -name '*.tmp-*' \) | wc -l)" 0
    fi
    if grep -q 'Zentrobox has crashed\|AddressSanitizer\|runtime error:' "$work/game.log"; then
      echo "FAIL $kind, SIG$sig: a crash report"; cat "$work/game.log"; fail=1
    fi
  done
done

# --- the main thread kept busy: the watchdog saves the recording --------------------
: > "$work/game.log"
launch_in plain ZENTROBOX_TEST_STALL_PICKER=1
record_three_keys
check_true "the main thread is stuck" zb_act_await 10 stalled zb_key l
signal_end TERM
check "stuck main thread: exit status after SIGTERM" "$exit_status" 0
check "stuck main thread: the watchdog, not the loop, ends the session" "$ended" 0
saved="$work/game/Zentrobox_0001.zpb"
check "stuck main thread: the recording is saved, three keys" "$(zb_file_size "$saved")" 69
check "stuck main thread: its keys" "$(zb_bytes "$saved" 66 3)" "38 38 38"
check "stuck main thread: its level number" "$(zb_bytes "$saved" 62 2)" "1 0"
grep -q "the game in progress was saved as .*Zentrobox_0001.zpb" "$work/game.log"
check_true "stuck main thread: the game says where it saved the recording" test $? -eq 0
check "stuck main thread: no temporary is left" \
  "$(find "$work/game" -maxdepth 1 -name '*.tmp-*' | wc -l)" 0

# --- the editor open with unsaved changes -------------------------------------------
# SIGTERM keeps them beside the level file, which stays as it was; the next
# start says so in a box, once.
: > "$work/game.log"
launch_in plain
zb_start_level
zb_key F9
zb_wait_until 10 state_is editor=1 || { echo "FAIL the editor did not open"; fail=1; }
zb_click 150 150
zb_wait_until 10 state_is edited=1 || { echo "FAIL the click changed nothing"; fail=1; }
signal_end TERM
check "editor: exit status after SIGTERM" "$exit_status" 0
check "editor: the level file is untouched" "$(cmp -s "$stage/Zentrobox.lvl" "$work/game/Zentrobox.lvl" && echo same)" same
kept="$work/game/Zentrobox.lvl.unsaved"
check "editor: the unsaved changes are kept beside it, whole" "$(zb_file_size "$kept")" "$(zb_file_size "$stage/Zentrobox.lvl")"
check_not "editor: with the change" "$(cmp -s "$stage/Zentrobox.lvl" "$kept" && echo same)" same
grep -q "unsaved changes were kept in .*Zentrobox.lvl.unsaved" "$work/game.log"
check_true "editor: the game says where it kept them" test $? -eq 0
zb_launch
check_true "editor: the next start tells of the kept changes in a box" zb_await 10 'box-shown message .*'
zb_shot
[ -n "${ZB_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$ZB_KEEP_SHOTS/session-end-edits-kept.png"
signal_end TERM
zb_finish
