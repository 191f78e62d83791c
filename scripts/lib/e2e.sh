# What both end-to-end runs share: a results file for a run that failed before its driver could
# write one, the cleanup of the display, the Wine prefix and the screenshots, and the run of a
# driver under Wine with a time limit. Sourced after xvfb.sh and wine.sh.
#
# The caller sets, before it calls anything here:
#   e2e_name     the name its messages start with
#   e2e_suite    the test suite a harness failure is reported in
#   prefix       the Wine prefix, removed at the end unless QOVIX_E2E_KEEP_PREFIX=1
#   shots        the screenshot folder; e2e_shots the glob of its own shots in it
#   results      the GoogleTest XML the driver writes; output its console output
#   stderr_log   where the driver's stderr goes
#   run_limit    seconds for the whole driver run
# and installs the cleanup with: trap e2e_cleanup EXIT; trap 'exit 130' INT TERM
# xvfb_pid and wine_private_tmp come from xvfb.sh and wine.sh.

e2e_say() { printf '%s: %s\n' "$e2e_name" "$*"; }

e2e_xml_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

# A results file for a run that produced none: the tests the driver reported as passed before it
# stopped, and one failure that says why.
e2e_write_harness_failure() {
  local why; why=$(printf '%s' "$1" | e2e_xml_escape)
  local passed=()
  if [ -f "$output" ]; then
    mapfile -t passed < <(sed -n 's/^\[       OK \] \([^ ]*\).*/\1/p' "$output")
  fi
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites tests=\"$(( ${#passed[@]} + 1 ))\" failures=\"1\" disabled=\"0\" errors=\"0\" name=\"AllTests\">"
    echo "  <testsuite name=\"$e2e_suite\">"
    local t
    for t in "${passed[@]}"; do
      echo "    <testcase name=\"$(printf '%s' "$t" | e2e_xml_escape)\" status=\"run\" result=\"completed\" classname=\"$e2e_suite\" />"
    done
    echo "    <testcase name=\"Run\" status=\"run\" result=\"completed\" classname=\"$e2e_suite\">"
    echo "      <failure message=\"$why\" type=\"\" />"
    echo '    </testcase>'
    echo '  </testsuite>'
    echo '</testsuites>'
  } > "$results"
}

e2e_fail() {
  e2e_say "FAILED: $*"
  e2e_write_harness_failure "$*"
  exit 1
}

e2e_cleanup() {
  local status=$?
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$prefix" ]; then
    timeout 30 wineserver -k >/dev/null 2>&1
    timeout 30 wineserver -w >/dev/null 2>&1
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  fi
  [ "${QOVIX_E2E_KEEP_PREFIX:-0}" = 1 ] || rm -rf "$prefix"
  # The drivers save BMP; people open PNG.
  local shot
  for shot in "$shots"/$e2e_shots.bmp; do
    [ -e "$shot" ] || continue
    timeout 60 convert "$shot" "${shot%.bmp}.png" && rm -f "$shot"
  done
  [ -n "$wine_private_tmp" ] && rm -rf "$wine_private_tmp"
  exit "$status"
}

# Runs the driver at Windows path $1 with the GoogleTest arguments after it, then exits with its
# status. A driver that wrote no results, or crashed after its last test, fails the run.
e2e_run_driver() {
  local exe=$1 started=$SECONDS status
  shift
  timeout 30 wineserver -p || e2e_fail "cannot start the Wine server"
  # The shell that the first program starts keeps running with the driver's output inherited: tee
  # through a process substitution, so that the script does not wait for the shell to end.
  timeout --kill-after=30 "$run_limit" wine "$exe" "--gtest_output=xml:$(wine_winpath "$results")" "$@" \
    > >(tee "$output") 2> "$stderr_log"
  status=$?
  e2e_say "driver ran $((SECONDS - started)) s, exit status $status"
  if [ ! -s "$results" ]; then
    [ "$status" = 124 ] && e2e_fail "the driver did not finish within $run_limit s"
    e2e_fail "the driver ended with status $status and wrote no results (see $stderr_log)"
  fi
  if [ "$status" != 0 ] && ! grep -q '<failure' "$results"; then
    # A crash after the last test: keep the results and add the failure to them.
    e2e_say "FAILED: the driver ended with status $status although no test failed"
    sed -i "s#</testsuites>#  <testsuite name=\"$e2e_suite\"><testcase name=\"Exit\" status=\"run\" result=\"completed\" classname=\"$e2e_suite\"><failure message=\"the driver ended with status $status\" type=\"\" /></testcase></testsuite>\n</testsuites>#" "$results"
  fi
  exit "$status"
}
