#!/usr/bin/env bash
# Plays the real program under Xvfb: the title picture shows, a click starts
# level 1 with the crosshair through the tank, the right arrow turns and
# moves the tank, and a tunnel shows its colour; the status block below the
# control panel appears with the level and changes with the move. Pixels are read from root
# window screenshots at chosen places. Closing asks the game-in-progress
# question, and the game ends after the answer.
#
# usage: window_test.sh GAME MAKE_LEVEL RUN_DIR
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/game_session.sh"
zb_start_xvfb

zb_prepare_game_folder
rm -f "$work/game/Zentrobox.lvl"*
"$make_level" "$work/game/Zentrobox.lvl" || { echo "cannot write the level file"; exit 1; }

zb_launch
# The client area is 609 × 403 at 96 dpi; the menu strip sits above it.
check "client width" "$WIDTH" 609
[ "$inset" -gt 0 ] || { echo "FAIL no menu strip: window height $HEIGHT"; fail=1; inset=0; }

# Small layout: board at (8, 8), tiles of 24, beam inset 10.
cell() { echo $((8 + 24 * $1 + 12)) $((8 + 24 * $2 + 12)); }
zb_shot
check_not "title picture over the board" "$(zb_pixel 200 100)" "195,195,195"
check_not "menu bar drawn" "$(zb_window_pixel 300 $((inset / 2)))" "195,195,195"

# The status block below the control panel: client (419, 253), 180 × 150.
status() { zb_region "$1" 419 $((inset + 253)) 180 150; }
status_changed() {  # status_changed A B: more than 30 pixels differ
  local d; d="$(zb_region_differs "$1" "$2")"
  [ "${d:-0}" -gt 30 ]
}
status title

# Click the board: level 1 starts with a red crosshair through the tank at
# (2, 8) for five ticks. Its vertical bar spans x 66..70, the horizontal
# one y 210..214; the inside is red, the edge black.
zb_click 200 200
seen=0
for _ in 1 2 3; do
  zb_shot
  if [ "$(zb_pixel 67 68)" = "255,0,0" ] && [ "$(zb_pixel 300 211)" = "255,0,0" ]; then seen=1; break; fi
done
check "crosshair in the first ticks" "$seen" 1
zb_await 10 'crosshair-done' && zb_await 5 'frame [0-9]+'
zb_shot
check_not "crosshair gone after five ticks" "$(zb_pixel 67 68)" "255,0,0"
read -r gx gy <<<"$(cell 3 8)"
ground="$(zb_pixel "$gx" "$gy")"
read -r tx ty <<<"$(cell 2 8)"
check_not "tank drawn at its start cell" "$(zb_pixel "$tx" "$ty")" "$ground"
read -r ux uy <<<"$(cell 5 3)"
# Above the centre, where the tunnel's one-pip mark sits.
check "red tunnel fill" "$(zb_pixel "$ux" $((uy - 4)))" "255,0,0"

zb_shot
status level
check_true "the status block shows the level" status_changed title level

# Right turns the tank, a second Right moves it one cell.
zb_key_done Right Right
zb_await 5 'frame [0-9]+'
zb_shot
status moved
check_true "the status block counts the move" status_changed level moved
check "start cell is ground again" "$(zb_pixel "$tx" "$ty")" "$ground"
check_not "tank in the next cell" "$(zb_pixel "$gx" "$gy")" "$ground"

# A moved tank is a game in progress: the close request asks first ("n"
# answers No: nothing is saved) and the game then ends normally.
zb_close n
check "exit status after the close question" "$exit_status" 0
zb_finish
