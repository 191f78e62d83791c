#!/usr/bin/env bash
# The start command: builds Qovix for Windows and starts it under Wine, in a prefix of its own
# (build/run-prefix), from C:\windows\system32 as installed, with MCI32.OCX beside it.
#
# With a usable $DISPLAY it runs there. Otherwise it starts an Xvfb of its own, waits for the main
# window, saves a screenshot and prints its path. It then runs until Ctrl+C, or ends after the
# window came up (and the screenshot) when QOVIX_RUN_ONCE=1.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
root=$PWD

say() { printf 'run: %s\n' "$*"; }
die() { say "$*" >&2; exit 1; }

bash scripts/deps.sh || die "cannot install what the build needs"
cmake --preset windows >/dev/null || die "cmake --preset windows failed"
cmake --build --preset windows -j2 || die "the build failed"

qovix_exe=$(find build/windows/apps -name Qovix.exe -type f 2>/dev/null | head -n 1)
mci=build/windows/platform/win32/mci32/MCI32.OCX
[ -n "$qovix_exe" ] || die "the build made no Qovix.exe"
[ -f "$mci" ] || die "the build made no MCI32.OCX"

prefix=$root/build/run-prefix
state=$root/build/run-state
mkdir -p "$state/home" "$state/tmp"
# shellcheck source=lib/wine.sh
. "$root/scripts/lib/wine.sh"
wine_env "$prefix" "$state"

xvfb_pid=""
qovix_pid=""
cleanup() {
  local status=$?
  trap - INT TERM
  # Ends Qovix and everything else of this prefix, and only that.
  timeout 30 wineserver -k >/dev/null 2>&1
  [ -n "$qovix_pid" ] && wait "$qovix_pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  fi
  [ -n "$wine_private_tmp" ] && rm -rf "$wine_private_tmp"
  exit "$status"
}
trap cleanup EXIT
trap 'say "stopping"; exit 0' INT TERM

# ---- a display ----------------------------------------------------------------------------------
if [ -n "${DISPLAY:-}" ] && timeout 5 xdpyinfo >/dev/null 2>&1; then
  own_display=0
  say "on display $DISPLAY"
else
  own_display=1
  # shellcheck source=lib/xvfb.sh
  . "$root/scripts/lib/xvfb.sh"
  start_xvfb "$state" || die "Xvfb did not start"
  say "no usable display: started a virtual one (Xvfb) on $DISPLAY"
fi

# ---- the prefix, made once ----------------------------------------------------------------------
if [ ! -f "$prefix/system.reg" ]; then
  say "making the Wine prefix $prefix"
  wine_boot "$prefix" "$state/wineboot.log" || die "cannot make the Wine prefix"
fi
system32=$prefix/drive_c/windows/system32
cp "$qovix_exe" "$system32/Qovix.exe" || die "cannot install Qovix.exe"
cp "$mci" "$system32/MCI32.OCX" || die "cannot install MCI32.OCX"
timeout 30 wineserver -p || die "cannot start the Wine server"

# ---- start --------------------------------------------------------------------------------------
program='C:\windows\system32\Qovix.exe'
if [ "$own_display" = 1 ]; then
  # A virtual desktop has a taskbar, and so a tray for the program's icon.
  wine explorer "/desktop=Qovix,$qovix_screen" "$program" >"$state/qovix.log" 2>&1 &
else
  wine "$program" >"$state/qovix.log" 2>&1 &
fi
qovix_pid=$!

# The window manager may name the window as Wine does: look for the caption in the window tree.
window_up() { xwininfo -root -tree 2>/dev/null | grep -qF '"Quorvel 4"'; }
for _ in $(seq 1 600); do
  window_up && break
  kill -0 "$qovix_pid" 2>/dev/null || break
  sleep 0.1
done
if window_up; then
  say "Qovix is up"
else
  say "no Qovix window within 60 s"
fi

if [ "$own_display" = 1 ]; then
  # Windows reach the screen a little after they are made: shoot once two looks agree.
  look() { timeout 20 import -display "$DISPLAY" -window root rgb:- 2>/dev/null | md5sum; }
  previous=$(look)
  for _ in $(seq 1 30); do
    sleep 0.3
    current=$(look)
    [ "$current" = "$previous" ] && break
    previous=$current
  done
  mkdir -p build/run-shots
  shot=$root/build/run-shots/qovix-$(date +%Y%m%d-%H%M%S).png
  if timeout 20 import -display "$DISPLAY" -window root "$shot"; then
    say "screenshot: $shot"
  else
    say "the screenshot failed"
  fi
fi

window_up || exit 1
if [ "${QOVIX_RUN_ONCE:-0}" = 1 ]; then
  exit 0
fi
say "Qovix runs on $DISPLAY; Ctrl+C ends it"
wait "$qovix_pid"
