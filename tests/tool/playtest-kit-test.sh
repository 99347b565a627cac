#!/usr/bin/env bash
# scripts/playtest-kit: a kit for two of three levels holds exactly its four
# files, the chosen levels in the order given with no hint or label, the rules,
# and a wrapper that plays but refuses every other command.
# Usage: playtest-kit-test.sh SOURCE_DIR ZENTROBOX_TOOL
set -u
src="$1"
tool="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Three levels, each with a hint and a label that must not reach the kit.
board() {
  echo "board:"
  echo "#  #  #  #  #  #  #  #  #  #  #  #  #  #  #  #"
  for y in $(seq 1 14); do
    if [ "$y" -eq 2 ]; then
      echo "#  .  .  .  .  .  .  F  .  .  .  .  .  .  .  #"
    elif [ "$y" -eq 12 ]; then
      echo "#  .  .  .  .  .  .  @  .  .  .  .  .  .  .  #"
    else
      echo "#  .  .  .  .  .  .  .  .  .  .  .  .  .  .  #"
    fi
  done
  echo "#  #  #  #  #  #  #  #  #  #  #  #  #  #  #  #"
}
for n in 1 2 3; do
  echo "level"
  echo "name: Field $n"
  echo "author: Test"
  echo "difficulty: hard"
  echo "hint: SECRET-HINT-$n"
  board
  echo
done >"$work/set.txt"
"$tool" pack "$work/set.txt" "$work/set.lvl" >/dev/null || fail "cannot pack the fixture"

kit="$work/kit"
ZB_TOOL="$tool" ZB_LEVEL_FILE="$work/set.lvl" "$src/scripts/playtest-kit" "$kit" 3 1 \
  >"$work/map.txt" || fail "playtest-kit failed"

[ "$(cd "$kit" && ls -A | sort | tr '\n' ' ')" = "RULES.md levels.lvl play zentrobox-tool " ] ||
  fail "the kit holds: $(ls -A "$kit" | tr '\n' ' ')"
grep -qx "kit level 1 = level 3" "$work/map.txt" && grep -qx "kit level 2 = level 1" "$work/map.txt" ||
  fail "the level map reads: $(cat "$work/map.txt")"
! grep -rq "kit level" "$kit" || fail "the map of shipped numbers reached the kit"

"$tool" unpack "$kit/levels.lvl" >"$work/kit.txt" || fail "the kit's level file does not unpack"
[ "$(grep -c '^level' "$work/kit.txt")" -eq 2 ] || fail "the kit's level file holds $(grep -c '^level' "$work/kit.txt") levels"
[ "$(grep '^name:' "$work/kit.txt" | tr '\n' '|')" = "name: Field 3|name: Field 1|" ] ||
  fail "levels in the wrong order: $(grep '^name:' "$work/kit.txt" | tr '\n' ' ')"
! grep -q "SECRET-HINT" "$work/kit.txt" || fail "a hint reached the kit"
! grep -aq "SECRET-HINT" "$kit/levels.lvl" || fail "a hint's bytes are in the kit's level file"
! grep -q "^difficulty: hard" "$work/kit.txt" || fail "a difficulty label reached the kit"

grep -q "^# Rules of play" "$kit/RULES.md" && grep -q "Thin ice" "$kit/RULES.md" &&
  grep -q "Reading the board" "$kit/RULES.md" || fail "RULES.md lacks the rules of play"
! grep -q "^## Make levels" "$kit/RULES.md" || fail "RULES.md runs on past the rules"

# The wrapper: show and run work; everything else is refused.
"$kit/play" show 1 | grep -q "@^" || fail "play show does not print the board"
"$kit/play" run 2 U | grep -q '^level 2 "Field 1": unfinished' || fail "play run does not play"
for bad in "solve 1" "solve $kit/levels.lvl 1" "audit $kit/levels.lvl" "audit" "scores x.ghs" "unpack" "levels" "show 3" "show 0" "run 3 U" "show" "verify x"; do
  # shellcheck disable=SC2086
  out="$("$kit/play" $bad 2>&1)"
  rc=$?
  [ "$rc" -ne 0 ] || fail "play $bad was allowed"
  ! echo "$out" | grep -q "U\{3,\}\|best" || fail "play $bad printed: $out"
done
"$kit/play" solve 1 2>&1 | grep -q "only show and run" || fail "play solve does not say why"

# A second kit never goes into a folder that holds something.
ZB_TOOL="$tool" ZB_LEVEL_FILE="$work/set.lvl" "$src/scripts/playtest-kit" "$kit" 1 2>/dev/null &&
  fail "a kit was written over an existing one"
ZB_TOOL="$tool" ZB_LEVEL_FILE="$work/set.lvl" "$src/scripts/playtest-kit" "$work/k2" 4 2>/dev/null &&
  fail "a kit was made for a level the file does not hold"
ZB_TOOL="$tool" ZB_LEVEL_FILE="$work/set.lvl" "$src/scripts/playtest-kit" "$work/k3" 1 1 2>/dev/null &&
  fail "a kit was made with a level named twice"
[ ! -e "$work/k2" ] && [ ! -e "$work/k3" ] || fail "a refused kit left a folder behind"
echo "playtest-kit: all checks passed"
