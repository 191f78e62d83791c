#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UBSan) and runs each for a given time.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS is each target's time (default 60); the targets are hb_text, numbers and report (default
# all three).
# Each starts from its seed corpus in tests/fuzz/corpus/<target> (cases taken from the unit tests)
# and keeps what it finds in build/fuzz/corpus/<target>. A crash, a leak, a sanitizer's report or
# an input slower than 10 s fails the run; the input that did it is saved in
# build/fuzz/findings/<target>/. Ends with one line per target: inputs tried, seconds, outcome.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
root=$PWD

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(hb_text numbers report)

if ! bash scripts/deps.sh; then
  echo "fuzz: cannot install what the build needs"
  exit 1
fi
cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j2 >/dev/null || { echo "fuzz: the build failed"; exit 1; }

status=0
summary=()
for target in "${targets[@]}"; do
  exe=$root/build/fuzz/tests/fuzz/qovix_fuzz_$target
  [ -x "$exe" ] || { echo "fuzz: no target $target"; status=1; continue; }
  corpus=$root/build/fuzz/corpus/$target
  findings=$root/build/fuzz/findings/$target
  log=$root/build/fuzz/$target.log
  mkdir -p "$corpus" "$findings"
  started=$SECONDS
  # The long texts a user can store are covered by the unit and end-to-end tests; here inputs stay
  # short enough that each run tries many.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$exe" "$corpus" "$root/tests/fuzz/corpus/$target" -max_total_time="$seconds" -timeout=10 \
    -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1
  result=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$result" -eq 0 ]; then
    outcome="no failure"
  else
    outcome="FAILED (exit $result, see $log and $findings)"
    status=1
    grep -E 'ERROR|runtime error|SUMMARY' "$log" | head -n 5
  fi
  summary+=("fuzz $target: ${runs:-0} inputs in $((SECONDS - started)) s, $outcome")
done
printf '%s\n' "${summary[@]}"
exit "$status"
