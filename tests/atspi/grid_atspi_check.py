#!/usr/bin/python3
"""The data grid as a screen reader meets it over AT-SPI.

Starts its own session bus (dbus-run-session) and X server (xvfb-run) unless --inner is given, starts the grid
window (tests/atspi/GridAtSpiPeerMain.cpp) with the accessibility bridge on, and checks through pyatspi that
  - the grid is a table with the window's rows and columns,
  - every column names its header (Table.GetColumnHeader), and the cells read their texts,
  - each arrow key that moves the current cell raises a focus event for the new current cell.
What it saw is written to <evidence>/atspi-grid.txt; the exit code is 0 when every check passed.

Usage: grid_atspi_check.py --peer <vanrik_grid_atspi_peer> --evidence <folder>
"""

import argparse
import os
import select
import subprocess
import sys
import time

HEADERS = ["Nummer", "Typ", "Ort"]
MOVES = ["Down", "Right", "Down", "Right", "Left"]
DEADLINE_SECONDS = 20


def outer(arguments):
    """Runs this script again inside a fresh session bus and a virtual display."""
    command = ["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1280x800x24",
               sys.executable, os.path.abspath(__file__), "--inner",
               "--peer", arguments.peer, "--evidence", arguments.evidence]
    return subprocess.run(command, timeout=120).returncode


class Peer:
    """The grid window: commands on its standard input, answers on its standard output."""

    def __init__(self, path):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_ACCESSIBILITY="1", LC_ALL="C.UTF-8")
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=environment,
                                        text=True, bufsize=1)

    def read_line(self, pump, seconds=DEADLINE_SECONDS):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([self.process.stdout], [], [], 0.05)
            if ready:
                line = self.process.stdout.readline()
                if not line:
                    raise RuntimeError("the grid window ended")
                return line.strip()
            pump()
        raise TimeoutError("the grid window did not answer")

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()


def inner(arguments):
    import pyatspi
    from gi.repository import GLib

    lines = []
    failures = []

    def check(condition, text):
        lines.append(("PASS " if condition else "FAIL ") + text)
        if not condition:
            failures.append(text)

    context = GLib.MainContext.default()

    def pump(seconds=0.0):
        end = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    focused = []

    def on_focus(event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        try:
            role = event.source.getRoleName()
            name = event.source.name
        except Exception:
            role, name = "?", "?"
        focused.append((event.type, role, name))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused", "focus:")
    peer = Peer(arguments.peer)
    try:
        check(peer.read_line(pump) == "ready", "the grid window started")
        # The bridge registers the application with the registry shortly after the window shows.
        table = None
        end = time.monotonic() + DEADLINE_SECONDS
        while table is None and time.monotonic() < end:
            pump(0.2)
            desktop = pyatspi.Registry.getDesktop(0)
            for application in desktop:
                if application is not None and application.name == "vanrik-grid-check":
                    table = pyatspi.findDescendant(application, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
        check(table is not None, "the application shows a table")
        if table is None:
            return lines, failures
        lines.append("table: name %r, role %s" % (table.name, table.getRoleName()))
        cells = table.queryTable()
        check(cells.nRows == 500 and cells.nColumns == len(HEADERS),
              "the table has %d rows and %d columns" % (cells.nRows, cells.nColumns))
        for column, expected in enumerate(HEADERS):
            header = cells.getColumnHeader(column)
            name = header.name if header is not None else None
            check(name == expected, "column %d names its header %r (expected %r)" % (column, name, expected))
        for row, column in [(0, 0), (2, 1), (499, 2)]:
            cell = cells.getAccessibleAt(row, column)
            check(cell is not None and cell.getRole() == pyatspi.ROLE_TABLE_CELL and bool(cell.name),
                  "cell (%d, %d) reads %r" % (row, column, cell.name if cell is not None else None))

        for key in MOVES:
            focused.clear()
            peer.send("move " + key)
            answer = peer.read_line(pump).split(" ", 3)
            check(answer[0] == "moved", "the grid moved for %s" % key)
            row, column, text = int(answer[1]), int(answer[2]), answer[3] if len(answer) > 3 else ""
            end = time.monotonic() + 5
            while time.monotonic() < end and not any(r == "table cell" and n == text for _, r, n in focused):
                pump(0.05)
            check(any(r == "table cell" and n == text for _, r, n in focused),
                  "%s: a focus event for the current cell (%d, %d) %r; heard %s" % (key, row, column, text, focused))
    finally:
        peer.close()
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused", "focus:")
    return lines, failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--peer", required=True)
    parser.add_argument("--evidence", required=True)
    parser.add_argument("--inner", action="store_true")
    arguments = parser.parse_args()
    if not arguments.inner:
        return outer(arguments)
    os.makedirs(arguments.evidence, exist_ok=True)
    try:
        lines, failures = inner(arguments)
    except Exception as error:
        lines, failures = ["FAIL %s: %s" % (type(error).__name__, error)], [str(error)]
    report = "\n".join(lines + ["", "%d checks failed" % len(failures) if failures else "all checks passed"]) + "\n"
    with open(os.path.join(arguments.evidence, "atspi-grid.txt"), "w", encoding="utf-8") as out:
        out.write(report)
    sys.stdout.write(report)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
