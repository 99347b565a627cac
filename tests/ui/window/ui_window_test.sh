#!/usr/bin/env bash
# The menu bar in a real window under Xvfb: the strip above the client area
# is drawn; menu clicks post commands 106 and 101; the level picker box is
# worked with the keyboard; the message box answers No to the "n" key.
#
# usage: ui_window_test.sh PROBE [builtin-font]
# With "builtin-font" the interface font file is missing and ImGui's own
# font must take its place.
set -u
probe="$1"
font_case="${2:-dejavu}"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/../../window/xvfb.sh"
source "$here/../../window/event_log.sh"

export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"  # as tests/window/game_session.sh
export LSAN_OPTIONS="suppressions=$here/lsan.supp:${LSAN_OPTIONS:-}"
work="$(mktemp -d)"
pid=""
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; zb_xvfb_stop; rm -rf "$work"' EXIT
cd "$work"
events="$work/events"
export ZENTROBOX_TEST_EVENTS="$events"
zb_xvfb_start 1024x768x24 "$work/display" || exit 1

fail=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then echo "ok   $1 ($2)"; else echo "FAIL $1: got '$2', want '$3'"; fail=1; fi
}
wait_for() {  # wait_for PATTERN: until the probe has printed a matching line
  for _ in $(seq 1 100); do
    grep -q "$1" "$work/probe.log" && return 0
    sleep 0.1
  done
  return 1
}
pixel() {  # pixel X Y: colour of a window pixel in the last screenshot
  convert "$work/shot.png" -format "%[fx:int(255*p{$((wx + $1)),$((wy + $2))}.r)],%[fx:int(255*p{$((wx + $1)),$((wy + $2))}.g)],%[fx:int(255*p{$((wx + $1)),$((wy + $2))}.b)]" info:
}

if [ "$font_case" = builtin-font ]; then
  export ZB_UI_PROBE_FONT="$work/no-such-font.ttf"
  want_font=builtin
else
  want_font=dejavu
fi
"$probe" > "$work/probe.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid="$(xdotool search --name 'Zentrobox UI probe' 2>/dev/null | head -1)"
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL no window"; cat "$work/probe.log"; exit 1; }
wait_for '^inset' || { echo "FAIL probe did not start"; cat "$work/probe.log"; exit 1; }
zb_await 30 'settled [0-9]+' || { echo "FAIL the probe's first frames did not run"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X wy=$Y
inset="$(sed -n 's/^inset //p' "$work/probe.log")"
check "font" "$(sed -n 's/^font //p' "$work/probe.log")" "$want_font"
check "window height is the client height plus the menu bar" "$HEIGHT" $((403 + inset))

import -window root "$work/shot.png"
client="$(pixel 300 $((inset + 200)))"
bar="$(pixel 300 $((inset / 2)))"
check "client area shows the game's colour" "$client" "195,195,195"
if [ "$bar" = "195,195,195" ]; then echo "FAIL the menu bar is not drawn"; fail=1; else echo "ok   menu bar drawn ($bar)"; fi

# "&Game" is the first title of the bar; "&Load Level..." the second line
# of its popup.

# The second line of the popup opens the level picker; its list has the
# focus, Down twice selects the second line and Enter takes it.
zb_settle xdotool mousemove --window "$wid" 20 $((inset / 2)) click 1
zb_act_await 10 'box-shown dialog .*' xdotool mousemove --window "$wid" 40 $((inset + 14 + 18)) click 1
zb_settle xdotool key --window "$wid" Down
zb_settle xdotool key --window "$wid" Down
xdotool key --window "$wid" Return
wait_for '^box' || true
check "level picker by keyboard" "$(grep -m1 '^box' "$work/probe.log")" "box 102"

# Then "&New": the question box it opens answers No to the "n" key.
zb_settle xdotool mousemove --window "$wid" 20 $((inset / 2)) click 1
zb_act_await 10 'box-shown message .*' xdotool mousemove --window "$wid" 40 $((inset + 14)) click 1
wait_for '^command 101' || true
check "menu click posts" "$(grep '^command' "$work/probe.log" | tr '\n' ' ')" "command 106 command 101 "
xdotool key --window "$wid" n
wait_for '^answer' || true
check "message box answer" "$(grep -m1 '^answer' "$work/probe.log")" "answer 7"

wait "$pid"
status=$?
check "probe exit status" "$status" 0
[ $fail -eq 0 ] || { echo "--- probe log"; cat "$work/probe.log"; }
exit $fail
