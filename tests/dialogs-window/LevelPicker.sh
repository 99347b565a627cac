#!/usr/bin/env bash
# The level picker with the pointer: a click on a line loads that level, a
# number typed into the direct entry and Enter loads that one, the filter
# box narrows the list to the titles holding a word and a filtered line
# loads the level it names, and Cancel leaves the level alone. The level
# loaded shows in the status block and in the remembered level of the
# settings file.
#
# usage: LevelPicker.sh GAME RUN_DIR
set -u
game="$1" run_dir="$2"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/dialog_session.sh"
zb_prepare_game_folder

remembered_is() { [ "$(zb_setting RLLLevel)" = "$1" ]; }
keep_status() { zb_shot; zb_region "status_$1" 419 $((inset + 255)) 190 70; }

zb_launch
zb_start_level
zb_wait_until 5 remembered_is 1
check "the first click starts level 1" "$(zb_setting RLLLevel)" 1
keep_status 1
zb_region board 0 0 609 $((inset + 403))

# A click on the fifth line.
open_picker picker
zb_region shown 0 0 609 $((inset + 403))
d="$(zb_region_differs board shown)"
if [ "${d:-0}" -gt 20000 ]; then echo "ok   the picker covers the board ($d pixels)"; else
  echo "FAIL the picker does not show ($d pixels)"; fail=1; fi
zb_box_click 300 "$(line_y 5)"
zb_wait_until 5 remembered_is 5
check "a click on line 5 loads level 5" "$(zb_setting RLLLevel)" 5
zb_await 10 'level-loaded 5' && zb_await 5 'frame [0-9]+'
keep_status 5
d="$(zb_region_differs status_1 status_5)"
if [ "${d:-0}" -gt 30 ]; then echo "ok   the status block names another level ($d pixels)"; else
  echo "FAIL the status block did not change ($d pixels)"; fail=1; fi
zb_shot
zb_region after 0 0 609 $((inset + 403))
d="$(zb_region_differs shown after)"
if [ "${d:-0}" -gt 20000 ]; then echo "ok   the picker is gone ($d pixels)"; else
  echo "FAIL the picker is still shown ($d pixels)"; fail=1; fi

# The direct entry: a click into it, the number, Enter.
open_picker picker_direct
zb_box_click 300 331
zb_settle xdotool type --delay 80 12
zb_key Return
zb_wait_until 5 remembered_is 12
check "12 typed and Enter loads level 12" "$(zb_setting RLLLevel)" 12

# The filter box: the start of level 6's title, typed into it, leaves the
# lines of the levels whose titles hold it (read here from the level file);
# the last of them loads its level.
pattern="$(level_name 6 | cut -c1-4)"
matches=()
for n in $(seq 1 $(($(stat -c %s "$work/game/Zentrobox.lvl") / 576))); do
  name="$(level_name "$n")"
  [[ "${name^^}" == *"${pattern^^}"* ]] && matches+=("$n")
done
check_true "level 6 has a title to search for" test -n "$pattern"
open_picker picker_filter
zb_skip_events
zb_box_click 445 332
zb_await 10 'box-shown dialog SEARCH'
zb_shot
zb_find_box 380 284 || { echo "FAIL the filter box did not open"; fail=1; zb_finish; }
zb_keep_box filter
zb_box_click 190 47
zb_settle xdotool type --delay 60 "$pattern"
zb_skip_events
zb_box_click 231 260
zb_await 10 'box-closed dialog SEARCH .*'
zb_pointer_to 20 $((inset + 395))   # off the list: a hovered line is lit
zb_shot
zb_find_box "$picker_w" "$picker_h" || { echo "FAIL the picker is gone after the filter"; fail=1; zb_finish; }
zb_keep_box picker_filtered
shown=0
while [ $shown -lt 11 ] && ! line_blank $((shown + 1)); do shown=$((shown + 1)); done
check "lines left by the filter \"$pattern\"" "$shown" "${#matches[@]}"
last="${matches[${#matches[@]} - 1]}"
zb_box_click 300 "$(line_y "$shown")"
zb_wait_until 5 remembered_is "$last"
check "the last filtered line loads its level" "$(zb_setting RLLLevel)" "$last"

# Cancel: the level stays.
open_picker picker_cancel
zb_skip_events
zb_box_click 545 332
zb_await 10 'box-closed dialog LOADLEV .*'
check "Cancel keeps the level" "$(zb_setting RLLLevel)" "$last"
zb_shot
zb_find_box "$picker_w" "$picker_h" >/dev/null 2>&1 && { echo "FAIL the picker stays after Cancel"; fail=1; }
check_true "the game still runs" zb_running

zb_close
check "exit status" "$exit_status" 0
zb_finish
