#!/usr/bin/env bash
# Recording with the installed game: Game → Record Game, four keys, F6 asks
# for the recorder's name and then for a file name in the save chooser; the
# playback file holds its 66-byte head and one byte per key. F7 opens it
# through the open chooser, the playback box plays it, the tank goes the
# recorded way, and closing the box after the last key offers to record on.
# Game → Exit then asks the game-in-progress question.
#
# usage: e2e_InstalledRecordPlayback.sh BUILD_DIR SOLUTIONS MAKE_LEVEL
set -u
build_dir="$1"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/installed_session.sh"
zb_install
zb_launch_installed

# Level 1: the tank starts at (7, 13) facing up. Up, Up move it to (7, 11),
# Left turns it, Left moves it to (6, 11).
zb_start_level
zb_shot
zb_cell_region start_before 7 13
zb_cell_region end_before 6 11
zb_menu_title "$game_x"
zb_settle zb_menu_item 60 191
recording() { case "$(zb_title)" in *RECORDING*) return 0 ;; *) return 1 ;; esac; }
zb_not() { ! "$@"; }
check_true "Game → Record Game: the title says so" zb_wait_until 5 recording
zb_key_done Up Up Left Left
zb_await 5 'frame [0-9]+'
zb_shot
zb_cell_region start_moved 7 13
zb_cell_region end_moved 6 11
check_not "the tank left its start" "$(zb_region_differs start_before start_moved)" 0
check_not "the tank reached (6, 11)" "$(zb_region_differs end_before end_moved)" 0

# F6: the recorder's name first (the home has none yet), then the chooser.
zb_skip_events
zb_key F6
check_true "the recorder's name box opens" zb_await 10 'box-shown .*'
xdotool type --window "$wid" "Tester"
zb_key Return
check_true "then the save chooser" zb_await 10 'box-shown file .*'
xdotool type --window "$wid" "trial"
zb_key Return
zpb="$game_folder/trial.zpb"
check_true "the save chooser writes trial.zpb into the game folder" zb_wait_until 10 test -e "$zpb"
check_soon "size: the head and four keys" 5 70 zb_file_size "$zpb"
check "the keys" "$(zb_bytes "$zpb" 66 4)" "38 38 37 37"
check "level 1, four keys" "$(zb_bytes "$zpb" 62 4)" "1 0 4 0"
check "the level's name" "$(head -c 31 "$zpb" | tr -d '\0')" "First Steps"
check "the recorder" "$(dd if="$zpb" bs=1 skip=31 count=31 2>/dev/null | tr -d '\0')" "Tester"
check_true "the recorder's name is stored" grep -q '"Record Author" : (string) "Tester"' "$settings_file"

# F7: the open chooser, the question about the game in progress (No), the
# playback's own question (OK), then the playback box with the level fresh.
zb_act_await 10 'box-shown file .*' zb_key F7
xdotool type --window "$wid" "trial.zpb"
zb_act_await 10 'box-shown message .*' zb_key Return   # the game in progress
zb_act_await 10 'box-shown .*' zb_key n                # the playback's question
before_box=$zb_seen
zb_act_await 10 'box-shown dialog PLAYBOX' zb_key Return
# The level is fresh: its crosshair goes (before or after the box settles),
# and a frame shows the board without it.
zb_seen=$before_box
zb_await 10 'crosshair-done' && zb_await 5 'frame [0-9]+'
zb_shot
check "the tank is back at its start" "$(zb_region_differs start_before "$(zb_cell_region start_loaded 7 13; echo start_loaded)")" 0
check_true "loading a playback ends the recording" zb_not recording
check "and not at the end yet" "$(zb_region_differs end_before "$(zb_cell_region end_loaded 6 11; echo end_loaded)")" 0

# "&Play" is the top left button of the box, which sits over the control
# panel at the window's right edge, just below the menu bar.
zb_click 400 44
played() {
  zb_shot
  zb_cell_region end_played 6 11
  [ "$(zb_region_differs end_moved end_played)" = 0 ]
}
check_true "the playback takes the tank to where the recording left it" zb_wait_until 10 played
zb_cell_region start_played 7 13
check "and its start is empty again" "$(zb_region_differs start_moved start_played)" 0

# Closing the box after the last key: "Do You want to Continue Recording ?" Yes.
zb_act_await 10 'box-shown message .*' zb_key alt+c
zb_key y
check_true "recording goes on" zb_wait_until 5 recording

# Game → Exit with the game in progress: the question, answered No.
zb_menu_title "$game_x"
zb_act_await 10 'box-shown message .*' zb_menu_item 60 289
check_true "Exit asks first" zb_running
zb_key n
zb_wait_until_gone
check "no other playback file written" "$(ls "$game_folder" | grep -c '\.zpb$')" 1
zb_finish
