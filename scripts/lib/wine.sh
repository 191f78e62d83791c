# Wine prefixes of our own, for the start command, the end-to-end runs and the benchmark.
# Source it, then:
#
#   wine_env PREFIX STATE          exports WINEPREFIX, HOME and TMPDIR under STATE, WINEDEBUG=-all
#                                  (a TMPDIR it had to make elsewhere is in wine_private_tmp)
#   wine_boot PREFIX LOG           makes the prefix (about 10 s), with the caption buttons' font
#   wine_virtual_desktop PREFIX    a virtual desktop with a taskbar (so a tray), no crash dialog
#   make_wine_prefix PREFIX [LOG]  a throw-away prefix as the tests use it: both of the above
#
# Each answers non-zero, with the reason on stderr, when a step failed.
wine_base_overrides="mscoree,mshtml=;winemenubuilder.exe=d"
wine_private_tmp=""

wine_winpath() { printf 'Z:%s' "${1//\//\\}"; }

wine_env() {
  local prefix=$1 state=$2
  mkdir -p "$state/home" "$state/tmp"
  export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES=$wine_base_overrides
  export HOME=$state/home
  # Wine puts its server socket under TMPDIR; a socket path has at most 107 characters.
  if [ "${#state}" -le 48 ]; then
    export TMPDIR=$state/tmp
  else
    wine_private_tmp=$(mktemp -d /tmp/qovix-wine.XXXXXX) && export TMPDIR=$wine_private_tmp
  fi
  unset WAYLAND_DISPLAY
}

wine_boot() {
  local prefix=$1 log=${2:-/dev/null}
  # wineboot has failed here under heavy load ("could not load kernel32.dll"): a second try
  # starts from an empty folder.
  local try
  for try in 1 2; do
    if timeout 180 wine wineboot -i >>"$log" 2>&1 && timeout 60 wineserver -w; then
      cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" ||
        { echo "cannot copy marlett.ttf" >&2; return 1; }
      return 0
    fi
    timeout 30 wineserver -k >/dev/null 2>&1
    timeout 30 wineserver -w >/dev/null 2>&1
    rm -rf "$prefix"
  done
  echo "wineboot -i failed or timed out twice (see $log)" >&2
  return 1
}

# Without a window manager a virtual desktop also makes windows hide and show at once.
wine_virtual_desktop() {
  local prefix=$1 reg=$1/drive_c/qovix-settings.reg
  cat > "$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="${qovix_screen:?the screen size comes from xvfb.sh}"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  timeout 60 wine regedit /S 'C:\qovix-settings.reg' || { echo "cannot write the Wine settings" >&2; return 1; }
  rm -f "$reg"
  # The server reads the desktop settings when it starts.
  timeout 30 wineserver -k
  timeout 30 wineserver -w
}

make_wine_prefix() {
  local prefix=$1 log=${2:-/dev/null}
  rm -rf "$prefix"
  wine_boot "$prefix" "$log" && wine_virtual_desktop "$prefix"
}
