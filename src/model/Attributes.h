// The attribute dialog's list for a word, the storing of the row chosen in
// it, and the number toggle of nouns, determiners and adjectives.
#pragma once

#include "AttributeRows.h"
#include "Sentence.h"

// Which list the dialog shows.
constexpr i32 dialogTemps = 0;
constexpr i32 dialogMode = 1;
constexpr i32 dialogGenre = 2;
constexpr i32 dialogPersonne = 3;  // "Personne" for a verb, "Type" for a comparative

// The rows the dialog lists for the attribute dialogKind of word z. A noun,
// determiner or adjective lists its gender and a comparative its degree,
// whichever the list; a word of another kind has none.
AttributeRowList DialogRows(const Sentence& s, u16 z, i32 dialogKind);

// The row of that list showing word z's current value, or -1 when none does
// (a value the list does not offer, or several flags at once).
int CurrentRow(const Sentence& s, u16 z, i32 dialogKind);

// Stores the value of the chosen row into the record of zone z. A row past
// those offered stores what it stores for a verb with neither tense nor mood;
// a row outside every list (-1 for no row) changes nothing.
void ApplyDialogChoice(Sentence& s, u16 z, i32 dialogKind, int row);

// Whether the noun, determiner or adjective z is singular.
bool NombreChecked(const Sentence& s, u16 z);

// Flips the number of the noun, determiner or adjective z.
void ToggleSingulier(Sentence& s, u16 z);
