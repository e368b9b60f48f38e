#!/usr/bin/python3
"""The data grid as a screen reader meets it over AT-SPI.

Starts its own session bus (dbus-run-session) and X server (xvfb-run) unless --inner is given, starts the grid
window (tests/atspi/GridAtSpiPeerMain.cpp) with the accessibility bridge on, and checks through pyatspi that
  - the grid is a table named after its list, with the window's rows and columns,
  - every column names its header (Table.GetColumnHeader), and the cells read their texts,
  - each key raises exactly one focus event, for what has the focus afterwards: an arrow for the new current cell,
    Tab into the column headers for the header (its name and its sort state), an arrow there for the next header,
    Down or Shift+Tab out of the headers for the current cell, F2, Return and Tab in an editor for the editor
    (named after its column), Escape for the cell, and Tab past the headers for the widget after the grid.
Qt 6.4's bridge gives cells no table-cell interface, so a cell cannot name its own header over AT-SPI
(get_column_header_cells); the check records that and reads the header from the table instead.
What it saw is written to <evidence>/atspi-grid.txt; the exit code is 0 when every check passed.

Usage: grid_atspi_check.py --peer <vanrik_grid_atspi_peer> --evidence <folder>
"""

import argparse
import os
import select
import subprocess
import sys
import tempfile
import time

HEADERS = ["Nummer", "Typ", "Ort"]
# Each key, and where the focus is to be afterwards. The peer answers with the current cell and the name a reader
# should hear; the check compares that with the focus events that arrived.
STEPS = [("Down", "cell"), ("Right", "cell"), ("Down", "cell"), ("Right", "cell"), ("Left", "cell"),
         ("Tab", "header"), ("Right", "header"), ("Left", "header"), ("Down", "cell"),
         ("Tab", "header"), ("Backtab", "cell"),
         ("F2", "editor"), ("Return", "editor"), ("Tab", "editor"), ("Escape", "cell"),
         ("Tab", "header"), ("Tab", "outside")]
ROLES = {"cell": {"table cell"}, "header": {"column header", "table column header"}, "editor": {"text", "entry"},
         "outside": {"push button", "button"}}
# The header of column 1 ("Typ") is sorted ascending; its state in the interface language.
SORTED_HEADER = "Typ"
SORTED_DESCRIPTION = "aufsteigend sortiert"
DEADLINE_SECONDS = 20
# How long to listen after the expected event for any that should not come.
QUIET_SECONDS = 0.6


def run_in_own_session(command, timeout):
    """Runs a command in its own runtime and cache folders: the accessibility bus puts its socket there, and without
    them it takes ~/.cache/at-spi/bus, which a second check running at the same time then fails to bind."""
    with tempfile.TemporaryDirectory(prefix="vanrik-atspi-") as folder:
        os.chmod(folder, 0o700)
        environment = dict(os.environ, XDG_RUNTIME_DIR=folder, XDG_CACHE_HOME=os.path.join(folder, "cache"))
        return subprocess.run(command, timeout=timeout, env=environment).returncode


def outer(arguments):
    """Runs this script again inside a fresh session bus and a virtual display."""
    command = ["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1280x800x24",
               sys.executable, os.path.abspath(__file__), "--inner",
               "--peer", arguments.peer, "--evidence", arguments.evidence]
    return run_in_own_session(command, 120)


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


def checks():
    """The lines of a check's report, its failures, and the function that records one check."""
    lines = []
    failures = []

    def check(condition, text):
        lines.append(("PASS " if condition else "FAIL ") + text)
        if not condition:
            failures.append(text)

    return lines, failures, check


def main_loop_pump():
    """Turns the main loop that carries the bus's events, for at least the given seconds."""
    from gi.repository import GLib
    context = GLib.MainContext.default()

    def pump(seconds=0.0):
        end = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    return pump


