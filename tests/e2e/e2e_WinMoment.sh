#!/usr/bin/env bash
# The moment after a win in the real window: level 1 solved with the
# keyboard, the "Level complete" panel appears over the board before the
# new-high-score box; a key ends it at once and goes nowhere else (A would
# switch the animation off, and its letter would land in the initials).
# The first start (no settings file yet) adds the welcome line under the
# control panel; the next start, with settings stored, does not.
#
# usage: e2e_WinMoment.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" make_level="$2" run_dir="$3" solutions="$4"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
keys="$(grep -v '^//' "$solutions/001.keys" | tr -d ' \r\n')"
[ -n "$keys" ] || { echo "FAIL no solution for level 1"; exit 1; }
zb_launch

# The panel's navy, left of its text, below its gold frame.
moment_in_shot() {  # in the last screenshot
  local rgb r g b
  rgb="$(zb_pixel 135 170)"
  IFS=, read -r r g b <<< "$rgb"
  [ "$r" -lt 60 ] && [ "$g" -lt 80 ] && [ "$b" -ge 30 ] && [ "$b" -lt 120 ] && [ "$b" -gt "$r" ]
}
moment_open() { zb_shot; moment_in_shot; }

# Pixels of the welcome line's gold inside the navy block below the control
# panel (its gold frame left out).
welcome_pixels() {
  zb_shot
  zb_region status 426 $((inset + 264)) 166 100
  convert "$work/status.png" -fx "(r>0.8 && g>0.5 && g<0.8 && b<0.4) ? 1 : 0" -format "%[fx:round(mean*w*h)]" info:
}
n="$(welcome_pixels)"
if [ "${n:-0}" -gt 20 ]; then echo "ok   the first start shows the welcome line ($n pixels)"; else
  echo "FAIL no welcome line on the first start ($n pixels)"; fail=1; fi

zb_start_level
check_true "no panel during play" eval '! moment_open'
zb_play_keys "${keys%?}"
last="${keys: -1}"
case "$last" in U) k=Up ;; D) k=Down ;; L) k=Left ;; R) k=Right ;; F) k=space ;; esac
zb_act_await 10 'moment-shown' zb_key "$k" || { echo "FAIL no moment after the win"; fail=1; }
check_true "no box yet under the panel" zb_box_closed
# The panel lasts about a second and a half: its picture is taken and the
# key that ends it sent at once, and the picture is looked at afterwards
# (on a busy machine looking at it takes longer than the panel stays).
zb_shot
cp "$work/shot.png" "$work/moment.png"
zb_act_await 10 'moment-closed .*' zb_key a
check "a key ends the panel" "$zb_line" "moment-closed key"
cp "$work/moment.png" "$work/shot.png"
check_true "the panel appeared after the win" moment_in_shot
check_true "the new-high-score box is up" zb_await 10 'box-shown dialog .*'
check "the key did not reach the game (Animation untouched)" "$(zb_setting Animation)" none
xdotool type --window "$wid" "QA"
zb_key Return
check_true "the box closes on Return" zb_wait_until 10 zb_box_closed
score="$(od -An -c -j4 -N3 "$work/game/Zentrobox.hs" 2>/dev/null | tr -d ' ')"
check "the initials are the typed ones only" "$score" 'QA\0'
check "level 2 follows" "$(zb_setting RLLLevel)" 2
zb_close n
check "exit status" "$exit_status" 0
zb_launch
check "the next start is silent" "$(welcome_pixels)" 0
zb_close n
zb_finish
