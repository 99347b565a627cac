#!/usr/bin/env bash
# Closing the installed game's window in the middle of a level: the
# game-in-progress question comes over the board and the game waits for it;
# Yes saves the attempt (recorder's name, save chooser) and then the game
# ends.
#
# usage: e2e_InstalledQuit.sh BUILD_DIR SOLUTIONS MAKE_LEVEL
set -u
build_dir="$1"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/installed_session.sh"
zb_install
zb_launch_installed
zb_start_level
zb_key_done Up
zb_shot
zb_region playing 0 "$inset" 609 403

# The desktop's close request.
zb_act_await 10 'box-shown message .*' zb_request_close
question_shown() {
  zb_shot; zb_region question 0 "$inset" 609 403
  [ "$(zb_region_differs playing question)" -gt 500 ]
}
check_true "the question is shown over the board" zb_wait_until 8 question_shown
check_true "the question keeps the game running" zb_running
# Under the question the loop falls asleep: nothing but an answer goes on.
check_true "still waiting for the answer" zb_await 10 asleep
check_true "and running" zb_running
zb_act_await 10 'box-shown .*' zb_key y
xdotool type --window "$wid" "Leaver"
zb_act_await 10 'box-shown file .*' zb_key Return
xdotool type --window "$wid" "unfinished"
zb_key Return
zb_wait_until_gone
zpb="$game_folder/unfinished.zpb"
check_soon "the attempt is saved with its one key" 5 67 zb_file_size "$zpb"
check "the key" "$(zb_bytes "$zpb" 66 1)" 38
zb_finish
