#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks. Idempotent:
# on a machine that has everything it only asks dpkg, and returns at once without touching apt.
set -euo pipefail

packages=(
  cmake g++ make                              # native build
  googletest libgtest-dev libbenchmark-dev    # unit tests, benchmarks; sources of GoogleTest for Windows
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64   # Windows build
  wine wine64 fonts-wine                      # running the Windows programs
  xvfb xauth x11-utils imagemagick            # a display of our own, window lists, screenshots
  clang libclang-rt-14-dev                    # the fuzzers (libFuzzer, AddressSanitizer, UBSan)
)

# One dpkg-query for all. It exits 1 when any listed package was never installed, yet still prints
# the ones it knows: its status says nothing we need, so it must not end the script.
known=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
installed=" $(awk '$2 == "installed" { printf "%s ", $1 }' <<<"$known") "
missing=()
for package in "${packages[@]}"; do
  [[ "$installed" == *" $package "* ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps: run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# apt's own lines are kept and shown when a step fails, so the reason reaches the user.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run_apt() {
  if ! "${sudo[@]}" apt-get "$@" >"$log" 2>&1; then
    echo "deps: apt-get $1 failed:" >&2
    grep -E '^(E|W|Err):|Unable|Could not|Failed' "$log" >&2 || tail -n 20 "$log" >&2
    return 1
  fi
}
run_apt update -qq
run_apt install -y -qq "${missing[@]}"
echo "deps: installed"
