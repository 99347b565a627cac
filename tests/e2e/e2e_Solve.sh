#!/usr/bin/env bash
# Level 1 of the shipped level file solved with the keyboard from its
# solution file: the new-high-score box proposes the stored initials and
# takes the ones typed over them, the score file keeps them, and level 2
# starts.
#
# usage: e2e_Solve.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3" solutions="$4"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
keys="$(grep -v '^//' "$solutions/001.keys" | tr -d ' \r\n')"
[ -n "$keys" ] || { echo "FAIL no solution for level 1"; exit 1; }
# A player who has won before: the box proposes the stored initials.
mkdir -p "$(dirname "$settings_file")"
printf '{\n\t"DATA" : {\n\t\t"Player" : (string) "XY",\n\t}\n}\n' > "$settings_file"
zb_launch

board() { zb_region "$1" 8 $((inset + 8)) 384 384; }
zb_start_level
zb_shot
board level1
zb_play_keys "$keys"

# The new best result: a box over the board with the initials field.
check_true "the new-high-score box opens" zb_wait_until 10 zb_box_open
# The field has the keys and its stored initials are selected: typing
# replaces them.
zb_settle xdotool type --window "$wid" "ZB"
zb_key Return
check_true "the box closes on Return" zb_wait_until 10 zb_box_closed
zb_await 10 'level-loaded 2' && zb_await 10 'crosshair-done' && zb_await 5 'frame [0-9]+'
zb_shot
board level2
differ="$(zb_region_differs level1 level2)"
if [ "${differ:-0}" -gt 5000 ]; then echo "ok   another board after the win ($differ pixels)"; else
  echo "FAIL the board did not change after the win ($differ pixels)"; fail=1; fi
check "level 2 remembered" "$(zb_setting RLLLevel)" 2
score="$(od -An -c -j4 -N2 "$work/game/Zentrobox.hs" 2>/dev/null | tr -d ' ')"
check "the score file keeps the initials" "$score" "ZB"
zb_close n
check "exit status" "$exit_status" 0
zb_finish
