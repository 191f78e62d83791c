#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks. Idempotent:
# on a machine that has everything it only asks dpkg, and returns at once.
set -euo pipefail

packages=(
  cmake g++ make                              # native build
  googletest libgtest-dev libbenchmark-dev    # unit tests, benchmarks; sources of GoogleTest for Windows
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64   # Windows build
  wine wine64 fonts-wine                      # running the Windows programs
  xvfb xauth x11-utils imagemagick            # a display of our own, window lists, screenshots
)

# One dpkg-query for all: a package it does not know is simply absent from its answer.
installed=" $(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null |
               awk '$2 == "installed" { printf "%s ", $1 }') "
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
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
