/*
 * Links a word and a list number to one field of the word's record and the rows that field may
 * take. WithList makes that choice once, and listing, finding the current row and storing a choice
 * all pass through it, so a row number means the same in each as long as the verb's mood and tense
 * have not changed in between. The number of a noun, determiner or adjective is reached apart,
 * through Singulier.
 */
#include "Attributes.h"

#include <cstddef>
#include <type_traits>

namespace {

// Calls f with the field the list dialogKind sets on word z, the rows it
// offers, and the list a verb with neither tense nor mood is offered.
template <class S, class F>
void WithList(S& s, u16 z, i32 dialogKind, F&& f) {
    const Tzone& zone = s.zones[z];
    switch (zone.kind) {
        case kindVerbe: {
            auto& r = s.verbes[zone.index];
            switch (dialogKind) {
                // The tense rows depend on the verb's mood, and the mood rows below on its tense;
                // the third argument is the list with that limit lifted.
                case dialogTemps: f(r.temps, TempsRows(r.mode), TempsRows(modeAucun)); break;
                case dialogMode: f(r.mode, ModeRows(r.temps), ModeRows(tempsAucun)); break;
                case dialogGenre: f(r.genreVerbe, GenreRows(), GenreRows()); break;
                case dialogPersonne: f(r.personne, PersonneRows(), PersonneRows()); break;
                default: break;
            }
            break;
        }
        case kindNom: f(s.noms[zone.index].genre, GenreRows(), GenreRows()); break;
        case kindDet: f(s.dets[zone.index].genre, GenreRows(), GenreRows()); break;
        case kindAdj: f(s.adjs[zone.index].genre, GenreRows(), GenreRows()); break;
        case kindComp: f(s.comps[zone.index].degre, DegreRows(), DegreRows()); break;
        default: break;
    }
}

// The singulier field of a noun, determiner or adjective zone; null otherwise.
template <class S>
auto Singulier(S& s, u16 z) -> decltype(&s.noms[0].singulier) {
    const Tzone& zone = s.zones[z];
    switch (zone.kind) {
        case kindNom: return &s.noms[zone.index].singulier;
        case kindDet: return &s.dets[zone.index].singulier;
        case kindAdj: return &s.adjs[zone.index].singulier;
        default: return nullptr;
    }
}

}  // namespace

AttributeRowList DialogRows(const Sentence& s, u16 z, i32 dialogKind) {
    AttributeRowList rows;
    WithList(s, z, dialogKind, [&](const auto&, AttributeRowList offered, AttributeRowList) { rows = offered; });
    return rows;
}

int CurrentRow(const Sentence& s, u16 z, i32 dialogKind) {
    int row = -1;
    WithList(s, z, dialogKind, [&](const auto& field, AttributeRowList offered, AttributeRowList) {
        row = RowOfValue(offered, int(field));
    });
    return row;
}

void ApplyDialogChoice(Sentence& s, u16 z, i32 dialogKind, int row) {
    if (row < 0) return;
    const auto at = std::size_t(row);
    WithList(s, z, dialogKind, [at](auto& field, AttributeRowList offered, AttributeRowList unset) {
        // A verb in the infinitive is offered three tenses, so row 5 is looked up in the whole
        // list and stores the futur; row 12 is past both lists and stores nothing.
        const AttributeRowList rows = at < offered.size() ? offered : unset;
        if (at < rows.size()) field = std::remove_reference_t<decltype(field)>(rows[at].value);
    });
}

bool NombreChecked(const Sentence& s, u16 z) {
    const u8* singulier = Singulier(s, z);
    return singulier && *singulier != 0;
}

void ToggleSingulier(Sentence& s, u16 z) {
    // Turns 1 into 0 and 0 into 1; a word without a number gives null and is left alone.
    if (u8* singulier = Singulier(s, z)) *singulier ^= 1;
}
