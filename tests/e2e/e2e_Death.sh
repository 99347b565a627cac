#!/usr/bin/env bash
# Stepping into an anti-tank's line destroys the tank: the death box opens
# where the wreck, the gun and the line between them stay in view (here a
# line across the middle of the board, where a centred box would lie), and
# its "Undo Last Move" button puts the tank back where it was.
#
# usage: e2e_Death.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
rm -f "$work/game/Zentrobox.lvl"*
"$make_level" "$work/game/Zentrobox.lvl" crossfire || { echo "cannot write the level file"; exit 1; }
zb_launch

cell() { echo $((8 + 24 * $1 + 12)) $((8 + 24 * $2 + 12)); }
zb_start_level
read -r gx gy <<<"$(cell 5 12)"
read -r sx sy <<<"$(cell 2 8)"
read -r nx ny <<<"$(cell 2 7)"
read -r ux uy <<<"$(cell 12 7)"
zb_shot
ground="$(zb_pixel "$gx" "$gy")"
check_not "tank at its start cell" "$(zb_pixel "$sx" "$sy")" "$ground"
# The tank faces up: Up moves it into row 7, the gun's row.
zb_key Up
# The flash goes by its own time (the loop wakes for it, no input needed).
check_true "the death flash ends by its time" zb_await 10 'moment-closed time'
check_true "the death box opens" zb_wait_until 10 zb_death_box_open
# Every cell of row 7 from the wreck (column 2) to the gun (column 12) is
# uncovered: none shows the box's face, at its centre or near a corner.
covered=""
for column in 2 3 4 5 6 7 8 9 10 11 12; do
  read -r cx cy <<<"$(cell "$column" 7)"
  zb_box_face "$(zb_pixel "$cx" "$cy")" && covered="$covered $column"
  zb_box_face "$(zb_pixel $((cx + 10)) $((cy + 10)))" && covered="$covered $column"
done
check "the box covers no cell of the line of fire" "${covered:-none}" none
check_not "the gun is in view" "$(zb_pixel "$ux" "$uy")" "$ground"
check_not "the wreck is in view" "$(zb_pixel "$nx" "$ny")" "$ground"
zb_click 330 372
check_true "the death box closes" zb_wait_until 10 zb_death_box_closed
# The undo is drawn once the world has settled again (the beam's last
# picture goes with the next tick): wait for that picture itself.
undone() { zb_shot; [ "$(zb_pixel "$sx" "$sy")" != "$ground" ] && [ "$(zb_pixel "$nx" "$ny")" = "$ground" ]; }
zb_wait_until 5 undone
check_not "the tank is back at its start cell" "$(zb_pixel "$sx" "$sy")" "$ground"
check "the cell it died in is empty" "$(zb_pixel "$nx" "$ny")" "$ground"
zb_close n
check "exit status" "$exit_status" 0
zb_finish
