#!/usr/bin/python3
"""The game as a screen reader sees it, read through the AT-SPI bus with pyatspi.

The script starts its own X server, D-Bus session bus and accessibility bus, runs the
game on X11 with accessibility switched on, presses keys with xdotool and reads only the
accessibility tree. Every wait polls until the thing it waits for has happened; its
deadline is a safety stop, never part of what is checked.

Usage: atspi_test.py PATH/TO/murmelwippe [unittest arguments, e.g. ListenerPlays]
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

GAME = ""
SAFETY_STOP_S = 300
SOLVED_MESSAGE = "Gratulation! Sie haben die Aufgabe gelöst"
START_OF_PUZZLE_1 = (
    "Aufgabe 1, 5 Spalten mal 5 Zeilen. Kugel in Spalte 1, Zeile 1, Ziel in Spalte 5, "
    "Zeile 5. Nach oben: keine Bewegung. Nach unten: Kugel rollt 4 Felder bis Spalte 1, "
    "Zeile 5. Nach links: keine Bewegung. Nach rechts: Kugel rollt 2 Felder bis Spalte 3, "
    "Zeile 1. Züge 0. Nicht gelöst."
)
START_ANNOUNCEMENT = "Aufgabe 1, eine Kugel in Spalte 1, Zeile 1."

pyatspi = None  # imported once the buses are up: it connects when first used
GLib = None


class Session:
    """Xvfb, a session bus and the accessibility bus, private to this run."""

    def __init__(self):
        self.work = tempfile.mkdtemp()
        self.groups = []  # leaders of process groups to end, with the buses' helpers
        self.xvfb = None

    def start(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            # -noreset: a server that resets when its last client leaves may refuse the
            # next game that connects meanwhile.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            display += chunk
        os.close(read_end)
        os.environ["DISPLAY"] = ":" + display.decode().strip()
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ.pop("WAYLAND_DISPLAY", None)

        read_end, write_end = os.pipe()
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
            pass_fds=(write_end,), start_new_session=True,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.groups.append(bus)
        os.close(write_end)
        with os.fdopen(read_end) as address:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
        if not os.environ["DBUS_SESSION_BUS_ADDRESS"]:
            raise RuntimeError("the session bus did not start")
        launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            start_new_session=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.groups.append(launcher)
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0,
            "the accessibility bus", pump=False)

        global pyatspi, GLib
        import pyatspi as atspi_module
        from gi.repository import GLib as glib_module
        pyatspi, GLib = atspi_module, glib_module

    def stop(self):
        for leader in reversed(self.groups):
            try:
                os.killpg(leader.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            leader.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)


SESSION = Session()


def setUpModule():
    SESSION.start()


def tearDownModule():
    SESSION.stop()


def pump():
    """Delivers the bus's events to the listeners."""
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(predicate, what, pump=True):
    deadline = time.monotonic() + SAFETY_STOP_S
    while True:
        if pump:
            globals()["pump"]()
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}")
        time.sleep(0.02)


def states_of(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def walk(node, depth=0):
    """(depth, node) for the node and everything below it, in order."""
    yield depth, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def dump(app):
    """The tree as a screen reader sees it: role, name and description of every node."""
    lines = []
    for depth, node in walk(app):
        line = "  " * depth + f"[{node.getRoleName()}] \"{node.name}\""
        if node.description:
            line += f" — {node.description}"
        lines.append(line)
    return "\n".join(lines)


def name_of(node):
    node.clear_cache()
    return node.name


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "0", *names], check=True)


