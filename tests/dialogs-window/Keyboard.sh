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
shown() {  # shown NAME: the box that has the input is that dialog template
  [ "$(zb_top_box)" = "dialog $1" ]
}
opens() {  # opens KEY...: the keys, then the box they open is on screen
  zb_skip_events
  zb_key "$@"
  zb_await 10 'box-shown .*'
}
closes() {  # closes KEY...: the keys, then the box is gone
  zb_skip_events
  zb_key "$@"
  zb_await 10 'box-closed .*'
}

zb_launch
zb_start_level
zb_wait_until 5 remembered_is 1
check "the first click starts level 1" "$(zb_setting RLLLevel)" 1

# Ctrl+G opens the graphics box; Ctrl goes up while the box is open. After
# the box, V is V again: the high-score list, not the saved position.
xdotool keydown --window "$wid" Control_L
opens g
xdotool keyup --window "$wid" Control_L
check_true "Ctrl+G opens the graphics box" zb_box_open
closes Escape
check_true "Escape closes the graphics box" zb_box_closed
opens v
check_true "V after the box opens the high-score list" shown HIGHLIST
closes Escape
check_true "Escape closes the high-score list" zb_box_closed

# The current level's line is selected when the picker opens; a click on it
# chooses it as a click on any other line does.
open_picker
zb_act_await 10 'box-closed .*' zb_box_click 300 "$(line_y 1)"
if shown LOADLEV; then echo "FAIL a click on the selected line leaves the picker open"; fail=1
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
zb_act_await 10 'box-shown .*' zb_box_click 445 332
check_true "the filter box opens" shown SEARCH
xdotool type --window "$wid" --delay 80 "$pattern"
zb_key Tab
xdotool type --window "$wid" --delay 80 "z"
zb_act_await 10 'box-closed dialog SEARCH .*' zb_key Return
zb_pointer_to 20 $((inset + 395))
zb_shot
check_true "Enter leaves the filter box for the picker" shown LOADLEV
count=0
while [ $count -lt 11 ] && ! line_blank $((count + 1)); do count=$((count + 1)); done
[ "$matches" -gt 11 ] && matches=11
check "lines left by \"$pattern\" typed before the Tab" "$count" "$matches"
zb_act_await 10 'box-closed .*' zb_box_click 545 332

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
# Nothing moves under a modal box: the frame after a key is the key's.
zb_act_await 5 'frame [0-9]+' zb_key End
zb_shot
check "End: the last line wholly in view" "$(selected_rows)" "$rows_first"
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do zb_act_await 5 'frame [0-9]+' zb_key Up; done
zb_shot
check "twelve lines up: the selected line wholly in view" "$(selected_rows)" "$rows_first"
zb_act_await 10 'box-closed .*' zb_box_click 545 332

# The menu bar with the keyboard alone: F10, arrows and Enter; Alt+letter
# and an item's letter; Escape closes one level at a time and then the game
# has its keys again.
opens F10 Down Down Return  # Game > "Load Level..."
zb_shot
zb_find_box "$picker_w" "$picker_h"
check_true "F10, Down, Down, Enter: Game > Load Level opens the picker" shown LOADLEV
zb_act_await 10 'box-closed .*' zb_box_click 545 332
opens alt+o g  # Options > "Change &Graphics ..."
check_true "Alt+O, G: Options > Change Graphics opens the graphics box" shown GRAPHBOX
closes Escape
check_true "Escape closes the graphics box" zb_box_closed
zb_settle zb_key alt+h
zb_shot
zb_region menu_open 0 0 609 120
zb_settle zb_key Escape
zb_settle zb_key Escape
zb_shot
zb_region menu_closed 0 0 609 120
d="$(zb_region_differs menu_open menu_closed)"
if [ "${d:-0}" -gt 500 ]; then echo "ok   Escape, Escape closes the Help menu ($d pixels)"; else
  echo "FAIL the Help menu stays after Escape ($d pixels)"; fail=1; fi
opens v
check_true "then V is the game's again: the high-score list" shown HIGHLIST
closes Escape

# A close request while the picker is open is dropped: after Cancel the game
# goes on and asks nothing.
open_picker
"$send_close" "$wid"
# The request goes through the window's queue, as a key after it does: once
# the picker has taken the key (a frame shows the new selection), the
# request has been seen.
zb_act_await 5 'frame [0-9]+' zb_key Down
check_true "the close request leaves the picker open" shown LOADLEV
zb_act_await 10 'box-closed .*' zb_box_click 545 332
# A question would open within the frames that follow the box's end.
zb_act_await 5 'frame [0-9]+' true
check_true "after Cancel no question comes up" zb_box_closed
check_true "the game still runs" zb_running

zb_close
check "exit status" "$exit_status" 0
zb_finish
