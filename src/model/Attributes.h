// Storing the attribute values chosen in the attribute dialog, and the
// number toggle of nouns, determiners and adjectives.
#pragma once

#include "Sentence.h"

// Which list the dialog shows.
constexpr i32 dialogTemps = 0;
constexpr i32 dialogMode = 1;
constexpr i32 dialogGenre = 2;
constexpr i32 dialogPersonne = 3;  // "Personne" for a verb, "Type" for a comparative

// Stores the value of the chosen row into the record of zone z. A row outside
// the list of values (-1 for no row) changes nothing.
void ApplyDialogChoice(Sentence& s, u16 z, i32 dialogKind, int row);

// Whether the noun, determiner or adjective z is singular.
bool NombreChecked(const Sentence& s, u16 z);

// Flips the number of the noun, determiner or adjective z.
void ToggleSingulier(Sentence& s, u16 z);