class Game:
    """One run of the game and its application node in the accessibility tree."""

    def __init__(self, always_on=True):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        if always_on:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([GAME], env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.errors)
        desktop = pyatspi.Registry.getDesktop(0)

        def mine():
            if self.process.poll() is not None:
                self.errors.seek(0)
                raise AssertionError(f"the game ended with {self.process.returncode}: "
                                     f"{self.errors.read().decode(errors='replace')}")
            desktop.clear_cache()
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            return None

        self.app = wait_for(mine, "the game on the accessibility bus")
        self.board = wait_for(lambda: self.find(pyatspi.ROLE_IMAGE, "Spielbrett"), "the board")
        window = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
             "--name", "^Murmelwippe$"], capture_output=True, text=True).stdout.split(),
            "the game's window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.errors.close()

    def nodes(self):
        self.app.clear_cache()
        return [node for _, node in walk(self.app)]

    def find(self, role, name=None):
        """The first node of `role`, a pyatspi.ROLE_ constant: the names of roles differ
        between releases of AT-SPI."""
        for node in self.nodes():
            if node.getRole() == role and (name is None or node.name == name):
                return node
        return None

    def description(self):
        self.board.clear_cache()
        return self.board.description

    def focused(self):
        """The innermost focused node: Qt marks a focused widget's container too."""
        found = [node for node in self.nodes() if "focused" in states_of(node)]
        return found[-1] if found else None

    def wait_description(self, predicate, what):
        return wait_for(lambda: (lambda d: d if predicate(d) else None)(self.description()),
                        what)


class Listener:
    """Collects the events of one kind that the game sends."""

    def __init__(self, kind, role):
        self.kind, self.role, self.texts = kind, role, []
        pyatspi.Registry.registerEventListener(self, kind)

    def __call__(self, event):
        if event.source.getRole() == self.role and (event.detail1 or "state" not in
                                                         self.kind):
            if "description" in self.kind:
                self.texts.append(event.source.description)
            else:
                self.texts.append(event.source.name)

    def stop(self):
        pyatspi.Registry.deregisterEventListener(self, self.kind)


def announcements():
    return Listener("object:property-change:accessible-name", pyatspi.ROLE_NOTIFICATION)


class GameTestCase(unittest.TestCase):
    def setUp(self):
        self.game = Game()
        self.addCleanup(self.game.close)


# "Nach rechts: Kugel rollt 2 Felder bis Spalte 3, Zeile 1." and the like.
TILT_LINE = re.compile(r"Nach (oben|unten|links|rechts): (.*?)\. (?=Nach |Züge )")
BALL_AT = re.compile(r"Kugel(?: (\d))? (?:in|rollt \d+ Felde?r? bis|bleibt in) "
                     r"Spalte (\d+), Zeile (\d+)")
KEYS = {"oben": "Up", "unten": "Down", "links": "Left", "rechts": "Right"}
TILT_NAMES = {"Oben", "Unten", "Links", "Rechts"}  # how a tilt's announcement begins


def balls_in(text):
    return tuple((int(m[2]), int(m[3])) for m in BALL_AT.finditer(text))


def read_board(description):
    """The balls' cells, and per direction the cells after the tilt and whether it solves
    the puzzle; None for a direction that moves nothing."""
    head = description.split(". Nach ")[0]
    balls = balls_in(head.split(", Ziel")[0].split(". Ziele")[0])
    tilts = {}
    for direction, outcome in TILT_LINE.findall(description):
        tilts[direction] = (None if outcome == "keine Bewegung"
                            else (balls_in(outcome), "und löst die Aufgabe" in outcome))
    return balls, tilts


