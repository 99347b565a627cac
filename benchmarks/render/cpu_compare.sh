#!/usr/bin/env bash
# Whole-process CPU use of the game under Xvfb, case by case, against the
# minimal clear-and-present GL program at 60 frames a second. In each case
# both run at the same time for the same seconds, each on its own X server
# (so neither window covers the other and both see the same machine load);
# the ratio game / minimal is what to compare between builds. Beside the CPU,
# the wake-ups (voluntary context switches) per 5 s of the game's main
# thread, of all its threads, of the minimal program's main thread and of
# the same program at rest (zb_minimal_gl idle: it sleeps until an event).
#
#   title     the title picture, nothing started
#   animated  a board with water, the flag, anti-tanks and tank movers, with
#             animation on
#   still     the same board with animation off
#   picker    the level picker open over the board
#   editor    the level editor open on the board, nothing done in it
#   arrows    Right and Left typed one each 100 ms on the board
#
# Then the key-to-picture latency: a turn of the tank (Right / Left, shown
# by the tick that carries it out), a step (Up and Down, each after the
# turn that faces it that way, not counted), a shot (the space bar, after a
# turn to the left or the right, not counted), a move of the picker's
# selection (Down / Up, shown by the next frame), and beside them the same
# keys to the minimal program (a new shade in its next frame); and the rate
# of the animation (the water's frames change every fourth tick).
#
# The game asks the software rasteriser for two threads (LP_NUM_THREADS,
# unless set); the yardstick runs with the same number, so that the ratio
# compares like with like.
#
# ZB_DPI=192 gives both X servers that desktop dpi (Xft.dpi): the game
# opens at twice the size, and the yardstick's window is the game's client
# area at that dpi (609 x 403 at 96).
#
# usage: [ZB_DPI=N] cpu_compare.sh BUILD_DIR [SECONDS] [CASES...]
set -u
build="$(cd "$1" && pwd)" seconds="${2:-10}"
shift $(($# > 1 ? 2 : 1))
cases=("$@")
dpi="${ZB_DPI:-96}"
case "$dpi" in '' | *[!0-9]*) echo "ZB_DPI must be a number of dots per inch"; exit 2 ;; esac
minimal_size=($((609 * dpi / 96)) $((403 * dpi / 96)))
[ ${#cases[@]} -gt 0 ] || cases=(title animated still picker editor arrows latency)

export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
servers=() pids=()
cleanup() {
  for p in "${pids[@]}" "${servers[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_server() {  # start_server VAR: a new Xvfb at the dpi asked; VAR gets its display
  local fifo="$work/display.$RANDOM"
  # -noreset: the desktop dpi set below stays when xprop goes.
  Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3> "$fifo" 2>/dev/null &
  servers+=($!)
  for _ in $(seq 1 100); do [ -s "$fifo" ] && break; sleep 0.05; done
  printf -v "$1" ':%s' "$(head -1 "$fifo")"
  DISPLAY="${!1}" xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
"
}

cpu_ns() {  # CPU nanoseconds of all threads of PID so far
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}

wakeups() {  # wakeups PID main|all: voluntary context switches so far
  local files=(/proc/"$1"/task/*/status)
  [ "$2" = main ] && files=(/proc/"$1"/task/"$1"/status)
  cat "${files[@]}" 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}

prepare_game() {  # prepare_game KIND: a fresh game folder and home, three levels of KIND
  rm -rf "$work/g"
  mkdir -p "$work/g/game" "$work/g/home"
  cp -r "$build/run"/. "$work/g/game/"
  rm -f "$work/g/game/Zentrobox.lvl"*
  "$build/tests/window/zb_make_test_level" "$work/g/one.lvl" "$1"
  cat "$work/g/one.lvl" "$work/g/one.lvl" "$work/g/one.lvl" > "$work/g/game/Zentrobox.lvl"
}

game_pid="" wid="" inset=0
start_game() {  # start_game DISPLAY
  (cd "$work/g/game" && exec env DISPLAY="$1" XDG_CONFIG_HOME="$work/g/config" \
     XDG_DATA_HOME="$work/g/data" HOME="$work/g/home" "$build/run/zentrobox-game") \
     > "$work/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  wid=""
  for _ in $(seq 1 150); do
    wid="$(DISPLAY="$1" xdotool search --name Zentrobox 2>/dev/null | head -1)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "the game opened no window"; cat "$work/game.log"; exit 1; }
  sleep 1.5
  eval "$(DISPLAY="$1" xdotool getwindowgeometry --shell "$wid")"
  inset=$((HEIGHT - 403 * dpi / 96))
}

stop() { kill -KILL "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

run_case() {  # run_case NAME
  local name="$1" gd md minimal keys="" g0 g1 m0 m1
  start_server gd
  start_server md
  case "$name" in
    title) prepare_game plain ;;
    *) prepare_game animated ;;
  esac
  start_game "$gd"
  case "$name" in
    title) ;;
    animated | arrows) DISPLAY="$gd" xdotool mousemove --window "$wid" 200 200 click 1 ;;
    still) DISPLAY="$gd" xdotool mousemove --window "$wid" 200 200 click 1 key --window "$wid" a ;;
    picker) DISPLAY="$gd" xdotool mousemove --window "$wid" 200 200 click 1 key --window "$wid" l ;;
    editor)
      DISPLAY="$gd" xdotool mousemove --window "$wid" 200 200 click 1
      sleep 1
      DISPLAY="$gd" xdotool key --window "$wid" F9 ;;
  esac
  DISPLAY="$md" LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
    "$build/benchmarks/render/zb_minimal_gl" $((seconds + 8)) "${minimal_size[@]}" &
  minimal=$!
  pids+=("$minimal")
  DISPLAY="$md" "$build/benchmarks/render/zb_minimal_gl" $((seconds + 8)) "${minimal_size[@]}" idle &
  local resting=$!
  pids+=("$resting")
  sleep 2
  if [ "$name" = arrows ]; then
    (while :; do
       DISPLAY="$gd" xdotool key --window "$wid" Right 2>/dev/null; sleep 0.1
       DISPLAY="$gd" xdotool key --window "$wid" Left 2>/dev/null; sleep 0.1
     done) &
    keys=$!
    pids+=("$keys")
  fi
  g0=$(cpu_ns "$game_pid") m0=$(cpu_ns "$minimal")
  local gw0 ga0 mw0 rw0 gw1 ga1 mw1 rw1
  gw0=$(wakeups "$game_pid" main) ga0=$(wakeups "$game_pid" all) mw0=$(wakeups "$minimal" main)
  rw0=$(wakeups "$resting" main)
  sleep "$seconds"
  g1=$(cpu_ns "$game_pid") m1=$(cpu_ns "$minimal")
  gw1=$(wakeups "$game_pid" main) ga1=$(wakeups "$game_pid" all) mw1=$(wakeups "$minimal" main)
  rw1=$(wakeups "$resting" main)
  [ -n "$keys" ] && stop "$keys"
  stop "$game_pid"
  stop "$minimal"
  stop "$resting"
  stop "${servers[-1]}"; stop "${servers[-2]}"
  awk -v n="$name" -v g=$((g1 - g0)) -v m=$((m1 - m0)) -v s="$seconds" 'BEGIN {
    r = m > 0 ? g / m : 0
    printf "%-9s game %6.3f s  minimal %6.3f s  CPU in %d s  ratio %5.3f  game %4.0f ms per 10 s  minimal %4.0f ms per 10 s\n",
           n, g / 1e9, m / 1e9, s, r, g / 1e6 * 10 / s, m / 1e6 * 10 / s }'
  awk -v n="$name" -v gw=$((gw1 - gw0)) -v ga=$((ga1 - ga0)) -v mw=$((mw1 - mw0)) \
      -v rw=$((rw1 - rw0)) -v s="$seconds" 'BEGIN {
    printf "%-9s wake-ups per 5 s: game main thread %.0f, all threads %.0f; minimal %.0f, at rest %.0f\n",
           n, gw * 5 / s, ga * 5 / s, mw * 5 / s, rw * 5 / s }'
}

run_latency() {
  local gd latency="$build/benchmarks/render/zb_key_latency"
  start_server gd
  prepare_game plain
  start_game "$gd"
  DISPLAY="$gd" xdotool mousemove --window "$wid" 200 200 click 1
  sleep 1.5  # the crosshair is gone
  # The tank's cell (2, 8) at the small size: tile 24, board corner 8; it
  # faces up.
  printf "latency  turn   "
  DISPLAY="$gd" "$latency" "$wid" Right,Left 50 $((inset + 194)) 36 36 20
  # Facing left again; up to (2, 7) and back, the cells (2, 7) and (2, 8).
  printf "latency  step   "
  DISPLAY="$gd" "$latency" "$wid" -Up,Up,-Down,Down 50 $((inset + 170)) 36 60 20
  # Left and right from (2, 8), the turns not counted: the cells (1..3, 8)
  # show the beam's start either way. (The same key twice in a row would
  # look like the key's auto-repeat to SDL, which drops it.)
  printf "latency  shot   "
  DISPLAY="$gd" "$latency" "$wid" -Left,space,-Right,space 26 $((inset + 194)) 84 36 20
  DISPLAY="$gd" xdotool key --window "$wid" l
  sleep 1.5
  printf "latency  picker "
  DISPLAY="$gd" "$latency" "$wid" Down,Up 0 "$inset" 609 403 20
  stop "$game_pid"
  # The bare loop: any key changes its whole picture at its next frame.
  DISPLAY="$gd" "$build/benchmarks/render/zb_minimal_gl" 120 &
  local minimal=$! mwid=""
  pids+=("$minimal")
  for _ in $(seq 1 100); do
    mwid="$(DISPLAY="$gd" xdotool search --name 'Minimal GL' 2>/dev/null | head -1)"
    [ -n "$mwid" ] && break
    sleep 0.1
  done
  sleep 1
  printf "latency  bare   "
  DISPLAY="$gd" "$latency" "$mwid" Right,Left 0 0 609 403 20
  stop "$minimal"
  # The water at (4..11, 12) of the animated board.
  prepare_game animated
  start_game "$gd"
  DISPLAY="$gd" xdotool mousemove --window "$wid" 200 200 click 1
  sleep 1
  printf "animation       "
  DISPLAY="$gd" "$latency" "$wid" watch "$seconds" 104 $((inset + 296)) 192 24
  stop "$game_pid"
  stop "${servers[-1]}"
}

for c in "${cases[@]}"; do
  if [ "$c" = latency ]; then run_latency; else run_case "$c"; fi
done
