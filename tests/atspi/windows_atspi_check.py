#!/usr/bin/python3
"""The program's own windows as a screen reader meets them over AT-SPI.

Starts its own session bus (dbus-run-session) and X server (xvfb-run) unless --inner is given, starts the list window
and the element properties window of a small project (tests/atspi/WindowsAtSpiPeerMain.cpp) with the accessibility
bridge on, once per interface language, and checks through pyatspi that
  - every control that takes the keyboard focus and shows, on every tab of the element window, has a name,
  - Tab from the element window's tab bar goes into the shown page's first control, not onto the page itself, and
    on through the page (up to its web view, where it has one) every focus event a reader hears names its object;
    the object that holds a web document (met before the document) has a name,
  - the zone list names each zone's box by its zone,
  - the code scanner's pop-up, while open, shows its page to the reader: a document, the page's status text and
    its cancel button, named; and the focus it takes lands on named objects.
What it saw is written to <evidence>/atspi-windows-de.txt and atspi-windows-en.txt; the exit code is 0 when
every check passed.

Usage: windows_atspi_check.py --peer <vanrik_windows_atspi_peer> --evidence <folder>
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import grid_atspi_check  # noqa: E402  (its peer's command pipe)

DEADLINE_SECONDS = 30
# The zones of the peer's project, in the list's order.
ZONES = ["Halle 2", "Lager Nord"]
# How many stops of one page are followed with Tab at most, and how long to listen for a stop's focus events.
PAGE_STOPS = 40
FOCUS_SECONDS = 3
QUIET_SECONDS = 0.3
APPLICATION = "vanrik-windows-check"
LANGUAGES = ("de", "en")
SCANNER_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "webclient", "scanner.js")


def outer(arguments):
    """Runs this script again for each interface language, each inside a fresh session bus and a virtual display:
    a second program on a bus that a first one left was, under load, at times never listed by the registry."""
    failed = 0
    for language in LANGUAGES:
        command = ["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 2048x1200x24",
                   sys.executable, os.path.abspath(__file__), "--inner", "--language", language,
                   "--peer", arguments.peer, "--evidence", arguments.evidence]
        failed |= grid_atspi_check.run_in_own_session(command, 220) != 0
    return 1 if failed else 0


def scanner_texts():
    """The scanner page's own texts, per language, as the page has them ("title: '...'")."""
    with open(SCANNER_PAGE, encoding="utf-8") as page:
        source = page.read()
    blocks = re.findall(r"\{\s*title:(.*?)\n\s*\}", source, re.S)
    texts = []
    for block in blocks:
        texts.append(dict(re.findall(r"(\w+): '([^']*)'", "title:" + block)))
    return texts


class Peer(grid_atspi_check.Peer):
    """The windows, started as the grid window is, in one interface language."""

    def __init__(self, path, language):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_ACCESSIBILITY="1", LC_ALL="C.UTF-8")
        self.process = subprocess.Popen([path, language], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        env=environment, text=True, bufsize=1)