class ScreenReaderTree(GameTestCase):
    def test_every_control_has_its_name_and_role(self):
        print("\nPuzzle 1 at the start:\n" + dump(self.game.app))
        for role, name in [(pyatspi.ROLE_PUSH_BUTTON, "Spiel starten"),
                           (pyatspi.ROLE_PUSH_BUTTON, "Demonstration"),
                           (pyatspi.ROLE_LABEL, "Spielnummer"), (pyatspi.ROLE_LABEL, "Züge 0"),
                           (pyatspi.ROLE_LABEL, "42 Spiele"),
                           (pyatspi.ROLE_NOTIFICATION, START_ANNOUNCEMENT)]:
            self.assertIsNotNone(self.game.find(role, name), f"{role} {name!r}")

        field = self.game.find(pyatspi.ROLE_TEXT, "Spielnummer")
        self.assertIsNotNone(field, "the number field is named by its label")
        self.assertTrue({"editable", "focusable"} <= states_of(field))
        self.assertNotIn("multi line", states_of(field))
        labels = [r.getTarget(0) for r in field.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        self.assertEqual([(t.getRole(), t.name) for t in labels],
                         [(pyatspi.ROLE_LABEL, "Spielnummer")])

        help_text = self.game.find(pyatspi.ROLE_TEXT, "Hilfe")
        self.assertIsNotNone(help_text, "the help text is named")
        self.assertTrue({"editable", "multi line", "focusable"} <= states_of(help_text))
        self.assertNotIn("read only", states_of(help_text))
        text = help_text.queryText()
        whole = text.getText(0, -1)
        self.assertEqual(text.characterCount, len(whole))
        self.assertTrue(whole.startswith("Rollen Sie die farbigen \nKugeln"), whole)
        self.assertTrue(whole.endswith("hoch oder runter \ndrücken."), whole)

        self.assertEqual(self.game.description(), START_OF_PUZZLE_1)
        self.assertEqual(self.game.find(pyatspi.ROLE_PUSH_BUTTON, "Spiel starten"),
                         self.game.focused())

    def test_each_tilt_is_described_and_announced_once(self):
        said = announcements()
        self.addCleanup(said.stop)
        # Orca speaks a notification when it shows, whatever has the focus.
        shown = Listener("object:state-changed:showing", pyatspi.ROLE_NOTIFICATION)
        self.addCleanup(shown.stop)
        before = self.game.description()
        _, tilts = read_board(before)

        key("Right")
        wait_for(lambda: said.texts, "the announcement of the first tilt")
        after = self.game.description()
        print("\nPuzzle 1 after one tilt to the right:\n" + dump(self.game.app))
        self.assertEqual(read_board(after)[0], tilts["rechts"][0],
                         "the ball rests where the description said it would")
        self.assertTrue(after.startswith(
            "Aufgabe 1, 5 Spalten mal 5 Zeilen. Kugel in Spalte 3, Zeile 1, Ziel in Spalte 5, "
            "Zeile 5. "), after)
        self.assertTrue(after.endswith(" Züge 1. Nicht gelöst."), after)
        self.assertIsNotNone(self.game.find(pyatspi.ROLE_LABEL, "Züge 1"),
                             "the move label's name follows")

        # A tilt that moves nothing is announced too, and so is the next roll.
        key("Up")
        wait_for(lambda: len(said.texts) >= 2, "the announcement of the second tilt")
        _, tilts = read_board(self.game.description())
        down = tilts["unten"][0][0]
        key("Down")
        # The focus event of Alt+S comes after every event of the tilts before it.
        key("alt+s")
        wait_for(lambda: self.game.focused() == self.game.find(pyatspi.ROLE_TEXT, "Spielnummer"),
                 "the focus in the number field")
        pump()
        # The tilt up moves nothing and draws nothing: the label keeps "Züge 1".
        spoken = [
            "Rechts: Spalte 3, Zeile 1. Züge 1.",
            "Oben: keine Bewegung.",
            f"Unten: Spalte {down[0]}, Zeile {down[1]}. Züge 3.",
        ]
        self.assertEqual(said.texts, spoken)
        self.assertEqual(shown.texts, spoken)
        self.assertIn(f"Kugel in Spalte {down[0]}, Zeile {down[1]}, Ziel", self.game.description())

    def test_every_text_request_is_answered_at_every_offset(self):
        # A request that never returns fails at the bus's timeout, a generous safety stop.
        Atspi = pyatspi.Atspi
        Atspi.set_timeout(SAFETY_STOP_S * 1000 // 10, SAFETY_STOP_S * 1000)
        self.addCleanup(Atspi.set_timeout, 800, 15000)
        boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                      pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                      pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
                      pyatspi.TEXT_BOUNDARY_LINE_END]
        field = self.game.find(pyatspi.ROLE_TEXT, "Spielnummer")
        help_text = self.game.find(pyatspi.ROLE_TEXT, "Hilfe")
        asked = 0
        # The field with "1" froze the game once, at the word after its end; "15" and the
        # help text besides.
        for node, number in [(field, None), (field, "15"), (help_text, None)]:
            if number:
                key("alt+s", *number, "Return")
                self.game.wait_description(lambda d: d.startswith(f"Aufgabe {number}, "),
                                           f"puzzle {number}")
            text = node.queryText()
            whole = text.getText(0, -1)
            length = text.characterCount
            self.assertEqual(len(whole), length)
            for boundary in boundaries:
                for offset in range(length + 1):
                    where = f"{node.name!r} boundary {boundary} at {offset}"
                    for ask in (text.getTextAtOffset, text.getTextBeforeOffset,
                                text.getTextAfterOffset):
                        said, start, end = ask(offset, boundary)
                        asked += 1
                        self.assertTrue(0 <= start <= end <= length, f"{where}: {start}-{end}")
                        self.assertEqual(said, whole[start:end], where)
                    said, start, end = text.getTextAtOffset(offset, boundary)
                    if boundary != pyatspi.TEXT_BOUNDARY_CHAR or offset < length:
                        self.assertTrue(start <= offset <= end and start < end,
                                        f"{where}: {start}-{end}")
            for offset in range(length + 1):
                _, start, end = text.getAttributeRun(offset, False)
                self.assertEqual((start, end), (0, length), f"attributes at {offset}")
        # The word that the caret follows at the end of the field: the whole number.
        self.assertEqual(field.queryText().getTextAtOffset(2, pyatspi.TEXT_BOUNDARY_WORD_START),
                         ("15", 0, 2))
        print(f"\n{asked} text requests answered")
        # And the game goes on.
        _, tilts = read_board(self.game.description())
        key(KEYS[next(d for d, t in tilts.items() if t)])
        self.game.wait_description(lambda d: " Züge 1. " in d, "the tilt after the requests")

    def test_the_keyboard_reaches_every_control(self):
        start = self.game.find(pyatspi.ROLE_PUSH_BUTTON, "Spiel starten")
        self.assertEqual(self.game.focused(), start)
        key("alt+s")
        field = self.game.find(pyatspi.ROLE_TEXT, "Spielnummer")
        wait_for(lambda: self.game.focused() == field, "Alt+S puts the focus in the field")
        text = field.queryText()
        self.assertEqual(text.getSelection(0), (0, text.characterCount),
                         "the number is selected")
        # Puzzle 10's replay makes 33 moves: time enough to hear its caption "Abbruch"
        # however fast a faked clock runs the ticks.
        key("1", "0", "Return")
        self.game.wait_description(lambda d: d.startswith("Aufgabe 10, "), "puzzle 10")
        self.assertEqual(field.queryText().getText(0, -1), "10")

        # Tab passes the field by and reaches the buttons alone.
        key("Tab")
        wait_for(lambda: self.game.focused() in (start, self.game.find(pyatspi.ROLE_PUSH_BUTTON,
                                                                        "Demonstration")),
                 "the focus on a button")
        if self.game.focused() == start:
            key("Tab")
        demo = wait_for(lambda: (lambda f: f if f and f.name == "Demonstration" else None)(
            self.game.focused()), "the focus on Demonstration")
        key("space")
        wait_for(lambda: name_of(demo) == "Abbruch", "the caption Abbruch")
        key("space")
        wait_for(lambda: name_of(demo) == "Demonstration", "the caption Demonstration")
        key("Tab")
        wait_for(lambda: self.game.focused() == start, "Tab back to Spiel starten")

    def test_the_solved_message_is_reachable_and_closes_by_keyboard(self):
        key("Right", "Down", "Right", "Up", "Left", "Down", "Right")
        box = wait_for(lambda: self.game.find(pyatspi.ROLE_ALERT, SOLVED_MESSAGE),
                       "the solved message")
        ok = wait_for(lambda: (lambda f: f if f and f.name == "OK" else None)(
            self.game.focused()), "the focus on the box's OK")
        self.assertEqual(ok.getRole(), pyatspi.ROLE_PUSH_BUTTON)
        self.assertTrue(self.game.description().endswith(" Gelöst."))
        self.assertIn(ok, [node for _, node in walk(box)], "the OK button is the box's own")
        key("Return")
        wait_for(lambda: self.game.find(pyatspi.ROLE_ALERT) is None, "the box closing")
        field = self.game.find(pyatspi.ROLE_TEXT, "Spielnummer")
        self.assertEqual(field.queryText().getText(0, -1), "2")


def screen_reader_running(running):
    """What a screen reader says on the session bus when it starts or ends."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:IsEnabled",
                    f"variant:boolean:{'true' if running else 'false'}"],
                   check=True, stdout=subprocess.DEVNULL)


class AskedForAccessibility(unittest.TestCase):
    def test_the_game_joins_the_bus_when_a_screen_reader_asks(self):
        screen_reader_running(True)
        self.addCleanup(screen_reader_running, False)
        game = Game(always_on=False)
        self.addCleanup(game.close)
        self.assertEqual(game.description(), START_OF_PUZZLE_1)


class ListenerPlays(GameTestCase):
    """Solves puzzles by ear: the client knows nothing but what the tree says. It hears
    every position the tilts reach from the description's "Nach …" lines, walking to the
    nearest one it has not yet heard and starting the puzzle again when none is near, and
    then plays the fewest tilts to the targets, found breadth first."""

    def start(self, number):
        key("alt+s")
        key(*number, "Return")
        return self.game.wait_description(
            lambda d: d.startswith(f"Aufgabe {number}, ") and " Züge 0. " in d,
            f"puzzle {number} at its start")

    def start_again(self):
        key("Return")
        return self.game.wait_description(lambda d: " Züge 0. " in d, "the start again")

    def tilt(self, direction, said, count):
        heard = len(said.texts)
        key(KEYS[direction])
        # The announcement comes once the roll has ended. The listener reads the name when
        # it handles the event, so the late event of a start's announcement may bring the
        # tilt's text as well.
        tilts = lambda: [t for t in said.texts[heard:] if t.split(":")[0] in TILT_NAMES]
        wait_for(tilts, f"the announcement of tilt {count}")
        self.assertTrue(tilts()[-1].endswith(f" Züge {count}."), tilts())
        return self.game.description()

    @staticmethod
    def route(graph, origin, goal):
        """The fewest known tilts from `origin` to a position where `goal` holds."""
        seen, queue = {origin: []}, [origin]
        for here in queue:
            if goal(here):
                return seen[here]
            for direction, there in graph.get(here, {}).items():
                if there not in seen:
                    seen[there] = seen[here] + [direction]
                    queue.append(there)
        return None

    def solve(self, number):
        said = announcements()
        self.addCleanup(said.stop)
        description = self.start(number)
        start = read_board(description)[0]
        here, count, graph, solving, listened = start, 0, {}, {}, 0
        # Hear every position the tilts reach, never taking a tilt that solves.
        while True:
            balls, tilts = read_board(description)
            self.assertEqual(balls, here, "the balls rest where the description said")
            solving[here] = [d for d, t in tilts.items() if t and t[1]]
            graph[here] = {d: t[0] for d, t in tilts.items() if t and not t[1]}
            path = self.route(graph, here, lambda p: p not in graph)
            if path is None:
                if here == start:
                    break
                description = self.start_again()
                here, count = start, 0
                continue
            for direction in path:
                here = graph[here][direction]
                count += 1
                listened += 1
                description = self.tilt(direction, said, count)
                self.assertEqual(read_board(description)[0], here)

        # The fewest tilts: the nearest position with a solving tilt, then that tilt.
        way = self.route(graph, start, lambda p: solving[p])
        self.assertIsNotNone(way, f"puzzle {number}: no way to the targets")
        last = start
        for direction in way:
            last = graph[last][direction]
        way.append(solving[last][0])
        if count:
            self.start_again()
        for count, direction in enumerate(way[:-1], 1):
            self.tilt(direction, said, count)
        # The solved message comes within the last tilt, before its announcement.
        key(KEYS[way[-1]])
        wait_for(lambda: self.game.find(pyatspi.ROLE_ALERT, SOLVED_MESSAGE), "the solved message")
        self.assertTrue(self.game.description().endswith(f" Züge {len(way)}. Gelöst."))
        key("Return")
        wait_for(lambda: self.game.find(pyatspi.ROLE_ALERT) is None, "the box closing")
        field = self.game.find(pyatspi.ROLE_TEXT, "Spielnummer")
        wait_for(lambda: field.queryText().getText(0, -1) == str(int(number) + 1),
                 "the next puzzle's number in the field")
        print(f"\npuzzle {number}: solved by ear with {len(way)} tilts "
              f"({' '.join(way)}); {len(graph)} positions heard, {listened} tilts to hear them")
        return way

    def test_solves_puzzle_1(self):
        # The stored solution takes seven tilts, and no way is shorter.
        self.assertEqual(len(self.solve("1")), 7)

    def test_solves_puzzle_15(self):
        # As short as the stored solution, nine tilts.
        self.assertEqual(len(self.solve("15")), 9)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
