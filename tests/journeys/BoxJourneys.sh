#!/usr/bin/env bash
# Every box the game opens, left every way it can be left, in the real
# window: one row a box and a way out, with the state expected afterwards.
# Where play goes on, an arrow then turns or moves the tank, Space fires,
# and the status block's counters match the board's; where the row ends
# play, the screen it ends on is named (the title, the next level, the
# program gone). The game's state comes from its state log, so the rows
# wait for what they check.
#
# Some boxes take no Escape (a Yes/No question, the new-best box, the
# end-of-file box, About, the difficulty box, the recorder's name): their
# rows press it, see the box stay, and leave it by a button.
#
# ZB_JOURNEY_DPI sets the desktop's dpi (the rows read every place from the
# state log, so they hold at any size).
#
# The rows are in groups (play, menus, picker, recording, death, end); a group
# named as the fourth argument runs alone, so the groups can run side by
# side, each under its own X server.
#
# usage: BoxJourneys.sh GAME RUN_DIR SEND_CLOSE SOLUTIONS [GROUP]
set -u
game="$1" run_dir="$2" send_close="$3" solutions="$4" only="${5:-}"
export ZB_SEND_CLOSE="$send_close"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
# ZB_JOURNEY_DPI: the desktop's Xft.dpi for the game (96 when unset).
if [ -n "${ZB_JOURNEY_DPI:-}" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$ZB_JOURNEY_DPI" ||
    { echo "FAIL cannot set Xft.dpi"; exit 1; }
fi
source "$(dirname "$0")/../dialogs-window/dialog_session.sh"
source "$(dirname "$0")/journey_session.sh"
zb_prepare_game_folder

# A recording of level 1 as the game writes it: its name, no author, level
# 1, two keys (Up, Up).
recording="$work/game/Two_Steps.zpb"
{
  printf 'First Steps'; head -c 20 /dev/zero
  head -c 31 /dev/zero
  printf '\001\000\002\000\046\046'
} > "$recording"

# The stored solution of level 1 as a recording, to play back to the flag.
solution="$(grep -v '^//' "$solutions/001.keys" | tr -d ' \r\n')"
{
  printf 'First Steps'; head -c 20 /dev/zero
  head -c 31 /dev/zero
  printf "\\001\\000\\$(printf '%03o' ${#solution})\\000"
  for ((i = 0; i < ${#solution}; i++)); do
    case "${solution:i:1}" in U) printf '\046' ;; D) printf '\050' ;; L) printf '\045' ;;
      R) printf '\047' ;; F) printf '\040' ;; esac
  done
} > "$work/game/Solved.zpb"

