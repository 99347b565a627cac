#!/usr/bin/env bash
# The window always fits the screen's usable area. At 192 dpi on a
# 1280 x 1024 screen a stored "Large" (1740 pixels wide) is replaced for
# this run by Small, the largest size that fits, and the stored value
# stays; on a 1024 x 768 screen not even Small fits, and it goes to the
# top-left corner. At 96 dpi the stored Large is used as stored.
#
# usage: e2e_WindowSizes.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_prepare_game_folder

store_large() {
  mkdir -p "$(dirname "$settings_file")"
  printf '{\n\t"SCREEN" : {\n\t\t"Size" : (int) 3,\n\t}\n}\n' > "$settings_file"
}
screen() {  # screen SIZE DPI: a display of its own at that size and dpi
  zb_xvfb_stop
  zb_xvfb_start "$1x24" "$work/display" || exit 1
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$2
"
}
on_screen() {  # on_screen SCREEN_W SCREEN_H: the whole window lies on the screen
  [ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + WIDTH)) -le "$1" ] && [ $((wy + HEIGHT)) -le "$2" ]
}

# 192 dpi: Small is 609 x 403 doubled, 1218 pixels wide.
screen 1280x1024 192
store_large
zb_launch
zb_geometry 806
check "192 dpi, Large stored: the window is Small" "$WIDTH" 1218
check_true "and it lies on the screen ($wx, $wy, ${WIDTH}x$HEIGHT)" on_screen 1280 1024
check "the stored size stays Large" "$(zb_setting Size)" 3
zb_close

# Nothing fits: Small at the top-left corner, never off the screen.
screen 1024x768 192
zb_launch
check "192 dpi on 1024 x 768: Small at the left edge" "$wx" 0
check "and at the top edge" "$wy" 0
check "the stored size still stays Large" "$(zb_setting Size)" 3
zb_close

# 96 dpi: Large fits and is used.
screen 1280x1024 96
zb_launch
zb_geometry 659
check "96 dpi: the stored Large is used" "$WIDTH" 870
check_true "and it lies on the screen" on_screen 1280 1024
# In play the status block below the panel is the game look's navy, down
# to the board's bottom edge: the room Large leaves there is used.
zb_start_level
zb_shot
check "the status block is navy at Large" "$(zb_pixel 700 600)" "22,36,62"
zb_close
zb_finish
