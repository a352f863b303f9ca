#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game (build/quarantide, or QUARANTIDE_BINARY) from the repository root, under
# Xvfb when no display is set, and prints its share of one core: first on the title screen,
# doing nothing, then while playing the default map untouched; then plays again in a second game
# started with QUARANTIDE_ANTIALIASING=0, the window drawn without antialiasing, and in a third
# started with --no-speculation, no future worked out ahead for forward jumps (the first two work
# it out on a thread of their own, where there is a second core). Every thread of the game counts (under Xvfb, Mesa's software renderer draws on threads of the game's own).
#
#   bash bench/idle-cpu.sh [seconds per phase, default 5]
#
# A benchmark, not a test: it reports, and exits with status 0 even when it cannot measure.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/headless-display.sh
source "$root/scripts/headless-display.sh"
if [ -z "${DISPLAY:-}" ]; then
    on_private_display bash "$0" "$@"
    exit $?
fi

binary="${QUARANTIDE_BINARY:-$root/build/quarantide}"
seconds="${1:-5}"
ticks_per_second="$(getconf CLK_TCK)"

if [ ! -x "$binary" ]; then
    echo "idle-cpu: no game binary at $binary (build first)"
    exit 0
fi

cd "$root" || exit 0
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; wait 2>/dev/null' EXIT

# CPU time of the game so far, user and system, in clock ticks: fields 14 and 15 of its stat
# line (counted after the command name, which is in parentheses).
cpu_ticks() {
    local stat fields
    stat="$(cat "/proc/$game/stat" 2>/dev/null)" || return 1
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# Prints the game's share of one core over the given number of seconds.
measure() {
    local label="$1" ticks0 ticks1 start end
    ticks0="$(cpu_ticks)" || return 1
    start="$(date +%s%N)"
    sleep "$seconds"
    ticks1="$(cpu_ticks)" || return 1
    end="$(date +%s%N)"
    awk -v label="$label" -v ticks=$((ticks1 - ticks0)) -v hz="$ticks_per_second" -v ns=$((end - start)) \
        'BEGIN { printf "%-32s %5.1f %% of one core\n", label ":", 100 * ticks / hz / (ns / 1e9) }'
}

# Starts the game with the given environment settings (NAME=value) and command-line options
# (--option), measures the title screen when asked (title), then play, and quits the game; the
# labels name the setting.
measure_game() {
    local title="$1" suffix="$2" window setting
    local -a settings=() options=()
    shift 2
    for setting in "$@"; do
        case "$setting" in
        --*) options+=("$setting") ;;
        *) settings+=("$setting") ;;
        esac
    done
    env ALSOFT_DRIVERS=null "${settings[@]}" "$binary" "${options[@]}" 2>/dev/null &
    game=$!
    window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$game" --name '^Quarantide$' 2>/dev/null | head -n 1)"
    if [ -z "$window" ]; then
        echo "idle-cpu: the game's window did not appear"
        return 1
    fi
    # Let the start-up (loading, the first frames) pass before measuring.
    sleep 1
    if [ "$title" = title ]; then
        measure "title screen" || { echo "idle-cpu: the game ended early"; return 1; }
    fi
    xdotool mousemove --window "$window" 500 300 click 1
    sleep 1
    measure "playing$suffix" || { echo "idle-cpu: the game ended early"; return 1; }
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    game=""
}

measure_game title "" || exit 0
measure_game play " (no antialiasing)" QUARANTIDE_ANTIALIASING=0 || exit 0
measure_game play " (no speculation)" --no-speculation || exit 0
exit 0