def inner(arguments):
    import pyatspi

    lines, failures, check = grid_atspi_check.checks()
    pump = grid_atspi_check.main_loop_pump()

    def walk(node, depth=0):
        """Every object below node, with its depth; objects that vanish while walked are left out."""
        if node is None or depth > 60:
            return
        yield node, depth
        try:
            count = node.childCount
        except Exception:
            return
        for i in range(count):
            try:
                child = node.getChildAtIndex(i)
            except Exception:
                continue
            yield from walk(child, depth + 1)

    def describe(node):
        try:
            path = []
            parent = node
            while parent is not None and len(path) < 6:
                path.append("%s %r" % (parent.getRoleName(), parent.name))
                parent = parent.parent
            return " < ".join(path)
        except Exception:
            return "?"

    def application(pid):
        """This run's windows: the one of the name whose process is the peer (an ended run may linger)."""
        end = time.monotonic() + 2 * DEADLINE_SECONDS
        while time.monotonic() < end:
            pump(0.2)
            for candidate in pyatspi.Registry.getDesktop(0):
                try:
                    if candidate is not None and candidate.name == APPLICATION and candidate.get_process_id() == pid:
                        return candidate
                except Exception:
                    continue
        return None

    def inside_combo_box(node):
        parent = node.parent
        while parent is not None:
            if parent.getRole() == pyatspi.ROLE_COMBO_BOX:
                return True
            if parent.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_APPLICATION):
                return False
            parent = parent.parent
        return False

    def unnamed_controls(root):
        """Controls, not values: a table's cells (the grid's own check reads them) and a combo box's choices
        say what they hold, and an empty one says nothing."""
        missing = []
        for node, _ in walk(root):
            try:
                states = node.getState()
                if not (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)):
                    continue
                role = node.getRole()
                if role in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_TABLE_CELL):
                    continue
                if role == pyatspi.ROLE_LIST_ITEM and inside_combo_box(node):
                    continue
                if not (node.name or "").strip():
                    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    missing.append("%s at %d,%d %dx%d with %d children" % (
                        describe(node), extents.x, extents.y, extents.width, extents.height, node.childCount))
            except Exception:
                continue
        return missing

    focus = grid_atspi_check.FocusEvents(pyatspi)

    def gained(wait=True):
        """The focus gains heard since the last clear, as (role, name), after waiting for the first and a quiet
        moment."""
        end = time.monotonic() + FOCUS_SECONDS
        while wait and time.monotonic() < end and not focus.gained():
            pump(0.05)
        pump(QUIET_SECONDS)
        return [(role, name) for role, name, _ in focus.gained()]

    def zone_boxes(root):
        """The names of the shown boxes and list rows that carry a zone's name, in their order."""
        names = []
        for node, _ in walk(root):
            try:
                if (node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_CHECK_BOX) and node.name in ZONES
                        and node.getState().contains(pyatspi.STATE_SHOWING)):
                    names.append(node.name)
            except Exception:
                continue
        return names

    def document_hosts(root):
        """The shown web documents with their hosts (the object a reader meets before the document)."""
        found = []
        for node, _ in walk(root):
            try:
                if node.getRole() in (pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_DOCUMENT_FRAME) and node.parent:
                    found.append((describe(node), (node.parent.name or "").strip()))
            except Exception:
                continue
        return found

    def through_page(language, title):
        """Tab from the tab bar into the page and on through it."""
        for step in range(PAGE_STOPS):
            focus.clear()
            peer.send("key Tab")
            answer = peer.read_line(pump).split(" ")
            where = answer[1] if len(answer) > 1 else "?"
            if step == 0:
                check(where in ("control", "browser"), "%s, %s: Tab from the tab bar goes into the page's first "
                      "control (%s)" % (language, title, " ".join(answer[1:])))
            if where not in ("control", "browser"):
                return
            heard = gained()
            check(heard and all((name or "").strip() for _, name in heard),
                  "%s, %s: stop %d (%s) is heard by name: %s" % (language, title, step + 1, answer[2], heard))
            if where == "browser":
                return

    texts = scanner_texts()
    for language in (arguments.language,):
        page_texts = texts[1] if language == "de" else texts[0]
        lines.append("== interface language %s" % language)
        peer = Peer(arguments.peer, language)
        try:
            check(peer.read_line(pump, DEADLINE_SECONDS) == "ready", "%s: the windows started" % language)
            app = application(peer.process.pid)
            check(app is not None, "%s: the application is on the bus" % language)
            if app is None:
                continue
            frames = [app.getChildAtIndex(i).name for i in range(app.childCount)]
            check(len(frames) >= 2 and all(frames), "%s: both windows show, named (%s)" % (language, frames))

            tab = 0
            zones_listed = False
            while True:
                peer.send("tab %d" % tab)
                answer = peer.read_line(pump)
                if not answer.startswith("tab %d " % tab):
                    break
                pump(0.5)
                missing = unnamed_controls(app)
                check(not missing, "%s, %s: every focusable control has a name%s" % (
                    language, answer, "".join("\n     unnamed: " + m for m in missing)))
                title = answer.split(" ", 2)[2] if answer.count(" ") >= 2 else answer
                hosts = document_hosts(app)
                check(all(name for _, name in hosts), "%s, %s: every web document's host has a name%s" % (
                    language, title, "".join("\n     document: " + d for d, _ in hosts)))
                items = zone_boxes(app)
                if items:
                    check(items == ZONES, "%s, %s: each zone's box is named by its zone: %s" % (language, title, items))
                    zones_listed = True
                through_page(language, title)
                tab += 1
                if tab > 8:
                    break
            check(tab >= 5, "%s: the element window showed %d tabs" % (language, tab))
            check(zones_listed, "%s: the zone list shows the project's zones %s" % (language, ZONES))

            focus.clear()
            peer.send("scan")
            check(peer.read_line(pump, DEADLINE_SECONDS) == "scanning", "%s: the scanner's pop-up opened" % language)
            document = cancel = status = None
            end = time.monotonic() + DEADLINE_SECONDS
            status_texts = {v for k, v in page_texts.items() if k not in ("title", "cancel", "read")}
            while time.monotonic() < end and not (document and cancel and status):
                pump(0.5)
                document = cancel = status = None
                # The pop-up is a dialog below the scanner button; its page, and in it the status and the button.
                dialogs = [node for node, _ in walk(app) if node.getRole() == pyatspi.ROLE_DIALOG]
                for dialog in dialogs:
                    for node, _ in walk(dialog):
                        try:
                            role = node.getRole()
                            name = (node.name or "").strip()
                        except Exception:
                            continue
                        if role in (pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_DOCUMENT_FRAME):
                            document = node
                        elif document is not None and role == pyatspi.ROLE_PUSH_BUTTON and name == page_texts["cancel"]:
                            cancel = node
                        elif document is not None and name in status_texts:
                            status = node
            check(document is not None, "%s: the pop-up shows a document%s" % (
                language, " named %r" % document.name if document is not None else ""))
            check(status is not None, "%s: the page's status is read: %s" % (
                language, describe(status) if status is not None else "none"))
            check(cancel is not None, "%s: the page's cancel button %r is reachable" % (language, page_texts["cancel"]))
            heard = gained(wait=False)
            check(all((name or "").strip() for _, name in heard),
                  "%s: the focus the pop-up takes lands on named objects: %s" % (language, heard))
            if document is not None:
                missing = unnamed_controls(document)
                check(not missing, "%s: every focusable control of the page has a name%s" % (
                    language, "".join("\n     unnamed: " + m for m in missing)))
        finally:
            peer.close()
    focus.close()
    return lines, failures


def main():
    return grid_atspi_check.run(outer, inner, "atspi-windows-{language}.txt")


if __name__ == "__main__":
    sys.exit(main())
