# A virtual display of our own: start_xvfb STATE_DIR starts Xvfb on a free display number, sets
# and exports DISPLAY and xvfb_pid, and answers non-zero when it did not come up within 10 s.
start_xvfb() {
  local state=$1 display_file=$1/display
  rm -f "$display_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >"$state/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$display_file" ] || return 1
  DISPLAY=":$(tr -d "[:space:]" < "$display_file")"
  export DISPLAY
}
