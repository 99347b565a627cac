#!/usr/bin/env bash
# The game's app_id on native Wayland is the desktop entry's id: the game
# runs on a headless weston of its own through SDL's Wayland driver, with the
# client's protocol log (WAYLAND_DEBUG) showing what it asks of the
# compositor. Prints SKIP with the reason and exits 77 where weston or SDL's
# Wayland driver cannot run.
#
# usage: wayland_app_id.sh GAME RUN_DIR PROBE
set -u
game="$1" run_dir="$2" probe="$3"
app_id="net.quillmarsh.Zentrobox"
skip() { echo "SKIP $*"; exit 77; }
command -v weston >/dev/null || skip "weston is not installed"

work="$(mktemp -d)"
weston_pid="" game_pid=""
cleanup() {
  for p in $game_pid $weston_pid; do kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime" "$work/home" "$work/game"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset DISPLAY
socket="zb-wayland-test"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 > "$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || skip "headless weston did not start: $(tail -1 "$work/weston.log")"
export WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy

"$probe" > "$work/probe.log" 2>&1
probe_status=$?
[ $probe_status -eq 0 ] ||
  skip "SDL's Wayland driver cannot start on headless weston here (SDL_Init: status $probe_status)"

cp -r "$run_dir"/. "$work/game/"
(cd "$work/game" && WAYLAND_DEBUG=1 exec "$game") > "$work/game.log" 2>&1 &
game_pid=$!
seen=""
for _ in $(seq 1 200); do
  seen="$(grep -o 'set_app_id("[^"]*")' "$work/game.log" | head -1)"
  [ -n "$seen" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
kill -TERM "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
if [ "$seen" = "set_app_id(\"$app_id\")" ]; then
  echo "ok   the game's app_id is $app_id"
  exit 0
fi
echo "FAIL the game's app_id: got '${seen:-none}', want '$app_id'"
grep -v '^\[' "$work/game.log" | tail -5
exit 1
