#!/usr/bin/python3
# What Orca says at each step of a short session of phrase by keyboard: two
# words typed, back to the first, the menu bar's next menu, the word's menu
# opened by key, a gender set, then set again with Enter in the list, the
# summary pressed, the two words linked, the drawing and the summary copied,
# a verb's person; and that none of the program's texts makes Orca say a
# punctuation mark.
# Run inside tests/harness/with-orca.sh (see orca_session.py); phrase must then
# close cleanly.
# Usage: tests/harness/with-orca.sh /usr/bin/python3 tests/hear-orca.py PHRASE_BINARY
from orca_session import key, run, type_text


def play(s):
    s.step("start", lambda: None, ["Phrase, schéma de la phrase"])
    s.activate_window()

    s.step("Ctrl+Insert", lambda: key("ctrl+Insert"), ["Rien à copier"])
    s.step("Ctrl+D", lambda: key("ctrl+d"), ["Nouveau déterminant"])
    s.step("Le, Enter", lambda: (type_text("Le"), key("Return")), ["Le"])
    s.step("Ctrl+N", lambda: key("ctrl+n"), ["Nouveau nom"])
    s.step("chats, Enter", lambda: (type_text("chats"), key("Return")), ["chats"])
    s.step("Home", lambda: key("Home"), ["Le", "déterminant, genre inconnu, singulier", "1 sur 2"])
    # The next menu of the bar, at its first item, not the drawing.
    s.step("F10, Right", lambda: key("F10", "Right"), ["Nouveau", "Adjectif", "1 sur 9"],
           ["Schéma de la phrase"])
    s.step("Escape", lambda: key("Escape"), ["Nouveau"])
    s.step("Escape", lambda: key("Escape"), ["Le"])
    s.step("Menu", lambda: key("Menu"), ["Modifier", "1 sur 5"])
    s.step("Down", lambda: key("Down"), ["Genre", "2 sur 5"])
    s.step("Enter", lambda: key("Return"),
           ["Genre du déterminant Le", "Genre, inconnu. Actuellement genre inconnu"], ["Form1", "Form2"])
    s.step("Down", lambda: key("Down"), ["féminin"])
    s.step("Tab, Enter", lambda: key("Tab", "Return"),
           ["Le", "déterminant, féminin, singulier"], ["Form1"])
    # Opened again, the keys are in the list, whatever had them last;
    # Enter there acts as "Valider".
    s.step("Menu", lambda: key("Menu"), ["Modifier", "1 sur 5"])
    s.step("Down, Enter", lambda: key("Down", "Return"),
           ["Actuellement féminin", "liste déroulante"], ["Valider"])
    s.step("Tab, Shift+Tab", lambda: key("Tab", "shift+Tab"), ["liste déroulante"])
    # The list stands on the value, féminin: the next row is masculin.
    s.step("Down", lambda: key("Down"), ["masculin"], ["désélectionné"])
    s.step("Enter", lambda: key("Return"), ["déterminant, masculin, singulier"])
    s.step("Tab", lambda: key("Tab"),
           ["Résumé de la phrase", "bouton", "Entrée ou Espace pour construire le résumé"])
    s.step("Enter", lambda: key("Return"),
           ["Le, déterminant, masculin, singulier. chats, nom, genre inconnu, singulier"])
    s.step("Shift+Tab", lambda: key("shift+Tab"), ["Le"])
    s.step("Tab", lambda: key("Tab"), ["Résumé de la phrase", "Le, déterminant, masculin"], ["Le(m/s)"],
           count=("Le, déterminant, masculin", 1))
    s.step("Shift+Tab", lambda: key("shift+Tab"), ["Le"])
    s.step("Space", lambda: key("space"), ["Relier Le. Choisir le mot d'arrivée"])
    s.step("Right", lambda: key("Right"), ["chats"])
    s.step("Space", lambda: key("space"), ["Le relié à chats"])
    s.step("Ctrl+Insert", lambda: key("ctrl+Insert"), ["Schéma copié"])
    s.step("Tab, Ctrl+Shift+C", lambda: key("Tab", "ctrl+shift+c"), ["Résumé copié"])
    # A verb's person: the dialog named by what it sets, its rows said in
    # full words where the list shows them abbreviated.
    s.step("Ctrl+V, dorment, Enter", lambda: (key("ctrl+v"), type_text("dorment"), key("Return")),
           ["dorment", "verbe"])
    s.step("Menu, Down, Down, Enter", lambda: key("Menu", "Down", "Down", "Return"),
           ["Personne du verbe dorment", "Actuellement personne inconnue"], ["Verbe"])
    s.step("Down", lambda: key("Down"), ["première personne du singulier"], ["1er sing"])
    s.step("Escape", lambda: key("Escape"), ["dorment"])


run("hear-orca", play)
