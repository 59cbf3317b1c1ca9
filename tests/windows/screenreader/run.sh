#!/bin/bash
# Starts the desktop program on a virtual screen with a session bus and the
# accessibility bus, and reads its bushland window as a screen reader would,
# in English and in French. Exit 77 (skipped) with the reason when the
# machine has no virtual screen, session bus or AT-SPI Python bindings.
set -u
program=$1
here=$(dirname "$0")
python=/usr/bin/python3
for tool in Xvfb dbus-run-session "$python"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing (packages xvfb, dbus, python3)"; exit 77; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: no pyatspi (packages python3-pyatspi, at-spi2-core)"; exit 77; }

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; cat "$work/bus.log" >&2; rm -rf "$work"' EXIT
# Xvfb writes the number of a free display once it is ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$work"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

# One run of the program read in language; a second try only when the
# first one timed out on a loaded machine, and said so.
reading() {
  dbus-run-session -- bash -c '
    "$1" >"$4/program.log" 2>&1 &
    pid=$!
    "$2" "$3/bushland_by_name.py" "$pid" "$5"
    status=$?
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit $status' run "$program" "$python" "$here" "$work" "$1" 2>>"$work/bus.log"
}

status=0
for language in English Francais; do
  reading "$language" || { echo "second try in $language"; reading "$language"; } || status=1
done
[ $status -eq 0 ] || { echo "program output:"; cat "$work/program.log"; }
exit $status
