# Shared by the real-window tests: a temporary game folder and home, the
# game started under Xvfb, its event log, screenshots, pixel reads, and a
# clean end.
# Sourced, not run. The caller sets `run_dir` (the build's run folder) and
# `game` (the program) and calls zb_start_xvfb first.
#
# Sections: display and environment; game folder; the event log; the
# window; pixels; files; checks; the end.

# --- display and environment ------------------------------------------------
zb_session_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$zb_session_dir/xvfb.sh"

zb_start_xvfb() {  # a display of the test's own (DISPLAY), ended with the session
  zb_xvfb_start 1280x1024x24 "$work/display" || exit 1
}

export LIBGL_ALWAYS_SOFTWARE=1
# The software renderer starts a drawing thread per core by default; window
# tests run side by side, each on its own small window: two threads each.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export SDL_AUDIODRIVER=dummy
# Without a stored language the desktop's decides: the tests start from an
# English desktop whatever the machine's own is (a test may set LANG itself).
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
export LSAN_OPTIONS="suppressions=$zb_session_dir/lsan.supp:${LSAN_OPTIONS:-}"
# Mesa unloads its driver when the display closes; kept loaded, the driver's
# own allocations stay attributable (and suppressible) in the leak report.
zb_dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
if [ -e "$zb_dri" ]; then
  export LD_PRELOAD="$zb_dri${LD_PRELOAD:+:$LD_PRELOAD}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:verify_asan_link_order=0"
fi

# --- game folder -------------------------------------------------------------
work="$(mktemp -d)"
pid=""
zb_cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  zb_xvfb_stop
  rm -rf "$work"
}
trap zb_cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$work/game" "$HOME"
settings_file="$XDG_CONFIG_HOME/Quillmarsh/Zentrobox/Settings.conf"

zb_prepare_game_folder() {  # copies the run folder: level file, Languages/, *.zbg
  cp -r "$run_dir"/. "$work/game/" 2>/dev/null
  [ -e "$work/game/Languages/US/Language.dat" ] || { echo "FAIL no Languages in $run_dir"; exit 1; }
  [ -e "$work/game/Zentrobox.lvl" ] || { echo "FAIL no Zentrobox.lvl in $run_dir (build everything first)"; exit 1; }
}

# --- the event log -------------------------------------------------------------
# The game appends a line per thing it shows (framework/core/TestEvents.h):
# "frame N", "box-shown dialog NAME", "box-closed message 6",
# "level-loaded 3", "rest MOVES SHOTS", "settled MS", "state level=1 ...";
# event_log.sh reads it (zb_await, zb_act_await, zb_settle).
events="$work/events"
export ZENTROBOX_TEST_EVENTS="$events"
source "$zb_session_dir/event_log.sh"
zb_boxes_open() {  # boxes on screen now: those shown and not closed
  local shown closed
  shown="$(grep -c '^box-shown ' "$events" 2>/dev/null)"
  closed="$(grep -c '^box-closed ' "$events" 2>/dev/null)"
  echo $((${shown:-0} - ${closed:-0}))
}
zb_box_open() { [ "$(zb_boxes_open)" -gt 0 ]; }
zb_box_closed() { [ "$(zb_boxes_open)" -eq 0 ]; }
zb_open_boxes() {  # the boxes on screen now, the innermost last: "dialog NAME", "message TITLE"
  awk '/^box-shown / { sub(/^box-shown /, ""); box[++n] = $0 }
       /^box-closed / { sub(/^box-closed /, ""); sub(/ [^ ]*$/, "")
                        for (i = n; i > 0; i--) if (box[i] == $0) {
                          for (j = i; j < n; j++) box[j] = box[j + 1]
                          n--; break } }
       END { for (i = 1; i <= n; i++) print box[i] }' "$events" 2>/dev/null
}
zb_top_box() { zb_open_boxes | tail -1; }  # the box that has the input
zb_start_level() {  # zb_start_level [X Y]: a click on the title picture, then the level's board settled
  zb_skip_events
  zb_click "${1:-200}" "${2:-200}"
  zb_await 10 'level-loaded [0-9]+' && zb_await 10 'crosshair-done' && zb_await 10 'frame [0-9]+' ||
    { echo "FAIL no level started on the click"; fail=1; }
}
zb_key_done() {  # zb_key_done KEY...: sends the keys and waits until the game has carried them out
  local k
  for k in "$@"; do
    zb_act_await 10 'rest .*|level-won .*|box-shown .*|moment-shown' zb_key "$k" ||
      { echo "FAIL the key $k was not carried out"; fail=1; }
  done
}

