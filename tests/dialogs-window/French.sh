#!/usr/bin/env bash
# The level picker and the About box in French ("Language" 1 stored before
# the start): each opens over the board, whole inside the window, and goes
# again with its own button ("Annuler", "Ok").
#
# usage: French.sh GAME RUN_DIR
set -u
game="$1" run_dir="$2"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/dialog_session.sh"
zb_prepare_game_folder
mkdir -p "$(dirname "$settings_file")"
printf '{\n\t"OPT" : {\n\t\t"Language" : (int) 1,\n\t}\n}\n' > "$settings_file"

picker_w=600 picker_h=356 about_w=450 about_h=370
keep_window() { zb_shot; zb_region "$1" 0 0 609 $((inset + 403)); }
covers() {  # covers A B: the two window pictures differ in most of a box of W x H
  local d; d="$(zb_region_differs "$1" "$2")"
  if [ "${d:-0}" -gt $(($3 * $4 / 2)) ]; then echo "ok   $5 ($d pixels differ)"; else
    echo "FAIL $5: $d pixels differ"; fail=1; fi
}
inside_window() {  # the box found last, caption included, lies inside the window
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ $((box_y - caption_h)) -ge 0 ] && [ $((box_y + box_h)) -le "$HEIGHT" ] &&
    [ "$box_x" -ge 0 ] && [ $((box_x + box_w)) -le "$WIDTH" ]
}
gone() {  # gone W H: no box of that size shows now
  zb_shot
  ! zb_find_box "$1" "$2" >/dev/null 2>&1
}

zb_launch
keep_window board

# The picker: key L, then "Annuler".
zb_act_await 10 'box-shown dialog LOADLEV' zb_key l
keep_window picker_shown
zb_find_box "$picker_w" "$picker_h" || { echo "FAIL the picker did not open"; fail=1; zb_finish; }
zb_keep_box fr_picker
covers board picker_shown "$picker_w" "$picker_h" "the picker opens over the board"
check_true "the picker lies inside the window" inside_window
zb_skip_events
zb_box_click 545 332
zb_await 10 'box-closed dialog LOADLEV .*'
check_true "Annuler closes the picker" gone "$picker_w" "$picker_h"

# The About box: the last title of the menu bar (Aide), its last line
# (À propos). The titles' widths depend on the language, so the help title
# is found as the right end of the strip's text.
zb_shot
strip_end="$(convert "$work/shot.png" -crop "600x$((inset - 6))+$((wx + 2))+$((wy + 3))" +repage \
              -bordercolor "$(convert "$work/shot.png" -format "%[pixel:p{$((wx + 595)),$((wy + inset / 2))}]" info:)" \
              -border 1 -fuzz 3% -trim -format '%[fx:page.x + w + 1]' info:)"
check_true "the menu strip has titles" test "${strip_end:-0}" -gt 200
zb_pointer_click $((strip_end - 12)) $((inset / 2))
zb_skip_events
zb_pointer_click $((strip_end - 12)) $((inset + 95))
zb_await 10 'box-shown dialog ABOUTBOX'
keep_window about_shown
zb_find_box "$about_w" "$about_h" || { echo "FAIL the About box did not open"; fail=1; zb_finish; }
zb_keep_box fr_about
covers board about_shown "$about_w" "$about_h" "the About box opens over the board"
check_true "the About box lies inside the window" inside_window
zb_skip_events
zb_box_click 225 346
zb_await 10 'box-closed dialog ABOUTBOX .*'
check_true "Ok closes the About box" gone "$about_w" "$about_h"

zb_close
check "exit status" "$exit_status" 0
zb_finish
