#!/usr/bin/python3
"""What Orca speaks while a player plays puzzle 1 by keys, on the desktop or on the page.

Runs Debian's Orca with speech-dispatcher and its espeak-ng module, whose sound goes to
ALSA's null device, on a private X server (with openbox), session bus and accessibility
bus, in German (a German locale is made with localedef where the machine has none).
Orca's --debug-file is read back: every "SPEECH OUTPUT" line is what the player would
hear. Every wait polls until the thing it waits for has been spoken; its deadline is a
safety stop, never part of what is checked.

Usage: orca_test.py desktop PATH/TO/murmelwippe
       orca_test.py page PATH/TO/murmelwippe.html
Exits with 77, a skip, when Orca cannot run on this machine.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_test  # noqa: E402  the private X server and buses, the game on the bus

SKIP = 77
SOLVED_MESSAGE = "Gratulation! Sie haben die Aufgabe gelöst"
START_1 = "Aufgabe 1, eine Kugel in Spalte 1, Zeile 1."
SOLUTION_1 = "rdruldr"  # puzzle 1's stored solution, the fewest tilts
KEYS = {"u": "Up", "d": "Down", "l": "Left", "r": "Right"}
# What Orca says after each tilt of puzzle 1's solution: the direction, where the ball
# rests and the count.
TILTS_1 = [
    "Rechts: Spalte 3, Zeile 1. Züge 1.",
    "Unten: Spalte 3, Zeile 3. Züge 2.",
    "Rechts: Spalte 5, Zeile 3. Züge 3.",
    "Oben: Spalte 5, Zeile 1. Züge 4.",
    "Links: Spalte 4, Zeile 1. Züge 5.",
    "Unten: Spalte 4, Zeile 5. Züge 6.",
    "Rechts: Spalte 5, Zeile 5. Züge 7.",
]
SPOKEN = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(?:\[?\{|$)", re.M)
# Orca as Debian installs it, but with its debug file written line by line: Orca opens it
# with a block buffer, which would hold back the last things it said.
ORCA = """
import builtins, runpy, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open
def open(file, mode="r", buffering=-1, *rest, **named):
    if file == log and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *rest, **named)
builtins.open = open
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""
NEEDED = ["orca", "speech-dispatcher", "Xvfb", "openbox", "xdotool", "localedef",
          "dbus-daemon"]


def why_orca_cannot_run():
    missing = [p for p in NEEDED if not shutil.which(p)]
    if missing:
        return "missing: " + " ".join(missing)
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"):
        return "speech-dispatcher's espeak-ng module is missing"
    if not os.path.exists("/usr/share/i18n/locales/de_DE"):
        return "the German locale's source is missing"
    try:
        import speechd  # noqa: F401  Orca's way to speech-dispatcher
    except ImportError:
        return "python3-speechd is missing"
    return None


class Orca:
    """speech-dispatcher and Orca in German, on the session that atspi_test started."""

    def __init__(self, work):
        self.work = work
        self.log = os.path.join(work, "orca-debug.out")
        self.processes = []
        env = dict(os.environ)
        locales = os.path.join(work, "locale")
        if "de_DE.utf8" not in subprocess.run(["locale", "-a"], capture_output=True,
                                               text=True).stdout.split():
            os.makedirs(locales)
            # localedef warns (exit 4) of what Debian's locale sources leave out.
            made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                                   os.path.join(locales, "de_DE.UTF-8")],
                                  capture_output=True, text=True)
            if not os.path.exists(os.path.join(locales, "de_DE.UTF-8", "LC_CTYPE")):
                raise AssertionError(f"localedef failed: {made.stderr}")
            env["LOCPATH"] = locales
        env.update(ACCESSIBILITY_ENABLED="1", LANG="de_DE.UTF-8", LANGUAGE="de", LC_ALL="de_DE.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(work, "config"),
                   HOME=os.path.join(work, "home"))
        os.makedirs(env["HOME"])
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
            conf.write(f"""LogLevel 3
LogDir "{work}"
DefaultLanguage "de"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
AudioOutputMethod "alsa"
AudioALSADevice "null"
""")
        self.env = env
        self.start(["openbox", "--sm-disable"])
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0",
                    "--config-dir", speechd])
        # Orca starts only where no other Orca of this user runs (its --replace would end
        # the player's own screen reader).
        if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          stdout=subprocess.DEVNULL).returncode == 0:
            raise unittest.SkipTest("another Orca runs for this user")
        self.start(["/usr/bin/python3", "-c", ORCA, "--user-prefs",
                    os.path.join(work, "orca"), "--debug-file", self.log])
        # Orca greets the player once it has started.
        self.wait(lambda: self.spoken(), "Orca's start")

    def start(self, command):
        self.processes.append(subprocess.Popen(
            command, env=self.env, start_new_session=True, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))

    def stop(self):
        # MW_ORCA_LOG keeps Orca's whole debug file, to see why it said what it said.
        if os.environ.get("MW_ORCA_LOG") and os.path.exists(self.log):
            shutil.copy(self.log, os.environ["MW_ORCA_LOG"])
        for p in reversed(self.processes):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()

    def text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        """(time, text) of everything spoken so far."""
        return SPOKEN.findall(self.text())

    def wait(self, predicate, what):
        deadline = time.monotonic() + atspi_test.SAFETY_STOP_S
        while not predicate():
            for p in self.processes:
                if p.poll() is not None and p.args[0] != "openbox":
                    raise AssertionError(f"{p.args[0]} ended with {p.returncode}")
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}; Orca said: "
                                     + " | ".join(t for _, t in self.spoken()[-15:]))
            time.sleep(0.05)

    def heard_after(self, mark, pattern, what):
        """Waits until something spoken after the first `mark` lines matches `pattern`;
        returns all that was spoken after the mark then."""
        self.wait(lambda: any(re.search(pattern, t) for _, t in self.spoken()[mark:]), what)
        return [t for _, t in self.spoken()[mark:]]


