#!/usr/bin/env bash
# The benchmark of the real Qovix.exe under Wine, on a virtual display, in throw-away prefixes.
# Prints one table: the board rebuilt at start for 1,000, 10,000 and 100,000 sessions; idle CPU
# of Qovix.exe and its wineserver beside the floor program (qovix_floor.exe: the same 1 ms timer,
# one poll of the connection state per tick) and its wineserver, run side by side over the same
# seconds, each with a server of its own, once with Wine's own wininet and, as the median of
# several starts, with the test DLLs' cheaper line, with Count Every Connection on and with a plan
# set; store writes per second; size and private memory; the HB editor opened on a board of
# 100,000 sessions (open, answers, a keystroke, its questions); the usage report on a board of
# 100,000 sessions (the first view, each view, a second opening, the private memory before and
# after; opened once the start's work ended, and once at once).
#
#   bash bench/wine-bench.sh [BUILD_DIR]
#
# BUILD_DIR is a windows build (default build/windows, built first). QOVIX_BENCH_SECONDS sets the
# idle window (default 30 s), QOVIX_BENCH_ROUNDS how many starts each idle figure is the median of
# (default 11); QOVIX_BENCH_LIMIT the longest wait for one board (default 120 s);
# QOVIX_BENCH_EXE another Qovix.exe to measure with the same probe (an earlier build, say);
# QOVIX_BENCH_ONLY=report measures the usage report alone; QOVIX_BENCH_ONLY=idle the idle CPU and the
# store writes alone; QOVIX_BENCH_ONLY=plan the idle of the test DLLs' line without and with a plan
# set; QOVIX_BENCH_ONLY=noise the floor beside a second floor, what the method gives two equal
# programs; QOVIX_BENCH_ONLY=hb the HB editor alone; QOVIX_BENCH_ONLY=planstart the main window's
# longest wait at a start with an allowance on a board of 100,000 sessions (the plan's first reading
# of it); QOVIX_BENCH_ONLY=board, for boards of 1,000, 10,000 and 100,000 sessions, the resident
# anonymous memory (RssAnon) once the start has settled, what 100,000 sessions add over 1,000 beside
# the HB text's size, the longest wait for an answer from the window's creation until then, and the
# usage report's first view when opened as soon as the program answers.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  build=$root/build/windows
  (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows -j2 \
     --target Qovix qovix_probe qovix_floor fake_wininet fake_rasapi32 >/dev/null) || { echo "bench: the build failed" >&2; exit 1; }
fi
build=$(cd "$build" && pwd)
seconds=${QOVIX_BENCH_SECONDS:-30}
limit=${QOVIX_BENCH_LIMIT:-120}
only=${QOVIX_BENCH_ONLY:-}

qovix_exe=${QOVIX_BENCH_EXE:-$(find "$build/apps" -name Qovix.exe -type f | head -n 1)}
probe=$build/bench/qovix_probe.exe
floor=$build/bench/qovix_floor.exe
for f in "$qovix_exe" "$probe" "$floor" "$build/fakes/wininet.dll" "$build/fakes/rasapi32.dll"; do
  [ -n "$f" ] && [ -f "$f" ] || { echo "bench: missing ${f:-Qovix.exe} in $build" >&2; exit 1; }
done

state=$build/bench-state
prefix_q=$build/bench-prefix-qovix
prefix_f=$build/bench-prefix-floor
say() { printf 'bench: %s\n' "$*" >&2; }

# shellcheck source=../scripts/lib/xvfb.sh
. "$root/scripts/lib/xvfb.sh"
# shellcheck source=../scripts/lib/wine.sh
. "$root/scripts/lib/wine.sh"

xvfb_pid=""
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "$prefix_q" "$prefix_f"; do
    [ -d "$p" ] && WINEPREFIX=$p timeout 30 wineserver -k >/dev/null 2>&1
  done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$prefix_q" "$prefix_f"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

