#!/usr/bin/env bash
# The difficulty box (key D) with the pointer: it opens with the stored
# choice ticked, Ok stores the ticks as "Diff_Setting", All ticks every
# line, and with nothing ticked Ok keeps the box open. The stored choice is
# what the box shows after a new start.
#
# usage: Difficulty.sh GAME RUN_DIR
set -u
game="$1" run_dir="$2"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/dialog_session.sh"
zb_prepare_game_folder

# DIFFBOX: 250 x 222; a check box's square is at its left end.
diff_w=250 diff_h=222
tick() {  # tick Kids|Easy|Medium|Hard|Deadly: clicks that check box
  local y
  case "$1" in Kids) y=32 ;; Easy) y=58 ;; Medium) y=84 ;; Hard) y=110 ;; Deadly) y=136 ;; esac
  zb_box_click 40 $((y + 11))
}
press_all() { zb_box_click 66 196; }
press_ok() { zb_box_click 184 196; }  # returns once the frames after the click have run
open_box() {  # key D, then finds the box and keeps its picture as $1
  zb_act_await 10 'box-shown dialog DIFFBOX' zb_key d
  zb_shot
  zb_find_box "$diff_w" "$diff_h" || { echo "FAIL the difficulty box did not open"; fail=1; zb_finish; }
  zb_keep_box "$1"
}
box_shown() { [ "$(zb_top_box)" = "dialog DIFFBOX" ]; }
stored_is() { [ "$(zb_setting Diff_Setting)" = "$1" ]; }

zb_launch
zb_start_level  # a level loaded: every difficulty is chosen

# The D that opens the box is not also taken as the box's "&Deadly".
open_box all
press_ok
zb_wait_until 5 stored_is 31
check "Ok on the box as opened stores all five" "$(zb_setting Diff_Setting)" 31
check_true "Ok closes the box" zb_wait_until 5 zb_box_closed

# Medium off.
open_box medium_off
tick Medium
press_ok
zb_wait_until 5 stored_is 27
check "Medium unticked" "$(zb_setting Diff_Setting)" 27

# Every line off: Ok stores nothing chosen but keeps the box; Hard alone
# then closes it.
open_box none
tick Kids; tick Easy; tick Hard; tick Deadly
press_ok
check_true "with nothing ticked the box stays" box_shown
tick Hard
press_ok
zb_wait_until 5 stored_is 8
check "Hard alone" "$(zb_setting Diff_Setting)" 8
zb_close

# A new start reads the stored choice: the box opens with Hard alone ticked.
zb_launch
open_box restarted
press_ok
check "the box reopens with Hard alone" "$(zb_setting Diff_Setting)" 8
# All ticks the five again.
open_box all_again
press_all
press_ok
zb_wait_until 5 stored_is 31
check "All" "$(zb_setting Diff_Setting)" 31
zb_close
check "exit status" "$exit_status" 0
zb_finish
