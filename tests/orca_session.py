# What Orca says as phrase is played by keys: the program started under Orca,
# keys sent with xdotool, and after each step what Orca spoke, read from its
# debug log, checked. Shared by the Orca tests; run inside
# tests/harness/with-orca.sh, which starts Orca and gives its debug log as ORCA_LOG.
# Each step waits until Orca has said what it should (or 15 seconds), then
# until it has been quiet for half a second.
import os
import re
import subprocess
import sys
import time

SPOKEN = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*?)' ?[\[{]", re.M | re.S)
# Punctuation that Orca's default level reads out loud, as it would name it.
LOUD = {"—": "tiret cadratin", "«": "guillemet", "»": "guillemet", ":": "deux points",
        ";": "point virgule", "(": "parenthèse", ")": "parenthèse", "/": "barre oblique"}


class Orca:
    def __init__(self):
        self.log = os.environ["ORCA_LOG"]
        self.offset = os.path.getsize(self.log)

    def _read(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            return f.read()

    def listen(self, expected, wait=15.0):
        """The utterances Orca speaks from now until each of expected is
        heard (or wait seconds pass) and the log has been quiet for half a
        second."""
        start = time.time()
        size, quiet_since = -1, time.time()
        while True:
            text = self._read()
            said = [m.group(1) for m in SPOKEN.finditer(text)]
            heard = " | ".join(said)
            now = time.time()
            if len(text) != size:
                size, quiet_since = len(text), now
            done = all(e in heard for e in expected) or now - start > wait
            if done and now - quiet_since >= 0.5:
                self.offset += len(text.encode("utf-8"))
                return said
            time.sleep(0.05)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def hold(combo, seconds):
    """A key held down, repeated by the X server, then let go: the key
    before its modifiers, or the server's repeat can send it without them."""
    subprocess.run(["xdotool", "keydown", combo], check=True)
    time.sleep(seconds)
    subprocess.run(["xdotool", "keyup", *reversed(combo.split("+"))], check=True)


class Session:
    def __init__(self, name):
        self.name = name
        self.orca = Orca()
        self.failures = []
        self.everything = []

    def step(self, name, action, expected=(), absent=(), utterances=(), count=None):
        """Does action, then checks what Orca said: each of expected
        somewhere, none of absent, each of utterances as a whole utterance,
        and count utterances containing count[0] exactly count[1] times.
        Returns the utterances."""
        action()
        said = self.orca.listen(list(expected) + list(utterances))
        heard = " | ".join(said)
        print(f"{name}: {heard}", flush=True)
        self.everything.extend(said)
        self.failures += [f"{name}: not said: {e!r}" for e in expected if e not in heard]
        self.failures += [f"{name}: said: {a!r}" for a in absent if a in heard]
        self.failures += [f"{name}: not said as a whole: {u!r}" for u in utterances if u not in said]
        if count and sum(count[0] in s for s in said) != count[1]:
            self.failures.append(f"{name}: {count[0]!r} said {sum(count[0] in s for s in said)} times, "
                                 f"not {count[1]}")
        return said

    def activate_window(self):
        for _ in range(50):
            found = subprocess.run(["xdotool", "search", "--name", "^Form1$"], capture_output=True, text=True)
            if found.stdout.split():
                subprocess.run(["xdotool", "windowactivate", "--sync", found.stdout.split()[0]], check=False)
                self.orca.listen([], wait=1)
                return
            time.sleep(0.2)
        sys.exit(f"{self.name}: the window did not appear")

    def check_everything(self):
        """No window read by its caption, no punctuation read out loud."""
        if any("Form1" in u or "Form2" in u for u in self.everything):
            self.failures.append("a window was read by its caption")
        for utterance in dict.fromkeys(self.everything):
            for mark, name in LOUD.items():
                if mark in utterance or name in utterance:
                    self.failures.append(f"read out loud ({name}): {utterance!r}")


def run(name, play):
    """Starts phrase (argv[1]) under Orca, plays it, checks everything said,
    closes it, and exits with the failures."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # Orca turns the bridge on by itself
    session = Session(name)
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        play(session)
        session.check_everything()
        key("alt+F4")
        status = program.wait(timeout=30)
        if status != 0:
            session.failures.append(f"phrase exited with status {status}")
    finally:
        if program.poll() is None:
            program.kill()
    for f in session.failures:
        print(f"{name}: {f}")
    sys.exit(1 if session.failures else 0)
