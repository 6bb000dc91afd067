#!/usr/bin/python3
# A blind pupil's whole sentence, by keys alone, through Orca at its default
# settings in French: « Les petits chats noirs dorment paisiblement dans le
# jardin. » typed word by word with a typo, the typo renamed, a rename left
# for a new word, two words linked and the link heard again, a word moved and
# its new place heard, menus closed, a gender set in the dialog and the
# dialog opened again, the verb's person chosen in full words, the summary
# built; what Orca spoke is checked at each step, and that none of it reads
# punctuation out loud.
# Run inside scripts/with-orca.sh (PHRASE_ORCA_SETTINGS=default), which
# starts Orca and gives its debug log as ORCA_LOG; each step waits until
# Orca has said what it should (or 15 seconds), then until it has been quiet
# for half a second.
# Usage: PHRASE_ORCA_SETTINGS=default scripts/with-orca.sh /usr/bin/python3 tests/hear-sentence.py PHRASE_BINARY
import os
import re
import subprocess
import sys
import time

LOG = os.environ["ORCA_LOG"]
SPOKEN = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*?)' ?[\[{]", re.M | re.S)
# Punctuation that Orca's default level reads out loud, as it would name it.
LOUD = {"—": "tiret cadratin", "«": "guillemet", "»": "guillemet", ":": "deux points",
        ";": "point virgule", "(": "parenthèse", ")": "parenthèse", "/": "barre oblique"}


class Orca:
    def __init__(self):
        self.offset = os.path.getsize(LOG)

    def _read(self):
        with open(LOG, encoding="utf-8", errors="replace") as f:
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


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def hold(combo, seconds):
    """A key held down, repeated by the X server, then let go."""
    subprocess.run(["xdotool", "keydown", combo], check=True)
    time.sleep(seconds)
    subprocess.run(["xdotool", "keyup", combo], check=True)


failures = []
everything = []


def step(orca, name, action, expected=(), absent=(), utterances=(), count=None):
    """Does action, then checks what Orca said: each of expected somewhere,
    none of absent, each of utterances as a whole utterance, and count
    utterances containing count[0] exactly count[1] times."""
    action()
    said = orca.listen(list(expected) + list(utterances))
    heard = " | ".join(said)
    print(f"{name}: {heard}", flush=True)
    everything.extend(said)
    for e in expected:
        if e not in heard:
            failures.append(f"{name}: not said: {e!r}")
    for a in absent:
        if a in heard:
            failures.append(f"{name}: said: {a!r}")
    for u in utterances:
        if u not in said:
            failures.append(f"{name}: not said as a whole: {u!r}")
    if count and sum(count[0] in s for s in said) != count[1]:
        failures.append(f"{name}: {count[0]!r} said {sum(count[0] in s for s in said)} times, not {count[1]}")
    return said


