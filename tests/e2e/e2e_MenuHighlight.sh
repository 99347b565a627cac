#!/usr/bin/env bash
# A menu opened with the keyboard shows its highlighted item, in the game's
# look and in the classic look: Alt+O lights "&Animation", Down moves the
# light to "Soun&d" and the popup's pixels change with it. The pointer over
# "Language" in that menu opens its submenu beside it.
#
# usage: e2e_MenuHighlight.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder

# Window pixels (menu strip included) at 96 dpi: the Options popup hangs
# below its title from x 110, one line every 18 pixels from y 34;
# "Language", after eleven lines and a separator, is at y 200, and its
# submenu opens beside the popup.
popup="110 20 240 250"
beside="352 190 100 50"
language_y=200

changed() {  # changed A B: more than N pixels differ between two kept regions
  local d; d="$(zb_region_differs "$1" "$2")"
  echo "     $1 / $2: ${d:-0} pixels differ"
  [ "${d:-0}" -gt "${3:-150}" ]
}
keep() {  # keep NAME X Y W H after a fresh shot
  zb_shot
  zb_region "$@"
}

for look in game classic; do
  mkdir -p "$(dirname "$settings_file")"
  if [ "$look" = classic ]; then
    printf '{\n\t"OPT" : {\n\t\t"ClassicLook" : (bool) true,\n\t}\n}\n' > "$settings_file"
  else
    rm -f "$settings_file"
  fi
  zb_launch
  # Park the pointer far from the menus: only the keyboard moves the light.
  zb_settle xdotool mousemove --window "$wid" 590 400
  zb_settle zb_key alt+o
  # shellcheck disable=SC2086
  keep "${look}_first" $popup
  zb_settle zb_key Down
  # shellcheck disable=SC2086
  keep "${look}_second" $popup
  check_true "$look look: Down moves a visible highlight" changed "${look}_first" "${look}_second"
  zb_settle zb_key Down
  # shellcheck disable=SC2086
  keep "${look}_third" $popup
  check_true "$look look: a second Down moves it on" changed "${look}_second" "${look}_third"

  # shellcheck disable=SC2086
  keep "${look}_closed" $beside
  zb_settle xdotool mousemove --window "$wid" 150 $((language_y - 3))
  zb_settle xdotool mousemove --window "$wid" 152 "$language_y"
  # shellcheck disable=SC2086
  keep "${look}_hovered" $beside
  check_true "$look look: the pointer over Language opens its submenu" \
    changed "${look}_closed" "${look}_hovered" 300
  zb_key Escape Escape Escape
  zb_close
  check "$look look: exit status" "$exit_status" 0
done
zb_finish
