# A throw-away Wine prefix as the end-to-end run makes it: 64-bit, a virtual desktop with a
# taskbar (windows hide and show at once without a window manager), no crash dialog, the caption
# buttons' font. Source it, then:
#
#   wine_env PREFIX STATE       exports WINEPREFIX, HOME and TMPDIR under STATE, WINEDEBUG=-all
#   make_wine_prefix PREFIX     makes the prefix in the environment wine_env set (about 10 s)
#
# make_wine_prefix answers non-zero, with the reason on stderr, when a step failed.
wine_base_overrides="mscoree,mshtml=;winemenubuilder.exe=d"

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
    TMPDIR=$(mktemp -d /tmp/qovix-wine.XXXXXX) && export TMPDIR
  fi
  unset WAYLAND_DISPLAY
}

make_wine_prefix() {
  local prefix=$1
  rm -rf "$prefix"
  timeout 180 wine wineboot -i >/dev/null 2>&1 || { echo "wineboot -i failed or timed out" >&2; return 1; }
  timeout 60 wineserver -w || { echo "the Wine server did not settle after wineboot" >&2; return 1; }
  local reg=$prefix/drive_c/qovix-settings.reg
  cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  timeout 60 wine regedit /S 'C:\qovix-settings.reg' || { echo "cannot write the Wine settings" >&2; return 1; }
  timeout 30 wineserver -k
  timeout 30 wineserver -w
  cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" || { echo "cannot copy marlett.ttf" >&2; return 1; }
}
