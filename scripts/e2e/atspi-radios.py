#!/usr/bin/python3
"""Reads the entry window through AT-SPI as a screen reader does and checks
that its option buttons are radio buttons and its check boxes check boxes,
each with a name. Exit status 0: checked; 1: wrong; 77: AT-SPI is not
available here (the reason on standard error)."""
import sys
import time

try:
    import pyatspi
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
    if node is None or depth > 12:
        return
    found.append(node)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), found, depth + 1)


app = find_program(20)
if app is None:
    print("the program does not appear on the AT-SPI bus", file=sys.stderr)
    sys.exit(77)
nodes = []
walk(app, nodes)
radios = [n for n in nodes if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
checks = [n for n in nodes if n.getRole() == pyatspi.ROLE_CHECK_BOX]
faults = []
if len(radios) != 39:
    faults.append(f"{len(radios)} radio buttons, not the 39 option buttons")
if len(checks) != 51:
    faults.append(f"{len(checks)} check boxes, not 51")
for n in radios + checks:
    if not n.name or "\n" in n.name:
        faults.append(f"a {n.getRoleName()} is named {n.name!r}")
nils = sorted(n.description for n in radios if n.name == "Nil")
if len(set(nils)) != 4:
    faults.append(f"the four \"Nil\" options read alike: {nils}")
bars = [n for n in nodes if n.getRole() == pyatspi.ROLE_SCROLL_BAR and n.name == "Time of the record"]
if len(bars) != 1:
    faults.append(f"{len(bars)} time scroll bars")
else:
    # The bridge passes the value on as a number; the time is read from
    # the description.
    minute = int(bars[0].queryValue().currentValue)
    time_text = f"{minute // 60:02d}:{minute % 60:02d}"
    if not bars[0].description.startswith(time_text + ","):
        faults.append(f"the time scroll bar at {time_text} is described {bars[0].description!r}")
if faults:
    print("; ".join(faults), file=sys.stderr)
    sys.exit(1)
print(f"AT-SPI: {len(nodes)} nodes, {len(radios)} radio buttons, {len(checks)} check boxes; "
      f"\"Nil\" of {', '.join(nils)}; time scroll bar: {bars[0].description!r}")