def key(*names):
    atspi_test.key(*names)


class PlaysPuzzle1(unittest.TestCase):
    """Puzzle 1 by keys as a blind player plays it, hearing only Orca."""

    def play(self, focus_window):
        orca = self.orca
        focus_window()
        said = []
        mark = len(orca.spoken())
        key("alt+s")
        heard = orca.heard_after(mark, r"\bausgewählt\b|\bSpielnummer\b", "the number field")
        orca.wait(lambda: any(re.search(r"(^|\D)1(\D|$)", t)
                              for _, t in orca.spoken()[mark:]), "the field's number")
        said.append(("Alt+S", [t for _, t in orca.spoken()[mark:]]))

        # The word and line requests at the field's end, which once froze the game.
        mark = len(orca.spoken())
        key("End", "ctrl+Left", "ctrl+Right", "ctrl+Left")
        key(KEYS[SOLUTION_1[0]])
        heard = orca.heard_after(mark, re.escape(TILTS_1[0]), "the first tilt after Ctrl+Left")
        said.append(("End Ctrl+Left Ctrl+Right Ctrl+Left " + KEYS[SOLUTION_1[0]], heard))

        for letter, announcement in zip(SOLUTION_1[1:-1], TILTS_1[1:-1]):
            mark = len(orca.spoken())
            key(KEYS[letter])
            heard = orca.heard_after(mark, re.escape(announcement), announcement)
            said.append((KEYS[letter], heard))
        mark = len(orca.spoken())
        key(KEYS[SOLUTION_1[-1]])
        heard = orca.heard_after(mark, re.escape(SOLVED_MESSAGE), "the solved message")
        said.append((KEYS[SOLUTION_1[-1]], heard))
        print("\n".join(f"  {keys}: " + " | ".join(h) for keys, h in said))
        self.assertTrue(any(TILTS_1[-1] in t for t in heard), heard)
        # The solving tilt comes before the box's message.
        spoken = " | ".join(heard)
        self.assertLess(spoken.index(TILTS_1[-1]), spoken.index(SOLVED_MESSAGE), heard)

        # Enter closes the box; the player hears the number field again, with the next
        # puzzle's number, and Enter starts that puzzle.
        mark = len(orca.spoken())
        key("Return")
        heard = orca.heard_after(mark, r"(^|Spielnummer \w+ )2\.?$",
                                 "the field with the next number")
        said.append(("Return", heard))
        mark = len(orca.spoken())
        key("Return")
        heard = orca.heard_after(mark, r"Aufgabe 2, eine Kugel in Spalte \d+, Zeile \d+\.",
                                 "the start of puzzle 2")
        said.append(("Return", heard))
        mark = len(orca.spoken())
        key("alt+b")
        heard = orca.heard_after(mark, r"Aufgabe 2, \d+ Spalten mal \d+ Zeilen\..*Nicht gelöst",
                                 "the description on request")
        said.append(("Alt+B", heard))

        all_said = [t for _, t in orca.spoken()]
        print(f"\nOrca on the {self.edition}, puzzle 1:")
        for keys, heard in said:
            print(f"  {keys}: " + " | ".join(heard))
        # Each tilt is spoken once, as its short announcement and no more than a role's
        # name besides (the last one with the box's message).
        for announcement in TILTS_1:
            self.assertEqual(sum(announcement in t for t in all_said), 1,
                             f"{announcement!r} in {all_said}")
            line = next(t for t in all_said if announcement in t)
            rest = line.replace(announcement, "").replace(SOLVED_MESSAGE + ".", "").split()
            self.assertLessEqual(len(rest), 1, line)
        self.assertEqual(sum(SOLVED_MESSAGE in t for t in all_said), 1, all_said)
        return orca


