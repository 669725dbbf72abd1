#!/usr/bin/python3
"""Reads the entry window through AT-SPI as a screen reader does and checks
that its option buttons are radio buttons and its check boxes check boxes,
each with a name. Exit status 0: checked; 1: wrong; 77: AT-SPI is not
available here (the reason on standard error)."""
import re
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"pyatspi cannot be imported: {error}", file=sys.stderr)
    sys.exit(77)


def find_program(limit):
    deadline = time.time() + limit
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "kestrovane":
                return app
        time.sleep(0.5)
    return None


def walk(node, found, depth=0):
    """Collects (role, name, description, node) of every node that still
    exists: a window closed a moment ago may leave nodes that are gone."""
    if node is None or depth > 12:
        return
    try:
        found.append((node.getRole(), node.name, node.description, node))
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except GLib.GError:
        return
    for child in children:
        walk(child, found, depth + 1)


app = find_program(20)
if app is None:
    print("the program does not appear on the AT-SPI bus", file=sys.stderr)
    sys.exit(77)
nodes = []
walk(app, nodes)
radios = [n for n in nodes if n[0] == pyatspi.ROLE_RADIO_BUTTON]
checks = [n for n in nodes if n[0] == pyatspi.ROLE_CHECK_BOX]
faults = []
if len(radios) != 39:
    faults.append(f"{len(radios)} radio buttons, not the 39 option buttons")
if len(checks) != 51:
    faults.append(f"{len(checks)} check boxes, not 51")
for role, name, _, _ in radios + checks:
    if not name or "\n" in name:
        faults.append(f"a {role} is named {name!r}")
nils = sorted(description for _, name, description, _ in radios if name == "Nil")
if len(set(nils)) != 4:
    faults.append(f"the four \"Nil\" options read alike: {nils}")
bars = [n for n in nodes if n[0] == pyatspi.ROLE_SCROLL_BAR and n[1].endswith(" time of the record")]
bar_name = None
if len(bars) != 1:
    faults.append(f"{len(bars)} time scroll bars")
else:
    # The time is read from the name, and is the time the window shows
    # (Label2); no value is offered, which the bridge would pass on as a
    # bare number for a screen reader to speak at each move.
    _, bar_name, _, bar = bars[0]
    time_text = bar_name.split(" ", 1)[0]
    if not re.fullmatch(r"\d\d:\d\d", time_text) or not any(
            n[0] == pyatspi.ROLE_LABEL and n[1] == time_text for n in nodes):
        faults.append(f"the time scroll bar is named {bar_name!r}, and no label shows its time")
    try:
        bar.queryValue()
        faults.append("the time scroll bar offers its value as a number")
    except NotImplementedError:
        pass
if faults:
    print("; ".join(faults), file=sys.stderr)
    sys.exit(1)
print(f"AT-SPI: {len(nodes)} nodes, {len(radios)} radio buttons, {len(checks)} check boxes; "
      f"\"Nil\" of {', '.join(nils)}; time scroll bar: {bar_name!r}")
