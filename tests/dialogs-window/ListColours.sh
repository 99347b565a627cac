#!/usr/bin/env bash
# Every difficulty colour in the level picker reads against the background
# it is drawn on, selected or not: the contrast (WCAG) of each colour with
# its line's background is at least 4.5 : 1, measured from the drawn
# pixels while the selection walks the whole list, and the selected line
# carries a white frame on the lists' black.
#
# usage: ListColours.sh GAME RUN_DIR
set -u
game="$1" run_dir="$2"
source "$(dirname "$0")/../window/game_session.sh"
zb_start_xvfb
source "$(dirname "$0")/dialog_session.sh"
zb_prepare_game_folder

picker_w=600 picker_h=356
# The list: template rect (6, 58) to (570, 305), inside its border.
list_x=8 list_y=60 list_w=560 list_h=244

# For each pixel row of the list: its most common colour is the background.
# Text pixels are classed by hue (the five difficulty colours: yellow, cyan,
# green, magenta, red); the glyphs are smoothed, so a line's colour is read
# from its brightest pixels of that hue. Prints, per colour, the lowest
# contrast of that pixel with its row's background, and how many pixel rows
# have a white background (the selection frame).
measure() {
  convert "$work/shot.png" -crop "${list_w}x${list_h}+$((wx + box_x + list_x))+$((wy + box_y + list_y))" \
      +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\2 \3 \4 \5/p' |
    awk '
      function lin(c) { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
      function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
      function hue(r, g, b,  m) {
        m = r > g ? r : g; m = m > b ? m : b
        if (m < 96) return ""
        lo = m * 0.3; near = m * 0.85
        if (r >= near && g >= near && b <= lo) return "kids"
        if (g >= near && b >= near && r <= lo) return "easy"
        if (g >= near && r <= lo && b <= lo) return "medium"
        if (r >= near && b >= near && g <= lo) return "hard"
        if (r >= near && g <= lo && b <= lo) return "deadly"
        return ""
      }
      { key = $2 "," $3 "," $4; count[$1 SUBSEP key]++; rows[$1] = 1; if ($1 > maxy) maxy = $1
        h = hue($2, $3, $4)
        if (h != "") { l = lum($2, $3, $4); if (!(($1, h) in peak) || l > peak[$1, h]) peak[$1, h] = l } }
      END {
        for (k in count) { split(k, q, SUBSEP); if (count[k] > most[q[1]]) { most[q[1]] = count[k]; bg[q[1]] = q[2] } }
        for (y in rows) if (bg[y] == "255,255,255") frames++
        # A text line is a run of pixel rows holding its hue; it is read by
        # its best-drawn row, and the colour by its worst line.
        split("kids easy medium hard deadly", hues, " ")
        for (i = 1; i <= 5; i++) {
          h = hues[i]; run = -1; from = 0
          for (y = 0; y <= maxy + 1; y++) {
            if ((y, h) in peak) {
              if (run < 0) from = y
              split(bg[y], c, ","); b = lum(c[1], c[2], c[3]); a = peak[y, h]
              r = a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05)
              if (r > run) run = r
            } else if (run >= 0) {
              # Lines cut by the list'"'"'s edges and stray smoothed pixels are
              # not whole lines.
              if (from > 0 && y <= maxy && y - from >= 5 && (!(h in low) || run < low[h])) low[h] = run
              run = -1
            }
          }
        }
        for (h in low) printf "%s %.2f\n", h, low[h]
        printf "frame %d\n", frames
      }'
}

fail=0
declare -A lowest=()
frames_seen=0
record() {  # record LABEL: measures the picker shown now
  local line
  while read -r what value; do
    if [ "$what" = frame ]; then
      [ "$value" -ge 2 ] && frames_seen=$((frames_seen + 1))
      continue
    fi
    if [ -z "${lowest[$what]:-}" ] || awk -v a="$value" -v b="${lowest[$what]}" 'BEGIN { exit !(a < b) }'; then
      lowest[$what]=$value
    fi
  done < <(measure)
}

zb_launch
zb_start_level
zb_act_await 10 'box-shown dialog LOADLEV' zb_key l
zb_shot
zb_find_box "$picker_w" "$picker_h" || { echo "FAIL the picker did not open"; zb_finish; }
# Walk the selection from the first line to the last, a page at a time, and
# back up line by line near the end, so lines of every band are selected.
# Each picture is taken once the key's frames have run.
zb_settle zb_key Home; zb_shot; record home
for _ in 1 2 3 4 5 6 7; do zb_settle zb_key Next; zb_shot; record page; done
zb_settle zb_key End; zb_shot; record end
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do zb_settle zb_key Up; zb_shot; record up; done

for band in kids easy medium hard deadly; do
  v="${lowest[$band]:-}"
  if [ -z "$v" ]; then echo "FAIL no $band line was seen"; fail=1; continue; fi
  if awk -v a="$v" 'BEGIN { exit !(a >= 4.5) }'; then echo "ok   $band text at $v : 1 or better"; else
    echo "FAIL $band text at only $v : 1"; fail=1; fi
done
if [ "$frames_seen" -ge 10 ]; then echo "ok   the selected line is framed ($frames_seen pictures)"; else
  echo "FAIL the selected line has no frame ($frames_seen of 21 pictures)"; fail=1; fi

zb_key Escape
zb_finish
