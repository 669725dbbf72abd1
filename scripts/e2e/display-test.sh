#!/usr/bin/env bash
# End to end under a real X server: the installed program driven as an
# observer would, with the day file and the summary file checked on disk.
#   scripts/e2e/display-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/e2e/lib.sh
build_dir=${1:-build}

e2e_install_packages xvfb xdotool x11-utils imagemagick xclip dbus-daemon at-spi2-core python3-pyatspi
work=$(mktemp -d)
app_pid=""
bus_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

e2e_station "$build_dir" "$work"

# A session bus of the test's own, on which the program offers its
# accessibility tree (AT-SPI) as on a desktop with a screen reader.
if bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null); then
  export DBUS_SESSION_BUS_ADDRESS=$(printf '%s\n' "$bus" | sed -n 1p)
  bus_pid=$(printf '%s\n' "$bus" | sed -n 2p)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

# Return on a message box once it has the keyboard: a key that comes
# before is the blocked entry window's and is lost.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
answer_with_return() {
  e2e_wait 10 has_focus "$1" || true
  e2e_key "$1" Return
}

run_program() {
  "$work/prefix/bin/kestrovane" >"$work/app.log" 2>&1 &
  app_pid=$!
  entry_window=$(e2e_window '^Kestrovane  ')
}

# --- The typical road: moderate rain recorded now ---------------------------
run_program
e2e_wait 10 test -f "$data/$today.dat" || e2e_fail "opening did not create today's day file"
e2e_button "$entry_window" 3465 4515 855 435   # Now
e2e_box "$entry_window" 210 630 195            # Precipitation (Frame1 105,0 + Option3 105,630)
e2e_box "$entry_window" 315 1155 195           # Moderate (Frame4 105,735 + Option9 105,420)
e2e_box "$entry_window" 525 1995 195           # Rain (Frame4 + Check3 315,1260)
e2e_button "$entry_window" 4410 3990 1695 435  # Process
e2e_button "$entry_window" 4410 4515 1695 435  # Record

# The 94 codes of a record with these positions set.
codes_of() {
  local d=() p i
  for i in $(seq 94); do d[i]=0; done
  for p in "$@"; do d[p]=1; done
  printf '%s' "${d[@]:1}"
}
expected_codes=$(codes_of 3 9 43 12 15 34)
recorded() { [ "$(head -n 1 "$data/$today.dat")" = $'1\r' ]; }
e2e_wait 10 recorded || e2e_fail "the record did not reach the day file: $(cat -A "$data/$today.dat")"
line2=$(sed -n 2p "$data/$today.dat")
case "$line2" in
  "\"$expected_codes\","*$'\r') ;;
  *) e2e_fail "unexpected record line: $(printf '%s' "$line2" | cat -A)" ;;
