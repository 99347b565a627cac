#!/usr/bin/env bash
# Whole-process CPU use over 10 s at 60 frames a second under Xvfb: the game
# playing a level versus the minimal clear-and-present GL program.
#
# usage: cpu_compare.sh BUILD_DIR [SECONDS]
set -u
build="$(cd "$1" && pwd)" seconds="${2:-10}"
if [ -z "${ZB_CPU_COMPARE_INNER:-}" ]; then
  export ZB_CPU_COMPARE_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$work/game" "$HOME"
cp -r "$build/run"/. "$work/game/"
rm -f "$work/game/Zentrobox.lvl"*
"$build/tests/window/zb_make_test_level" "$work/game/Zentrobox.lvl"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, 1/100 s
measure() {  # measure PID: CPU seconds used over the next $seconds seconds
  local a b
  a=$(ticks "$1"); sleep "$seconds"; b=$(ticks "$1")
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (b - a) / 100 }'
}

cd "$work/game"
"$build/run/zentrobox-game" > "$work/game.log" 2>&1 &
game=$!
wid=""
for _ in $(seq 1 100); do
  wid="$(xdotool search --name Zentrobox 2>/dev/null | head -1)"; [ -n "$wid" ] && break; sleep 0.1
done
sleep 1
xdotool mousemove --window "$wid" 200 200 click 1   # start level 1: the board is drawn
sleep 1
game_cpu=$(measure "$game")
kill "$game"; wait "$game" 2>/dev/null

"$build/benchmarks/render/zb_minimal_gl" $((seconds + 4)) &
minimal=$!
sleep 2
minimal_cpu=$(measure "$minimal")
wait "$minimal"

echo "game:    ${game_cpu} s CPU in ${seconds} s"
echo "minimal: ${minimal_cpu} s CPU in ${seconds} s"
awk -v g="$game_cpu" -v m="$minimal_cpu" 'BEGIN { printf "ratio:   %.2f\n", g / m }'