rm -rf "$state" && mkdir -p "$state"
start_xvfb "$state" || { say "Xvfb did not start"; exit 1; }
wine_env "$prefix_q" "$state"
say "making the prefixes"
make_wine_prefix "$prefix_q" || exit 1
cp -a "$prefix_q" "$prefix_f"
sys_q=$prefix_q/drive_c/windows/system32
cp "$qovix_exe" "$sys_q/Qovix.exe" && cp "$probe" "$sys_q/" &&
  cp "$build/fakes/wininet.dll" "$build/fakes/rasapi32.dll" "$sys_q/" &&
  cp "$floor" "$prefix_f/drive_c/windows/system32/" || { say "cannot install"; exit 1; }

if [ "$only" = planstart ]; then
  say "a start with an allowance on a board of 100000 sessions"
  export WINEDLLOVERRIDES="$wine_base_overrides;rasapi32,wininet=n"
  WINEPREFIX=$prefix_q timeout 30 wineserver -p
  wine 'C:\windows\system32\qovix_probe.exe' rebuild 10 "$limit" >/dev/null 2>>"$state/probe.log"
  read -r _ _ plan_stall < <(wine 'C:\windows\system32\qovix_probe.exe' plan 100000 20 2>>"$state/probe.log")
  printf '\n%-58s %s\n' "Qovix.exe under Wine, a start with a plan" "$(date -u '+%Y-%m-%d %H:%M UTC')"
  printf '%-58s %s\n' "100000 sessions, an allowance: longest wait for an answer" "${plan_stall:--} ms"
  exit 0
fi

if [ "$only" = board ]; then
  export WINEDLLOVERRIDES="$wine_base_overrides;rasapi32,wininet=n"
  WINEPREFIX=$prefix_q timeout 30 wineserver -p
  wine 'C:\windows\system32\qovix_probe.exe' rebuild 10 "$limit" >/dev/null 2>>"$state/probe.log"
  # The Linux process of the program in this prefix (other prefixes may run one too).
  qovix_pid() {
    local p
    for p in /proc/[0-9]*; do
      tr '\0' '\n' < "$p/cmdline" 2>/dev/null | head -n 1 | grep -qi 'qovix\.exe$' || continue
      tr '\0' '\n' < "$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix_q" || continue
      echo "${p#/proc/}"
      return 0
    done
    return 1
  }
  ms() { [ "${1:--}" = "-" ] && printf -- '-' || printf '%s ms' "$1"; }
  declare -A rss wait_ms settle_ms early_ms
  for n in 1000 10000 100000; do
    say "a start on an open board of $n sessions"
    flag=$state/settled.flag
    rm -f "$flag" "$state/settle.out"
    wine 'C:\windows\system32\qovix_probe.exe' settle "$n" "$limit" "$(wine_winpath "$flag")" ${QOVIX_BENCH_BOARD_CLOSED:+closed} \
      >"$state/settle.out" 2>>"$state/probe.log" &
    probe_pid=$!
    for _ in $(seq 1 $((limit * 10 + 300))); do
      [ -e "$flag" ] && break
      kill -0 "$probe_pid" 2>/dev/null || break
      sleep 0.1
    done
    rss[$n]=-
    # Settled: the program takes the reading at its next clock second, which lets the worker's
    # copy go; the figure is the lowest of readings over the 1.5 s that follow.
    if [ -e "$flag" ] && pid=$(qovix_pid); then
      rss[$n]=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status")
      for _ in 1 2 3; do
        sleep 0.5
        now=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status")
        [ -n "$now" ] && [ "$now" -lt "${rss[$n]}" ] && rss[$n]=$now
      done
    fi
    rm -f "$flag"
    wait "$probe_pid"
    read -r _ _ wait_ms[$n] settle_ms[$n] < "$state/settle.out"
    read -r _ _ early_ms[$n] _ < <(wine 'C:\windows\system32\qovix_probe.exe' report "$n" "$limit" early 2>>"$state/probe.log")
  done
  hb_kib=$(wine 'C:\windows\system32\qovix_probe.exe' hbsize 100000 2>>"$state/probe.log")
  hb1_kib=$(wine 'C:\windows\system32\qovix_probe.exe' hbsize 1000 2>>"$state/probe.log")
  printf '\n%-58s %s\n' "Qovix.exe under Wine, the board at start" "$(date -u '+%Y-%m-%d %H:%M UTC')"
  for n in 1000 10000 100000; do
    printf '%-58s %s\n' "board of $n sessions: RssAnon once the start settled" "${rss[$n]:--} KiB"
    printf '%-58s %s\n' "  longest wait for an answer, window's creation to settled" "$(ms "${wait_ms[$n]:-}") (settled after $(ms "${settle_ms[$n]:-}"))"
    printf '%-58s %s\n' "  usage report opened as soon as the program answers" "$(ms "${early_ms[$n]:-}")"
  done
  added=$(awk -v a="${rss[1000]}" -v b="${rss[100000]}" 'BEGIN{ if (a+0 > 0 && b+0 > 0) printf "%d", b - a; else print "-" }')
  grown=$(awk -v a="${hb1_kib:-}" -v b="${hb_kib:-}" 'BEGIN{ if (b+0 > 0) printf "%d", b - a; else print "-" }')
  times=$(awk -v m="$added" -v t="$grown" 'BEGIN{ if (m+0 > 0 && t+0 > 0) printf "%.1f", m / t; else print "-" }')
  printf '%-58s %s\n' "RssAnon 100,000 sessions less 1,000" "$added KiB"
  printf '%-58s %s\n' "  the HB text's growth, 100,000 sessions less 1,000" "$grown KiB (memory $times times it)"
  exit 0
