# The installed game as a player meets it: the build installed into a
# temporary prefix, an empty home with its XDG folders inside, and the game
# started through the installed launcher from an unrelated folder. Sourced
# after tests/window/game_session.sh, whose screenshots and checks it uses.
# The caller sets `build_dir` (the build tree to install).
#
# Sections: the empty home; installing; the launcher; menus; the end.

# --- the empty home -----------------------------------------------------------
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$HOME" "$work/elsewhere"
settings_file="$XDG_CONFIG_HOME/Quillmarsh/Zentrobox/Settings.conf"
game_folder="$XDG_DATA_HOME/Quillmarsh/Zentrobox"
prefix="$work/prefix"

# --- installing ----------------------------------------------------------------
zb_install() {
  cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log" 2>&1 ||
    { echo "FAIL cmake --install"; cat "$work/install.log"; exit 1; }
  [ -x "$prefix/bin/zentrobox" ] && [ -x "$prefix/bin/zentrobox-game" ] ||
    { echo "FAIL the launcher or the game is not installed"; exit 1; }
}

# --- the launcher ----------------------------------------------------------------
# The game starts as the desktop starts it: the installed desktop entry's
# Exec line, with the prefix's bin folder on PATH. The launcher returns at
# once and the game runs detached from it; the game's output still goes
# where the launcher's went. The game's process is found through its window.
desktop_entry="$prefix/share/applications/net.quillmarsh.Zentrobox.desktop"
zb_desktop_key() {  # zb_desktop_key KEY: its value in the installed desktop entry
  sed -n "s/^$1=//p" "$desktop_entry" | head -1
}
zb_launch_installed() {
  local exec_line
  exec_line="$(zb_desktop_key Exec)"
  [ -n "$exec_line" ] || { echo "FAIL the desktop entry has no Exec line"; exit 1; }
  zb_events_reset
  # shellcheck disable=SC2086 # the Exec line is split into words as the desktop does
  (cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" exec $exec_line) >> "$work/game.log" 2>&1
  launcher_status=$?
  pid=""  # the game is not this shell's child: its pid comes from its window
  zb_find_window 20 || { echo "FAIL no window"; cat "$work/game.log"; exit 1; }
  pid="$(xdotool getwindowpid "$wid" 2>/dev/null)"
  [ -n "$pid" ] || { echo "FAIL the window names no process"; exit 1; }
  zb_await 30 'frame [0-9]+' || { echo "FAIL no frame shown"; cat "$work/game.log"; exit 1; }
  zb_geometry
}

# --- menus ---------------------------------------------------------------------------
# Window pixels of the menu strip and its popups. A popup's lines are 18
# pixels apart; separators add 4.
strip_y=10
game_x=30 options_x=135
# Each move is shown (hovered) before the next step: the menu is no box, so
# these wait for the frames after the input ("settled"), not for a box.
zb_menu_title() {  # opens the popup under the title at x
  zb_settle xdotool mousemove --window "$wid" "$1" "$strip_y"
  zb_settle xdotool click 1
}
zb_menu_item() {  # zb_menu_item X Y: walks down the popup onto the item and picks it
  zb_settle xdotool mousemove --window "$wid" "$1" $(( (strip_y + $2) / 2 ))
  zb_settle xdotool mousemove --window "$wid" "$1" "$2"
  xdotool click 1
}

# The tone of the light text on the dark menu bar: the lightest grey in a
# window region of the last shot (0 black .. 255 white).
zb_text_tone() {  # zb_text_tone X Y W H
  convert "$work/shot.png" -crop "$3x$4+$((wx + $1))+$((wy + $2))" +repage -colorspace gray \
    -format "%[fx:int(255*maxima)]" info:
}

# The pixels of a board cell (column, row) as a kept region named NAME.
zb_cell_region() {  # zb_cell_region NAME COLUMN ROW
  zb_region "$1" $((8 + 24 * $2)) $((inset + 8 + 24 * $3)) 24 24
}

# --- the end -----------------------------------------------------------------------------
# The game is not this shell's child: its end is watched through its pid.
zb_end_installed() {  # zb_end_installed [ANSWER_KEY]: the close request, answered
  zb_request_close
  [ -n "${1:-}" ] && zb_answer_on_close "$1"
  zb_wait_until_gone
}
zb_wait_until_gone() {
  # Gone means reaped: its leak report, written before it ended, is in the log.
  zb_wait_until 20 zb_exited || { echo "FAIL the game did not end"; fail=1; kill -KILL "$pid"; }
  pid=""
}
