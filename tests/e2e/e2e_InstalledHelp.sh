#!/usr/bin/env bash
# Help > Index and Help > Revisions in the installed game: the manual and the
# change log come from the installed data folder (share/zentrobox/doc), and
# nothing from share/doc, which a system may leave out: it is removed here.
# Index hands the installed manual to xdg-open (a stand-in that notes what it
# was given); Revisions shows the change log, and without one its box shows
# something else (the "no data" line).
#
# usage: e2e_InstalledHelp.sh BUILD_DIR SOLUTIONS MAKE_LEVEL
set -u
build_dir="$1"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/installed_session.sh"
mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<'SH'
#!/bin/sh
echo "$1" >> "$XDG_OPEN_LOG"
exit 0
SH
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" XDG_OPEN_LOG="$work/opened.txt"

zb_install
docs="$prefix/share/zentrobox/doc"
check_true "the change log is in the data folder" test -s "$docs/NEWS"
check_true "the manual is in the data folder" test -s "$docs/index.html"
rm -rf "$prefix/share/doc"
help_x=290 index_y=57 revisions_y=93
revisions_shot() {  # revisions_shot NAME: Help > Revisions, its box kept as NAME, then closed
  zb_menu_title "$help_x"
  zb_menu_item "$help_x" "$revisions_y"
  check_true "Revisions opens its box ($1)" zb_wait_until 8 zb_box_open
  zb_shot
  zb_region "$1" 0 "$inset" 609 403
  cp "$work/$1.png" "${ZB_SHOTS:-$work}/installed-$1.png" 2>/dev/null
  zb_key Return
  check_true "Return closes it ($1)" zb_wait_until 5 zb_box_closed
}

zb_launch_installed
zb_start_level
zb_menu_title "$help_x"
zb_menu_item "$help_x" "$index_y"
# The path as the browser's address bar will show it: no "bin/../share".
opened() { head -1 "$work/opened.txt" 2>/dev/null; }
check_soon "Index hands the installed manual's plain path to xdg-open" 8 "$(realpath "$docs/index.html")" opened
revisions_shot with_news
zb_end_installed n

mv "$docs/NEWS" "$work/NEWS.away"
zb_launch_installed
zb_start_level
revisions_shot without_news
zb_end_installed n
d="$(zb_region_differs with_news without_news)"
if [ "${d:-0}" -gt 2000 ]; then echo "ok   the box shows the installed change log ($d pixels differ from the box without it)"; else
  echo "FAIL the box looks the same without the change log ($d pixels differ)"; fail=1; fi
zb_finish
