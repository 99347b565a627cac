# Shared by the box journeys: the game under its own Xvfb, and waits on the
# state lines of its event log (game_session.sh's $events; app/StateLog.h)
# instead of sleeps or pixels. Sourced after tests/window/game_session.sh.
#
# A state line reads "state level=1 running=1 tank=7,12,1 moves=1 shots=0
# keys=1/1 ... status=M:_1_S:_0 shown=box:LOADLEV@4,24,600,375,focus=801";
# "shown" lists the boxes of the last frame, the innermost modal one last.
#
# Sections: the log; keys and the pointer; the game at a known start.

# --- the log -----------------------------------------------------------------
st() { grep '^state ' "$events" 2>/dev/null | tail -n 1 | cut -c7-; }  # the state now
field() {  # field NAME [LINE]: a value of the last state line
  local line="${2:-$(st)}"
  sed -n "s/.* $1=\([^ ]*\).*/\1/p; s/^$1=\([^ ]*\).*/\1/p" <<< "$line" | head -1
}
shown() { field shown; }
top_box() {  # the innermost box shown, "kind:name", or "-"
  local s; s="$(shown)"
  [ "$s" = "-" ] && { echo -; return; }
  s="${s##*;}"
  echo "${s%%@*}"
}
# wait_for SECONDS TEST...: polls the test (a function of the state) every 50 ms.
wait_for() { zb_poll 0.05 "$@"; }
is_top() { [ "$(top_box)" = "$1" ]; }
nothing_shown() { [ "$(shown)" = "-" ] && [ "$(field main)" = 1 ]; }
field_is() { [ "$(field "$1")" = "$2" ]; }
fields_are() {  # fields_are NAME=VALUE...: every one holds on the same line
  local line pair; line="$(st)"
  for pair in "$@"; do [ "$(field "${pair%%=*}" "$line")" = "${pair#*=}" ] || return 1; done
}

# --- keys and the pointer -----------------------------------------------------
press() {  # press KEY...: each key, one at a time
  local k
  for k in "$@"; do xdotool key --window "$wid" "$k"; sleep 0.05; done
}
close_button() {  # close_button NAME: the centre of that box's close button, "x y"
  local s entry; s="$(shown)"
  entry="$(tr ';' '\n' <<< "$s" | grep ":$1@" | tail -1)"
  sed -n 's/.*,close=\([0-9]*\),\([0-9]*\).*/\1 \2/p' <<< "$entry"
}
click_close() {  # click_close NAME: a click on the close button of that box
  local at; at="$(close_button "$1")"
  [ -n "$at" ] || { echo "     (no close button on $1)"; return 1; }
  read -r x y <<< "$at"
  zb_pointer_click "$x" "$y"
}

# A path is steps, one after the other: a key (xdotool's name), "box=NAME"
# (waits until that box is the innermost one shown; NAME may be a pattern),
# "type=TEXT" (types it and presses Enter), "do=FUNCTION" (a journey of its
# own below), "close" (a click on the close button of the innermost box).
walk() {
  local step name
  for step in "$@"; do
    case "$step" in
      box=*)
        name="${step#box=}"
        wait_for 8 is_top_like "$name" || { echo "     $name is not shown: $(shown)"; return 1; } ;;
      type=*) xdotool type --window "$wid" --delay 20 "${step#type=}"; press Return ;;
      do=*) "${step#do=}" || return 1 ;;
      close)
        name="$(top_box)"
        click_close "${name#*:}" || return 1 ;;
      *) zb_settle press "$step" ;;
    esac
  done
}
is_top_like() { local top; top="$(top_box)"; [[ "$top" == $1 ]]; }

# --- the game at a known start ----------------------------------------------------
# The program's start: the title. Up to 60 s for the window: the groups run
# side by side, each with a software-drawn game.
start_game() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""; fi
  zb_events_reset
  # No settings: a click on the title starts level 1, not a remembered level.
  rm -f "$settings_file"
  (cd "$work/game" && exec "$game") >> "$work/game.log" 2>&1 &
  pid=$!
  zb_find_window 60 || { echo "FAIL no window"; return 1; }
  zb_geometry
  [ -n "${journey_size_told:-}" ] || { echo "     the game's window: ${WIDTH}x${HEIGHT}"; journey_size_told=1; }
  wait_for 20 fields_are level=0 shown=- || { echo "FAIL no title after the start"; return 1; }
}
at_level() {  # at_level N: level N from its start, by the picker's direct entry
  local keys; keys="$(field keys)"
  walk l box=box:LOADLEV Tab "type=$1" || return 1
  # A step made: the game in progress asks first.
  if field_is running 1 && [ "${keys%%/*}" != 0 ]; then
    walk box=message:Game_in_Progress_... n || return 1
  fi
  wait_for 10 fields_are "level=$1" running=1 moves=0 shown=- || { echo "     no level $1: $(st)"; return 1; }
}
# Level 1 ("First Steps", the tank at (7, 13) facing up) with one step
# made: the tank at (7, 12), one move, nothing shown. Reached from where the
# last row left the game (R, or the picker, recording switched off), or by
# a new start when the program is gone or a box is still up.
at_level_one() {
  if zb_running && fields_are shown=- main=1 editor=0 playback=0; then
    if field_is recording 1; then
      press F5
      wait_for 10 field_is recording 0 || return 1
    fi
    if ! fields_are level=1 running=1; then
      at_level 1 || return 1
    fi
  else
    start_game || return 1
    # F2 with no level remembered starts the first; a key sent before the
    # window takes input is lost, so it is sent again.
    local try
    for try in 1 2 3; do
      press F2
      wait_for 5 fields_are level=1 running=1 && break
    done
    fields_are level=1 running=1 || { echo "FAIL level 1 did not start: $(st)"; return 1; }
  fi
  press r
  wait_for 10 fields_are level=1 moves=0 keys=0/0 tank=7,13,1 || { echo "FAIL R did not restart"; return 1; }
  press Up
  wait_for 10 fields_are tank=7,12,1 moves=1 || { echo "FAIL the first step"; return 1; }
}
