#!/usr/bin/env bash
# Plays the real program under Xvfb: the title picture shows, a click starts
# level 1 with the crosshair through the tank, the right arrow turns and
# moves the tank, and a tunnel shows its colour. Pixels are read from root
# window screenshots at chosen places.
#
# usage: window_test.sh GAME MAKE_LEVEL RUN_DIR
set -u
game="$1" make_level="$2" run_dir="$3"
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${ZB_WINDOW_TEST_INNER:-}" ]; then
  export ZB_WINDOW_TEST_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$here/lsan.supp:${LSAN_OPTIONS:-}"
# Mesa unloads its driver when the display closes; kept loaded, the driver's
# own allocations stay attributable (and suppressible) in the leak report.
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
if [ -e "$dri" ]; then
  export LD_PRELOAD="$dri${LD_PRELOAD:+:$LD_PRELOAD}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:verify_asan_link_order=0"
fi
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$work/game" "$HOME"
cp -r "$run_dir"/. "$work/game/" 2>/dev/null
rm -f "$work/game/Zentrobox.lvl"*
"$make_level" "$work/game/Zentrobox.lvl" || { echo "cannot write the level file"; exit 1; }

fail=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then echo "ok   $1 ($2)"; else echo "FAIL $1: got $2, want $3"; fail=1; fi
}
check_not() {
  if [ "$2" != "$3" ]; then echo "ok   $1 ($2)"; else echo "FAIL $1: still $2"; fail=1; fi
}
shot() { import -window root "$work/shot.png"; }
# Colour of a client pixel in the last screenshot as r,g,b.
pixel() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$((wx + $1)),$((wy + inset + $2))}.r)],%[fx:int(255*p{$((wx + $1)),$((wy + inset + $2))}.g)],%[fx:int(255*p{$((wx + $1)),$((wy + inset + $2))}.b)]" info:
}

cd "$work/game"
"$game" > "$work/game.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid="$(xdotool search --name 'Zentrobox' 2>/dev/null | head -1)"
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; cat "$work/game.log"; exit 1; }
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X wy=$Y
# The client area is 609 × 403 at 96 dpi; a menu strip may sit above it.
inset=$((HEIGHT - 403))
check "client width" "$WIDTH" 609
[ "$inset" -ge 0 ] || { echo "FAIL window height $HEIGHT"; fail=1; inset=0; }

# Small layout: board at (8, 8), tiles of 24, beam inset 10.
cell() { echo $((8 + 24 * $1 + 12)) $((8 + 24 * $2 + 12)); }
shot
check_not "title picture over the board" "$(pixel 200 100)" "195,195,195"

# Click the board: level 1 starts with a red crosshair through the tank at
# (2, 8) for five ticks. Its vertical bar spans x 66..70, the horizontal
# one y 210..214; the inside is red, the edge black.
xdotool mousemove --window "$wid" 200 $((inset + 200)) click 1
seen=0
for _ in 1 2 3; do
  shot
  if [ "$(pixel 67 68)" = "255,0,0" ] && [ "$(pixel 300 211)" = "255,0,0" ]; then seen=1; break; fi
done
check "crosshair in the first ticks" "$seen" 1
sleep 1
shot
check_not "crosshair gone after five ticks" "$(pixel 67 68)" "255,0,0"
read -r gx gy <<<"$(cell 3 8)"
ground="$(pixel "$gx" "$gy")"
read -r tx ty <<<"$(cell 2 8)"
check_not "tank drawn at its start cell" "$(pixel "$tx" "$ty")" "$ground"
read -r ux uy <<<"$(cell 5 3)"
check "red tunnel fill" "$(pixel "$ux" "$uy")" "255,0,0"

# Right turns the tank, a second Right moves it one cell.
xdotool key --window "$wid" Right
sleep 0.4
xdotool key --window "$wid" Right
sleep 0.6
shot
check "start cell is ground again" "$(pixel "$tx" "$ty")" "$ground"
check_not "tank in the next cell" "$(pixel "$gx" "$gy")" "$ground"

kill "$pid" 2>/dev/null
wait "$pid"
status=$?
# A sanitizer report ends the program with a non-zero status.
if grep -q 'ERROR: \(AddressSanitizer\|LeakSanitizer\)\|runtime error:' "$work/game.log"; then
  echo "FAIL sanitizer report:"; cat "$work/game.log"; fail=1
fi
[ $fail -eq 0 ] || { echo "--- game log"; cat "$work/game.log"; }
echo "exit status after SIGTERM: $status"
exit $fail
