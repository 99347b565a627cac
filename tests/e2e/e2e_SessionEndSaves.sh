#!/usr/bin/env bash
# A termination signal while the recording cannot be saved, and while the
# main thread is stuck:
#   - {full disk, read-only folder} x {TERM, HUP, INT}, recording on, three
#     keys: the game ends within a second with exit status 0, opens no box,
#     does not crash, and says on stderr (its log) that the game in progress
#     could not be saved, with the reason; no temporary is left behind;
#   - the main thread kept busy on purpose (ZENTROBOX_TEST_STALL_PICKER, the
#     level picker never opens): the watchdog saves the recording a second
#     after SIGTERM with the keys carried out, says so, and exit status is 0;
#   - the level editor open with an unsaved change: SIGTERM keeps the level
#     file as it would be saved beside it (Zentrobox.lvl.unsaved), leaves
#     the level file alone, and the next start tells of it in a box.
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
# plain) inside its own mount namespace; waits for the window.
launch_in() {
  local kind="$1"; shift
  rm -rf "$work/game"; mkdir -p "$work/game"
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
  wid=""
  for _ in $(seq 1 300); do
    wid="$(xdotool search --name 'Zentrobox' 2>/dev/null | head -1)"
    [ -n "$wid" ] && break
    zb_running || break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "FAIL no window ($kind)"; cat "$work/game.log"; exit 1; }
  sleep 1.5
  zb_geometry
}

# Sends the signal and waits for the end; sets ended_ms and exit_status.
signal_end() {  # signal_end SIGNAL
  local start now
  start=$(date +%s%N)
  kill "-$1" "$pid"
  for _ in $(seq 1 150); do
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

# Title picture away, recording on, three keys carried out.
record_three_keys() {
  zb_start_level
  zb_key F5
  sleep 0.3
  for _ in 1 2 3; do
    zb_key Up
    sleep 0.4
  done
}

# --- the table: the recording cannot be saved ------------------------------------
for kind in full readonly; do
  for sig in TERM HUP INT; do
    : > "$work/game.log"
    launch_in "$kind"
    record_three_keys
    signal_end "$sig"
    check "$kind, SIG$sig: exit status 0, no crash" "$exit_status" 0
    check_true "$kind, SIG$sig: the game ends within a second (${ended_ms} ms)" test "$ended_ms" -lt 1000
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
zb_key l
sleep 0.5
check_true "the main thread is stuck, the game still runs" zb_running
signal_end TERM
check "stuck main thread: exit status after SIGTERM" "$exit_status" 0
check_true "stuck main thread: the game ends within two seconds (${ended_ms} ms)" test "$ended_ms" -lt 2000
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
zb_click 200 200
sleep 1.5
zb_key F9
sleep 1
zb_click 150 150
sleep 0.5
signal_end TERM
check "editor: exit status after SIGTERM" "$exit_status" 0
check "editor: the level file is untouched" "$(cmp -s "$stage/Zentrobox.lvl" "$work/game/Zentrobox.lvl" && echo same)" same
kept="$work/game/Zentrobox.lvl.unsaved"
check "editor: the unsaved changes are kept beside it, whole" "$(zb_file_size "$kept")" "$(zb_file_size "$stage/Zentrobox.lvl")"
check_not "editor: with the change" "$(cmp -s "$stage/Zentrobox.lvl" "$kept" && echo same)" same
grep -q "unsaved changes were kept in .*Zentrobox.lvl.unsaved" "$work/game.log"
check_true "editor: the game says where it kept them" test $? -eq 0
zb_events_reset
(cd "$work/game" && exec "$game") >> "$work/game.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 300); do
  wid="$(xdotool search --name 'Zentrobox' 2>/dev/null | head -1)"
  [ -n "$wid" ] && break
  sleep 0.1
done
zb_geometry
check_true "editor: the next start tells of the kept changes in a box" zb_wait_until 10 zb_box_open
sleep 0.5
zb_shot
[ -n "${ZB_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$ZB_KEEP_SHOTS/session-end-edits-kept.png"
signal_end TERM
zb_finish
