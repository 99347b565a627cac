#!/usr/bin/env bash
# The keyboard and the boxes in the real window: the menu bar worked with
# the keyboard alone; left Ctrl let go inside a
# box does not stay held; a click on the line already selected in the picker
# chooses it; the selected line stays wholly in view; in the filter box typing after Tab no longer goes into the
# search text; a close request while a box is open is dropped, not kept for
# later.
#
# usage: Keyboard.sh GAME RUN_DIR SEND_CLOSE
set -u
game="$1" run_dir="$2" send_close="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/dialog_session.sh"
zb_prepare_game_folder

remembered_is() { [ "$(zb_setting RLLLevel)" = "$1" ]; }
shown() {  # shown W H: a box of that template size is on screen
  zb_shot; zb_find_box "$1" "$2" >/dev/null 2>&1
}

zb_launch
zb_click 200 200
zb_wait_until 5 remembered_is 1
check "the first click starts level 1" "$(zb_setting RLLLevel)" 1
sleep 0.5

# Ctrl+G opens the graphics box; Ctrl goes up while the box is open. After
# the box, V is V again: the high-score list, not the saved position.
xdotool keydown --window "$wid" Control_L
sleep 0.2
zb_key g
sleep 1
xdotool keyup --window "$wid" Control_L
sleep 0.3
check_true "Ctrl+G opens the graphics box" zb_box_open
zb_key Escape
sleep 0.8
check_true "Escape closes the graphics box" zb_box_closed
zb_key v
sleep 1
check_true "V after the box opens the high-score list" shown 520 358
zb_key Escape
sleep 0.8
check_true "Escape closes the high-score list" zb_box_closed

# The current level's line is selected when the picker opens; a click on it
# chooses it as a click on any other line does.
open_picker
zb_box_click 300 "$(line_y 1)"
sleep 1
if shown "$picker_w" "$picker_h"; then echo "FAIL a click on the selected line leaves the picker open"; fail=1
else echo "ok   a click on the selected line chooses it"; fi
check "the level stays 1" "$(zb_setting RLLLevel)" 1

# The filter box: the search text has the focus; after Tab the typing is
# no longer the search text's. The filtered list holds the lines of the
# text before the Tab.
pattern="$(level_name 6 | cut -c1-3)"
matches=0
for n in $(seq 1 $(($(stat -c %s "$work/game/Zentrobox.lvl") / 576))); do
  name="$(level_name "$n")"
  [[ "${name^^}" == *"${pattern^^}"* ]] && matches=$((matches + 1))
done
open_picker
zb_box_click 445 332
sleep 1
check_true "the filter box opens" shown 380 284
xdotool type --window "$wid" --delay 80 "$pattern"
sleep 0.2
zb_key Tab
sleep 0.2
xdotool type --window "$wid" --delay 80 "z"
sleep 0.3
zb_key Return
sleep 1
zb_pointer_to 20 $((inset + 395))
check_true "Enter leaves the filter box for the picker" shown "$picker_w" "$picker_h"
count=0
while [ $count -lt 11 ] && ! line_blank $((count + 1)); do count=$((count + 1)); done
[ "$matches" -gt 11 ] && matches=11
check "lines left by \"$pattern\" typed before the Tab" "$count" "$matches"
zb_box_click 545 332
sleep 1

# The selected line is wholly in view on opening and after every key: its
# white frame is as many rows high after End as on line 1 when the box opens.
selected_rows() {  # rows from the frame's top bar to its bottom bar in the list's middle column
  convert "$work/shot.png" -crop "1x246+$((wx + box_x + 555))+$((wy + box_y + 58))" +repage -depth 8 txt:- |
    sed -n 's/^0,\([0-9]*\): *(255,255,255).*/\1/p' |
    awk 'NR == 1 { first = $1 } { last = $1 } END { print (NR ? last - first + 1 : 0) }'
}
open_picker
rows_first="$(selected_rows)"
check_true "the selected first line shows" test "$rows_first" -ge 12
zb_key End
sleep 0.5
zb_shot
check "End: the last line wholly in view" "$(selected_rows)" "$rows_first"
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do zb_key Up; sleep 0.1; done
sleep 0.4
zb_shot
check "twelve lines up: the selected line wholly in view" "$(selected_rows)" "$rows_first"
zb_box_click 545 332
sleep 1

# The menu bar with the keyboard alone: F10, arrows and Enter; Alt+letter
# and an item's letter; Escape closes one level at a time and then the game
# has its keys again.
zb_key F10
sleep 0.2
zb_key Down
sleep 0.2
zb_key Down      # "Load Level..."
sleep 0.2
zb_key Return
sleep 1
check_true "F10, Down, Down, Enter: Game > Load Level opens the picker" shown "$picker_w" "$picker_h"
zb_box_click 545 332
sleep 1
zb_key alt+o
sleep 0.3
zb_key g         # "Change &Graphics ..."
sleep 1
check_true "Alt+O, G: Options > Change Graphics opens the graphics box" zb_box_open
zb_key Escape
sleep 0.8
check_true "Escape closes the graphics box" zb_box_closed
zb_key alt+h
sleep 0.3
zb_shot
zb_region menu_open 0 0 609 120
zb_key Escape
sleep 0.3
zb_key Escape
sleep 0.3
zb_shot
zb_region menu_closed 0 0 609 120
d="$(zb_region_differs menu_open menu_closed)"
if [ "${d:-0}" -gt 500 ]; then echo "ok   Escape, Escape closes the Help menu ($d pixels)"; else
  echo "FAIL the Help menu stays after Escape ($d pixels)"; fail=1; fi
zb_key v
sleep 1
check_true "then V is the game's again: the high-score list" shown 520 358
zb_key Escape
sleep 0.8

# A close request while the picker is open is dropped: after Cancel the game
# goes on and asks nothing.
open_picker
"$send_close" "$wid"
sleep 1
check_true "the close request leaves the picker open" shown "$picker_w" "$picker_h"
zb_box_click 545 332
sleep 1.5
check_true "after Cancel no question comes up" zb_box_closed
check_true "the game still runs" zb_running

zb_close
check "exit status" "$exit_status" 0
zb_finish
