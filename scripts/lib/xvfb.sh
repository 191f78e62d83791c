# A virtual display of our own.

# The size of the screen, and of the Wine desktop on it: room for every window at 200 %, as a
# monitor that offers that scale has.
qovix_screen=1920x1080

# start_xvfb STATE_DIR starts Xvfb on a free display number, sets and exports DISPLAY and
# xvfb_pid, and answers non-zero when none came up.
#
# A display number counts as taken when its lock file or socket is in /tmp, or when any X server
# of this machine listens on its abstract socket: X clients try that socket first, and a server
# in another /tmp (a container, a chroot) would otherwise receive our windows.
start_xvfb() {
  local state=$1 display_file=$1/display n
  for n in $(seq 10 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
    rm -f "$display_file"
    Xvfb ":$n" -displayfd 3 -screen 0 "${qovix_screen}x24" -nolisten tcp 3>"$display_file" >"$state/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
      [ -s "$display_file" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$display_file" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
      DISPLAY=":$n"
      export DISPLAY
      return 0
    fi
    # Another server took the number meanwhile, or this one hangs: the next number.
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  done
  xvfb_pid=""
  return 1
}
