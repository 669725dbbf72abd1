#!/usr/bin/env bash
# The bash completions of both programs, sourced as bash-completion loads
# them and asked as bash asks them at the prompt.
#   completion_test.sh COMPLETIONS_DIR REPORT_TOOL FIXTURE_STATION
set -euo pipefail
completions=$1 tool=$2 station=$3
failures=0
empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT

. "$completions/kestrovane-report"
. "$completions/kestrovane"

# complete FUNCTION WORD...: the candidates for the last word, one a line.
complete_words() {
    local function=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        printf 'FAIL: %s\n  expected: %s\n  actual:   %s\n' "$what" "$expected" "$(tr '\n' ' ' <<<"$actual")" >&2
        failures=$((failures + 1))
    fi
}

[ "$(complete -p kestrovane-report)" = "complete -F _kestrovane_report kestrovane-report" ] ||
    { echo "FAIL: kestrovane-report has no completion" >&2; failures=$((failures + 1)); }
[ "$(complete -p kestrovane)" = "complete -F _kestrovane kestrovane" ] ||
    { echo "FAIL: kestrovane has no completion" >&2; failures=$((failures + 1)); }

# Every option of the tool's usage, and only those.
options=$("$tool" --help | sed -n 's/^  \(--[a-z0-9-]*\) .*/\1/p' | sort)
expect "the options" "$options" "$(complete_words _kestrovane_report "$tool" --)"
expect "--fo" "--format" "$(complete_words _kestrovane_report "$tool" --fo)"
expect "--k" "--keep-going" "$(complete_words _kestrovane_report "$tool" --k)"
expect "the views" "$(printf '%s\n' codes digest history metar remarks summary synop verify)" \
    "$(complete_words _kestrovane_report "$tool" --date 2026-12-21 '')"
# An instant of the journals is offered as now, in UTC said outright.
as_of=$(complete_words _kestrovane_report "$tool" --as-of '')
[[ $as_of =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$ ]] ||
    { printf 'FAIL: --as-of offers "%s"\n' "$as_of" >&2; failures=$((failures + 1)); }
expect "su" "summary" "$(complete_words _kestrovane_report "$tool" su)"
expect "the formats" "csv" "$(complete_words _kestrovane_report "$tool" --format c)"
# Dates of the day files of the given data directory, and today.
station_dates=$( (printf '%s\n' 2026-12-20 2026-12-21; date -u +%Y-%m-%d | grep '^2026-12-2' || true) | sort -u)
expect "the station's dates" "$station_dates" \
    "$(complete_words _kestrovane_report "$tool" --data-dir "$station" --from 2026-12-2)"
expect "today" "$(date -u +%Y-%m-%d)" "$(complete_words _kestrovane_report "$tool" --data-dir /nonexistent --date "$(date -u +%Y-%m)")"
expect "--pdf -" "-" "$(cd "$empty" && complete_words _kestrovane_report "$tool" --pdf '')"
expect "--digests FILE" "$station/20261220.dat" "$(complete_words _kestrovane_report "$tool" --digests "$station/20261220")"

# --data-dir=DIR as --data-dir DIR: bash splits the word at "=" by default
# ("--data-dir" "=" "DIR"); where COMP_WORDBREAKS lacks "=" it stays whole.
expect "the station's dates after --data-dir=" "$station_dates" \
    "$(complete_words _kestrovane_report "$tool" --data-dir = "$station" --from 2026-12-2)"
expect "the station's dates after --data-dir= unsplit" "$station_dates" \
    "$(complete_words _kestrovane_report "$tool" "--data-dir=$station" --from 2026-12-2)"
expect "the station's dates, each option after =" "$station_dates" \
    "$(complete_words _kestrovane_report "$tool" --data-dir = "$station" --from = 2026-12-2)"
mkdir "$empty/stations"
# The words as bash gives them, the last being completed.
while IFS='|' read -r -a words; do
    expect "a directory after ${words[*]}" "stations" \
        "$(cd "$empty" && complete_words _kestrovane_report "$tool" "${words[@]}")"
done <<'CASES'
--data-dir|=
--data-dir|=|st
--data-dir|st
CASES
expect "a directory after --data-dir=st unsplit" "--data-dir=stations" \
    "$(cd "$empty" && complete_words _kestrovane_report "$tool" --data-dir=st)"
rmdir "$empty/stations"
expect "--format=c" "csv" "$(complete_words _kestrovane_report "$tool" --format = c)"
expect "--format= offers the formats" "$(printf '%s\n' csv json text)" \
    "$(complete_words _kestrovane_report "$tool" --format =)"
expect "--keep-going= takes no value" "" "$(complete_words _kestrovane_report "$tool" --keep-going =)"

expect "the program's options" "$(printf '%s\n' --help --version)" "$(complete_words _kestrovane kestrovane --)"
expect "-platform" "offscreen" "$(complete_words _kestrovane kestrovane -platform o)"

[ $failures -eq 0 ] || exit 1
echo "completions passed"
