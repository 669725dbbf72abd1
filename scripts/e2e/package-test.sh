#!/usr/bin/env bash
# The Debian package: builds it with the distribution's flags
# (scripts/package.sh, into BUILD_DIR-deb), checks what it installs, what it
# depends on and that its programs are hardened, and runs the archive's and
# the desktop's own checks on what it installs: lintian on the .deb,
# appstreamcli on the metainfo, desktop-file-validate on the desktop entry
# and groff on the manual pages. Any error or warning of these tools, and
# any hardening tag of lintian, fails the test.
#   scripts/e2e/package-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/e2e/lib.sh
build_dir=${1:-build}
app_id=org.kestrovane.Kestrovane

e2e_install_packages lintian appstream desktop-file-utils groff-base dpkg-dev binutils git xvfb xdotool x11-utils
work=$(mktemp -d)
first_pid="" other_pid=""
installed_before=$(dpkg-query -W -f='${Status}' kestrovane 2>/dev/null | grep -c 'install ok installed' || true)
cleanup() {
  [ -n "$first_pid" ] && kill "$first_pid" 2>/dev/null || true
  [ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null || true
  [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  # The package leaves the system as the test found it.
  if [ "$installed_before" = 0 ] && dpkg-query -W kestrovane >/dev/null 2>&1; then
    apt_get purge kestrovane >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# apt-get as root, through sudo where the test runs as another user; it
# waits while another apt-get holds the package database.
apt_get() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=$(command -v sudo)
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"
}

deb=$(scripts/package.sh "$build_dir-deb" 2>"$work/package.txt") ||
  { cat "$work/package.txt" >&2; e2e_fail "scripts/package.sh could not build the package"; }
version=$(dpkg-deb -f "$deb" Version)

# --- What the package installs ----------------------------------------------
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kestrovane ./usr/bin/kestrovane-report \
    ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/kestrovane.svg \
    ./usr/share/man/man1/kestrovane.1.gz ./usr/share/man/man1/kestrovane-report.1.gz \
    ./usr/share/doc/kestrovane/copyright ./usr/share/doc/kestrovane/changelog.gz \
    ./usr/share/bash-completion/completions/kestrovane ./usr/share/bash-completion/completions/kestrovane-report; do
  grep -q " $path\$" <<<"$contents" || e2e_fail "$deb lacks $path"
done
# The libraries come from the binaries, the plugins and fonts are named.
depends=$(dpkg-deb -f "$deb" Depends)
depended_on=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for p in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 libqt6network6 qt6-qpa-plugins \
    fonts-liberation2; do
  grep -qxF "$p" <<<"$depended_on" || e2e_fail "$deb does not depend on $p: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/kestrovane
[ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  e2e_fail "the copyright file is not in the machine-readable copyright format"
grep -q '^License: Expat$' "$doc/copyright" || e2e_fail "the copyright file does not state the licence"
changelog_version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] ||
  e2e_fail "the changelog's newest entry is $changelog_version, the package is $version"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || e2e_fail "the metainfo has no release entry for $version"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  e2e_fail "the metainfo does not launch $app_id.desktop"
grep -q '<url type="bugtracker">https://' "$metainfo" || e2e_fail "the metainfo names no bug tracker"
for element in '<control>pointing</control>' '<control>keyboard</control>' '<display_length compare="ge">'; do
  grep -qF "$element" "$metainfo" || e2e_fail "the metainfo does not state $element"
done

# --- Hardening --------------------------------------------------------------
# Both programs are linked with -z relro -z now (BIND_NOW) and built with
# _FORTIFY_SOURCE, whose checked functions (__*_chk) they then call, and with
# the stack protector.
for program in kestrovane kestrovane-report; do
  binary=$root/usr/bin/$program
  readelf -d "$binary" | grep -Eq 'BIND_NOW|Flags:.* NOW( |$)' ||
    e2e_fail "$program is not linked with -z now (no BIND_NOW)"
  readelf -lW "$binary" | grep -q 'GNU_RELRO' || e2e_fail "$program has no RELRO segment"
  symbols=$(readelf --dyn-syms -W "$binary")
  grep -Eq '__[a-z_]+_chk\b' <<<"$symbols" || e2e_fail "$program calls no _FORTIFY_SOURCE checked function"
  grep -q '__stack_chk_fail' <<<"$symbols" || e2e_fail "$program is built without the stack protector"
done

# --- The archive's checks ---------------------------------------------------
# Run as root (as in CI), lintian says so on standard error; that notice is
# not a tag. Every error or warning tag fails, information tags may stay.
lintian_status=0
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.txt" >"$work/lintian-tags.txt" || true
if [ $lintian_status -ne 0 ] || grep -Eq '^[EW]: |hardening' "$work/lintian-tags.txt"; then
  cat "$work/lintian-tags.txt" >&2
  e2e_fail "lintian reports errors or warnings on $deb (status $lintian_status)"
fi

appstreamcli validate --no-net --strict "$metainfo" >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt" >&2; e2e_fail "appstreamcli does not accept the metainfo"; }
appstreamcli validate-tree --no-net --strict "$root" >"$work/appstream-tree.txt" 2>&1 ||
  { cat "$work/appstream-tree.txt" >&2; e2e_fail "appstreamcli does not accept the installed tree"; }

desktop_output=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
  e2e_fail "the desktop entry is not valid: $desktop_output"
[ -z "$desktop_output" ] || e2e_fail "desktop-file-validate has remarks on the desktop entry: $desktop_output"

# --- The manual pages -------------------------------------------------------
for page in kestrovane kestrovane-report; do
  man_page=$root/usr/share/man/man1/$page.1.gz
  groff_output=$(zcat "$man_page" | groff -man -ww -z 2>&1) || e2e_fail "groff cannot format $page(1)"
  [ -z "$groff_output" ] || e2e_fail "groff warns on $page(1): $groff_output"
done
# Every option that the report tool's usage names has its own entry (a
# tagged paragraph) in its manual page.
usage=$(timeout 20 "$root/usr/bin/kestrovane-report" --help 2>&1 || true)
options=$(grep -oE '(^|[^-[:alnum:]])--[a-z][a-z0-9-]*' <<<"$usage" | grep -oE -- '--[a-z0-9-]+' | sort -u)
[ -n "$options" ] || e2e_fail "kestrovane-report printed no usage: $usage"
entries=$(zcat "$root/usr/share/man/man1/kestrovane-report.1.gz" | grep -A1 -E '^\.T[PQ]$' |
  grep -oE '^\.B[IR]? "?(\\-)+[a-z0-9\\-]+' | sed -E 's/^\.B[IR]? "?//; s/\\-/-/g' | sort -u)
for option in $options; do
  grep -qxF -- "$option" <<<"$entries" || e2e_fail "kestrovane-report(1) has no entry for $option"
done

# --- The report tool: Qt Core alone, its printing part loaded when it prints --
pdf_part=$(grep -oE '\./usr/lib/([^ ]*/)?kestrovane/report/libkestrovane-report-pdf\.so$' <<<"$contents" || true)
[ -n "$pdf_part" ] || e2e_fail "$deb lacks the report tool's printing part libkestrovane-report-pdf.so"
tool_needs=$(readelf -d "$root/usr/bin/kestrovane-report" | grep NEEDED || true)
if grep -q 'libQt6\(Gui\|Widgets\|PrintSupport\)' <<<"$tool_needs"; then
  e2e_fail "kestrovane-report links more than Qt Core: $tool_needs"
fi
station=$work/station
mkdir -p "$station"
timeout 60 "$root/usr/bin/kestrovane-report" --data-dir "$station" --date 2026-06-15 --now 2026-06-15T12:00:00 \
  --pdf "$work/remarks.pdf" remarks >"$work/pdf-run.txt" 2>&1 ||
  { cat "$work/pdf-run.txt" >&2; e2e_fail "the installed kestrovane-report cannot print a PDF"; }
head -c 5 "$work/remarks.pdf" | grep -q '%PDF-' || e2e_fail "the installed kestrovane-report wrote no PDF"

# --- An upgrade from the previous release -----------------------------------
# The previous release is built for real from its sources: the tree of the
# commit before the one that put this version at the changelog's head.
previous=$(dpkg-parsechangelog -l packaging/changelog --offset 1 --count 1 -S Version)
[ -n "$previous" ] || e2e_fail "packaging/changelog has no release before $version"
dpkg --compare-versions "$version" gt "$previous" ||
  e2e_fail "the version $version is not newer than the previous release $previous"
git rev-parse --git-dir >/dev/null 2>&1 || e2e_fail "the upgrade test needs the project's git history"
release_commit=""
for commit in $(git rev-list --reverse HEAD -- packaging/changelog); do
  if git show "$commit:packaging/changelog" | head -n 1 | grep -qF "kestrovane ($version) "; then
    release_commit=$commit
    break
  fi
done
[ -n "$release_commit" ] || e2e_fail "no commit of the history puts $version at the changelog's head"
mkdir "$work/previous"
git archive "$release_commit^" | tar -x -C "$work/previous"
previous_deb=$("$work/previous/scripts/package.sh" "$work/previous/build-deb" 2>"$work/previous-package.txt") ||
  { cat "$work/previous-package.txt" >&2; e2e_fail "the previous release $previous does not build"; }
[ "$(dpkg-deb -f "$previous_deb" Version)" = "$previous" ] ||
  e2e_fail "the previous release's package is $(dpkg-deb -f "$previous_deb" Version), not $previous"
installed_version() { dpkg-query -W -f='${Version}' kestrovane 2>/dev/null || true; }
apt_get install --allow-downgrades "$previous_deb" >"$work/apt-previous.txt" 2>&1 ||
  { cat "$work/apt-previous.txt" >&2; e2e_fail "apt-get cannot install the previous release $previous"; }
[ "$(installed_version)" = "$previous" ] || e2e_fail "installed is $(installed_version), not $previous"
apt_get install "$(realpath "$deb")" >"$work/apt-upgrade.txt" 2>&1 ||
  { cat "$work/apt-upgrade.txt" >&2; e2e_fail "apt-get cannot upgrade $previous to $version"; }
if grep -q 'already the newest version' "$work/apt-upgrade.txt" || [ "$(installed_version)" != "$version" ]; then
  cat "$work/apt-upgrade.txt" >&2
  e2e_fail "apt-get install of $deb over $previous left $(installed_version) installed"
fi
[ "$(/usr/bin/kestrovane --version)" = "kestrovane $version" ] ||
  e2e_fail "the upgraded kestrovane says $(/usr/bin/kestrovane --version)"

# --- The installed program on a fresh home ----------------------------------
# Started as from the menu by a user who never ran it: it makes its data
# directory, for the user alone, says so once and opens on today.
e2e_start_x
export HOME=$work/fresh-home XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$HOME/Kestrovane/data
/usr/bin/kestrovane 2>"$work/first.txt" &
first_pid=$!
entry_window=$(e2e_window '^Kestrovane  ' 30)
e2e_wait 20 test -f "$data/$(date -u +%Y%m%d).dat" ||
  { cat "$work/first.txt" >&2; e2e_fail "the first start did not open on today in $data"; }
[ "$(stat -c %a "$data")" = 700 ] || e2e_fail "the data directory was made with mode $(stat -c %a "$data")"
made="kestrovane: made the data directory $data/ for the day files (the first start here)"
[ "$(grep -cxF "$made" "$work/first.txt")" = 1 ] ||
  { cat "$work/first.txt" >&2; e2e_fail "the first start did not say once that it made $data"; }

# --- A second start brings the first window forward -------------------------
xmessage -title elsewhere "another program" &
other_pid=$!
other_window=$(e2e_window '^elsewhere$' 20)
xdotool windowfocus --sync "$other_window"
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
e2e_wait 10 has_focus "$other_window" || e2e_fail "another window could not take the focus"
before=$(cd "$data" && ls -la --time-style=full-iso && sha256sum -- *)
second_status=0
timeout 60 /usr/bin/kestrovane >"$work/second.txt" 2>&1 || second_status=$?
[ "$second_status" = 0 ] || { cat "$work/second.txt" >&2; e2e_fail "the second start ended with $second_status"; }
[ ! -s "$work/second.txt" ] || { cat "$work/second.txt" >&2; e2e_fail "the second start said something"; }
e2e_wait 10 has_focus "$entry_window" ||
  e2e_fail "the second start did not bring the first window forward (focus on $(xdotool getwindowfocus))"
[ "$(cd "$data" && ls -la --time-style=full-iso && sha256sum -- *)" = "$before" ] ||
  e2e_fail "the second start touched the data directory"
kill "$other_pid" 2>/dev/null || true
other_pid=""
kill -0 "$first_pid" 2>/dev/null || e2e_fail "the first program ended"
kill "$first_pid"
wait "$first_pid" 2>/dev/null || true
first_pid=""

echo "package test passed: $deb (upgraded from $previous)"
