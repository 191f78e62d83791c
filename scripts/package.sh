#!/usr/bin/env bash
# The release command: builds the Windows programs and packs Qovix-<version>-win64.zip
# (Qovixsetup.exe, Qovix.exe, MCI32.OCX, README.txt) with SHA256SUMS beside it, in
# build/windows/release/. Installs what the build needs first, as the other two commands do.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target release_package
release=$PWD/build/windows/release
(cd "$release" && sha256sum -c SHA256SUMS >/dev/null) || { echo "package: the checksum does not match" >&2; exit 1; }
for file in "$release"/*.zip "$release/SHA256SUMS"; do
  echo "package: $file"
done