class Desktop(PlaysPuzzle1):
    edition = "desktop"

    def setUp(self):
        atspi_test.SESSION.start()
        self.addCleanup(atspi_test.SESSION.stop)
        self.orca = Orca(atspi_test.SESSION.work)
        self.addCleanup(self.orca.stop)
        game = atspi_test.Game(always_on=False)
        self.addCleanup(game.close)
        self.game = game

    def test_plays_puzzle_1_by_ear(self):
        # The window has the focus already; Orca speaks the focused button.
        self.play(lambda: self.orca.wait(
            lambda: any("Spiel starten" in t for _, t in self.orca.spoken()),
            "the focused button"))

    def test_a_demonstration_is_heard_as_it_plays(self):
        orca = self.orca
        orca.wait(lambda: any("Spiel starten" in t for _, t in orca.spoken()), "the button")
        key("alt+s", "1", "5", "Return")
        orca.wait(lambda: any("Aufgabe 15, zwei Kugeln" in t for _, t in orca.spoken()),
                  "the start of puzzle 15")
        for _ in range(3):  # from the field to "Spiel starten", then "Demonstration"
            mark = len(orca.spoken())
            key("Tab")
            heard = orca.heard_after(mark, "Druckknopf", "a button")
            if any("Demonstration" in t for t in heard):
                break
        mark = len(orca.spoken())
        key("space")
        orca.heard_after(mark, re.escape(SOLVED_MESSAGE), "the end of the demonstration")
        spoken = orca.spoken()[mark:]
        stamp = lambda t: sum(float(x) * f for x, f in zip(t.split(":"), (3600, 60, 1)))
        tilts = [(stamp(t), s) for t, s in spoken if re.search(r"Züge \d+\.", s)]
        print("\nOrca during puzzle 15's demonstration (seconds after the first tilt):")
        for t, s in spoken:
            print(f"  {stamp(t) - tilts[0][0]:6.2f} {s}")
        self.assertTrue(any("Abbruch" in s for _, s in spoken), spoken)
        # Each tilt heard once, in order: none read late with a later one's text.
        self.assertEqual([int(re.search(r"Züge (\d+)\.", s)[1]) for _, s in tilts],
                         list(range(1, 10)), tilts)
        self.assertTrue(tilts[-1][1].endswith(" Demonstration."), tilts[-1])
        gaps = [b[0] - a[0] for a, b in zip(tilts, tilts[1:])]
        print("  gaps between the tilts' announcements: " +
              " ".join(f"{g:.2f}" for g in gaps))


class Page(PlaysPuzzle1):
    edition = "page"
    PAGE = ""

    def setUp(self):
        atspi_test.SESSION.start()
        self.addCleanup(atspi_test.SESSION.stop)
        self.orca = Orca(atspi_test.SESSION.work)
        self.addCleanup(self.orca.stop)
        profile = os.path.join(atspi_test.SESSION.work, "chromium")
        # Debian's Chromium, not headless, with its accessibility on from the start.
        args = ["chromium", "--force-renderer-accessibility", "--no-first-run",
                "--disable-gpu", "--disable-background-networking", "--disable-sync",
                "--disable-component-update", f"--user-data-dir={profile}",
                "--lang=de", "--disable-features=Translate",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--window-size=1100,800", "file://" + self.PAGE]
        if os.getuid() == 0:
            args.insert(1, "--no-sandbox")
        self.orca.start(args)

    def test_plays_puzzle_1_by_ear(self):
        def focus():
            window = atspi_test.wait_for(lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "Murmelwippe"],
                capture_output=True, text=True).stdout.split(), "the browser's window",
                pump=False)[0]
            subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
            # The page has put the focus on "Spiel starten" and announced puzzle 1.
            self.orca.wait(lambda: any(START_1 in t for _, t in self.orca.spoken()),
                           "the page's start")
        self.play(focus)


if __name__ == "__main__":
    edition = sys.argv.pop(1)
    if edition == "desktop":
        atspi_test.GAME = os.path.abspath(sys.argv.pop(1))
        suite = Desktop
    else:
        Page.PAGE = os.path.abspath(sys.argv.pop(1))
        suite = Page
    # A stopped test still ends the processes it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    reason = why_orca_cannot_run()
    if not reason and suite is Page and not shutil.which("chromium"):
        reason = "chromium is missing"
    if reason:
        print(f"skipped: Orca cannot run here ({reason})")
        sys.exit(SKIP)
    result = unittest.main(argv=[sys.argv[0], *sys.argv[1:]], exit=False, verbosity=2,
                           defaultTest=suite.__name__).result
    if result.wasSuccessful() and result.skipped:
        print("skipped: " + "; ".join(reason for _, reason in result.skipped))
        sys.exit(SKIP)
    sys.exit(0 if result.wasSuccessful() else 1)
