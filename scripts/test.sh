#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts with a fast stage that stops the run at once on a failure, within a few minutes:
# - the format check: every tracked .cpp and .hpp file as clang-format writes it;
# - shellcheck on scripts/*.sh and bench/*.sh;
# - the tests that need no window (simulation, timeline, session, progress and the folders'
#   layers), their programs built alone.
# Then builds the game and every test, and runs them all headless: under Xvfb when no display is
# set, with OpenAL's null driver so no sound card is needed. Then:
# - runs each benchmark briefly, and reports the game's CPU share while idle;
# - installs the game into a temporary prefix and builds its Debian package, checks both and
#   starts the installed game from an empty folder (scripts/test-install.sh);
# - builds the headless tests again with QUARANTIDE_PLAIN_RULES (build-plain/), where every search
#   of the world scans all its candidates, and runs them: the recorded games must hash as they do
#   on the world's index;
# - builds the simulation, timeline, soak and map replay tests, and the game with its sound device
#   test, again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs them
#   there, the soak test shortened to two minutes of game time;
# - builds the map reader's fuzzer with clang's libFuzzer (build-fuzz/) and runs it for a
#   minute from the seed corpus in tests/fuzz/corpus/, then the record file reader's and the
#   settings reader's (built with it) for 20 seconds each from tests/fuzz/records-corpus/ and
#   tests/fuzz/settings-corpus/, and the replay reader's for 20 seconds from
#   tests/fuzz/replay-corpus/.
# A background job still running when the script stops, however it stops, is ended with it.
# Any failing test, benchmark, sanitizer report or fuzzer find fails the run. The full hour of the soak
# test runs with scripts/soak.sh.
set -euo pipefail
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cd "$QUARANTIDE_ROOT"

echo "== Fast stage: the format check"
# The tracked sources, or every one under the source folders where there is no git checkout.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror
else
    find src tests bench tools \( -name '*.cpp' -o -name '*.hpp' \) -print0 | xargs -0 clang-format --dry-run --Werror
fi

