#!/usr/bin/env bash
# Options from the menu bar reach the settings file at once: Options → Sound
# clears and sets "Sound", and so does its key N. Closing with a game in
# progress shows the question over the board and waits for the answer.
#
# usage: e2e_Options.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
zb_launch

# Window pixels of the menu strip: "Options" is the third title.
options_x=135
strip_y=$((inset / 2))
sound_y=$((inset + 33))   # second line of the Options popup

changed() {  # changed A B: more than 500 pixels differ between two kept regions
  local d; d="$(zb_region_differs "$1" "$2")"
  [ "${d:-0}" -gt 500 ]
}
check "nothing stored before a change" "$(zb_setting Sound)" none
zb_shot
zb_region closed 0 0 609 $((inset + 200))
zb_menu_click "$options_x" "$strip_y"
popup_open() { zb_shot; zb_region open 0 0 609 $((inset + 200)); changed closed open; }
check_true "the Options popup opens" zb_wait_until 5 popup_open
zb_settle zb_menu_click "$options_x" "$sound_y"
check_soon "Options → Sound clears the sound" 5 0 zb_setting Sound
zb_settle zb_menu_click "$options_x" "$strip_y"
zb_menu_click "$options_x" "$sound_y"
check_soon "Options → Sound again sets it" 5 1 zb_setting Sound
# The N key is the same command.
zb_key n
check_soon "the N key toggles the sound" 5 0 zb_setting Sound

# A game in progress: the close question is a modal box over the board; the
# game stays until it is answered.
zb_start_level
zb_key_done Right
zb_await 5 'frame [0-9]+'
zb_shot
zb_region playing 0 "$inset" 609 403
zb_act_await 10 'box-shown message .*' zb_request_close
question_shown() { zb_shot; zb_region question 0 "$inset" 609 403; changed playing question; }
check_true "the question is shown over the board" zb_wait_until 8 question_shown
# Under the question the loop falls asleep: nothing but an answer goes on.
check_true "the close question waits" zb_await 10 asleep
check_true "the close question keeps the game running" zb_running
zb_close n
check "exit status after the answer" "$exit_status" 0
zb_finish
