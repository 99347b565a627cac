#!/usr/bin/env bash
# A player's first game with the installed program: the launcher, started
# by the desktop entry's Exec line from an unrelated folder with an empty home, lays out the game folder and
# opens the window; a click on the title picture starts level 1, solved here
# with the keyboard. The new-high-score box takes the initials typed at once
# (its field has the keys), the menu bar stays greyed as a whole while the box
# is up, and level 2 follows.
#
# usage: e2e_InstalledFirstRun.sh BUILD_DIR SOLUTIONS
set -u
build_dir="$1" solutions="$2"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/installed_session.sh"
keys="$(grep -v '^//' "$solutions/001.keys" | tr -d ' \r\n')"
[ -n "$keys" ] || { echo "FAIL no solution for level 1"; exit 1; }

zb_install
check "nothing in the home before the start" "$(find "$HOME" -mindepth 1 | wc -l)" 0
zb_launch_installed
check "the launcher returns 0" "$launcher_status" 0
# Docks and task bars link the window to its menu entry through its class.
check "the window's class is the desktop entry's StartupWMClass" \
  "$(xprop -id "$wid" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')" "$(zb_desktop_key StartupWMClass)"
# Task bars and switchers pick the icon size that fits from _NET_WM_ICON.
check "the window's icon sizes" \
  "$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')" \
  "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) "
check "window title" "$(zb_title)" "Zentrobox.lvl - Zentrobox <GL>"
check_true "the level file is copied into the game folder" \
  cmp -s "$prefix/share/zentrobox/Zentrobox.lvl" "$game_folder/Zentrobox.lvl"
check_true "the languages are copied" test -s "$game_folder/Languages/US/Language.dat"
check_true "the French language is copied" test -s "$game_folder/Languages/Fr/Language.dat"
check "the graphics sets are copied" "$(ls "$prefix/share/zentrobox/"*.zbg | wc -l)" \
  "$(ls "$game_folder/"*.zbg 2>/dev/null | wc -l)"
check "the working folder is left alone" "$(ls -A "$work/elsewhere" | wc -l)" 0

board() { zb_region "$1" 8 $((inset + 8)) 384 384; }
status() { zb_region "$1" 423 $((inset + 276)) 180 18; }
zb_shot
board title
editor_normal="$(zb_text_tone 172 1 60 18)"
game_normal="$(zb_text_tone 5 1 40 18)"
zb_start_level
zb_shot
board level1
status status1
d="$(zb_region_differs title level1)"
if [ "${d:-0}" -gt 5000 ]; then echo "ok   the click on the title picture starts level 1"; else
  echo "FAIL the title picture stayed ($d pixels changed)"; fail=1; fi

zb_play_keys "$keys"

check_true "the new-high-score box opens" zb_wait_until 10 zb_box_open
zb_shot
# The whole bar is greyed while the box is up: "Game" and "Editor [F9]",
# both bright before, turn the same grey.
check "the Game and Editor titles are alike before" "$game_normal" "$editor_normal"
greyed_game="$(zb_text_tone 5 1 40 18)"
check_not "the Game title is greyed under the box" "$greyed_game" "$game_normal"
check "the Editor title is greyed alike" "$(zb_text_tone 172 1 60 18)" "$greyed_game"
# No click into the field: the initials go straight in.
zb_settle xdotool type --window "$wid" "QA"
zb_key Return
check_true "the box closes on Return" zb_wait_until 10 zb_box_closed
zb_await 10 'level-loaded 2' && zb_await 10 'crosshair-done' && zb_await 5 'frame [0-9]+'
zb_shot
board level2
status status2
d="$(zb_region_differs level1 level2)"
if [ "${d:-0}" -gt 5000 ]; then echo "ok   level 2 is on the board ($d pixels)"; else
  echo "FAIL the board did not change after the win ($d pixels)"; fail=1; fi
d="$(zb_region_differs status1 status2)"
if [ "${d:-0}" -gt 20 ]; then echo "ok   the status block names another level"; else
  echo "FAIL the status block did not change ($d pixels)"; fail=1; fi
check "level 2 remembered" "$(zb_setting RLLLevel)" 2
check "the score file keeps the initials" \
  "$(od -An -c -j4 -N2 "$game_folder/Zentrobox.hs" 2>/dev/null | tr -d ' ')" "QA"
check_true "the player's name is stored" grep -q '"Player" : (string) "QA"' "$settings_file"

# Level 2 has not been touched: closing asks nothing.
zb_end_installed
zb_finish
