# Shared by the dialog-box window tests, on top of tests/window/game_session.sh
# (source that first): finding a box on screen, clicking its controls with the
# pointer, and keeping pictures of it.
#
# The host centres a box on the window the first time it is shown, in 96-dpi
# units; its caption bar sits above the template's client area. The
# caption's height depends on the interface font, so it is measured from the
# screenshot rather than assumed.
#
# Sections: the pointer; finding a box; pictures; the level picker.

# --- the pointer -------------------------------------------------------------
# Without a window manager the interface follows the pointer from motion
# events only, so the pointer travels in steps, each shown (hovered) before
# the next, and the click comes once the last is; the game has drawn all the
# click brings when zb_pointer_click returns.
zb_pointer_to() {  # zb_pointer_to X Y: window pixel, menu strip included
  zb_settle xdotool mousemove --window "$wid" $(($1 - 12)) $(($2 - 8))
  zb_settle xdotool mousemove --window "$wid" $(($1 - 4)) $(($2 - 2))
  zb_settle xdotool mousemove --window "$wid" "$1" "$2"
}
zb_pointer_click() { zb_pointer_to "$1" "$2"; zb_settle xdotool click 1; }

# --- finding a box -------------------------------------------------------------
box_x=0 box_y=0 box_w=0 box_h=0 caption_h=0
# zb_find_box WIDTH HEIGHT: measures the box of that template size that is
# shown now (take a screenshot first). Sets box_x/box_y (window pixels of
# the client area's top-left corner); fails when no caption bar is there.
zb_find_box() {
  box_w=$1 box_h=$2
  local win_w win_h
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  win_w=$WIDTH win_h=$HEIGHT
  box_x=$(((win_w - box_w) / 2))
  # The middle of the caption bar is at the middle of the free rows for any
  # caption height; walk the column up and down from there while the colour
  # stays the caption's.
  local x=$((box_x + box_w * 3 / 4)) mid=$(((win_h - box_h) / 2))
  local column
  column="$(convert "$work/shot.png" -crop "1x${win_h}+$((wx + x))+$wy" +repage -depth 8 txt:- |
            sed -n 's/^0,\([0-9]*\): *(\([0-9,]*\)).*/\1 \2/p')"
  local colour
  colour="$(echo "$column" | awk -v y="$mid" '$1 == y { print $2 }')"
  local range
  range="$(echo "$column" | awk -v y="$mid" -v c="$colour" '
    { row[$1] = $2 }
    END { top = y; while (top > 0 && row[top - 1] == c) top--;
          bottom = y; while ((bottom + 1) in row && row[bottom + 1] == c) bottom++;
          print top, bottom }')"
  local top bottom
  read -r top bottom <<< "$range"
  # One border row above the bar and one below it.
  caption_h=$((bottom - top + 3))
  box_y=$((bottom + 2))
  [ "$caption_h" -ge 8 ] && [ "$caption_h" -le 60 ] && [ "$box_y" -gt "$inset" ] || {
    echo "no caption bar found for a ${box_w}x${box_h} box (rows $top-$bottom, colour $colour)"
    return 1
  }
}

# zb_box_click X Y: clicks the template point (X, Y) of the box found last.
zb_box_click() { zb_pointer_click $((box_x + $1)) $((box_y + $2)); }

# --- pictures ----------------------------------------------------------------------
# zb_keep_box NAME: keeps the found box, caption included, from the last shot;
# a copy goes to $ZB_DIALOG_SHOTS when that is set (to look at by eye).
zb_keep_box() {
  zb_region "$1" "$box_x" $((box_y - caption_h)) "$box_w" $((box_h + caption_h))
  if [ -n "${ZB_DIALOG_SHOTS:-}" ]; then
    mkdir -p "$ZB_DIALOG_SHOTS" && cp "$work/$1.png" "$ZB_DIALOG_SHOTS/$1.png"
  fi
}

# --- the level picker ------------------------------------------------------------
# LOADLEV: 600 x 356; the list's first line is centred 15 pixels below the
# list's top, and lines are 21 pixels apart.
picker_w=600 picker_h=356
line_y() { echo $((58 + 15 + 21 * ($1 - 1))); }
open_picker() {  # key L, then finds the box (and keeps its picture as $1 when given)
  zb_act_await 10 'box-shown dialog LOADLEV' zb_key l
  zb_shot
  zb_find_box "$picker_w" "$picker_h" || { echo "FAIL the picker did not open"; fail=1; zb_finish; }
  [ -z "${1:-}" ] || zb_keep_box "$1"
}
line_blank() {  # line_blank K: line K of the picker found last shows nothing
  zb_region "line_$1" $((box_x + 12)) $((box_y + $(line_y "$1") - 8)) 560 16
  [ "$(convert "$work/line_$1.png" -format '%k' info:)" = 1 ]
}
level_name() {  # level_name N: the title stored in level N's record of the game's level file
  dd if="$work/game/Zentrobox.lvl" bs=576 skip=$(($1 - 1)) count=1 2>/dev/null |
    dd bs=1 skip=256 count=31 2>/dev/null | tr '\0' '\n' | head -1
}
