// The rows of the attribute dialog's lists, one table per attribute: each
// row's caption as the list shows it, its full words where a screen reader
// says more than the caption, and the value choosing it stores, side by side.
// Windows-1252 bytes.
#pragma once

#include <span>

#include "Records.h"

struct AttributeRow {
    const char* caption;
    const char* words;  // null where the caption is read as shown
    u16 value;
};

using AttributeRowList = std::span<const AttributeRow>;

// A word's gender, or the gender of a verb's person.
AttributeRowList GenreRows();
// A verb's person: "inconnu", then one flag a row.
AttributeRowList PersonneRows();
// A comparative's degree, its "Type": "inconnu", then one flag a row.
AttributeRowList DegreRows();

// The tenses a verb in `mode` is offered. With no mood, every tense; in the
// indicative all but "passé 2". The conditional has two pasts, its fourth
// row "passé 2" where the others have the imparfait.
AttributeRowList TempsRows(u16 mode);

// The moods a verb in `temps` is offered. After "passé 2" the only mood is
// the conditional, in the second row where the others have the indicative.
AttributeRowList ModeRows(u16 temps);

// The index of the row storing `value`, or -1 when no row stores it.
int RowOfValue(AttributeRowList rows, int value);
