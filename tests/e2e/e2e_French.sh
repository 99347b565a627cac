#!/usr/bin/env bash
# The stored language is applied at start: with "Language" 1 the menu bar
# shows the French titles and the control panel the French picture; with 0
# both are English again.
#
# usage: e2e_French.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder

store_language() {
  mkdir -p "$(dirname "$settings_file")"
  printf '{\n\t"OPT" : {\n\t\t"Language" : (int) %s,\n\t}\n}\n' "$1" > "$settings_file"
}
look() {  # keeps the menu strip and the control panel
  zb_shot
  zb_region "strip_$1" 0 0 300 "$inset"
  zb_region "panel_$1" 419 $((inset + 8)) 180 245
}

zb_launch
look en
zb_close
store_language 1
zb_launch
look fr
zb_close
store_language 0
zb_launch
look en2
zb_close

d="$(zb_region_differs strip_en strip_fr)"
if [ "${d:-0}" -gt 50 ]; then echo "ok   French menu titles ($d pixels differ)"; else
  echo "FAIL the menu bar did not change ($d pixels)"; fail=1; fi
d="$(zb_region_differs panel_en panel_fr)"
if [ "${d:-0}" -gt 200 ]; then echo "ok   French control panel ($d pixels differ)"; else
  echo "FAIL the control panel did not change ($d pixels)"; fail=1; fi
check "English again" "$(zb_region_differs strip_en strip_en2)" 0
check "English panel again" "$(zb_region_differs panel_en panel_en2)" 0
zb_finish
