# The test event log's readers (framework/core/TestEvents.h), shared by the
# window tests of the game and of the interface probe. Sourced, not run; the
# caller sets `events` (the log's file, exported as ZENTROBOX_TEST_EVENTS)
# and `pid` (the program, once started).
#
# zb_await reads the lines in order: each call looks only at the lines after
# the one the last call matched, and leaves the line it matched in zb_line.
zb_seen=0 zb_line=""
zb_events_reset() { : > "$events"; zb_seen=0; }  # a new game: a new log
zb_await() {  # zb_await SECONDS PATTERN: the next line matching PATTERN (a whole-line ERE)
  local tries=$(($1 * 20)) n
  for _ in $(seq 1 "$tries"); do
    n="$(tail -n +$((zb_seen + 1)) "$events" 2>/dev/null | grep -n -m1 -E "^($2)\$" | cut -d: -f1)"
    if [ -n "$n" ]; then
      zb_seen=$((zb_seen + n))
      zb_line="$(sed -n "${zb_seen}p" "$events")"
      return 0
    fi
    sleep 0.05
  done
  echo "     (no event '$2' within $1 s)"
  return 1
}
zb_skip_events() { zb_seen="$(wc -l < "$events" 2>/dev/null || echo 0)"; }  # the lines so far are not waited for
zb_act_await() {  # zb_act_await SECONDS PATTERN COMMAND...: runs COMMAND, then awaits a line it brings
  local seconds="$1" pattern="$2"; shift 2
  zb_skip_events
  "$@"
  zb_await "$seconds" "$pattern"
}
zb_settle() {  # zb_settle COMMAND...: runs COMMAND (input to the game), then waits until the
  # frames that follow its input have all run: a "settled MS" line for an event
  # the game noticed after the command began (an earlier input's does not count)
  # or the game has ended. Up to 10 s.
  local t0 n
  t0="$(date +%s%3N)"
  "$@"
  for _ in $(seq 1 200); do
    n="$(tail -n +$((zb_seen + 1)) "$events" 2>/dev/null | sed -n 's/^settled \([0-9]*\)$/\1/p' | tail -1)"
    [ -n "$n" ] && [ "$n" -ge "$t0" ] && return 0
    [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "     (the game did not settle after: $*)"
  return 1
}
