#!/usr/bin/python3
# A blind pupil's whole sentence, by keys alone, through Orca at its default
# settings in French: « Les petits chats noirs dorment paisiblement dans le
# jardin. » typed word by word with a typo, the "Nouveau" menu's items
# heard with their shortcuts, the typo renamed, a rename left for a new
# word, two words linked and the link heard again, a word moved and its new
# place heard, menus closed, a gender set in the dialog and the dialog
# opened again, the verb's person chosen in full words, the summary
# built; the surface's help heard on arrival and on request, never after a
# word; what Orca spoke is checked at each step, and that none of it reads
# punctuation out loud.
# Run inside tests/harness/with-orca.sh (PHRASE_ORCA_SETTINGS=default); see
# orca_session.py.
# Usage: PHRASE_ORCA_SETTINGS=default tests/harness/with-orca.sh /usr/bin/python3 tests/hear-sentence.py PHRASE_BINARY
from orca_session import hold, key, run, type_text

SENTENCE = [("ctrl+d", "Les", "déterminant"), ("ctrl+j", "petits", "adjectif"), ("ctrl+n", "chats", "nom"),
            ("ctrl+j", "noirs", "adjectif"), ("ctrl+v", "dorment", "verbe"), ("ctrl+a", "paisiblement", "adverbe"),
            ("ctrl+e", "dans", "préposition"), ("ctrl+d", "le", "déterminant"), ("ctrl+n", "jardni", "nom")]
# The main window's name and the list's, which Orca says before a word the
# focus comes back to from another window.
AROUND_THE_WORD = ["Phrase, schéma", "Schéma de la phrase", "Liste à"]
HELP = "Flèches pour changer de mot"


