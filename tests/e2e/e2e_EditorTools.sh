#!/usr/bin/env bash
# The editor's board tools in the real window, by keys and mouse: R and a
# drag fill a rectangle, S and a drag select, Ctrl+C and Ctrl+V paste at the
# cursor (cut at the board's edge), Ctrl+H flips the board with its pieces,
# Ctrl+S saves; Ctrl+Z takes the flip back as one step. Letters typed on the
# board change nothing. A press counts where it was pressed.
#
# usage: e2e_EditorTools.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3" solutions="$4"
source "$(dirname "$0")/editor_session.sh"

act() {  # act COMMAND...: runs it and waits for the frame that shows it (each step here changes the picture)
  zb_act_await 10 'frame [0-9]+' "$@"
}
drag() {  # drag X0 Y0 X1 Y1: the left button held from one cell to another
  local ax ay bx by
  read -r ax ay < <(cell "$1" "$2")
  read -r bx by < <(cell "$3" "$4")
  act xdotool mousemove --window "$wid" "$ax" $((inset + ay))
  act xdotool mousedown 1
  act xdotool mousemove --window "$wid" "$bx" $((inset + by))
  act xdotool mouseup 1
}

zb_key F9
zb_wait_until 10 editor_title 1
check "the title shows the editor" "$(zb_title | grep -c ' - \[Editor\]')" 1

zb_key r
drag 2 2 5 4                          # solid blocks, the piece chosen first
read -r px py < <(palette 1)          # the flag
act zb_click "$px" "$py"
zb_key p
read -r bx by < <(cell 12 3)
act zb_click "$bx" "$by"              # the flag at (12, 3)
zb_key s
drag 2 2 3 3                          # four of the blocks
zb_key ctrl+c
read -r bx by < <(cell 15 14)
act zb_click "$bx" "$by"              # the cursor at (15, 14), a cell above the corner
zb_key ctrl+v                         # two of the four cells land: (15, 14) and (15, 15)
zb_key Escape                         # lets go of the selection; the editor stays
zb_key --delay 60 h e l l o q u i e t b o x
zb_key ctrl+h                         # the board flipped left to right

levels_are() { [ $(( $(stat -c %s "$lvl") / 576 )) = "$1" ]; }
zb_key ctrl+s
zb_wait_until 10 levels_are $((levels_before + 1))
levels_after=$(( $(stat -c %s "$lvl") / 576 ))
check "Ctrl+S adds the new level to the file" "$levels_after" $((levels_before + 1))
check_true "the editor stayed open through Escape and the letters" editor_title 1
code_at() {  # object code of cell (x, y) of the last level
  od -An -tu1 -j $(( (levels_after - 1) * 576 + $1 * 16 + $2 )) -N1 "$lvl" | tr -d ' '
}
count_of() {  # how many cells of the last level hold code $1
  od -v -An -tu1 -j $(( (levels_after - 1) * 576 )) -N256 "$lvl" | tr -s ' \n' '\n' | grep -c "^$1\$"
}
check "the rectangle, flipped, is at columns 10 to 13" \
  "$(code_at 10 2)$(code_at 13 2)$(code_at 10 4)$(code_at 13 4)" 4444
check "the flag went to (3, 3)" "$(code_at 3 3)" 2
check "the pasted cells at (15, 14) and (15, 15) went to column 0" "$(code_at 0 14)$(code_at 0 15)" 44
check "solid blocks: twelve and the two pasted" "$(count_of 4)" 14
check "the tank start went to (8, 15)" "$(code_at 8 15)" 1
check "nothing of the paste wrapped round to column 0 (now 15)" "$(code_at 15 14)$(code_at 15 15)" 00

flag_at() { [ "$(code_at 12 3)" = 2 ]; }
zb_key ctrl+z                         # the flip, as one step
zb_key ctrl+s
check_true "Ctrl+Z takes the flip back in one step" zb_wait_until 10 flag_at
check "the pasted cell is back at (15, 14)" "$(code_at 15 14)" 4

# A press takes effect where it was, even when the pointer has moved on
# before the game reads it: the game is held while the pointer goes to
# (6, 12), presses, and goes on to (9, 12), so all of it comes in one batch.
zb_key p                              # the pen, with the flag chosen
read -r ax ay < <(cell 6 12)
read -r bx by < <(cell 9 12)
kill -STOP "$pid"
xdotool mousemove --window "$wid" "$ax" $((inset + ay)) click 1 \
  mousemove --window "$wid" "$bx" $((inset + by))
kill -CONT "$pid"
flag_pressed() { [ "$(code_at 6 12)" = 2 ]; }
zb_key ctrl+s
check_true "the press placed the flag where it was pressed, at (6, 12)" zb_wait_until 10 flag_pressed
check "and not where the pointer went after it, at (9, 12)" "$(code_at 9 12)" 0

# The window's close button with an unsaved edit asks first; Cancel
# (Escape) keeps the game and the edit.
read -r bx by < <(cell 3 12)
act zb_click "$bx" "$by"              # a flag at (3, 12), not saved
zb_request_close
zb_wait_until 10 zb_box_open
zb_key Escape
zb_wait_until 10 zb_box_closed
zb_act_await 10 'frame [0-9]+' zb_key Down   # a frame after the close request was dealt with
check_true "Cancel in the close question keeps the game running" zb_running
check_true "and the editor open" editor_title 1
flag_kept() { [ "$(code_at 3 12)" = 2 ]; }
zb_key ctrl+s
check_true "and the edit, saved afterwards" zb_wait_until 10 flag_kept

zb_key F9
zb_wait_until 10 editor_title 0
check "the title is the game's again" "$(zb_title | grep -c 'Editor')" 0
zb_close n
check "exit status" "$exit_status" 0
zb_finish
