# A private X server for one test. Xvfb picks a free display number itself
# and writes it to a file (-displayfd), so tests started at the same time
# never race for a number as `xvfb-run -a` does. Sourced, not run.
#
#   zb_xvfb_start SCREEN FILE   starts Xvfb (SCREEN as 1280x1024x24), exports
#                               DISPLAY; FILE receives the display number
#   zb_xvfb_stop                ends it (the callers' clean-up calls it)
zb_xvfb_pid="" zb_xvfb_file=""

zb_xvfb_start() {
  local screen="$1" file="$2" n=""
  zb_xvfb_file="$file"
  : > "$file"
  # -noreset: the root window keeps what a test sets on it (the desktop's
  # dpi) when the client that set it goes.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3> "$file" > "$file.log" 2>&1 &
  zb_xvfb_pid=$!
  # The number is written once the server accepts clients; up to 30 s on a
  # busy machine.
  for _ in $(seq 1 300); do
    if [ "$(wc -l < "$file")" -ge 1 ]; then
      n="$(head -1 "$file")"
      break
    fi
    kill -0 "$zb_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "FAIL Xvfb did not start:"
    cat "$file.log"
    return 1
  fi
  export DISPLAY=":$n"
}

zb_xvfb_report() {  # after a failure: whether the server still runs, and what it said
  if kill -0 "$zb_xvfb_pid" 2>/dev/null; then echo "     (Xvfb on $DISPLAY still runs)"; else
    echo "     (Xvfb on $DISPLAY has ended)"; fi
  cat "$zb_xvfb_file.log" 2>/dev/null
}

zb_xvfb_stop() {
  if [ -n "$zb_xvfb_pid" ]; then
    kill "$zb_xvfb_pid" 2>/dev/null
    wait "$zb_xvfb_pid" 2>/dev/null
    zb_xvfb_pid=""
  fi
}