esac
minute=${line2#*,}
minute=${minute%$'\r'}
now_minute=$((10#$(date -u +%H) * 60 + 10#$(date -u +%M)))
[ $((now_minute - minute)) -ge 0 ] && [ $((now_minute - minute)) -le 2 ] ||
  e2e_fail "recorded at minute $minute, the clock says $now_minute"

# --- The recorded line copied from the day's list ---------------------------
e2e_click "$entry_window" 600 5685             # List1, its first line (105,5565)
e2e_key "$entry_window" Down                   # the recorded line below it
e2e_key "$entry_window" ctrl+c
line="$(printf '%02d:%02d' $((minute / 60)) $((minute % 60))) moderate rain"
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
copied() { [ "$(clipboard)" = "$line" ]; }
e2e_wait 10 copied ||
  e2e_fail "Ctrl+C in the day's list put '$(clipboard)' on the clipboard, not '$line'"

# --- One more observation by the keyboard alone ------------------------------
# Now brings the rain back onto the panel; a squall joins it, recorded at
# 00:00 ahead of the rain: Now, to the time scroll bar, its earliest minute,
# back over "Observation Interrupted" to the other phenomena's group, three
# down to Squall, Process, Record, and Return on the question.
for k in ctrl+n ctrl+m Home shift+Tab shift+Tab Down Down Down ctrl+Return ctrl+s; do
  e2e_key "$entry_window" "$k"
  sleep 0.2
done
question=$(e2e_window '^Kestrovane WARNING!$')
answer_with_return "$question"
e2e_wait 10 e2e_window_gone '^Kestrovane WARNING!$' || e2e_fail "the question did not close on Return"
squall_codes=$(codes_of 3 9 43 12 15 37)
two_records() { [ "$(head -n 1 "$data/$today.dat")" = $'2\r' ]; }
e2e_wait 10 two_records || e2e_fail "the keyboard's record did not reach the day file: $(cat -A "$data/$today.dat")"
[ "$(sed -n 2p "$data/$today.dat")" = "\"$squall_codes\",0"$'\r' ] ||
  e2e_fail "the keyboard's record is not rain with a squall at 00:00: $(sed -n 2p "$data/$today.dat" | cat -A)"
[ "$(sed -n 3p "$data/$today.dat")" = "$line2" ] || e2e_fail "the rain record changed: $(cat -A "$data/$today.dat")"

# --- Codes, then Summary, each closed again ---------------------------------
e2e_button "$entry_window" 7140 4515 1695 435  # Codes
codes_window=$(e2e_window '^Kestrovane - Codes$')
e2e_button "$codes_window" 8295 7875 1380 540  # Close
e2e_wait 10 e2e_window_gone '^Kestrovane - Codes$' || e2e_fail "the codes window did not close"

e2e_button "$entry_window" 7140 3990 1695 435  # Summary
summary_window=$(e2e_window '^Kestrovane - Weather Summary Remarks \(LST\)$')
e2e_button "$summary_window" 8400 7875 1380 540  # Close
e2e_wait 10 e2e_window_gone 'Weather Summary Remarks' || e2e_fail "the summary window did not close"

summary="$data/$today.txt"
[ -f "$summary" ] || e2e_fail "no summary file $summary"
lst=$(printf '%02d:%02d' $(((minute / 60 + 2) % 24)) $((minute % 60)))
if [ $((minute / 60 + 2)) -le 23 ]; then
  grep -q "^\"$lst moderate rain\""$'\r'"\$" "$summary" ||
    e2e_fail "the summary file lacks \"$lst moderate rain\": $(cat -A "$summary")"
fi
head -n 1 "$summary" | grep -q '^"PREV  ' || e2e_fail "the summary file does not open with PREV"

# --- What a screen reader reads ---------------------------------------------
if [ -z "$bus_pid" ]; then
  echo "SKIPPED: AT-SPI check: no D-Bus session bus could be started" >&2
else
  status=0
  atspi_log=$(/usr/bin/python3 scripts/e2e/atspi-radios.py 2>&1) || status=$?
  case $status in
    0) echo "$atspi_log" ;;
    77) echo "SKIPPED: AT-SPI check: $atspi_log" >&2 ;;
    *) e2e_fail "AT-SPI: $atspi_log" ;;
  esac
  # What Process says to a screen reader, heard as one listens.
  status=0
  announce_log=$(/usr/bin/python3 scripts/e2e/atspi-announce.py "$entry_window" 2>&1) || status=$?
  case $status in
    0) echo "$announce_log" ;;
    77) echo "SKIPPED: AT-SPI announcement: $announce_log" >&2 ;;
    *) e2e_fail "AT-SPI: $announce_log" ;;
  esac
fi

# --- A picture of the window as the observer sees it ------------------------
shot=${E2E_SCREENSHOT:-$work/main-window.png}
mkdir -p "$(dirname "$shot")"
import -window "$entry_window" "$shot"
[ -s "$shot" ] || e2e_fail "no screenshot taken"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
# The rest runs without a screen reader's bus, as before it.
if [ -n "$bus_pid" ]; then
  kill "$bus_pid" 2>/dev/null || true
  bus_pid=""
  unset DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
fi

# --- The same window at a device pixel ratio of 2 ---------------------------
# A fresh station, so the panel opens bare.
export QT_SCALE_FACTOR=2 E2E_SCALE=2 HOME="$work/home2"
mkdir -p "$HOME/Kestrovane/data"
run_program
geometry=$(xdotool getwindowgeometry "$entry_window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1318x1128" ] || e2e_fail "at scale 2 the window is $geometry, not 1318x1128"
# The panel still works where the controls are drawn: Precipitation shows
# the intensities, so Process now asks for the kind of precipitation.
e2e_box "$entry_window" 210 630 195            # Precipitation
e2e_button "$entry_window" 4410 3990 1695 435  # Process
request=$(e2e_window '^Kestrovane REQUEST$')
answer_with_return "$request"
e2e_wait 10 e2e_window_gone '^Kestrovane REQUEST$' || e2e_fail "the request did not close"
shot2=${E2E_SCREENSHOT_SCALED:-$work/main-window-scale2.png}
import -window "$entry_window" "$shot2"
[ -s "$shot2" ] || e2e_fail "no screenshot taken at scale 2"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "display test passed (screenshots $shot, $shot2)"
