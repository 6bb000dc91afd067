// The program's own texts for a screen reader to speak, beside the model's
// words (Phrase.h gives a word's kind and attributes in full words). A
// screen reader at its default punctuation level says most marks aloud
// ("deux points", "guillemet ouvrant", "tiret cadratin"): these use commas
// and full stops only. Windows-1252.
#pragma once

#include <string>
#include <vector>

#include "Sentence.h"

// The main window: "Phrase, schéma de la phrase".
std::string WindowName();

// The drawing surface, read as a list of its words, and its keys.
std::string SurfaceName();
std::string SurfaceHelp();

// What the keys did to the drawing: a connector started from word `from`,
// drawn to word `to`, or dropped; word z moved.
std::string LinkStartedText(const Sentence& s, u16 from);
std::string LinkedText(const Sentence& s, u16 from, u16 to);
std::string LinkDroppedText();
// Word z moved, said with the words just before and after where it landed
// in the reading order of the boxes (NoLink where none): "paisiblement
// déplacé, après dorment, avant dans".
// With the words its box and theirs now hide text of ("chevauche filet"),
// and whether the redraw erased connectors.
std::string MovedText(const Sentence& s, u16 z, u16 before = NoLink, u16 after = NoLink,
                      const std::vector<u16>& overlaps = {}, bool linksErased = false);
// A new word z whose box and others' hide text: "sur chevauche filet".
std::string AddedOverText(const Sentence& s, u16 z, const std::vector<u16>& overlaps);
// A redraw erased the connectors: "Liens effacés".
std::string LinksErasedText();
// Word z's description (DescribeWord), followed by what the connectors
// drawn on the surface link it to, the words `others`: ", relié à dorment",
// ", relié à chats et à dorment", ", relié à Les, à chats et à dorment";
// the description alone for none.
std::string DescribeConnectedWord(const Sentence& s, u16 z, const std::vector<u16>& others);
// A rename left for a new word of this kind: "Renommage abandonné. Nouvel
// adverbe".
std::string RenameAbandonedText(i32 kind);

// The summary frame: what it is, and how to build a summary before one is
// built (its description is then the summary in words, DescribePhrase).
std::string SummaryName();
std::string SummaryHelp();
// Said before the summary in words while the sentence has changed since it
// was built.
std::string StaleSummaryText();

// What a copy put on the clipboard: the drawing's picture, the summary (one
// older than the sentence), or nothing, the surface being blank.
enum class Copied { Picture, Summary, StaleSummary, Nothing };
std::string CopiedText(Copied what);

// The window going into or out of the presentation at the board.
std::string PresentationText(bool presenting);
// The drawing switched to the high-contrast palette, "Contraste élevé", or
// back to the classic colours, "Couleurs normales".
std::string ContrastText(bool high);
