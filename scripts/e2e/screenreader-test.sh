#!/usr/bin/env bash
# The entry window heard through Orca, the screen reader: the installed
# program under a real X server and an accessibility bus, worked by the
# keyboard, with what Orca speaks read from its debug output (its speech
# goes to no synthesizer). Skips only where Orca cannot be installed.
#   scripts/e2e/screenreader-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/e2e/lib.sh
build_dir=${1:-build}

# The package lists are fresh once the installer has run: only then does a
# missing orca package mean that Orca cannot run here.
if ! e2e_install_packages xvfb xdotool x11-utils dbus-daemon at-spi2-core python3-pyatspi orca; then
  if ! apt-cache show orca >/dev/null 2>&1; then
    echo "SKIPPED: screen reader test: this system's archive has no orca package" >&2
    exit 0
  fi
  e2e_fail "the packages of the screen reader test could not be installed"
fi
work=$(mktemp -d)
app_pid=""
orca_pid=""
bus_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  # Orca ends itself (with SIGKILL, once it has shut down) on SIGTERM.
  if [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null; then
    e2e_wait 10 orca_gone || kill -KILL "$orca_pid" 2>/dev/null || true
    wait "$orca_pid" 2>/dev/null || true
  fi
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  # E2E_ORCA_LOG=FILE keeps Orca's debug output, to see why a text went unheard.
  [ -n "${E2E_ORCA_LOG:-}" ] && cp "$work/orca.log" "$E2E_ORCA_LOG" 2>/dev/null || true
  rm -rf "$work"
}
orca_gone() { ! kill -0 "$orca_pid" 2>/dev/null; }
trap cleanup EXIT

e2e_station "$build_dir" "$work"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || e2e_fail "no D-Bus session bus could be started"
export DBUS_SESSION_BUS_ADDRESS=$(printf '%s\n' "$bus" | sed -n 1p)
bus_pid=$(printf '%s\n' "$bus" | sed -n 2p)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Orca with its speech on, as a blind observer has it, but with no speech
# server to reach: it cannot start one, so nothing is heard aloud, and each
# text Orca speaks still goes to its debug output as "SPEECH OUTPUT: '…'".
log="$work/orca.log"
mkdir -p "$work/orca-prefs"
SPEECHD_ADDRESS="unix_socket:$work/speechd.sock" SPEECHD_CMD=/bin/false \
  /usr/bin/python3 scripts/e2e/orca-line-log.py "$log" -d braille,sound -u "$work/orca-prefs" \
  >"$work/orca.out" 2>&1 &
orca_pid=$!
# Orca ends at once where another Orca of the same user runs.
orca_started() { grep -qs 'ORCA: Startup complete' "$log" || ! kill -0 "$orca_pid" 2>/dev/null; }
e2e_wait 60 orca_started && kill -0 "$orca_pid" 2>/dev/null ||
  e2e_fail "Orca did not start: $(cat "$work/orca.out"; tail -n 5 "$log" 2>/dev/null)"

"$work/prefix/bin/kestrovane" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(e2e_window '^Kestrovane  ')
# No window manager gives the window the keyboard: it takes it as a
# desktop's would, and Orca hears the window activate.
xdotool windowfocus --sync "$window"

# The texts Orca spoke after line MARK of its log, one a line.
spoken_since() {
  tail -n +"$(($1 + 1))" "$log" | sed -n "s/^.* - SPEECH OUTPUT: '//p" | sed "s/' *\( voice=[^{]*\)\?{[^{]*}\$//"
}
mark() { wc -l <"$log"; }
# hears MARK PATTERN: Orca has spoken a text matching PATTERN after MARK.
hears() { spoken_since "$1" | grep -q -- "$2"; }
# expect KEYS PATTERN WHAT: the keys pressed, then PATTERN spoken within 20s.
expect() {
  local keys=$1 pattern=$2 what=$3 m k
  m=$(mark)
  for k in $keys; do xdotool key "$k"; done
  e2e_wait 20 hears "$m" "$pattern" ||
    e2e_fail "$what: Orca did not speak '$pattern' after $keys; it spoke: $(spoken_since "$m" | tr '\n' '|')"
  echo "Orca after $keys: $(spoken_since "$m" | tr '\n' '|')"
}

e2e_wait 20 grep -q "SPEECH OUTPUT: 'Kestrovane " "$log" ||
  e2e_fail "Orca did not speak the window's title: $(spoken_since 0 | tr '\n' '|')"

# Moderate rain on the panel, by the mouse (a click leaves the focus).
e2e_box "$window" 210 630 195            # Precipitation
e2e_box "$window" 315 1155 195           # Moderate
e2e_box "$window" 525 1995 195           # Rain

expect "ctrl+m Home" "^00:00 time of the record" "the time scroll bar at its earliest minute"
expect "Right" "^notification 00:01\.\?$" "the time scroll bar one minute later"
expect "Right" "^notification 00:02\.\?$" "the time scroll bar one minute later again"
expect "ctrl+Return" "^notification moderate rain" "Process"
expect "ctrl+s" "^notification recorded" "Record"
expect "Delete" "CONFIRM DELETION?" "Delete's question"
expect "Return" "^notification deleted" "Delete"
# With no window manager the keyboard does not go back to the entry window
# when the question closes: it is given back as a desktop's would.
e2e_wait 10 e2e_window_gone '^Kestrovane WARNING!$' || e2e_fail "the question did not close on Return"
xdotool windowfocus --sync "$window"
yesterday=$(LC_ALL=C date -u -d yesterday '+%A %-d %B %Y')
expect "ctrl+Prior" "^notification $yesterday" "Previous"

# Go to date opens on the selected day, read as a date. The dialog is given
# the keyboard as a window manager would give it.
m=$(mark)
xdotool key ctrl+g
dialog=$(e2e_window '^Kestrovane - Go to date$')
xdotool windowfocus --sync "$dialog"
e2e_wait 20 hears "$m" "Date to go to $yesterday" ||
  e2e_fail "Go to date: Orca did not speak 'Date to go to $yesterday'; it spoke: $(spoken_since "$m" | tr '\n' '|')"
echo "Orca in Go to date: $(spoken_since "$m" | tr '\n' '|')"

# A move of the time scroll bar is heard as the time, never as a number.
numbers=$(spoken_since 0 | grep -E '^[0-9]+\.?$' || true)
[ -z "$numbers" ] || e2e_fail "Orca spoke bare numbers: $(printf '%s' "$numbers" | tr '\n' '|')"
echo "screen reader test passed"
