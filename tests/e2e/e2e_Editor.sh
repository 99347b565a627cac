#!/usr/bin/env bash
# The level editor as an author uses it: F9 from the title opens a new
# level; the flag is chosen on the palette and placed with the mouse, walls
# with the keyboard cursor (Page Down, arrows, Space), one more wall with
# the right-click eyedropper and a click; F4 test-plays it to a win and
# comes back to the same board; Ctrl+S writes it at the end of the level
# file; F9 leaves and the saved level is the one played, to its win.
#
# usage: e2e_Editor.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3" solutions="$4"
source "$(dirname "$0")/editor_session.sh"

board() { zb_region "$1" 8 $((inset + 8)) 384 384; }

zb_key F9
zb_wait_until 10 editor_title 1
check "the title shows the editor" "$(zb_title | grep -c ' - \[Editor\]')" 1

read -r px py < <(palette 1)          # the flag
zb_click "$px" "$py"
read -r bx by < <(cell 7 5)
# Each click and the last key of a run are waited for: the frames after
# them have run.
zb_settle zb_click "$bx" "$by"        # flag at (7, 5); the cursor follows the click
for _ in 1 2 3; do zb_key Next; done  # flag -> ground -> water -> solid block
for _ in 1 2 3 4 5; do zb_key Down; done
zb_key Left; zb_key space             # solid at (6, 10)
zb_key Right; zb_key Right; zb_settle zb_key space   # solid at (8, 10)
read -r bx by < <(cell 7 5)
zb_settle xdotool mousemove --window "$wid" "$bx" $((inset + by)) click 3   # pick up the flag...
read -r bx by < <(cell 6 10)
zb_settle xdotool mousemove --window "$wid" "$bx" $((inset + by)) click 3   # ...then the solid block
read -r bx by < <(cell 9 10)
zb_settle zb_click "$bx" "$by"        # solid at (9, 10)
zb_shot
board before_test

zb_act_await 10 'crosshair-done' zb_key F4
zb_play_keys "UUUUUUUUUU"
# The won test ends: the editor's board again, the tank at its start.
zb_await 10 'state .* running=0 tank=7,15,[0-9] .* editor=1 .*' && zb_await 5 'frame [0-9]+'
zb_shot
board after_test
differ="$(zb_region_differs before_test after_test)"
check "after the won test the board is as it was" "${differ:-x}" 0
check_true "no box opened for the test's win" zb_box_closed

levels_are() { [ $(( $(stat -c %s "$lvl") / 576 )) = "$1" ]; }
zb_key ctrl+s
zb_wait_until 10 levels_are $((levels_before + 1))
levels_after=$(( $(stat -c %s "$lvl") / 576 ))
check "Ctrl+S adds the new level to the file" "$levels_after" $((levels_before + 1))
code_at() {  # object code of cell (x, y) of the last level
  od -An -tu1 -j $(( (levels_after - 1) * 576 + $1 * 16 + $2 )) -N1 "$lvl" | tr -d ' '
}
check "the flag was placed by mouse" "$(code_at 7 5)" 2
check "the keyboard placed solid blocks" "$(code_at 6 10)$(code_at 8 10)" 44
check "the eyedropper's block was placed" "$(code_at 9 10)" 4
check "the tank starts at the bottom middle" "$(code_at 7 15)" 1
check "nothing else changed" "$(od -v -An -tu1 -j $(( (levels_after - 1) * 576 )) -N256 "$lvl" | tr -s ' \n' '\n' | grep -c '^[1-9]')" 5

zb_key F9
zb_wait_until 10 editor_title 0
check "the title is the game's again" "$(zb_title | grep -c 'Editor')" 0
check "play goes on at the saved level" "$(zb_setting RLLLevel)" "$levels_after"
zb_play_keys "UUUUUUUUUU"
check_true "the saved level is won in play (new best box)" zb_wait_until 10 zb_box_open
zb_act_await 10 'box-shown .*' zb_key Return
# It is the last level of the file: the box that says so comes next.
zb_act_await 10 'box-closed .*' zb_key Return
zb_close n
check "exit status" "$exit_status" 0
zb_finish