class FocusEvents:
    """The focus events a reader hears, each as (type, role, name, description), while it listens."""

    def __init__(self, pyatspi):
        self._registry = pyatspi.Registry
        self._heard = []
        self._registry.registerEventListener(self._on_focus, "object:state-changed:focused", "focus:")

    def _on_focus(self, event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        try:
            role = event.source.getRoleName()
            name = event.source.name
            description = event.source.description
        except Exception:
            role, name, description = "?", "?", "?"
        self._heard.append((event.type, role, name, description))

    def gained(self):
        """The focus gains heard since the last clear: one per focus event of the program."""
        return [(r, n, d) for t, r, n, d in self._heard if t.startswith("object:state-changed:focused")]

    def clear(self):
        self._heard.clear()

    def close(self):
        self._registry.deregisterEventListener(self._on_focus, "object:state-changed:focused", "focus:")


def inner(arguments):
    import pyatspi

    lines, failures, check = checks()
    pump = main_loop_pump()

    focus = FocusEvents(pyatspi)
    gained = focus.gained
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
        check(table.name == "Melderliste", "the table is named after its list: %r" % table.name)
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
        # What the bridge cannot carry: a cell's own link to its header. A reader asks the table instead.
        cell = cells.getAccessibleAt(2, 1)
        try:
            header_cells = [h.name for h in cell.queryTableCell().get_column_header_cells()]
        except NotImplementedError:
            header_cells = None
        lines.append("NOTE cell (2, 1) column header cells over AT-SPI: %s; the table's getColumnHeader(1): %r"
                     % ("no table-cell interface" if header_cells is None else header_cells,
                        cells.getColumnHeader(1).name))
        check(cells.getColumnHeader(1).name == "Typ", "the table names the header above cell (2, 1)")

        for key, where in STEPS:
            focus.clear()
            peer.send("key " + key)
            answer = peer.read_line(pump).split(" ", 4)
            check(answer[0] == "focus" and answer[1] == where,
                  "%s: the focus is on the %s (peer: %s)" % (key, where, " ".join(answer)))
            row, column, name = int(answer[2]), int(answer[3]), answer[4] if len(answer) > 4 else ""
            expected = lambda heard: heard[0] in ROLES[where] and heard[1] == name
            end = time.monotonic() + 5
            while time.monotonic() < end and not any(expected(h) for h in gained()):
                pump(0.05)
            pump(QUIET_SECONDS)
            heard = gained()
            check(len(heard) == 1 and expected(heard[0]),
                  "%s: one focus event, for the %s %r (current cell %d, %d); heard %s"
                  % (key, where, name, row, column, heard))
            if where == "header" and name == SORTED_HEADER and heard:
                check(heard[-1][2] == SORTED_DESCRIPTION,
                      "%s: the header tells its sort state %r; heard %r" % (key, SORTED_DESCRIPTION, heard[-1][2]))
    finally:
        peer.close()
        focus.close()
    return lines, failures


def run(outer_run, inner_run, evidence_name):
    """The shared frame of a check: the outer run starts the bus, the inner one checks and writes its evidence."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--peer", required=True)
    parser.add_argument("--evidence", required=True)
    parser.add_argument("--inner", action="store_true")
    parser.add_argument("--language", default="")
    arguments = parser.parse_args()
    if not arguments.inner:
        return outer_run(arguments)
    os.makedirs(arguments.evidence, exist_ok=True)
    try:
        lines, failures = inner_run(arguments)
    except Exception as error:
        lines, failures = ["FAIL %s: %s" % (type(error).__name__, error)], [str(error)]
    report = "\n".join(lines + ["", "%d checks failed" % len(failures) if failures else "all checks passed"]) + "\n"
    with open(os.path.join(arguments.evidence, evidence_name.format(language=arguments.language)), "w",
              encoding="utf-8") as out:
        out.write(report)
    sys.stdout.write(report)
    return 1 if failures else 0


def main():
    return run(outer, inner, "atspi-grid.txt")


if __name__ == "__main__":
    sys.exit(main())
