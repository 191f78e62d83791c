#!/usr/bin/env bash
# Runs the end-to-end suite: the real programs under Wine on a virtual display (Xvfb), in a
# throw-away Wine prefix, driven by qovix_e2e.exe with the test DLLs in place of the outside world.
#
#   bash tests/e2e/run-e2e.sh [BUILD_DIR] [-- GTEST_ARGS...]
#
# BUILD_DIR is the windows build (default build/windows). Results always land in
# BUILD_DIR/e2e-results.xml (GoogleTest XML; a harness failure is a failed test there too) and
# screenshots in BUILD_DIR/e2e-shots/. Exit status: 0 when every test passed. The prefix (about
# 700 MB) is removed at the end unless QOVIX_E2E_KEEP_PREFIX=1.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/windows}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
mkdir -p "$build" && build=$(cd "$build" && pwd)

prefix=$build/e2e-prefix
shots=$build/e2e-shots
results=$build/e2e-results.xml
output=$build/e2e-output.log
state=$build/e2e-state
driver=$build/tests/e2e/qovix_e2e.exe
fakes=$build/fakes
run_limit=${QOVIX_E2E_TIMEOUT:-1800}   # seconds for the whole driver run

xvfb_pid=""
# shellcheck source=../../scripts/lib/xvfb.sh
. "$root/scripts/lib/xvfb.sh"
# shellcheck source=../../scripts/lib/wine.sh
. "$root/scripts/lib/wine.sh"

# shellcheck source=../../scripts/lib/e2e.sh
. "$root/scripts/lib/e2e.sh"
e2e_name=e2e
e2e_suite=Harness
e2e_shots='*'
stderr_log=$build/e2e-stderr.log
say() { e2e_say "$@"; }
fail() { e2e_fail "$@"; }
elapsed() { printf '%s' "$((SECONDS - $1))"; }
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

rm -f "$results" "$output" "$stderr_log"

# ---- what to install ----------------------------------------------------------------------------
[ -f "$driver" ] || fail "the driver $driver is not built (cmake --build --preset windows --target qovix_e2e)"
for dll in wininet.dll rasapi32.dll MCI32.OCX; do
  [ -f "$fakes/$dll" ] || fail "the test DLL $fakes/$dll is not built"
done
qovix_exe=$(find "$build/apps" -name Qovix.exe -type f 2>/dev/null | head -n 1)
setup_exe=$(find "$build/apps" -name Qovixsetup.exe -type f 2>/dev/null | head -n 1)
real_mci=$build/platform/win32/mci32/MCI32.OCX
[ -n "$qovix_exe" ] || say "Qovix.exe is not built: the tests of the program will fail"

# ---- a display of our own -----------------------------------------------------------------------
rm -rf "$prefix" "$shots" "$state"
mkdir -p "$shots" "$state/home" "$state/tmp"
start_xvfb "$state" || fail "Xvfb did not start: $(tail -n 3 "$state/xvfb.log" | tr '\n' ' ')"
say "Xvfb on $DISPLAY"

# ---- a prefix of our own ------------------------------------------------------------------------
# A virtual desktop: the shell then has a taskbar with a visible tray, which the program's icon
# needs, and no window manager is needed for windows to hide and show at once. A program that
# crashes ends with a backtrace on stderr instead of waiting in a crash dialog.
wine_env "$prefix" "$state"
started=$SECONDS
make_wine_prefix "$prefix" "$state/wineboot.log" 2>"$state/prefix.err" || fail "$(cat "$state/prefix.err")"
say "prefix made in $(elapsed "$started") s"

# ---- install ------------------------------------------------------------------------------------
system32=$prefix/drive_c/windows/system32
# A program started from the system folder finds its DLLs there first: the test DLLs replace
# Wine's placeholder files, and the override below makes Wine load them instead of its own.
cp "$fakes/wininet.dll" "$fakes/rasapi32.dll" "$fakes/MCI32.OCX" "$system32/" || fail "cannot install the test DLLs"
[ -n "$qovix_exe" ] && { cp "$qovix_exe" "$system32/Qovix.exe" || fail "cannot install Qovix.exe"; }
# The driver runs from there too: its own loads of the test DLLs then resolve as the program's do.
cp "$driver" "$system32/qovix_e2e.exe" || fail "cannot install the driver"
cp "$build/tests/e2e/qovix_e2e_target.exe" "$system32/" || fail "cannot install the driver's target program"
cp "$build/tests/e2e/qovix_e2e_recorder.exe" "$system32/" || fail "cannot install the recording program"
# What the build ships, as built, for the tests of the installer and of the shipped control.
dist=$prefix/drive_c/qovix-dist
mkdir -p "$dist"
[ -n "$qovix_exe" ] && cp "$qovix_exe" "$dist/Qovix.exe"
[ -n "$setup_exe" ] && cp "$setup_exe" "$dist/Qovixsetup.exe"
[ -f "$real_mci" ] && cp "$real_mci" "$dist/MCI32.OCX"

# ---- run ----------------------------------------------------------------------------------------
export WINEDLLOVERRIDES="$wine_base_overrides;rasapi32,wininet=n"
export QOVIX_E2E_SHOTS
QOVIX_E2E_SHOTS=$(wine_winpath "$shots")
e2e_run_driver 'C:\windows\system32\qovix_e2e.exe' "$@"
