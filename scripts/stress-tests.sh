#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the whole test suite N times in a row (10 when not given) on a loaded machine, to find the
# tests that fail only now and then: two busy loops keep both cores occupied for the whole time.
# Builds first (or uses the build already there), into build/ or the directory QUARANTIDE_BUILD
# names; each run has a display of its own (Xvfb, unless one is set) and OpenAL's null driver.
# Prints each failing test with its run number, then a summary. The output of every run stays in
# the log directory it names (QUARANTIDE_STRESS_LOGS, or a new directory under /tmp). Exits
# non-zero when any run failed. A tool for developers: scripts/test.sh does not run it.
#
#   bash scripts/stress-tests.sh 10
set -euo pipefail
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

runs="${1:-10}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "Usage: $0 [number of runs, at least 1]" >&2
    exit 2
fi

ensure_packages "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game -DQUARANTIDE_TESTS=ON -DQUARANTIDE_BENCH=ON
cd "$QUARANTIDE_ROOT"
export ALSOFT_DRIVERS=null

logs="${QUARANTIDE_STRESS_LOGS:-$(mktemp -d /tmp/quarantide-stress-XXXXXX)}"
mkdir -p "$logs"

# Two busy loops, one per core, ended with the script however it ends.
busy=()
stop_busy() {
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in 1 2; do
    yes > /dev/null &
    busy+=("$!")
done

echo "== $runs runs of the test suite with both cores busy; logs in $logs"
failures=()
failed_runs=0
for run in $(seq 1 "$runs"); do
    log="$logs/run-$run.log"
    start=$SECONDS
    if with_display ctest --test-dir "$QUARANTIDE_BUILD" --output-on-failure -j2 > "$log" 2>&1; then
        echo "Run $run: passed ($((SECONDS - start)) s)"
    else
        failed_runs=$((failed_runs + 1))
        echo "Run $run: FAILED ($((SECONDS - start)) s), see $log"
        # CTest lists the failed tests after this line as "<number> - <name> (<how>)".
        found=0
        while IFS= read -r line; do
            failures+=("run $run: $line")
            echo "  run $run: $line"
            found=1
        done < <(sed -n '/^The following tests FAILED:/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]\+ - //p')
        if [ "$found" -eq 0 ]; then
            failures+=("run $run: the run itself failed (no test named)")
            echo "  run $run: the run itself failed (no test named); the end of its log:"
            tail -n 20 "$log" | sed 's/^/    /'
        fi
    fi
done

echo "== Summary: $((runs - failed_runs)) of $runs runs passed; logs in $logs"
for failure in "${failures[@]}"; do
    echo "  $failure"
done
[ "$failed_runs" -eq 0 ]