# --- the window ----------------------------------------------------------------
wid="" wx=0 wy=0 inset=0
zb_find_window() {  # zb_find_window SECONDS: the game's window in `wid`; false when none came,
  # at once when the game `pid` (if set) has ended meanwhile
  local tries=$(($1 * 10))
  wid=""
  for _ in $(seq 1 "$tries"); do
    wid="$(xdotool search --name 'Zentrobox' 2>/dev/null | head -1)"
    [ -n "$wid" ] && return 0
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}
zb_launch() {  # starts the game in the game folder and waits for its first frame
  zb_events_reset
  (cd "$work/game" && exec "$game") >> "$work/game.log" 2>&1 &
  pid=$!
  # Up to 30 s: a sanitizer build on a busy machine can take that long.
  zb_find_window 30 || { echo "FAIL no window"; cat "$work/game.log"; zb_xvfb_report; exit 1; }
  zb_await 30 'frame [0-9]+' || { echo "FAIL no frame shown"; cat "$work/game.log"; exit 1; }
  zb_geometry
}

zb_geometry() {  # window position and the menu strip above a client of height $1 (403)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wx=$X wy=$Y
  inset=$((HEIGHT - ${1:-403}))
}

zb_title() { xdotool getwindowname "$wid"; }

# Clicks at client pixel (x, y); menu_click uses window pixels of the strip.
zb_click() { xdotool mousemove --window "$wid" "$1" $((inset + $2)) click 1; }
zb_menu_click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
zb_key() { xdotool key --window "$wid" "$@"; }
zb_play_keys() {  # zb_play_keys KEYS: a solution's U R D L F letters, each carried out before the next
  # A win ends the keys: those after it would go to what comes next.
  local keys="$1" i k
  for ((i = 0; i < ${#keys}; i++)); do
    case "${keys:i:1}" in
      U) k=Up ;; D) k=Down ;; L) k=Left ;; R) k=Right ;; F) k=space ;; *) continue ;;
    esac
    zb_key_done "$k"
    case "$zb_line" in level-won*) return ;; esac
  done
}

