#!/usr/bin/env bash
# Options → Language → Français in the installed game: the menu bar turns
# French at once, the settings file records the language, the next start
# through the launcher is French, and Options → Language → English turns it
# back. Then the desktop's language (LANG=fr_FR.UTF-8): a stored choice wins,
# and with none stored the game starts in French.
#
# usage: e2e_InstalledFrench.sh BUILD_DIR SOLUTIONS MAKE_LEVEL
set -u
build_dir="$1"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/installed_session.sh"
zb_install
zb_launch_installed

strip() { zb_shot; zb_region "strip_$1" 0 0 300 "$inset"; }
# pick_language TITLE_X SUBMENU_X ITEM_Y: Options → Language → the item.
# The French titles and items are wider, so the popups sit elsewhere.
pick_language() {
  zb_menu_title "$1"
  zb_menu_item $(($1 + 20)) 201            # "Language", which opens its submenu
  zb_settle xdotool mousemove --window "$wid" $(($2 - 40)) 201
  zb_settle zb_menu_item "$2" "$3"
}
strip en
check "no language stored yet" "$(zb_setting Language)" none
pick_language "$options_x" 360 219
strip fr
d="$(zb_region_differs strip_en strip_fr)"
check_true "the menu bar is French ($d pixels differ)" test "${d:-0}" -gt 50
check "the settings file records French" "$(zb_setting Language)" 1

zb_end_installed
zb_launch_installed
strip fr_again
check "French at the next start" "$(zb_region_differs strip_fr strip_fr_again)" 0
pick_language 167 430 201
strip en_again
check "English again from the menu" "$(zb_region_differs strip_en strip_en_again)" 0
check "the settings file records English" "$(zb_setting Language)" 0
zb_end_installed

# A French desktop: the stored English still wins; with no language stored
# the game starts in French, and stores nothing.
export LANG=fr_FR.UTF-8
zb_launch_installed
strip desktop_stored
check "a stored English wins over a French desktop" "$(zb_region_differs strip_en strip_desktop_stored)" 0
zb_end_installed
sed -i '/"Language"/d' "$settings_file"
check "no language stored any more" "$(zb_setting Language)" none
zb_launch_installed
strip desktop_french
check "a French desktop starts the game in French" "$(zb_region_differs strip_fr strip_desktop_french)" 0
zb_end_installed
check "the desktop's language is not stored" "$(zb_setting Language)" none
zb_finish
