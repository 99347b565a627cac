#!/usr/bin/env bash
# The three items that were greyed: Game > Print GameBoard writes the board
# and the panel as a PNG under the proposed name in the documents folder;
# Help > Index hands the shipped manual to xdg-open, and says so in a box
# when xdg-open cannot open it; Help > Revisions shows the change log in a
# read-only box that Return closes.
#
# usage: e2e_HelpItems.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3" solutions="$4"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
mkdir -p "$HOME/Documents" "$work/bin"
# A stand-in for the desktop's opener: it notes what it was given and answers
# as xdg-open does (0 opened, 3 no program for it).
cat > "$work/bin/xdg-open" <<'SH'
#!/bin/sh
echo "$1" >> "$XDG_OPEN_LOG"
exit "${XDG_OPEN_STATUS:-0}"
SH
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" XDG_OPEN_LOG="$work/opened.txt" XDG_OPEN_STATUS=0
zb_launch

menu() {  # menu TITLE_X ITEM_Y: opens the popup and picks the item, each step shown first
  zb_settle xdotool mousemove --window "$wid" "$1" 10
  zb_settle xdotool click 1
  zb_settle xdotool mousemove --window "$wid" "$1" $(( (10 + $2) / 2 ))
  zb_settle xdotool mousemove --window "$wid" "$1" "$2"
  xdotool click 1
}
game_x=30 help_x=290 print_y=267 index_y=57 revisions_y=93

zb_start_level
zb_act_await 10 'box-shown file .*' menu "$game_x" "$print_y"
zb_act_await 10 'box-closed file .*' zb_key Return
picture="$HOME/Documents/Zentrobox_001.png"
zb_wait_until 10 test -s "$picture"
check_true "the picture is saved under the proposed name" test -s "$picture"
check "it is the board and the panel" "$(identify -format '%wx%h' "$picture" 2>/dev/null)" "609x403"
zb_shot
zb_region drawn 8 $((inset + 8)) 384 384
convert "$picture" -alpha off -crop 384x384+8+8 +repage "$work/saved.png"
# Only the animated pieces (the waving flag) may have moved on since.
d="$(zb_region_differs drawn saved)"
if [ "${d:-99999}" -lt 1500 ]; then echo "ok   its board is the window's board ($d pixels moved)"; else
  echo "FAIL the picture's board is not the window's ($d pixels differ)"; fail=1; fi
# The status lines below the panel (level, name, moves and shots) are in
# the picture too: their text gives the area many colours, a bare area one.
colours="$(convert "$picture" -alpha off -crop 180x60+419+253 +repage -format %k info: 2>/dev/null)"
check_true "the picture holds the status lines ($colours colours)" test "${colours:-0}" -gt 8

index_named() { [ "$(sed 's|.*/||' "$work/opened.txt" 2>/dev/null)" = index.html ]; }
menu "$help_x" "$index_y"
zb_wait_until 10 index_named
check "Index hands the manual to xdg-open" "$(sed 's|.*/||' "$work/opened.txt" 2>/dev/null)" "index.html"
check_true "the manual it names is there" test -s "$(head -1 "$work/opened.txt")"
check_true "no box when it opened" zb_box_closed

zb_shot
zb_region before_box 8 $((inset + 8)) 384 384
board_changed() { zb_shot; zb_region now 8 $((inset + 8)) 384 384; [ "$(zb_region_differs before_box now)" -gt 5000 ]; }
# The waving flag may be on another frame by then; the box covers far more.
board_back() { zb_shot; zb_region now 8 $((inset + 8)) 384 384; [ "$(zb_region_differs before_box now)" -lt 1500 ]; }
menu "$help_x" "$revisions_y"
check_true "Revisions opens its box over the board" zb_wait_until 5 board_changed
zb_region revisions 8 $((inset + 8)) 384 384
cp "$work/revisions.png" "${ZB_SHOTS:-$work}/revisions.png" 2>/dev/null
zb_key Return
check_true "Return closes it" zb_wait_until 5 board_back

zb_close n
# Without a program for HTML files the player is told where the manual is.
export XDG_OPEN_STATUS=3
zb_launch
menu "$help_x" "$index_y"
check_true "a box says the manual could not be opened" zb_wait_until 8 zb_box_open
zb_key Return
check_true "and Return closes it" zb_wait_until 5 zb_box_closed
zb_close n
check "exit status" "$exit_status" 0
zb_finish
