#!/usr/bin/env bash
# Stepping into an anti-tank's line destroys the tank: the death box opens,
# and its "Undo Last Move" button puts the tank back where it was.
#
# usage: e2e_Death.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
rm -f "$work/game/Zentrobox.lvl"*
"$make_level" "$work/game/Zentrobox.lvl" deadly || { echo "cannot write the level file"; exit 1; }
zb_launch

cell() { echo $((8 + 24 * $1 + 12)) $((8 + 24 * $2 + 12)); }
zb_click 200 200
sleep 1.5
read -r gx gy <<<"$(cell 5 8)"
read -r sx sy <<<"$(cell 2 8)"
read -r nx ny <<<"$(cell 3 8)"
zb_shot
ground="$(zb_pixel "$gx" "$gy")"
check_not "tank at its start cell" "$(zb_pixel "$sx" "$sy")" "$ground"
zb_key Right
sleep 0.4
zb_key Right
check_true "the death box opens" zb_wait_until 10 zb_box_open
# "Undo Last Move" is the left button of the box.
zb_click 238 216
check_true "the death box closes" zb_wait_until 10 zb_box_closed
sleep 0.5
zb_shot
check_not "the tank is back at its start cell" "$(zb_pixel "$sx" "$sy")" "$ground"
check "the cell it died in is empty" "$(zb_pixel "$nx" "$ny")" "$ground"
zb_close n
check "exit status" "$exit_status" 0
zb_finish
