#!/usr/bin/python3
# What Orca says at each step of a short session of phrase by keyboard: two
# words typed, back to the first, the menu bar's next menu, the word's menu
# opened by key, a gender set, then set again with Enter in the list, the
# summary pressed, the two words linked, a verb's person; and that none of
# the program's texts makes Orca say a punctuation mark.
# Run inside scripts/with-orca.sh, which starts Orca and gives its debug log
# as ORCA_LOG; each step waits until Orca has said what it should (or 15
# seconds), then until Orca has been quiet for half a second, and checks
# what it said; phrase must then close cleanly.
# Usage: scripts/with-orca.sh /usr/bin/python3 tests/hear-orca.py PHRASE_BINARY
import os
import re
import subprocess
import sys
import time

LOG = os.environ["ORCA_LOG"]
SPOKEN = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*?)' ?[\[{]", re.M | re.S)


class Orca:
    def __init__(self):
        self.offset = os.path.getsize(LOG)

    def _read(self):
        with open(LOG, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            return f.read()

    def said(self, text):
        return [m.group(1) for m in SPOKEN.finditer(text)]

    def listen(self, expected, wait=15.0):
        """What Orca says from now until each of expected is heard (or wait
        seconds pass) and the log has been quiet for half a second."""
        start = time.time()
        size, quiet_since = -1, time.time()
        while True:
            text = self._read()
            heard = " | ".join(self.said(text))
            now = time.time()
            if len(text) != size:
                size, quiet_since = len(text), now
            done = all(e in heard for e in expected) or now - start > wait
            if done and now - quiet_since >= 0.5:
                self.offset += len(text.encode("utf-8"))
                return heard
            time.sleep(0.05)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


failures = []
transcript = []


def step(orca, name, action, expected=(), absent=()):
    action()
    heard = orca.listen(expected)
    missing = [e for e in expected if e not in heard]
    wrong = [a for a in absent if a in heard]
    print(f"{name}: {heard}")
    transcript.append(heard)
    for e in missing:
        failures.append(f"{name}: not said: {e!r}")
    for a in wrong:
        failures.append(f"{name}: said: {a!r}")


def main():
    phrase = sys.argv[1]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # Orca turns the bridge on by itself
    orca = Orca()
    program = subprocess.Popen([phrase], env=env)
    try:
        step(orca, "start", lambda: None, ["Phrase, schéma de la phrase"])
        window = ""
        for _ in range(50):
            window = subprocess.run(["xdotool", "search", "--name", "^Form1$"], capture_output=True,
                                    text=True).stdout.split()
            if window:
                break
            time.sleep(0.2)
        if not window:
            sys.exit("hear-orca: the window did not appear")
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
        orca.listen([], wait=1)

        step(orca, "Ctrl+D", lambda: key("ctrl+d"), ["Nouveau déterminant"])
        step(orca, "Le, Enter", lambda: (type_text("Le"), key("Return")), ["Le"])
        step(orca, "Ctrl+N", lambda: key("ctrl+n"), ["Nouveau nom"])
        step(orca, "chats, Enter", lambda: (type_text("chats"), key("Return")), ["chats"])
        step(orca, "Home", lambda: key("Home"), ["Le", "déterminant, genre inconnu, singulier", "1 sur 2"])
        # The next menu of the bar, at its first item, not the drawing.
        step(orca, "F10, Right", lambda: key("F10", "Right"), ["Nouveau", "Adjectif", "1 sur 9"],
             ["Schéma de la phrase"])
        step(orca, "Escape", lambda: key("Escape"), ["Nouveau"])
        step(orca, "Escape", lambda: key("Escape"), ["Le"])
        step(orca, "Menu", lambda: key("Menu"), ["Modifier", "1 sur 5"])
        step(orca, "Down", lambda: key("Down"), ["Genre", "2 sur 5"])
        step(orca, "Enter", lambda: key("Return"),
             ["Genre du déterminant Le", "Genre, inconnu. Actuellement genre inconnu"], ["Form1", "Form2"])
        step(orca, "Down", lambda: key("Down"), ["féminin"])
        step(orca, "Tab, Enter", lambda: key("Tab", "Return"),
             ["Le", "déterminant, féminin, singulier"], ["Form1"])
        # Opened again, the keys are in the list, whatever had them last;
        # Enter there acts as "Valider".
        step(orca, "Menu", lambda: key("Menu"), ["Modifier", "1 sur 5"])
        step(orca, "Down, Enter", lambda: key("Down", "Return"),
             ["Actuellement féminin", "liste déroulante"], ["Valider"])
        step(orca, "Tab, Shift+Tab", lambda: key("Tab", "shift+Tab"), ["liste déroulante"])
        step(orca, "Down, Down", lambda: key("Down", "Down"), ["masculin"], ["désélectionné"])
        step(orca, "Enter", lambda: key("Return"), ["déterminant, masculin, singulier"])
        step(orca, "Tab", lambda: key("Tab"),
             ["Résumé de la phrase", "bouton", "Entrée ou Espace pour construire le résumé"])
        step(orca, "Enter", lambda: key("Return"),
             ["Le, déterminant, masculin, singulier. chats, nom, genre inconnu, singulier"])
        step(orca, "Shift+Tab", lambda: key("shift+Tab"), ["Le"])
        step(orca, "Tab", lambda: key("Tab"), ["Résumé de la phrase", "Le, déterminant, masculin"], ["Le(m/s)"])
        if transcript[-1].count("Le, déterminant, masculin") != 1:
            failures.append("Tab: the summary was not said once")
        step(orca, "Shift+Tab", lambda: key("shift+Tab"), ["Le"])
        step(orca, "Space", lambda: key("space"), ["Relier Le. Choisir le mot d'arrivée"])
        step(orca, "Right", lambda: key("Right"), ["chats"])
        step(orca, "Space", lambda: key("space"), ["Le relié à chats"])
        # A verb's person: the dialog named by what it sets, its rows said in
        # full words where the list shows them abbreviated.
        step(orca, "Ctrl+V, dorment, Enter", lambda: (key("ctrl+v"), type_text("dorment"), key("Return")),
             ["dorment", "verbe"])
        step(orca, "Menu, Down, Down, Enter", lambda: key("Menu", "Down", "Down", "Return"),
             ["Personne du verbe dorment", "Actuellement personne inconnue"], ["Verbe"])
        step(orca, "Down", lambda: key("Down"), ["première personne du singulier"], ["1er sing"])
        step(orca, "Escape", lambda: key("Escape"), ["dorment"])
        # The window's caption is never read for the window; no punctuation
        # mark of the program's texts reaches the voice.
        if any("Form1" in heard or "Form2" in heard for heard in transcript):
            failures.append("a window was read by its caption")
        for heard in transcript:
            for mark in ["«", "»", "—", " : ", " ; ", "(", "/"]:
                if mark in heard:
                    failures.append(f"said a punctuation mark {mark!r}: {heard}")
        key("alt+F4")
        status = program.wait(timeout=30)
        if status != 0:
            failures.append(f"phrase exited with status {status}")
    finally:
        if program.poll() is None:
            program.kill()
    for f in failures:
        print("hear-orca: " + f)
    sys.exit(1 if failures else 0)


main()
