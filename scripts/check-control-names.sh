#!/usr/bin/env bash
# The windows' controls are named (their objectName, "Command8", "List1")
# in two headers only: src/entry/controlnames.h for the entry window and
# src/ui/dialogcontrols.h for the codes and summary windows. Code elsewhere
# says what a control is by those constants; a quoted name anywhere else in
# src/, app/ or tools/ fails this check (exit status 1, naming the lines).
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='"(Command|Label|List|Form|Option|Check|Frame|HScroll|Timer)[0-9]+"'
found=$(git grep -nE "$pattern" -- src app tools ':!src/entry/controlnames.h' ':!src/ui/dialogcontrols.h' || true)
if [ -n "$found" ]; then
  printf '%s\n' "$found" >&2
  echo "check-control-names: a control's name is spelt outside its header; use the constant" >&2
  exit 1
fi
echo "check-control-names: every control is named through its header"
