# The editor's window tests start alike: a game folder of their own, the
# game launched at Small size and 96 dpi, and the board's and the palette's
# cells in window pixels. Sourced after the caller sets `game` and `run_dir`
# (and `make_level`, `solutions` where it uses them).
#
# Small size at 96 dpi: tiles of 24 pixels from (8, 8); the palette starts
# at (423, 8) with cells of 22 pixels, eight to a row.
source "$(dirname "${BASH_SOURCE[0]}")/../window/game_session.sh"
zb_start_xvfb
zb_prepare_game_folder
lvl="$work/game/Zentrobox.lvl"
levels_before=$(( $(stat -c %s "$lvl") / 576 ))
zb_launch

cell() { echo $((8 + $1 * 24 + 12)) $((8 + $2 * 24 + 12)); }
palette() { echo $((423 + ($1 % 8) * 22 + 11)) $((8 + ($1 / 8) * 22 + 11)); }
editor_title() { [ "$(zb_title | grep -c ' - \[Editor\]')" = "$1" ]; }