fi

cpu_ns() {  # CPU time of the processes given, every thread, in nanoseconds (the scheduler's own count)
  local total=0 p t f
  for p in "$@"; do
    for f in /proc/"$p"/task/*/schedstat; do
      read -r t _ < "$f" 2>/dev/null || t=0
      total=$((total + ${t:-0}))
    done
  done
  echo "$total"
}

if [ "$only" != report ] && [ "$only" != hb ]; then
# ---- idle, side by side, on-line through a network card ----
# Wine's own wininet answers each poll after a look at every network interface: the tick's poll
# then costs so much that both programs fill most of a core and the ratio hides whatever else
# they do each second. The test DLLs answer the same state (on-line, no dial-up) from the line
# file as cheaply as Windows does, and the tick's own work shows.
#
# One round starts both programs, each with a server of its own, and takes the CPU of each with
# its server over the same seconds. Left to the scheduler, one round's ratio spanned about 0.8 to
# 1.4 on a two-core machine, for the same build and even for two copies of the floor
# (QOVIX_BENCH_ONLY=noise), and held within a start: the cores need not be equal (on this
# machine's virtual cores one runs a loop 1.75 times slower than the other), and whichever program
# the scheduler kept on the slower one paid for it. So each program is held with its server on a
# core of its own, and every two seconds the two swap cores: each spends the same seconds on each,
# and a core that slows down for a while slows both.
# Where fewer than two cores are free, the scheduler places them. Wine's HID bus driver polls
# every millisecond in a process of each prefix that neither program uses; it is left out so that
# it competes for neither core. A figure is the median of several rounds, with the 95 % interval
# of that median and the range; the rounds of several runs, printed one by one, can be pooled.
rounds=${QOVIX_BENCH_ROUNDS:-11}
# The program measured beside the floor: Qovix.exe, or for QOVIX_BENCH_ONLY=noise a second floor.
measured='C:\windows\system32\Qovix.exe'
idle_round() {  # idle_round OVERRIDES ROUND: prints "qovix_ns floor_ns"
  local srv_q srv_f qovix flr q0 q1 f0 f1 o="$1;winebus.sys=d"
  # Every other round the floor starts first: whichever starts first may fare better.
  if (($2 % 2 == 0)); then
    WINEPREFIX=$prefix_q WINEDLLOVERRIDES=$o wineserver -f -p & srv_q=$!; pids+=("$srv_q")
    WINEPREFIX=$prefix_f WINEDLLOVERRIDES=$o wineserver -f -p & srv_f=$!; pids+=("$srv_f")
    WINEPREFIX=$prefix_q WINEDLLOVERRIDES=$o wine "$measured" >/dev/null 2>&1 & qovix=$!; pids+=("$qovix")
    WINEPREFIX=$prefix_f WINEDLLOVERRIDES=$o wine 'C:\windows\system32\qovix_floor.exe' >/dev/null 2>&1 & flr=$!; pids+=("$flr")
  else
    WINEPREFIX=$prefix_f WINEDLLOVERRIDES=$o wineserver -f -p & srv_f=$!; pids+=("$srv_f")
    WINEPREFIX=$prefix_q WINEDLLOVERRIDES=$o wineserver -f -p & srv_q=$!; pids+=("$srv_q")
    WINEPREFIX=$prefix_f WINEDLLOVERRIDES=$o wine 'C:\windows\system32\qovix_floor.exe' >/dev/null 2>&1 & flr=$!; pids+=("$flr")
    WINEPREFIX=$prefix_q WINEDLLOVERRIDES=$o wine "$measured" >/dev/null 2>&1 & qovix=$!; pids+=("$qovix")
  fi
  sleep 10  # both started, their windows drawn and their first seconds behind them
  local one=${cores[$(($2 % 2))]:-} other=${cores[$((1 - $2 % 2))]:-} swaps=$((seconds / 4)) step
  ((swaps > 0)) || swaps=1
  step=$(awk -v s="$seconds" -v n="$swaps" 'BEGIN { printf "%.3f", s / n / 2 }')
  q0=$(cpu_ns "$qovix" "$srv_q"); f0=$(cpu_ns "$flr" "$srv_f")
  for ((k = 0; k < swaps; k++)); do
    pin "$one" "$qovix" "$srv_q"; pin "$other" "$flr" "$srv_f"
    sleep "$step"
    pin "$other" "$qovix" "$srv_q"; pin "$one" "$flr" "$srv_f"
    sleep "$step"
  done
  q1=$(cpu_ns "$qovix" "$srv_q"); f1=$(cpu_ns "$flr" "$srv_f")
  local ran=1
  running "$qovix" && running "$flr" || ran=0
  WINEPREFIX=$prefix_q timeout 30 wineserver -k >/dev/null 2>&1
  WINEPREFIX=$prefix_f timeout 30 wineserver -k >/dev/null 2>&1
  wait "$qovix" "$flr" "$srv_q" "$srv_f" 2>/dev/null
  pids=()
  if ((ran)); then echo "$((q1 - q0)) $((f1 - f0))"; else echo "-"; fi
}
# The first two cores this script may use, or none where it has fewer.
mapfile -t cores < <(taskset -c -p $$ 2>/dev/null | sed 's/.*: //' | tr ',' '\n' |
  awk -F- 'NF == 2 { for (c = $1; c <= $2; c++) print c; next } NF == 1 && $1 != "" { print $1 }' | head -n 2)
((${#cores[@]} == 2)) || cores=()
pin() {  # pin CORE PID...: every thread of each process on that core (no core: left as it is)
  local core=$1 p
  shift
  [ -n "$core" ] || return 0
  for p in "$@"; do taskset -a -c -p "$core" "$p" >/dev/null 2>&1; done
}
running() {  # running PID: the process is there and not ended (a zombie has ended)
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 1)
  [ -n "$state" ] && [ "$state" != Z ]
}
idle() {  # idle OVERRIDES [ROUNDS]: sets qovix_cpu, floor_cpu (medians, % of a core) and idle_ratio
  local n=${2:-$rounds} i=0 tries=0 results=""
  local round
  while ((i < n && tries < 2 * n)); do
    round=$(idle_round "$1" "$tries")
    tries=$((tries + 1))
    # Wine's start fails now and then: a program gone before the end would count as its server
    # alone. That start is left out and another one made.
    if [ "$round" = "-" ]; then
      say "start $((i + 1)): a program did not run to the end; started again"
      continue
    fi
    i=$((i + 1))
    results+="$round"$'\n'
    # Each start's own ratio, so that the rounds of several runs can be pooled.
    say "$(awk '$2 > 0 { printf "start %d: ratio %.3f", n, $1 / $2 }' n=$i <<<"$round")"
  done
  # The median's 95 % interval needs no assumption about how the ratios spread: the ranks
  # (n - 1.96 sqrt n) / 2 and the one as far from the top (8 starts and more).
  read -r qovix_cpu floor_cpu idle_ratio < <(awk -v s="$seconds" '
    NF == 2 && $2 > 0 { q[++n] = $1; f[n] = $2; r[n] = $1 / $2 }
    function sort(a, m,   i, j, t) {
      for (i = 2; i <= m; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    }
    function median(a, m) { sort(a, m); return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2 }
    END {
      if (n == 0) { print "- - -"; exit }
      ratio = n == 1 ? sprintf("%.2f", r[1]) : sprintf("%.2f (median of %d", median(r, n), n)
      k = int((n - 1.96 * sqrt(n)) / 2)
      if (n > 1 && k >= 1) ratio = ratio sprintf("; 95 %% interval %.2f-%.2f", r[k], r[n - k + 1])
      if (n > 1) ratio = ratio sprintf("; range %.2f-%.2f)", r[1], r[n])
      printf "%.1f %.1f %s\n", median(q, n) / 1e7 / s, median(f, n) / 1e7 / s, ratio
    }' <<<"$results")
}
if [ "$only" = noise ]; then
  # What the method itself gives two copies of one program: the floor beside the floor.
  measured='C:\windows\system32\qovix_floor.exe'
  cp "$floor" "$sys_q/" || { say "cannot install"; exit 1; }
  cp "$build/fakes/wininet.dll" "$build/fakes/rasapi32.dll" "$prefix_f/drive_c/windows/system32/" || { say "cannot install"; exit 1; }
  for p in "$prefix_q" "$prefix_f"; do printf 'online=1\ndialup=0\n' > "$p/drive_c/qovix-line.txt"; done
  say "idle: the floor beside a second floor, the test DLLs' line"
  idle "$wine_base_overrides;rasapi32,wininet=n"
  printf '\n%-58s %s\n' "the floor beside the floor, under Wine" "$(date -u '+%Y-%m-%d %H:%M UTC')"
  printf '%-58s %s\n' "idle CPU, floor program + its server, the test DLLs' line" "$qovix_cpu % of a core"
  printf '%-58s %s\n' "idle CPU, a second floor + its server, the same seconds" "$floor_cpu % of a core"
  printf '%-58s %s\n' "ratio floor / floor" "$idle_ratio"
  exit 0
fi
wine_qovix_cpu=- wine_floor_cpu=- wine_idle_ratio=-
if [ "$only" != plan ]; then
say "idle: Qovix.exe and the floor side by side for $seconds s, Wine's own wininet"
idle "$wine_base_overrides" 1  # a look at Wine's own poll, not the figure: one round
wine_qovix_cpu=$qovix_cpu wine_floor_cpu=$floor_cpu wine_idle_ratio=$idle_ratio
fi
say "idle: the same, the test DLLs' line on-line without dial-up"
cp "$build/fakes/wininet.dll" "$build/fakes/rasapi32.dll" "$prefix_f/drive_c/windows/system32/" || { say "cannot install"; exit 1; }
for p in "$prefix_q" "$prefix_f"; do printf 'online=1\ndialup=0\n' > "$p/drive_c/qovix-line.txt"; done
idle "$wine_base_overrides;rasapi32,wininet=n"
line_qovix_cpu=$qovix_cpu line_floor_cpu=$floor_cpu line_idle_ratio=$idle_ratio
every_qovix_cpu=- every_floor_cpu=- every_idle_ratio=-
if [ "$only" != plan ]; then
say "idle: the same, Count Every Connection on (the time on-line counts each second)"
WINEPREFIX=$prefix_q wine reg add 'HKCU\Software\VB and VBA Program Settings\Quorvel\Options' /v CountEvery /d 1 /f >/dev/null 2>&1
WINEPREFIX=$prefix_q wineserver -w
idle "$wine_base_overrides;rasapi32,wininet=n"
WINEPREFIX=$prefix_q wine reg delete 'HKCU\Software\VB and VBA Program Settings\Quorvel\Options' /f >/dev/null 2>&1
WINEPREFIX=$prefix_q wineserver -w
every_qovix_cpu=$qovix_cpu every_floor_cpu=$floor_cpu every_idle_ratio=$idle_ratio
fi
plan_qovix_cpu=- plan_floor_cpu=- plan_idle_ratio=-
if [ "$only" != idle ]; then
# A plan with an allowance, a rate and free hours: the tray's tip is worked out once a minute.
say "idle: the same line, a plan set"
plan_key='HKCU\Software\VB and VBA Program Settings\Quorvel\Plan'
for value in Allowance=2400 FirstDay=1 Rate=1.5 Currency=EUR Rounding=1 FreeFrom=22:00 FreeTo=08:00; do
  WINEPREFIX=$prefix_q WINEDLLOVERRIDES=$wine_base_overrides wine reg add "$plan_key" /v "${value%%=*}" /d "${value#*=}" /f \
    >/dev/null 2>&1 || say "cannot store the plan's ${value%%=*}"
done
WINEPREFIX=$prefix_q timeout 30 wineserver -w
idle "$wine_base_overrides;rasapi32,wininet=n"
WINEPREFIX=$prefix_q WINEDLLOVERRIDES=$wine_base_overrides wine reg delete "$plan_key" /f >/dev/null 2>&1
WINEPREFIX=$prefix_q timeout 30 wineserver -w
rm -f "$prefix_q/drive_c/qovix-line.txt"
plan_qovix_cpu=$qovix_cpu plan_floor_cpu=$floor_cpu plan_idle_ratio=$idle_ratio
fi
rm -f "$prefix_q/drive_c/qovix-line.txt"
qovix_cpu=$wine_qovix_cpu floor_cpu=$wine_floor_cpu idle_ratio=$wine_idle_ratio
fi
plan_table() {
  printf '%-58s %s\n' "idle CPU, Qovix.exe + its server, the same with a plan set" "$plan_qovix_cpu % of a core"
  printf '%-58s %s\n' "idle CPU, floor program + its server, the same seconds" "$plan_floor_cpu % of a core"
  printf '%-58s %s\n' "ratio Qovix / floor, with a plan set" "$plan_idle_ratio"
}
idle_table() {
  printf '%-58s %s\n' "idle CPU, Qovix.exe + its wineserver" "$qovix_cpu % of a core"
  printf '%-58s %s\n' "idle CPU, floor program + its wineserver (same seconds)" "$floor_cpu % of a core"
  printf '%-58s %s\n' "ratio Qovix / floor" "$idle_ratio"
  printf '%-58s %s\n' "idle CPU, Qovix.exe + its server, the test DLLs' line" "$line_qovix_cpu % of a core"
  printf '%-58s %s\n' "idle CPU, floor program + its server, the same" "$line_floor_cpu % of a core"
  printf '%-58s %s\n' "ratio Qovix / floor, the test DLLs' line" "$line_idle_ratio"
  printf '%-58s %s\n' "idle CPU, Qovix.exe + its server, the same, counting every" "$every_qovix_cpu % of a core"
  printf '%-58s %s\n' "idle CPU, floor program + its server, the same" "$every_floor_cpu % of a core"
  printf '%-58s %s\n' "ratio Qovix / floor, the test DLLs' line, counting every" "$every_idle_ratio"
}
if [ "$only" = plan ]; then
  printf '\n%-58s %s\n' "Qovix.exe under Wine, idle with a plan" "$(date -u '+%Y-%m-%d %H:%M UTC')"
  printf '%-58s %s\n' "idle CPU, Qovix.exe + its server, the test DLLs' line" "$line_qovix_cpu % of a core"
  printf '%-58s %s\n' "idle CPU, floor program + its server, the same" "$line_floor_cpu % of a core"
  printf '%-58s %s\n' "ratio Qovix / floor, the test DLLs' line" "$line_idle_ratio"
  plan_table
  exit 0
fi

# ---- the board at start, and the store: the test DLLs steer the line ----
export WINEDLLOVERRIDES="$wine_base_overrides;rasapi32,wininet=n"
WINEPREFIX=$prefix_q timeout 30 wineserver -p
if [ "$only" = idle ]; then
  trace=$state/reg-trace.log
  say "store writes: $seconds s on-line through a card, off and on"
  read -r _ writes_idle _ < <(wine 'C:\windows\system32\qovix_probe.exe' writes "$(wine_winpath "$trace")" "$seconds" 2>"$trace")
  read -r _ writes_every _ < <(wine 'C:\windows\system32\qovix_probe.exe' writes "$(wine_winpath "$trace")" "$seconds" every 2>"$trace")
  printf '\n%-58s %s\n' "Qovix.exe under Wine, idle" "$(date -u '+%Y-%m-%d %H:%M UTC')"
  idle_table
  printf '%-58s %s\n' "store writes per second, on-line through a card" "${writes_idle:--}"
  printf '%-58s %s\n' "store writes per second, the same, counting every" "${writes_every:--}"
  exit 0
fi
declare -A rebuild answer private counting
# One start first, so that the first board measured finds the desktop and the server as the others do.
wine 'C:\windows\system32\qovix_probe.exe' rebuild 10 "$limit" >/dev/null 2>>"$state/probe.log"
if [ "$only" != report ]; then
[ "$only" = hb ] || for n in 1000 10000 100000; do
  say "board of $n sessions"
  read -r _ _ rebuild[$n] answer[$n] private[$n] counting[$n] < <(wine 'C:\windows\system32\qovix_probe.exe' rebuild "$n" "$limit" 2>>"$state/probe.log")
  [ -n "${rebuild[$n]:-}" ] || rebuild[$n]="-"
done
say "the HB editor on a board of 100000 sessions"
read -r _ _ editor_open editor_answer editor_key editor_first editor_second editor_stored \
  < <(wine 'C:\windows\system32\qovix_probe.exe' editor 100000 "$limit" 2>>"$state/probe.log")
fi
ms() { [ "${1:--}" = "-" ] && printf -- '-' || printf '%s ms' "$1"; }
kib() { [ "${1:--}" = "-" ] && printf -- '-' || printf '%s KiB' "$1"; }
editor_table() {
  printf '%-58s %s\n' "HB editor, board of 100000 sessions: open to the whole text" "$(ms "${editor_open:-}")"
  printf '%-58s %s\n' "  longest wait for the program to answer meanwhile" "$(ms "${editor_answer:-}")"
  printf '%-58s %s\n' "  longest keystroke at the end of the text" "$(ms "${editor_key:-}")"
  printf '%-58s %s\n' "  Apply to the first question, to the second" "$(ms "${editor_first:-}"), $(ms "${editor_second:-}")"
  printf '%-58s %s\n' "  the last Yes to the text stored" "$(ms "${editor_stored:-}")"
}
if [ "$only" = hb ]; then
  printf '\n%-58s %s\n' "Qovix.exe under Wine, the HB editor" "$(date -u '+%Y-%m-%d %H:%M UTC')"
  editor_table
  exit 0
fi
say "the usage report on a board of 100000 sessions"
read -r _ _ report_first report_week report_month report_year report_day report_again report_settled report_closed \
  < <(wine 'C:\windows\system32\qovix_probe.exe' report 100000 "$limit" 2>>"$state/probe.log")
say "the usage report opened as soon as the program answers"
read -r _ _ report_early _ \
  < <(wine 'C:\windows\system32\qovix_probe.exe' report 100000 "$limit" early 2>>"$state/probe.log")

report_table() {
  printf '%-58s %s\n' "usage report, 100000 sessions: menu to the first view" "$(ms "${report_first:-}")"
  printf '%-58s %s\n' "  views: week, month, year, day again" "$(ms "${report_week:-}"), $(ms "${report_month:-}"), $(ms "${report_year:-}"), $(ms "${report_day:-}")"
  printf '%-58s %s\n' "  closed and opened again" "$(ms "${report_again:-}")"
  printf '%-58s %s\n' "  opened as soon as the program answers (start's work on)" "$(ms "${report_early:-}")"
  printf '%-58s %s\n' "  private memory, settled before the first opening" "$(kib "${report_settled:-}")"
  printf '%-58s %s\n' "  private memory, after the report closed" "$(kib "${report_closed:-}")"
}
if [ "$only" = report ]; then
  printf '\n%-58s %s\n' "Qovix.exe under Wine, the usage report" "$(date -u '+%Y-%m-%d %H:%M UTC')"
  report_table
  exit 0
fi

ratio=$(awk -v a="${rebuild[1000]}" -v b="${rebuild[100000]}" 'BEGIN{ if (a+0 > 0 && b != "-") printf "%.2f", b / a; else print "-" }')

say "store writes: $seconds s idle, $seconds s counting"
trace=$state/reg-trace.log
read -r _ writes_idle writes_counting < <(wine 'C:\windows\system32\qovix_probe.exe' writes "$(wine_winpath "$trace")" "$seconds" 2>"$trace")
read -r _ writes_every _ < <(wine 'C:\windows\system32\qovix_probe.exe' writes "$(wine_winpath "$trace")" "$seconds" every 2>"$trace")

size=$(stat -c %s "$qovix_exe")

# ---- the table ----
show() { [ "$1" = "-" ] && printf '%s' "$2" || printf '%s' "$1"; }
printf '\n%-58s %s\n' "Qovix.exe under Wine" "$(date -u '+%Y-%m-%d %H:%M UTC')"
printf '%-58s %s\n' "----------------------------------------------------------" "-------------------------"
for n in 1000 10000 100000; do
  printf '%-58s %s\n' "board of $n sessions: all rows, from the process start" "$(show "${rebuild[$n]}" ">$limit s (gave up)")$([ "${rebuild[$n]}" != - ] && echo " ms")"
  printf '%-58s %s\n' "  longest wait for the window to answer, at start" "${answer[$n]:--} ms"
  printf '%-58s %s\n' "  longest wait for an answer while counting, that board" "$(show "${counting[$n]:--}" "-")$([ "${counting[$n]:--}" != - ] && echo " ms")"
done
printf '%-58s %s\n' "ratio 100,000 / 1,000 sessions" "$ratio"
editor_table
report_table
idle_table
plan_table
printf '%-58s %s\n' "store writes per second, idle" "${writes_idle:--}"
printf '%-58s %s\n' "store writes per second, on-line, Count Every Connection on" "${writes_every:--}"
printf '%-58s %s\n' "store writes per second, a dial-up session counted" "${writes_counting:--}"
printf '%-58s %s\n' "size of Qovix.exe" "$size bytes"
printf '%-58s %s\n' "private memory, board of 100,000 sessions" "$(show "${private[100000]:--}" "-")$([ "${private[100000]:--}" != - ] && echo " KiB")"
