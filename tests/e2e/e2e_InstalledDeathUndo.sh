#!/usr/bin/env bash
# A player who already has a level file of their own: the launcher keeps it
# and adds only what is missing. On that level the tank steps into an
# anti-tank's line, the death box opens, and "&Undo Last Move" puts the tank
# back where it was.
#
# usage: e2e_InstalledDeathUndo.sh BUILD_DIR SOLUTIONS MAKE_LEVEL
set -u
build_dir="$1" make_level="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/installed_session.sh"
zb_install
mkdir -p "$game_folder"
"$make_level" "$game_folder/Zentrobox.lvl" deadly || { echo "FAIL cannot write the level file"; exit 1; }
cp "$game_folder/Zentrobox.lvl" "$work/own.lvl"
zb_launch_installed
check_true "the player's level file is kept" cmp -s "$work/own.lvl" "$game_folder/Zentrobox.lvl"
check_true "the missing languages are added" test -s "$game_folder/Languages/US/Language.dat"

# The tank starts at (2, 8) facing up; an anti-tank at (3, 2) looks down.
zb_start_level
zb_shot
zb_cell_region start_before 2 8
zb_cell_region next_before 3 8
zb_key_done Right
zb_key Right
check_true "the death box opens" zb_wait_until 10 zb_death_box_open
# "&Undo Last Move" is the left button of the box.
zb_click 330 372
check_true "the death box closes" zb_wait_until 10 zb_death_box_closed
# The undo is drawn once the world has settled again (the beam's last
# picture goes with the next tick): wait for that picture itself.
undone() {
  zb_shot
  zb_cell_region start_after 2 8
  zb_cell_region next_after 3 8
  [ "$(zb_region_differs next_before next_after)" = 0 ]
}
zb_wait_until 5 undone
# Undo restores the state before the fatal move: the tank at its start,
# turned right by the first key.
check_not "the tank is back at its start cell" "$(zb_region_differs start_before start_after)" 0
check "the cell it died in is empty" "$(zb_region_differs next_before next_after)" 0
d="$(zb_region_differs next_before start_after)"
check_true "and a tank stands at the start" test "${d:-0}" -gt 50
# The game goes on after the undo: the tank turns back up.
zb_key_done Up
zb_await 5 'frame [0-9]+'
zb_shot
zb_cell_region start_up 2 8
check "the game goes on after the undo" "$(zb_region_differs start_before start_up)" 0
zb_end_installed n
zb_finish