# --- what follows a way out ----------------------------------------------------------
# answers: play goes on. An arrow turns the tank (or moves it when it faces
# right already), Space fires, and the status counters say what the board does.
answers() {
  read -r x y d <<< "$(field tank | tr ',' ' ')"
  local moves shots; moves="$(field moves)"; shots="$(field shots)"
  press Right
  if [ "$d" = 2 ]; then
    wait_for 10 field_is tank "$((x + 1)),$y,2" || { echo "     Right did not move the tank"; return 1; }
    moves=$((moves + 1))
  else
    wait_for 10 field_is tank "$x,$y,2" || { echo "     Right did not turn the tank: $(field tank)"; return 1; }
  fi
  press space
  wait_for 10 field_is shots "$((shots + 1))" || { echo "     Space did not fire"; return 1; }
  shots=$((shots + 1))
  wait_for 10 fields_are "moves=$moves" "status=M:_${moves}_S:_${shots}" ||
    { echo "     the status block says $(field status), the board M $moves S $shots"; return 1; }
}
# The attempt of at_level_one is there, whole, and play goes on.
kept() {
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  fields_are level=1 running=1 tank=7,12,1 moves=1 keys=1/1 playback=0 ||
    { echo "     not the attempt: $(st)"; return 1; }
  answers
}
# Level 1 from its start, playing.
fresh_level_one() {
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  wait_for 10 fields_are level=1 running=1 tank=7,13,1 moves=0 playback=0 ||
    { echo "     not level 1 at its start: $(st)"; return 1; }
  answers
}
next_level() {  # level 2 from its start, playing
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  wait_for 10 fields_are level=2 running=1 moves=0 || { echo "     not level 2: $(st)"; return 1; }
  answers
}
title() {  # the title picture, no level
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  fields_are level=0 running=0 || { echo "     not the title: $(st)"; return 1; }
}
ended() {  # the program is gone
  zb_wait_until 10 zb_exited || { echo "     the program still runs: $(st)"; return 1; }
  wait "$pid"; local status=$?; pid=""
  [ "$status" = 0 ] || { echo "     exit status $status"; return 1; }
}
recording_kept() {  # the attempt, with recording still on
  kept && field_is recording 1
}
resumed() {  # the recording carried out on level 1 and recording on from there
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  wait_for 10 fields_are level=1 running=1 tank=7,11,1 moves=2 playback=0 recording=1 ||
    { echo "     not resumed: $(st)"; return 1; }
  answers
}
playback_box() {  # the playback box is up over level 1 from its start
  wait_for 10 is_top modeless:PLAYBOX || { echo "     no playback box: $(shown)"; return 1; }
  fields_are level=1 playback=1 moves=0 keys=0/2 main=0 || { echo "     not the playback: $(st)"; return 1; }
}
playback_closed() {  # the box gone, playback mode with it, level 1 at its start
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  fields_are level=1 playback=0 running=1 tank=7,13,1 || { echo "     $(st)"; return 1; }
  answers
}
played() {  # Enter on the focused Play button: the recording plays to its end
  wait_for 8 fields_are playback=1 keys=2/2 tank=7,11,1 || { echo "     not played: $(st)"; return 1; }
  walk alt+c box=message:Zentrobox n
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  answers
}
flag_reached() {  # the playback box counted every key and offers Play again
  wait_for 20 fields_are flagend=1 running=0 "playbox=${#solution}:&Play" ||
    { echo "     the playback did not end on the flag: $(st)"; return 1; }
}
stopped_on_the_flag() {  # a playback that reached the flag: the level ends there
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  fields_are level=1 running=0 flagend=1 playback=0 || { echo "     not stopped: $(st)"; return 1; }
  local tank; tank="$(field tank)"
  zb_settle press Right
  field_is tank "$tank" || { echo "     the stopped level took an arrow: $(st)"; return 1; }
  press r  # R, S or L go on, as the status block says
  fresh_level_one
}
undone() {  # the death box's Undo: the step before the fatal one
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  wait_for 10 fields_are level=4 running=1 tank=7,8,1 moves=5 ||
    { echo "     not undone: $(st)"; return 1; }
  answers
}
restarted_four() {  # the death box's Restart: level 4 from its start
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  wait_for 10 fields_are level=4 running=1 tank=7,13,1 moves=0 ||
    { echo "     not restarted: $(st)"; return 1; }
  answers
}
picker_keys() {  # after the filter box: the picker's list has the keys again
  wait_for 10 is_top box:LOADLEV || { echo "     the picker is not on top: $(shown)"; return 1; }
  tr ';' '\n' <<< "$(shown)" | grep -q '^box:LOADLEV@.*,focus=801$' ||
    { echo "     the list has not the focus: $(shown)"; return 1; }
  press Escape
  kept
}

after_the_last() {  # the end-of-file box closed: the last level is still played
  local last; last=$(($(stat -c %s "$work/game/Zentrobox.lvl") / 576))
  wait_for 10 nothing_shown || { echo "     still shown: $(shown)"; return 1; }
  wait_for 10 fields_are "level=$last" running=1 moves=0 || { echo "     not the last level: $(st)"; return 1; }
  answers
}

# --- journeys of their own (do=...) ------------------------------------------------
dead_on_four() {  # level 4: six steps up go into an anti-tank's line
  at_level 4 || return 1
  press Up Up Up Up Up Up
}
win_level_one() {  # level 1 solved with its stored solution: the moment, a key ends it
  local keys
  rm -f "$work/game/Zentrobox.hs"  # no result yet: the solution is a new best
  keys="$(grep -v '^//' "$solutions/001.keys" | tr -d ' \r\n')"
  press r
  wait_for 10 fields_are moves=0 tank=7,13,1 || return 1
  zb_play_keys "$keys"
  wait_for 15 is_top moment || { echo "     no win moment: $(shown)"; return 1; }
  press Shift_L
}
last_level() {  # at the last level of the file
  at_level $(($(stat -c %s "$work/game/Zentrobox.lvl") / 576))
}
close_request() { zb_request_close; }  # the window's own close button
from_title() { start_game; }