def wait_for_window():
    for _ in range(50):
        found = subprocess.run(["xdotool", "search", "--name", "^Form1$"], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    sys.exit("hear-sentence: the window did not appear")


SENTENCE = [("ctrl+d", "Les", "déterminant"), ("ctrl+j", "petits", "adjectif"), ("ctrl+n", "chats", "nom"),
            ("ctrl+j", "noirs", "adjectif"), ("ctrl+v", "dorment", "verbe"), ("ctrl+a", "paisiblement", "adverbe"),
            ("ctrl+e", "dans", "préposition"), ("ctrl+d", "le", "déterminant"), ("ctrl+n", "jardni", "nom")]


def play(orca):
    step(orca, "start", lambda: None, ["Phrase"])
    subprocess.run(["xdotool", "windowactivate", "--sync", wait_for_window()], check=False)
    orca.listen([], wait=1)

    # The sentence, word by word; the last one mistyped.
    for shortcut, word, kind in SENTENCE:
        step(orca, f"{shortcut}, {word}, Enter", lambda: (key(shortcut), type_text(word), key("Return")),
             [word, kind])

    # The typo, read whole in the rename editor, then mended.
    step(orca, "F2", lambda: key("F2"), ["Renommer jardni"], ["jardn."], utterances=["jardni."])
    step(orca, "BackSpace twice, in, Enter", lambda: (key("BackSpace", "BackSpace"), type_text("in"), key("Return")),
         ["jardin", "nom"])

    # A select-all reflex in the rename editor starts a new adverb: said.
    step(orca, "F2, Ctrl+A", lambda: key("F2", "ctrl+a"), ["Renommage abandonné. Nouvel adverbe"])
    step(orca, "Escape", lambda: key("Escape"), ["jardin"])

    # "chats" linked to "dorment", and the link heard again on "chats".
    step(orca, "Home, Right, Right", lambda: key("Home", "Right", "Right"), ["chats"])
    step(orca, "Space", lambda: key("space"), ["Relier", "chats"])
    step(orca, "Right, Right", lambda: key("Right", "Right"), ["dorment"])
    step(orca, "Space", lambda: key("space"), ["chats", "relié à", "dorment"])
    step(orca, "Left, Left", lambda: key("Left", "Left"), ["chats", "relié à dorment"])

    # "paisiblement" moved: said once, with where it landed, however long
    # the key is held; the move's redraw wipes the link, and "chats" says
    # so no more.
    step(orca, "Right three times", lambda: key("Right", "Right", "Right"), ["paisiblement"])
    step(orca, "Ctrl+Down", lambda: key("ctrl+Down"), ["paisiblement déplacé, après dorment, avant dans"])
    step(orca, "Ctrl+Right held", lambda: hold("ctrl+Right", 1.5),
         ["paisiblement déplacé, après dorment, avant dans"], count=("déplacé", 1))
    step(orca, "Left three times", lambda: key("Left", "Left", "Left"), ["chats", "nom"], ["relié"])

    # Back from a menu: the word, not the surface's help.
    step(orca, "Menu", lambda: key("Menu"), ["Modifier"])
    step(orca, "Escape", lambda: key("Escape"), ["chats"], ["Flèches"])

    # The gender of "chats" set, then the dialog opened again: the keys are
    # in its list both times, the value it would replace is said.
    step(orca, "Menu, Down, Enter", lambda: key("Menu", "Down", "Return"),
         ["Genre du nom chats", "Actuellement genre inconnu", "liste déroulante"])
    step(orca, "Down, Down", lambda: key("Down", "Down"), ["masculin"])
    step(orca, "Enter", lambda: key("Return"), ["chats", "nom, masculin, singulier"], ["Flèches"])
    step(orca, "Menu, Down, Enter", lambda: key("Menu", "Down", "Return"),
         ["Actuellement masculin", "liste déroulante"], ["Valider"])
    step(orca, "Down", lambda: key("Down"), ["féminin"], ["Valider", "désélectionné"])
    step(orca, "Escape", lambda: key("Escape"), ["chats", "nom, masculin"], ["Flèches"])

    # The verb's person, its rows read in full words.
    step(orca, "Right, Right", lambda: key("Right", "Right"), ["dorment"])
    step(orca, "Menu, Down, Down, Enter", lambda: key("Menu", "Down", "Down", "Return"),
         ["Personne du verbe dorment"], ["Verbe"])
    step(orca, "Down six times", lambda: key(*["Down"] * 6), ["troisième personne du pluriel"], ["3ème plur"])
    step(orca, "Enter", lambda: key("Return"), ["dorment", "troisième personne du pluriel"])

    # The summary frame: what it is and how to build one, then the summary.
    step(orca, "Tab", lambda: key("Tab"), ["Résumé de la phrase", "Entrée ou Espace pour construire le résumé"],
         ["Traduction"])
    step(orca, "Enter", lambda: key("Return"), ["Les, déterminant", "jardin, nom"])


def main():
    phrase = sys.argv[1]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # Orca turns the bridge on by itself
    orca = Orca()
    program = subprocess.Popen([phrase], env=env)
    try:
        play(orca)
        for utterance in dict.fromkeys(everything):
            for name in dict.fromkeys(LOUD.values()):
                if name in utterance or any(m in utterance for m, n in LOUD.items() if n == name):
                    failures.append(f"read out loud ({name}): {utterance!r}")
        if any("Form1" in u or "Form2" in u for u in everything):
            failures.append("a window was read by its caption")
        key("alt+F4")
        status = program.wait(timeout=30)
        if status != 0:
            failures.append(f"phrase exited with status {status}")
    finally:
        if program.poll() is None:
            program.kill()
    for f in failures:
        print("hear-sentence: " + f)
    sys.exit(1 if failures else 0)


main()
