#!/usr/bin/env python3
"""Lists the functions of the program (src, app, tools) longer than a limit.

Counts the lines of each function body, from the line after its opening
brace to the line before its closing one. A function body is a brace alone
on its line after the function's head, as the sources lay them out; the
lambdas inside a function count with it. Exits non-zero when a function is
longer than the limit (100 lines unless given).
    scripts/check-function-length.py [LIMIT]
"""
import os
import re
import subprocess
import sys

LIMIT = int(sys.argv[1]) if len(sys.argv) > 1 else 100
os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
files = subprocess.run(["git", "ls-files", "--", "src", "app", "tools"], capture_output=True, text=True,
                       check=True).stdout.split()
CONTROL = re.compile(r"^\s*(if|for|while|switch|else|do|try|catch|namespace|struct|class|enum|union)\b")
long_ones = []
for path in (f for f in files if f.endswith((".cpp", ".h"))):
    lines = open(path, encoding="utf-8").read().splitlines()
    for i, line in enumerate(lines):
        opening = re.fullmatch(r"(\s*)\{\s*", line)
        if not opening or i == 0:
            continue
        head = lines[i - 1]
        # A function's head ends its parameter list (with const, override,
        # noexcept or an initializer list after it); a control statement,
        # a type or a namespace is no function.
        if CONTROL.match(head) or not re.search(r"\)|\bconst\b|override|noexcept", head):
            continue
        indent = opening.group(1)
        for j in range(i + 1, len(lines)):
            if re.fullmatch(indent + r"\}\s*;?\s*", lines[j]):
                length = j - i - 1
                if length > LIMIT:
                    k = i - 1
                    while k > 0 and "(" not in lines[k]:
                        k -= 1
                    long_ones.append((length, path, k + 1, lines[k].strip()))
                break
for length, path, number, head in sorted(long_ones, reverse=True):
    print(f"{path}:{number}: {length} lines: {head}")
sys.exit(1 if long_ones else 0)
