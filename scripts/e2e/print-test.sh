#!/usr/bin/env bash
# Printing for real: the installed program prints the continuity remarks
# through the print service to a PDF queue (CUPS + cups-pdf) made the
# default printer; the PDF's text is checked. Then, with no printer at all,
# the program must say so before it ends.
#   scripts/e2e/print-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/e2e/lib.sh
build_dir=${1:-build}

e2e_install_packages xvfb xdotool x11-utils cups printer-driver-cups-pdf poppler-utils
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
queue=KestrovaneTestPDF
work=$(mktemp -d)
app_pid=""
cupsd_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  $sudo lpadmin -x "$queue" 2>/dev/null || true
  # A print service this test started is stopped again; one that was
  # running before is left running.
  if [ -n "$cupsd_pid" ]; then
    $sudo kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The print service, with a PDF queue. The program is pointed at the queue
# as its default printer through PRINTER, so the machine's own default stays.
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  # In the foreground of a background job, so that its process is known.
  $sudo cupsd -f &
  cupsd_pid=$!
  e2e_wait 20 sh -c "lpstat -r 2>/dev/null | grep -q 'is running'" || e2e_fail "cupsd did not start"
fi
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
# PostScript for cups-pdf is made with pdftocairo, which keeps the text of
# the program's fonts readable in the PDF that comes out.
$sudo lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>/dev/null
lpstat -p "$queue" >/dev/null || e2e_fail "the PDF queue could not be added"
# cups-pdf writes into the job owner's home directory.
owner_home=$(getent passwd "$(id -un)" | cut -d: -f6)
pdf_dir="$owner_home/PDF"

e2e_station "$build_dir" "$work"

# Today holds one record whose remark is longer than a printed line.
python3 - "$data/$today.dat" <<'PY'
import sys
d = ['0'] * 94
for p in (3, 8, 14, 41, 43, 44, 48, 16, 70, 36, 87, 80):
    d[p - 1] = '1'
open(sys.argv[1], 'wb').write(('1\r\n"' + ''.join(d) + '",0\r\n').encode())
PY
remark="00:00 thunderstorm with slight rain, snow flakes and hail showers ; mist, vis.<=5km ; adjacent funnel cloud to E"
first_piece="00:00 thunderstorm with slight rain, snow flakes and hail showers ;"
rest_piece="mist, vis.<=5km ; adjacent funnel cloud to E"
date_line="Date: $((10#$(date -u +%d)))/$((10#$(date -u +%m)))/$(date -u +%Y)"

touch "$work/before-print"
PRINTER=$queue "$work/prefix/bin/kestrovane" >"$work/app.log" 2>&1 &
app_pid=$!
entry_window=$(e2e_window '^Kestrovane  ')
e2e_button "$entry_window" 6195 4515 855 435   # Print
new_pdf() { [ -n "$(find "$pdf_dir" -name '*.pdf' -newer "$work/before-print" 2>/dev/null)" ]; }
e2e_wait 60 new_pdf || e2e_fail "no PDF appeared in $pdf_dir; program said: $(cat "$work/app.log")"
pdf=$(find "$pdf_dir" -name '*.pdf' -newer "$work/before-print" | head -n 1)
# The job carries its title, "Kestrovane – remarks yyyy-mm-dd", which
# cups-pdf takes for the file's name (other characters than letters, digits
# and a few marks made '_'); the observer is told where the job went.
case "$(basename "$pdf")" in
  *Kestrovane*remarks*"$(date -u +%Y-%m-%d)"*) ;;
  *) e2e_fail "the print job is not titled with the remarks and the day: $pdf" ;;
esac
told=$(e2e_window '^Kestrovane INFORMATION$')
e2e_key "$told" Return
e2e_wait 10 e2e_window_gone '^Kestrovane INFORMATION$' || e2e_fail "the notice of the print did not close"
e2e_wait 10 sh -c "pdftotext -layout '$pdf' - >/dev/null 2>&1" || e2e_fail "the PDF $pdf is not readable"
pdftotext -layout "$pdf" "$work/report.txt"
for expected in "Velmora Airport - Weather Continuity Remarks (UTC)" "$date_line" \
    "(The thunderstorm cessation is denoted 10 minutes after the last thunder heard)" \
    "(Phenomena such as, dew, hoar frost and wet fog may contribute to precipitation)" \
    "PREV nil" "$first_piece" "$rest_piece"; do
  grep -qF -- "$expected" "$work/report.txt" || e2e_fail "the printed report lacks '$expected':
$(cat "$work/report.txt")"
done
# The continuation starts to the right of the line it continues.
indent_of() { grep -F -- "$1" "$work/report.txt" | head -n 1 | sed 's/[^ ].*//' | wc -c; }
[ "$(indent_of "$rest_piece")" -gt "$(indent_of "$first_piece")" ] ||
  e2e_fail "the continuation line is not indented:
$(cat "$work/report.txt")"
rm -f "$pdf"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

# --- No printer at all: a print service that is not there ------------------
CUPS_SERVER=/nonexistent/cups.sock "$work/prefix/bin/kestrovane" >"$work/app.log" 2>&1 &
app_pid=$!
entry_window=$(e2e_window '^Kestrovane  ')
e2e_button "$entry_window" 6195 4515 855 435   # Print
warning=$(e2e_window '^Kestrovane WARNING!$')
grep -qi 'printer' "$work/app.log" || e2e_fail "the program did not name the printer problem: $(cat "$work/app.log")"

e2e_key "$warning" Return
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
e2e_wait 20 ended || e2e_fail "the program did not end after the printer failure"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -ne 0 ] || e2e_fail "the program ended with status 0 after a printer failure"
echo "print test passed: $(grep -m1 -i printer "$work/app.log")"
