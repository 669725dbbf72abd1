#!/usr/bin/python3
"""Listens on AT-SPI as a screen reader does while Process runs in the entry
window (its button clicked with xdotool) and checks that a notification
with the remark shows: the announcement a screen reader speaks.
  atspi-announce.py WINDOW_ID
Exit status 0: heard; 1: not heard; 77: AT-SPI is not available here."""
import subprocess
import sys

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"pyatspi cannot be imported: {error}", file=sys.stderr)
    sys.exit(77)

window = sys.argv[1]
heard = []
seen = []  # every event of the program, for the failure message


def on_event(event):
    try:
        if event.host_application is None or event.host_application.name != "kestrovane":
            return
        role = event.source.getRole()
        seen.append(f"{event.type} {role} {event.source.name!r} {event.detail1}")
        if role == pyatspi.ROLE_NOTIFICATION and event.type.startswith("object:state-changed:showing"):
            heard.append(event.source.name)
            pyatspi.Registry.stop()
    except GLib.GError as error:
        seen.append(f"{event.type}: {error}")


def process():
    # The program asks which events have listeners when one registers; the
    # click comes once that has had time to arrive, and again if unheard.
    # "Process" stands at 4410, 3990 twips, 1695 by 435.
    x, y = (4410 + 1695 // 2) * 96 // 1440, (3990 + 435 // 2) * 96 // 1440
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], check=False)
    return not heard


def give_up():
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                       "object:property-change:accessible-name")
GLib.timeout_add(1000, process)
GLib.timeout_add(15000, give_up)
pyatspi.Registry.start()
if not heard or not heard[0]:
    print(f"no notification showed after Process; events: {seen[-12:]!r}", file=sys.stderr)
    sys.exit(1)
print(f"AT-SPI: Process announced {heard[0]!r}")
