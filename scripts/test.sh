#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests natively, then the end-to-end suite on the
# Windows programs under Wine. Ends with one line "N passed, N failed" over both suites (a build
# step that fails counts as one failure) and a non-zero status when anything failed.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
root=$PWD

if ! bash scripts/deps.sh; then
  echo "test: cannot install what the build needs"
  echo "0 passed, 1 failed"
  exit 1
fi

results=$root/build/test-results
rm -rf "$results"
mkdir -p "$results"
broken=()

# Runs one step, timed; a failed step is remembered as one failure.
step() {
  local name=$1 started=$SECONDS
  shift
  echo "== $name"
  if "$@"; then
    echo "== $name: done in $((SECONDS - started)) s"
    return 0
  fi
  echo "== $name: FAILED after $((SECONDS - started)) s"
  broken+=("$name")
  return 1
}

# Passed, failed and skipped test cases of a JUnit or GoogleTest XML file.
count() {
  awk '
    { xml = xml $0 "\n" }
    END {
      while (match(xml, /<testcase[^>]*>/)) {
        tag = substr(xml, RSTART, RLENGTH)
        xml = substr(xml, RSTART + RLENGTH)
        body = ""
        if (tag !~ /\/>$/) {
          end = index(xml, "</testcase>")
          body = substr(xml, 1, end - 1)
          xml = substr(xml, end + 11)
        }
        if (body ~ /<failure|<error/ || tag ~ /status="fail"/) failed++
        else if (body ~ /<skipped/ || tag ~ /result="skipped"|result="suppressed"|status="notrun"|status="disabled"/) skipped++
        else passed++
      }
      printf "%d %d %d\n", passed, failed, skipped
    }' "$1"
}

# ---- unit tests, native -------------------------------------------------------------------------
if step "native configure" cmake --preset native &&
   step "native build" cmake --build --preset native -j2; then
  step "unit tests" ctest --preset native --parallel 2 --timeout 300 --output-junit "$results/unit.xml"
  [ -s "$results/unit.xml" ] || broken+=("unit tests: no results")
fi

# ---- fuzzing, a short run: the HB text and the number conversions under the sanitizers ----------
step "fuzz (short run)" bash scripts/fuzz.sh "${QOVIX_FUZZ_SECONDS:-5}"

# ---- end-to-end tests, Windows programs under Wine ----------------------------------------------
if step "windows configure" cmake --preset windows; then
  if ! step "windows build" cmake --build --preset windows -j2; then
    # What the harness needs may still build: its own tests then run, the program's fail.
    step "windows build of the harness" cmake --build --preset windows -j2 --target qovix_e2e
  fi
  step "end-to-end tests" bash tests/e2e/run-e2e.sh "$root/build/windows"
  if [ -s build/windows/e2e-results.xml ]; then
    cp build/windows/e2e-results.xml "$results/e2e.xml"
  else
    broken+=("end-to-end tests: no results")
  fi
  # The installer installs into and removes from the system folder: a prefix of its own.
  step "installer end-to-end tests" bash tests/e2e/run-setup-e2e.sh "$root/build/windows"
  if [ -s build/windows/e2e-setup-results.xml ]; then
    cp build/windows/e2e-setup-results.xml "$results/e2e-setup.xml"
  else
    broken+=("installer end-to-end tests: no results")
  fi
fi

# ---- summary ------------------------------------------------------------------------------------
passed=0 failed=0 skipped=0
for suite in unit e2e e2e-setup; do
  [ -s "$results/$suite.xml" ] || continue
  read -r p f s < <(count "$results/$suite.xml")
  printf '  %-4s %d passed, %d failed, %d skipped\n' "$suite" "$p" "$f" "$s"
  passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
done
# A failed test makes its step fail too; only steps that ran no test of their own add a failure.
for name in "${broken[@]}"; do
  case $name in
    "unit tests"|"end-to-end tests"|"installer end-to-end tests") ;;
    *) echo "  failed step: $name"; failed=$((failed + 1)) ;;
  esac
done
echo "  screenshots: build/windows/e2e-shots/"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
