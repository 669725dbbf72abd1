#!/usr/bin/python3
"""Runs the installed Orca unchanged, with its debug output written line by
line to a file, so that a test reads what Orca speaks as it speaks it (Orca's
own --debug-file holds lines back in a buffer until it ends).
  orca-line-log.py LOG_FILE [ORCA OPTIONS...]"""
import runpy
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
sys.argv = ["/usr/bin/orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
