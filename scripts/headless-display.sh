# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=sh
# The X display of the headless runs: a private Xvfb server whose 1280 x 1024 screen holds the
# game's window whole, at any of the sizes the tests give it. -noreset: the server must not reset
# between test processes, or one may connect mid-reset. Plain POSIX shell, sourced by setup.sh,
# scripts/test-install.sh and bench/idle-cpu.sh.

# Runs a command on a private display of its own, whatever display is set.
on_private_display() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
}

# Runs a command with a display: the current one if set, otherwise a private one.
with_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        on_private_display "$@"
    fi
}
