#!/usr/bin/env bash
# The level editor's panel keeps every control in its place: a long audit
# report and a status line appear in the panel's message area, and the tab
# strip, the Audit button and Instructions | Leave stay pixel for pixel
# where they were (Show solution beside Audit is lit by the report); Stop
# test stands where Test was; a click where Leave stood before the report
# leaves the editor.
#
# usage: e2e_EditorPanel.sh GAME MAKE_LEVEL RUN_DIR SOLUTIONS
set -u
game="$1" run_dir="$3"
source "$(dirname "$0")/editor_session.sh"

# Small size at 96 dpi (app/status/PanelLayout.h): the panel's column from
# x = 423, 172 wide; the tab strip at y = 216 (two rows of 18), the tab's
# four rows from y = 255, the messages from y = 339, Instructions | Leave at
# y = 377. The Audit tab opens the second row of the strip.
controls() {  # the tab strip, the Audit button, and the last row, of the last shot
  zb_region "$1-tabs" 423 $((inset + 216)) 172 36
  zb_region "$1-audit" 423 $((inset + 255)) 84 18
  zb_region "$1-last" 423 $((inset + 377)) 172 18
}
messages() { zb_region "$1" 423 $((inset + 339)) 172 36; }
same_controls() {
  check "$3: the tab strip stays" "$(zb_region_differs "$1-tabs" "$2-tabs")" 0
  check "$3: the Audit button stays" "$(zb_region_differs "$1-audit" "$2-audit")" 0
  check "$3: Instructions and Leave stay" "$(zb_region_differs "$1-last" "$2-last")" 0
}
# A press as a hand makes it: the pointer is over the button before the
# button goes down, and the press is on screen before it comes up (the
# panel's buttons may miss a press and release that fall in one frame, and
# a frame can take long on a busy machine). "settled": the frames the input
# brings have run.
press() {
  zb_act_await 10 'settled [0-9]+' xdotool mousemove --window "$wid" "$1" $((inset + $2))
  zb_act_await 10 'settled [0-9]+' xdotool mousedown 1
  xdotool mouseup 1
}
# The pointer rests on the board between clicks, so no button is drawn lit.
rest() { xdotool mousemove --window "$wid" 200 $((inset + 200)); sleep 0.3; }

zb_key F9
zb_wait_until 10 editor_title 1
read -r px py < <(palette 1)          # the flag...
zb_click "$px" "$py"
read -r bx by < <(cell 7 3)
zb_click "$bx" "$by"                  # ...at (7, 3), straight above the tank's start (7, 15)
press 440 243                         # the Audit tab
rest
zb_shot
controls quiet
messages quiet

mark="$(wc -l < "$events")"           # the events from here on, whatever press() awaits
press 465 264                         # Audit
zb_seen=$mark
check_true "Audit starts the audit" zb_await 20 'audit-started'
check_true "the audit finishes" zb_await 60 'audit-done'
rest
report_settled() {  # the messages changed from the quiet ones and stay as they are
  zb_shot; messages now1
  [ "$(zb_region_differs quiet now1)" != 0 ] || return 1
  sleep 0.4
  zb_shot; messages now2
  [ "$(zb_region_differs now1 now2)" = 0 ]
}
check_true "the audit's report shows in the messages" zb_wait_until 10 report_settled
controls audited
same_controls quiet audited "after the audit's report"

zb_key ctrl+s                         # "Saved: Zentrobox.lvl" comes first in the messages
levels_are() { [ $(( $(stat -c %s "$lvl") / 576 )) = "$1" ]; }
check_true "Ctrl+S saves the level" zb_wait_until 10 levels_are $((levels_before + 1))
sleep 0.5
zb_shot
controls saved
same_controls quiet saved "after the saved line"

# Test and Stop test stand in one place: two presses there go into test
# play (the palette goes) and back (it returns).
palette_shot() { zb_shot; zb_region "$1" 423 $((inset + 8)) 176 110; }
palette_is() {  # palette_is NAME same|other: the palette now against the one kept
  palette_shot now
  local d; d="$(zb_region_differs "$1" now)"
  if [ "$2" = same ]; then [ "$d" = 0 ]; else [ "$d" != 0 ]; fi
}
palette_shot editing
press 465 204                         # Test (F4)
rest
check_true "Test starts the test play" zb_wait_until 10 palette_is editing other
press 465 204                         # Stop test, in the same place
rest
check_true "Stop test stands where Test was" zb_wait_until 10 palette_is editing same

press 553 386                         # where Leave stood before any message
check_true "the click where Leave stood leaves the editor" zb_wait_until 10 editor_title 0
zb_close n
check "exit status" "$exit_status" 0
zb_finish
