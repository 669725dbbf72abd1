#!/usr/bin/env bash
# The guides quote the programs' command lines: every option they name
# must be one that a program's usage offers, and every view of the report
# tool that its usage lists must be described in the tool's guide, so that
# a guide never tells of an option or a view that is not there.
#   docs_test.sh SOURCE_DIR REPORT_TOOL PROGRAM
set -euo pipefail
source_dir=$1 tool=$2 program=$3
failures=0

usage=$("$tool" --help; QT_QPA_PLATFORM=offscreen "$program" --help)
offered=$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$usage" | sort -u)

# The guides of the two programs speak of nothing else; the README and the
# development notes also quote cmake and the scripts, so only their lines
# that name one of the programs count.
for guide in "$source_dir"/README.md "$source_dir"/docs/*.md; do
    case $guide in
    */observer-guide.md | */report-tool.md) lines=$(cat "$guide") ;;
    *) lines=$(grep -E 'kestrovane(-report)? ' "$guide" || true) ;;
    esac
    # Options as a command line names them (after a blank, a quote or a
    # bracket), not the dashes of a rule or of a long word.
    named=$(grep -oE -- '(^|[ `([|])--[a-z][a-z0-9-]*' <<<"$lines" | grep -oE -- '--[a-z0-9-]+' | sort -u || true)
    for option in $named; do
        if ! grep -qxF -- "$option" <<<"$offered"; then
            echo "FAIL: ${guide#"$source_dir"/} names $option, which neither program offers" >&2
            failures=$((failures + 1))
        fi
    done
done

views=$(sed -n 's/^ *VIEW is one of: //p' <<<"$usage" | tr -d ' ' | tr ',' '\n')
[ -n "$views" ] || { echo "FAIL: the tool's usage lists no views" >&2; exit 1; }
for view in $views; do
    if ! grep -qE -- "^- \`$view\`" "$source_dir/docs/report-tool.md"; then
        echo "FAIL: docs/report-tool.md does not describe the view $view" >&2
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] && echo "every option the guides name is offered, every view described"
exit $((failures > 0))