echo "== Fast stage: shellcheck"
shellcheck -x scripts/*.sh bench/*.sh

echo "== Fast stage: the tests that need no window"
headless_tests=(test_sim test_timeline test_session test_progress test_layers)
cmake -S "$QUARANTIDE_ROOT" -B "$QUARANTIDE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARANTIDE_TESTS=ON -DQUARANTIDE_BENCH=ON
cmake --build "$QUARANTIDE_ROOT/build" -j"$(nproc)" --target "${headless_tests[@]}"
# As CTest runs them: from the repository root, which they are told of.
for program in "${headless_tests[@]}"; do
    QUARANTIDE_SOURCE_DIR="$QUARANTIDE_ROOT" "build/$program" --gtest_brief=1
done

echo "== Everything: the game, every test and the benchmarks"
build_game -DQUARANTIDE_TESTS=ON -DQUARANTIDE_BENCH=ON
export ALSOFT_DRIVERS=null

failed=()
with_display ctest --test-dir build --output-on-failure -j2 || failed+=("tests")

echo "== Benchmarks: a short run of each, so they never rot (figures in docs/benchmark-figures.md)"
with_display build/quarantide_bench --benchmark_min_time=0.01 || failed+=("benchmarks")
echo "== Idle CPU: the game's share of one core on the title screen and in play (reports only)"
with_display bash bench/idle-cpu.sh 3

echo "== Install: the installed game and the Debian package"
bash scripts/test-install.sh || failed+=("install")

echo "== Plain rules: the headless tests on the plain searches, held to the indexed games' hashes"
cmake -S "$QUARANTIDE_ROOT" -B "$QUARANTIDE_ROOT/build-plain" -DCMAKE_BUILD_TYPE=Debug -DQUARANTIDE_HEADLESS_ONLY=ON \
    -DQUARANTIDE_PLAIN_RULES=ON -DQUARANTIDE_BENCH=OFF
cmake --build "$QUARANTIDE_ROOT/build-plain" -j"$(nproc)"
ctest --test-dir "$QUARANTIDE_ROOT/build-plain" --output-on-failure -j2 || failed+=("plain rules")

echo "== Sanitizers: the rules' and the long-play tests built with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$QUARANTIDE_ROOT" -B "$QUARANTIDE_ROOT/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARANTIDE_SANITIZE=ON -DQUARANTIDE_BENCH=OFF
asan_tests=(test_files test_sim test_timeline test_session test_soak test_fuzz test_e2e)
cmake --build "$QUARANTIDE_ROOT/build-asan" -j"$(nproc)" --target "${asan_tests[@]}"

echo "== Fuzzer: the map reader under libFuzzer"
CXX=clang++ cmake -S "$QUARANTIDE_ROOT/tests/fuzz" -B "$QUARANTIDE_ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$QUARANTIDE_ROOT/build-fuzz" -j"$(nproc)"
# New inputs go to build-fuzz/corpus (the first directory), never into the repository's seeds;
# a find is written to build-fuzz/findings/. The fuzzer plays inside a game directory of its own,
# so every directory it is given is absolute.
fuzz_dir="$QUARANTIDE_ROOT/build-fuzz"
mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/findings"
fuzz_log="$fuzz_dir/fuzz.log"

# The fuzzer takes one core for a minute while the sanitizer build's tests use the other. It
# plays the real game, window and all: the leaks of the display's and sound device's libraries
# are theirs, not the game's.
# It runs in a process group of its own (set -m), so that it can be stopped with its display.
export QUARANTIDE_SOURCE_DIR="$QUARANTIDE_ROOT"
set -m
ASAN_OPTIONS=detect_leaks=0 with_display "$fuzz_dir/map_reader_fuzzer" -max_total_time=60 -timeout=30 -detect_leaks=0 \
    -print_final_stats=1 -dict="$QUARANTIDE_ROOT/tests/fuzz/map.dict" -artifact_prefix="$fuzz_dir/findings/" \
    "$fuzz_dir/corpus" "$QUARANTIDE_ROOT/tests/fuzz/corpus" > "$fuzz_log" 2>&1 &
fuzz_pid=$!
set +m
# Interrupted or stopped early, the script takes the fuzzer and its display down with it.
trap 'kill -- -"$fuzz_pid" 2>/dev/null || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Only the executables built above: the other test directories leave placeholders named *_NOT_BUILT.
# Of the end-to-end tests only the sound device's runs: the game played without a device and with
# more effects than it has voices.
# The soak test, the map replay, the saved games continued and the game open a window, and the
# record file replay shares the map replay's program, which waits for the display: the display's
# and the sound device's libraries leave a few bytes unfreed at exit, so those run without the
# leak report (the soak test bounds the memory growth of the plain build instead).
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QUARANTIDE_SOAK_MINUTES=2
asan_options=strict_string_checks=1:detect_stack_use_after_return=1
window_tests='^(Soak|MapRegression|RecordRegression|SettingsRegression|ReplayRegression|Seeds/SavedGameRegression|SoundDevice)\.'
ASAN_OPTIONS=detect_leaks=1:$asan_options ctest --test-dir build-asan --output-on-failure -j1 \
    -LE e2e -E "_NOT_BUILT\$|$window_tests" || failed+=("sanitizer tests")
ASAN_OPTIONS=detect_leaks=0:$asan_options with_display ctest --test-dir build-asan --output-on-failure -j1 \
    -R "$window_tests" || failed+=("sanitizer tests with the window")

fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
trap - EXIT
if [ "$fuzz_status" -eq 0 ]; then
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$fuzz_log" || true
else
    tail -n 60 "$fuzz_log"
    echo "The fuzzer found a map that breaks the game: see build-fuzz/findings/." >&2
    echo "Keep it as a regression: copy it to tests/fuzz/regressions/ (replayed by test_fuzz)." >&2
    failed+=("fuzzer")
fi

# The readers of the player's own files work on bytes alone: no display, and no disk but their
# corpus. Each runs for 20 seconds; new inputs go to build-fuzz/<kind>/corpus, a find to
# build-fuzz/<kind>/findings/, and a find is kept as a regression in tests/fuzz/<kind>-regressions/.
# Arguments: the kind of file ("records", "settings"), the fuzzer's name, what it reads.
run_reader_fuzzer() {
    local kind="$1" fuzzer="$2" what="$3"
    local dir="$fuzz_dir/$kind"
    echo "== Fuzzer: the $what reader under libFuzzer"
    mkdir -p "$dir/corpus" "$dir/findings"
    if "$fuzz_dir/$fuzzer" -max_total_time=20 -timeout=10 -print_final_stats=1 \
        -dict="$QUARANTIDE_ROOT/tests/fuzz/$kind.dict" -artifact_prefix="$dir/findings/" \
        "$dir/corpus" "$QUARANTIDE_ROOT/tests/fuzz/$kind-corpus" > "$dir/fuzz.log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$dir/fuzz.log" || true
    else
        tail -n 60 "$dir/fuzz.log"
        echo "The fuzzer found a $what that its reader mishandles: see build-fuzz/$kind/findings/." >&2
        echo "Keep it as a regression: copy it to tests/fuzz/$kind-regressions/ (replayed by test_fuzz)." >&2
        failed+=("$what fuzzer")
    fi
}
run_reader_fuzzer records record_reader_fuzzer "record file"
run_reader_fuzzer settings settings_reader_fuzzer "settings file"

echo "== Fuzzer: the replay reader under libFuzzer"
mkdir -p "$fuzz_dir/replay-corpus" "$fuzz_dir/replay-findings"
if ! ASAN_OPTIONS=detect_leaks=0 with_display "$fuzz_dir/replay_reader_fuzzer" -max_total_time=20 -timeout=30 \
    -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$fuzz_dir/replay-findings/" \
    "$fuzz_dir/replay-corpus" "$QUARANTIDE_ROOT/tests/fuzz/replay-corpus" > "$fuzz_dir/replay-fuzz.log" 2>&1; then
    tail -n 60 "$fuzz_dir/replay-fuzz.log"
    echo "The fuzzer found a replay file that breaks the game: see build-fuzz/replay-findings/." >&2
    echo "Keep it as a regression: copy it to tests/fuzz/replay-regressions/ (replayed by test_fuzz)." >&2
    failed+=("replay fuzzer")
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "All tests passed."
