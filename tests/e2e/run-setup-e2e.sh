#!/usr/bin/env bash
# Runs the installer's end-to-end tests: Qovixsetup.exe under Wine on a virtual display, in a Wine
# prefix of its own (the tests install into and uninstall from its system folder), installing from
# the unpacked release package, driven by qovix_setup_e2e.exe.
#
#   bash tests/e2e/run-setup-e2e.sh [BUILD_DIR] [-- GTEST_ARGS...]
#
# Results land in BUILD_DIR/e2e-setup-results.xml (a harness failure is a failed test there too),
# screenshots in BUILD_DIR/e2e-shots/SetupTest*.png. Exit status: 0 when every test passed. The
# prefix is removed at the end unless QOVIX_E2E_KEEP_PREFIX=1.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/windows}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
mkdir -p "$build" && build=$(cd "$build" && pwd)

prefix=$build/e2e-setup-prefix
shots=$build/e2e-shots
results=$build/e2e-setup-results.xml
output=$build/e2e-setup-output.log
state=$build/e2e-setup-state
driver=$build/tests/e2e/qovix_setup_e2e.exe
recorder=$build/tests/e2e/qovix_e2e_recorder.exe
package=$(find "$build/release" -maxdepth 1 -name 'Qovix-*-win64.zip' -type f 2>/dev/null | head -n 1)
run_limit=${QOVIX_E2E_TIMEOUT:-900}

xvfb_pid=""
# shellcheck source=../../scripts/lib/xvfb.sh
. "$root/scripts/lib/xvfb.sh"
# shellcheck source=../../scripts/lib/wine.sh
. "$root/scripts/lib/wine.sh"

# shellcheck source=../../scripts/lib/e2e.sh
. "$root/scripts/lib/e2e.sh"
e2e_name=e2e-setup
e2e_suite=SetupHarness
e2e_shots='SetupTest*'
stderr_log=$build/e2e-setup-stderr.log
fail() { e2e_fail "$@"; }
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

rm -f "$results" "$output"
[ -f "$driver" ] || fail "the driver $driver is not built (cmake --build --preset windows --target qovix_setup_e2e)"
[ -f "$recorder" ] || fail "the recording program $recorder is not built"
[ -n "$package" ] || fail "no release package in $build/release (cmake --build --preset windows --target release_package)"
(cd "$build/release" && sha256sum -c --quiet SHA256SUMS) || fail "the release package does not match its SHA256SUMS"

# ---- a display and a prefix of our own ----------------------------------------------------------
rm -rf "$prefix" "$state" "$shots"/SetupTest*
mkdir -p "$shots" "$state/home" "$state/tmp"
start_xvfb "$state" || fail "Xvfb did not start"
# A virtual desktop, as the other end-to-end run has: Qovix's tray icon needs its taskbar.
wine_env "$prefix" "$state"
make_wine_prefix "$prefix" "$state/wineboot.log" 2>"$state/prefix.err" || fail "$(cat "$state/prefix.err")"

# ---- the unpacked package, and the driver's programs --------------------------------------------
mkdir -p "$prefix/drive_c/qovix-package" "$prefix/drive_c/qovix-e2e"
(cd "$prefix/drive_c/qovix-package" && cmake -E tar xf "$package") || fail "cannot unpack $package"
for file in Qovixsetup.exe Qovix.exe MCI32.OCX README.txt; do
  [ -f "$prefix/drive_c/qovix-package/$file" ] || fail "the package holds no $file"
done
cp "$driver" "$recorder" "$prefix/drive_c/qovix-e2e/" || fail "cannot install the driver"

# ---- run ----------------------------------------------------------------------------------------
export QOVIX_E2E_SHOTS
QOVIX_E2E_SHOTS=$(wine_winpath "$shots")
e2e_run_driver 'C:\qovix-e2e\qovix_setup_e2e.exe' "$@"