# --- the table ------------------------------------------------------------------------
# group | start (level1: the attempt of at_level_one; title: a fresh start) |
# path to the box | the box | the way out | what is expected afterwards.
Q=box=message:Game_in_Progress_...
F7="F7 box=file:Open_Playback_file type=Two_Steps.zpb"
F8="F8 box=file:Open_Playback_file_for_Resume type=Two_Steps.zpb"
rows=(
  "play|level1|l|box:LOADLEV|alt+c|kept"
  "play|level1|l|box:LOADLEV|Escape|kept"
  "play|level1|l|box:LOADLEV|Return $Q Escape|kept"
  "play|level1|l|box:LOADLEV|Return $Q Tab Tab Return|kept"
  "play|level1|l|box:LOADLEV|Return $Q close|kept"
  "play|level1|l|box:LOADLEV|Return $Q n|fresh_level_one"
  "play|level1|d|box:DIFFBOX|Return|kept"
  "play|level1|d|box:DIFFBOX|alt+o|kept"
  "play|level1|d|box:DIFFBOX|Escape box=box:DIFFBOX Return|kept"
  "play|level1|v|box:HIGHLIST|Escape|kept"
  "play|level1|v|box:HIGHLIST|Return|kept"
  "play|level1|v|box:HIGHLIST|close|kept"
  "play|level1|g|box:GHIGHLIST|Escape|kept"
  "play|level1|g|box:GHIGHLIST|Return box=box:GHIGHLIST Escape|kept"
  "play|level1|g|box:GHIGHLIST|close|kept"
  "play|level1|h|message:Zentrobox_Hint|Return|kept"
  "play|level1|h|message:Zentrobox_Hint|Escape|kept"
  "play|level1|h|message:Zentrobox_Hint|space|kept"
  "play|level1|h|message:Zentrobox_Hint|close|kept"
  "menus|level1|ctrl+g|modeless:GRAPHBOX|Escape|kept"
  "menus|level1|ctrl+g|modeless:GRAPHBOX|close|kept"
  "menus|level1|alt+h a|box:ABOUTBOX|alt+o|kept"
  "menus|level1|alt+h a|box:ABOUTBOX|Escape Return box=box:ABOUTBOX alt+o|kept"
  "menus|level1|alt+h r|box:NEWSBOX|Escape|kept"
  "menus|level1|alt+h r|box:NEWSBOX|Return|kept"
  "menus|level1|o|file:Pick_Zentrobox_Level_File|Escape|kept"
  "menus|level1|o|file:Pick_Zentrobox_Level_File|close|kept"
  "menus|level1|alt+g i|file:*|Escape|kept"
  "menus|level1|alt+g i|file:*|close|kept"
  "menus|level1|s|message:Game_in_Progress_...|Escape|kept"
  "menus|level1|s|message:Game_in_Progress_...|Tab Tab Return|kept"
  "menus|level1|s|message:Game_in_Progress_...|close|kept"
  "menus|level1|s|message:Game_in_Progress_...|n|next_level"
  "picker|level1|l box=box:LOADLEV alt+f|box:SEARCH|alt+c|picker_keys"
  "picker|level1|l box=box:LOADLEV alt+f|box:SEARCH|Escape|picker_keys"
  "picker|level1|l box=box:LOADLEV alt+f|box:SEARCH|close|picker_keys"
  "picker|level1|l box=box:LOADLEV alt+f|box:SEARCH|Return|picker_keys"
  "picker|level1|l box=box:LOADLEV alt+f|box:SEARCH|alt+o|picker_keys"
  "picker|level1|l box=box:LOADLEV alt+f|box:SEARCH|alt+u alt+o|picker_keys"
  "recording|level1|F7|file:Open_Playback_file|Escape|kept"
  "recording|level1|F7|file:Open_Playback_file|close|kept"
  "recording|level1|$F7|message:Game_in_Progress_...|Escape|kept"
  "recording|level1|$F7|message:Game_in_Progress_...|Tab Tab Return|kept"
  "recording|level1|$F7|message:Game_in_Progress_...|close|kept"
  "recording|level1|$F7 $Q n|message:Zentrobox|Escape|kept"
  "recording|level1|$F7 $Q n|message:Zentrobox|close|kept"
  "recording|level1|$F7 $Q n|message:Zentrobox|Return|playback_box"
  "recording|level1|$F7 $Q n box=message:Zentrobox Return|modeless:PLAYBOX|alt+c|playback_closed"
  "recording|level1|$F7 $Q n box=message:Zentrobox Return|modeless:PLAYBOX|Return|played"
  "recording|level1|$F7 $Q n box=message:Zentrobox Return|modeless:PLAYBOX|Escape|playback_closed"
  "recording|level1|F7 box=file:Open_Playback_file type=Solved.zpb $Q n box=message:Zentrobox Return box=modeless:PLAYBOX alt+p|modeless:PLAYBOX|do=flag_reached alt+c|stopped_on_the_flag"
  "recording|level1|$F8|message:Game_in_Progress_...|Escape|kept"
  "recording|level1|$F8|message:Game_in_Progress_...|n|resumed"
  "recording|level1|F5 F6|box:RECBOX|Escape box=box:RECBOX Return box=file:Save_Playback_File Escape|recording_kept"
  "recording|level1|F5 F6 box=box:RECBOX Return|file:Save_Playback_File|close|recording_kept"
  "death|level1|do=dead_on_four|box:DEADBOX|alt+u|undone"
  "death|level1|do=dead_on_four|box:DEADBOX|Return|undone"
  "death|level1|do=dead_on_four|box:DEADBOX|alt+r|restarted_four"
  "death|level1|do=dead_on_four|box:DEADBOX|Escape|restarted_four"
  "end|level1|do=win_level_one|box:HIGHBOX|Return|next_level"
  "end|level1|do=win_level_one|box:HIGHBOX|Escape box=box:HIGHBOX alt+o|next_level"
  "end|level1|do=last_level s|box:WINBOX|Return|after_the_last"
  "end|level1|do=last_level s|box:WINBOX|Escape box=box:WINBOX alt+o|after_the_last"
  "end|title|l|box:LOADLEV|alt+c|title"
  "end|title|l|box:LOADLEV|Escape|title"
  "end|title|F7|file:Open_Playback_file|Escape|title"
  "end|level1|do=close_request|message:Game_in_Progress_...|n|ended"
  "end|level1|do=close_request|message:Game_in_Progress_...|Escape $Q n|ended"
  "end|level1|do=close_request|message:Game_in_Progress_...|y box=box:RECBOX Return box=file:Save_Playback_File Escape|ended"
)

