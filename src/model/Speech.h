// The program's own texts for a screen reader to speak, beside the model's
// words (Phrase.h gives a word's kind and attributes in full words). A
// screen reader at its default punctuation level says most marks aloud
// ("deux points", "guillemet ouvrant", "tiret cadratin"): these use commas
// and full stops only. Windows-1252.
#pragma once

#include <string>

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
std::string MovedText(const Sentence& s, u16 z);

// The summary frame: what it is, and how to build a summary before one is
// built (its description is then the summary in words, DescribePhrase).
std::string SummaryName();
std::string SummaryHelp();

// What a copy put on the clipboard: the drawing's picture, the summary, or
// nothing, the surface being blank.
enum class Copied { Picture, Summary, Nothing };
std::string CopiedText(Copied what);
