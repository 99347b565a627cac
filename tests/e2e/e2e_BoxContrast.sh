#!/usr/bin/env bash
# The game look's text stays readable: in the drawn window, every state of a
# menu item and a box control (normal, hovered, focused, disabled, selected)
# shows its text at 4.5 : 1 or more against what it is drawn on, measured on
# the screenshot's pixels. Then the Options item "Classic Look" gives the
# light desktop boxes, and it is kept for the next start.
#
# usage: e2e_BoxContrast.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
here="$(cd "$(dirname "$0")" && pwd)"
zb_launch

# contrast NAME X Y W H: the region of the last shot (window pixels) holds
# text at 4.5 : 1 or more.
contrast() {
  local name="$1" x=$((wx + $2)) y=$((wy + $3)) out r
  out="$(python3 "$here/contrast.py" "$work/shot.png" "$x" "$y" "$4" "$5")"
  r="${out%% *}"
  if awk -v r="$r" 'BEGIN { exit !(r >= 4.5) }'; then echo "ok   $name: $out"; else
    echo "FAIL $name: contrast $out below 4.5"; fail=1; fi
}

zb_start_level
# The Game menu, the pointer on its second item.
zb_settle zb_menu_click 30 10
zb_settle xdotool mousemove --window "$wid" 60 53
zb_shot
cp "$work/shot.png" "$work/menu.png"
contrast "menu bar title, open" 6 2 40 16
contrast "menu item" 8 28 140 15
contrast "menu item, hovered" 8 46 140 15
contrast "menu item, disabled" 8 100 140 15
contrast "menu bar title, disabled (Editor)" 176 2 70 16
zb_settle zb_menu_click 30 10  # closes the menu

# A message box: its text on the face, and its focused Ok button.
zb_act_await 10 'box-shown .*' zb_key h
zb_shot
cp "$work/shot.png" "$work/hint.png"
contrast "box text" 118 186 300 16
contrast "focused button" 460 239 65 13
zb_act_await 10 'box-closed .*' zb_key Return

# The file chooser: a plain line and the selected one.
zb_act_await 10 'box-shown file .*' zb_key o
xdotool mousemove --window "$wid" 300 280
zb_act_await 5 'frame [0-9]+' zb_key Down  # nothing else moves under a box
zb_shot
cp "$work/shot.png" "$work/chooser.png"
contrast "list line, selected" 48 72 100 13
contrast "list line" 48 90 100 13
contrast "edit field text" 148 330 100 14
zb_act_await 10 'box-closed .*' zb_key Escape

# Options > Classic Look: the light boxes, at once and at the next start.
zb_settle zb_menu_click 148 10
zb_shot
cp "$work/shot.png" "$work/options.png"
zb_settle zb_menu_click 190 238
check "Classic Look stored" "$(zb_setting ClassicLook)" 1
zb_act_await 10 'box-shown .*' zb_key h
zb_shot
check "the classic box face" "$(zb_pixel 300 160)" "240,240,240"
zb_act_await 10 'box-closed .*' zb_key Return
zb_close n
zb_launch
zb_start_level
zb_act_await 10 'box-shown .*' zb_key h
zb_shot
check "the classic look is kept" "$(zb_pixel 300 160)" "240,240,240"
zb_act_await 10 'box-closed .*' zb_key Return
[ -n "${ZB_KEEP_SHOTS:-}" ] && cp "$work"/{menu,hint,chooser,options}.png "$ZB_KEEP_SHOTS"/ 2>/dev/null
zb_close n
zb_finish