# --- the rows, run ---------------------------------------------------------------------
failed=()
count=0
for row in "${rows[@]}"; do
  IFS='|' read -r group start path box way expect <<< "$row"
  [ -z "$only" ] || [ "$group" = "$only" ] || continue
  count=$((count + 1))
  what="$box, $way -> $expect"
  ok=1
  case "$start" in
    title) from_title || ok=0 ;;
    *) at_level_one || ok=0 ;;
  esac
  # shellcheck disable=SC2086
  [ $ok = 1 ] && { walk $path "box=$box" || ok=0; }
  # shellcheck disable=SC2086
  [ $ok = 1 ] && { walk $way || ok=0; }
  [ $ok = 1 ] && { "$expect" || ok=0; }
  if [ $ok = 1 ]; then
    echo "ok   $what"
  else
    echo "FAIL $what (from: $path)"
    failed+=("$what")
    fail=1
    zb_shot
    [ -z "${ZB_JOURNEY_SHOTS:-}" ] || { mkdir -p "$ZB_JOURNEY_SHOTS"; cp "$work/shot.png" "$ZB_JOURNEY_SHOTS/row$count.png"; }
    # The next row starts afresh.
    if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""; fi
    zb_events_reset
  fi
done
echo "$count rows, ${#failed[@]} failed"
[ -z "$pid" ] || zb_close n
zb_finish