# --- pixels ------------------------------------------------------------------------
zb_shot() { import -window root "$work/shot.png"; }
zb_pixel() {  # colour of client pixel (x, y) in the last screenshot as r,g,b
  local x=$((wx + $1)) y=$((wy + inset + $2))
  convert "$work/shot.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
# A box's face colour: the game look's navy, or the classic look's light grey.
zb_box_face() { case "$1" in 22,36,62 | 240,240,240) return 0 ;; *) return 1 ;; esac; }
# The death box leaves the tank and the line of fire in view: on the
# "deadly" level at Small (the tank dies in column 3, shot from row 2) it
# sits at the picture's bottom-right corner, its "Undo Last Move" button at
# (330, 372) and "ReStart" at (540, 372). Open takes the shot the
# placement checks read.
zb_death_box_open() { zb_box_open && zb_shot; }
zb_death_box_closed() { zb_box_closed; }
zb_window_pixel() {  # colour of window pixel (x, y), menu strip included
  local x=$((wx + $1)) y=$((wy + $2))
  convert "$work/shot.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
zb_region() {  # zb_region NAME X Y W H: keeps a window region of the last shot
  convert "$work/shot.png" -crop "$4x$5+$((wx + $2))+$((wy + $3))" +repage "$work/$1.png"
}
zb_region_differs() {  # percentage of pixels that differ between two kept regions
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1
}

# --- files -----------------------------------------------------------------------------
zb_file_size() { stat -c %s "$1" 2>/dev/null || echo missing; }
zb_bytes() {  # zb_bytes FILE OFFSET COUNT: the bytes as unsigned numbers
  od -An -tu1 -j "$2" -N "$3" "$1" 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# --- checks --------------------------------------------------------------------------
fail=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then echo "ok   $1 ($2)"; else echo "FAIL $1: got '$2', want '$3'"; fail=1; fi
}
check_not() {
  if [ "$2" != "$3" ]; then echo "ok   $1 ($2)"; else echo "FAIL $1: still $2"; fail=1; fi
}
check_true() {  # check_true DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
check_soon() {  # check_soon DESCRIPTION SECONDS EXPECTED COMMAND...: polls the command's output
  local what="$1" tries=$(($2 * 5)) want="$3" got=""; shift 3
  for _ in $(seq 1 "$tries"); do
    got="$("$@")"
    [ "$got" = "$want" ] && break
    sleep 0.2
  done
  check "$what" "$got" "$want"
}
zb_setting() {  # zb_setting NAME: the stored int of that name, or "none"
  local v
  v="$(sed -n "s/^[[:space:]]*\"$1\" : (int) \(-\?[0-9]*\).*/\1/p" "$settings_file" 2>/dev/null | head -1)"
  echo "${v:-none}"
}
zb_poll() {  # zb_poll INTERVAL SECONDS COMMAND...: runs the command every INTERVAL seconds until it holds
  local interval="$1" tries
  tries="$(awk -v s="$2" -v i="$1" 'BEGIN { print int(s / i + 0.5) }')"; shift 2
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep "$interval"
  done
  return 1
}
zb_wait_until() { zb_poll 0.2 "$@"; }  # zb_wait_until SECONDS COMMAND...: polls the command

# --- the end ---------------------------------------------------------------------------
zb_running() { kill -0 "$pid" 2>/dev/null; }
zb_exited() { ! zb_running; }

# Asks the window to close the way the desktop's close button does (a
# WM_DELETE_WINDOW message; ZB_SEND_CLOSE is the tool that sends it); a
# game in progress asks its question first, and `answer` (a key, e.g. "n")
# answers it when it comes.
zb_answer_on_close() {  # zb_answer_on_close KEY: KEY to the box that is up or comes, unless the game ends first
  for _ in $(seq 1 200); do
    if zb_box_open; then
      zb_key "$1"
      return 0
    fi
    zb_exited && return 0
    sleep 0.05
  done
  echo "FAIL neither a question nor the end after the close request"
  fail=1
}
zb_request_close() {
  "${ZB_SEND_CLOSE:?ZB_SEND_CLOSE names the close-request tool}" "$wid" ||
    { echo "FAIL the close request was not sent"; fail=1; }
}
zb_close() {  # zb_close [ANSWER_KEY]
  zb_request_close
  [ -n "${1:-}" ] && zb_answer_on_close "$1"
  zb_wait_until 20 zb_exited || { echo "FAIL the game did not end"; fail=1; kill -KILL "$pid"; }
  wait "$pid"
  exit_status=$?
  pid=""
}

zb_finish() {  # sanitizer reports fail the test; prints the log on failure
  if grep -q 'ERROR: \(AddressSanitizer\|LeakSanitizer\)\|runtime error:' "$work/game.log"; then
    echo "FAIL sanitizer report:"; cat "$work/game.log"; fail=1
  fi
  [ $fail -eq 0 ] || { echo "--- game log"; cat "$work/game.log"; }
  exit $fail
}