def play(s):
    s.step("start", lambda: None, ["Phrase"])
    s.activate_window()
    # The surface's help, read as the pupil arrives on it, again on request.
    s.step("KP_Enter, where am I", lambda: key("KP_Enter"), ["Schéma de la phrase", HELP])

    # The sentence, word by word; the last one mistyped. Each new word is
    # said alone, the list and its help never again.
    for shortcut, word, kind in SENTENCE:
        s.step(f"{shortcut}, {word}, Enter", lambda: (key(shortcut), type_text(word), key("Return")),
             [word, kind], [HELP, *AROUND_THE_WORD])

    # The "Nouveau" menu's items heard with their shortcuts, their
    # captions in words.
    s.step("F10, Right", lambda: key("F10", "Right"), ["Nouveau", "Adjectif", "Ctrl+J"])
    s.step("Down, Down", lambda: key("Down", "Down"), ["Comparatif ou superlatif", "Ctrl+C"], ["barre oblique"])
    s.step("Escape, Escape", lambda: key("Escape", "Escape"), ["jardni"])

    # The typo, read whole in the rename editor, then mended.
    s.step("F2", lambda: key("F2"), ["Renommer jardni"], ["jardn."], utterances=["jardni."])
    s.step("BackSpace twice, in, Enter", lambda: (key("BackSpace", "BackSpace"), type_text("in"), key("Return")),
           ["jardin", "nom"], [HELP, *AROUND_THE_WORD])

    # A select-all reflex in the rename editor starts a new adverb: said.
    s.step("F2, Ctrl+A", lambda: key("F2", "ctrl+a"), ["Renommage abandonné. Nouvel adverbe"])
    s.step("Escape", lambda: key("Escape"), ["jardin"])

    # "chats" linked to "dorment", and the link heard again on "chats".
    s.step("Home, Right, Right", lambda: key("Home", "Right", "Right"), ["chats"])
    s.step("Space", lambda: key("space"), ["Relier", "chats"])
    s.step("Right, Right", lambda: key("Right", "Right"), ["dorment"])
    s.step("Space", lambda: key("space"), ["chats", "relié à", "dorment"])
    s.step("Left, Left", lambda: key("Left", "Left"), ["chats", "relié à dorment"])

    # "paisiblement" moved: said once, with where it landed, however long
    # the key is held; the move's redraw wipes the link, which it says, and
    # "chats" says so no more.
    s.step("Right three times", lambda: key("Right", "Right", "Right"), ["paisiblement"])
    s.step("Ctrl+Down", lambda: key("ctrl+Down"),
           ["paisiblement déplacé, après dorment, avant dans, liens effacés"])
    s.step("Ctrl+Right held", lambda: hold("ctrl+Right", 1.5),
           ["paisiblement déplacé, après dorment, avant dans"], count=("déplacé", 1))
    s.step("Left three times", lambda: key("Left", "Left", "Left"), ["chats", "nom"], ["relié"])

    # Back from a menu, left or an item chosen once heard: the word, with
    # neither the surface's help nor the window and the list named again.
    s.step("Menu", lambda: key("Menu"), ["Modifier"])
    s.step("Escape", lambda: key("Escape"), ["chats"], [HELP, *AROUND_THE_WORD])
    for number in ("pluriel", "singulier"):
        s.step("Menu, Down, Down", lambda: key("Menu", "Down", "Down"), ["Singulier"])
        s.step("Enter", lambda: key("Return"), ["chats", number], [HELP, *AROUND_THE_WORD])

    # The gender of "chats" set, then the dialog opened again: the keys are
    # in its list both times, the value it would replace is said.
    s.step("Menu, Down, Enter", lambda: key("Menu", "Down", "Return"),
           ["Genre du nom chats", "Actuellement genre inconnu", "liste déroulante"])
    s.step("Down, Down", lambda: key("Down", "Down"), ["masculin"])
    s.step("Enter", lambda: key("Return"), ["chats", "nom, masculin, singulier"], ["Flèches"])
    s.step("Menu, Down, Enter", lambda: key("Menu", "Down", "Return"),
           ["masculin. Actuellement masculin", "liste déroulante"], ["Valider"])
    # The list stands on the value, masculin: the row above is féminin.
    s.step("Up", lambda: key("Up"), ["féminin"], ["Valider", "désélectionné"])
    s.step("Escape", lambda: key("Escape"), ["chats", "nom, masculin"], ["Flèches"])
    # Opened to look, Enter at once keeps the value.
    s.step("Menu, Down, Enter", lambda: key("Menu", "Down", "Return"), ["masculin. Actuellement masculin"])
    s.step("Enter", lambda: key("Return"), ["chats", "nom, masculin"], ["inconnu"])

    # The verb's person, its rows read in full words.
    s.step("Right, Right", lambda: key("Right", "Right"), ["dorment"])
    s.step("Menu, Down, Down, Enter", lambda: key("Menu", "Down", "Down", "Return"),
           ["Personne du verbe dorment"], ["Verbe"])
    s.step("Down six times", lambda: key(*["Down"] * 6), ["troisième personne du pluriel"], ["3ème plur"])
    s.step("Enter", lambda: key("Return"), ["dorment", "troisième personne du pluriel"])

    # The summary frame: what it is and how to build one, then the summary.
    s.step("Tab", lambda: key("Tab"), ["Résumé de la phrase", "Entrée ou Espace pour construire le résumé"],
           ["Traduction"])
    s.step("Enter", lambda: key("Return"), ["Les, déterminant", "jardin, nom"])

    # A word added after the summary: the frame says its summary is old,
    # and so does its copy. The new word, moved over "jardin", names it.
    s.step("Ctrl+A, vite, Enter", lambda: (key("ctrl+a"), type_text("vite"), key("Return")), ["vite", "adverbe"],
           [HELP])
    s.step("Ctrl+Shift+Left", lambda: key("ctrl+shift+Left"), ["vite déplacé", "chevauche jardin"])
    s.step("Tab", lambda: key("Tab"), ["Résumé de la phrase", "Résumé ancien, Entrée pour le reconstruire"])
    s.step("Ctrl+Insert", lambda: key("ctrl+Insert"), ["Résumé ancien copié"])
    s.step("Enter", lambda: key("Return"), ["vite, adverbe"], ["Résumé ancien"])


run("hear-sentence", play)
