# Shared steps of the end-to-end tests: a real X server, the installed
# program, and clicks at the controls' places in the entry window.
# Places are given in 1/1440 inch, as the window is laid out.

E2E_SCRIPTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The packages a test needs besides those of building and testing, through
# the project's one installer.
e2e_install_packages() {
  "$E2E_SCRIPTS_DIR/install-deps.sh" "$@" >/dev/null
}

# Installs the built program into a private prefix, as `cmake --install` does
# for a user.
e2e_install_program() {
  local build_dir=$1 prefix=$2
  cmake --install "$build_dir" --prefix "$prefix" >/dev/null
  [ -x "$prefix/bin/kestrovane" ] || e2e_fail "cmake --install put no kestrovane in $prefix/bin"
}

# Starts Xvfb on a free display number and exports DISPLAY.
e2e_start_x() {
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    export DISPLAY=":$n"
    if e2e_wait 10 xdpyinfo >/dev/null 2>&1; then
      return 0
    fi
    kill "$E2E_XVFB_PID" 2>/dev/null || true
  done
  e2e_fail "no X server could be started"
}

# e2e_wait SECONDS COMMAND...: runs COMMAND until it succeeds or time runs out.
e2e_wait() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# The id of the visible window whose title matches the pattern, waiting for it.
e2e_window() {
  local pattern=$1 limit=${2:-20} id=""
  local deadline=$((SECONDS + limit))
  while [ -z "$id" ]; do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    [ $SECONDS -ge $deadline ] && e2e_fail "no window named '$pattern' within ${limit}s"
    sleep 0.1
  done
  echo "$id"
}

e2e_window_gone() {
  ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# e2e_click WINDOW X Y: a left click at a place of the window, in 1/1440 inch
# (scaled by E2E_SCALE for a high-density screen).
e2e_click() {
  local win=$1 x=$2 y=$3 scale=${E2E_SCALE:-1}
  xdotool mousemove --window "$win" $((x * 96 * scale / 1440)) $((y * 96 * scale / 1440)) click 1
  sleep 0.2
}

# Places to click: a button's centre, an option or check box a little inside
# its indicator (left edge + 120, top + half its height).
e2e_button() { e2e_click "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2)); }
e2e_box() { e2e_click "$1" $(($2 + 120)) $(($3 + $4 / 2)); }

# e2e_key WINDOW KEY: a key press into a window. A dialog that closes on the
# press is gone before the release, which xdotool reports as an error.
e2e_key() {
  xdotool key --window "$1" "$2" 2>/dev/null || true
}

# e2e_station BUILD_DIR WORK: the program installed under WORK/prefix, an X
# server, and a fresh home WORK/home whose data directory exists; sets
# HOME, data (the data directory) and today (yyyymmdd, UTC).
e2e_station() {
  e2e_install_program "$1" "$2/prefix"
  e2e_start_x
  export HOME="$2/home"
  data="$HOME/Kestrovane/data"
  mkdir -p "$data"
  today=$(date -u +%Y%m%d)
}
