#include "Attributes.h"

#include <array>

namespace {

// Stores values[row] into field when the row is in range.
template <class Field, class Value, std::size_t N>
void StoreRow(Field& field, const std::array<Value, N>& values, int row) {
    if (row >= 0 && std::size_t(row) < N) field = Field(values[std::size_t(row)]);
}

void ApplyToVerbe(Tverbe& r, i32 dialogKind, int row) {
    switch (dialogKind) {
        case dialogTemps: {
            // With the conditional, the fourth row is "passé 2".
            const u16 fourth = r.mode == modeConditionnel ? tempsPasse2 : tempsImparfait;
            const std::array<u16, 10> values = {
                tempsAucun,          tempsPresent,      tempsPasse,          fourth,
                tempsPlusQueParfait, tempsFutur,        tempsPasseCompose,   tempsFuturAnterieur,
                tempsPasseAnterieur, tempsPasse2};
            StoreRow(r.temps, values, row);
            break;
        }
        case dialogMode: {
            // After "passé 2" the only mood offered is the conditional.
            const u16 second = r.temps == tempsPasse2 ? modeConditionnel : modeIndicatif;
            const std::array<u16, 7> values = {modeAucun,      second,        modeSubjonctif,
                                               modeConditionnel, modeImperatif, modeInfinitif,
                                               modeParticipe};
            StoreRow(r.mode, values, row);
            break;
        }
        case dialogGenre: {
            constexpr std::array<i32, 4> values = {0, 1, 2, 3};
            StoreRow(r.genreVerbe, values, row);
            break;
        }
        case dialogPersonne: {
            constexpr std::array<u8, 7> values = {personneInconnu, personne1S, personne2S, personne3S,
                                                  personne1P,      personne2P, personne3P};
            StoreRow(r.personne, values, row);
            break;
        }
        default: break;
    }
}

constexpr std::array<u8, 4> kGenres = {genreInconnu, genreFeminin, genreMasculin, genreNeutre};
constexpr std::array<u8, 6> kDegres = {degreInconnu, degreCompSup, degreCompInf,
                                       degreCompEga, degreSupRel,  degreSupAbs};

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

void ApplyDialogChoice(Sentence& s, u16 z, i32 dialogKind, int row) {
    const Tzone& zone = s.zones[z];
    switch (zone.kind) {
        case kindVerbe: ApplyToVerbe(s.verbes[zone.index], dialogKind, row); break;
        case kindNom: StoreRow(s.noms[zone.index].genre, kGenres, row); break;
        case kindDet: StoreRow(s.dets[zone.index].genre, kGenres, row); break;
        case kindAdj: StoreRow(s.adjs[zone.index].genre, kGenres, row); break;
        case kindComp: StoreRow(s.comps[zone.index].degre, kDegres, row); break;
        default: break;
    }
}

bool NombreChecked(const Sentence& s, u16 z) {
    const u8* singulier = Singulier(s, z);
    return singulier && *singulier != 0;
}

void ToggleSingulier(Sentence& s, u16 z) {
    if (u8* singulier = Singulier(s, z)) *singulier ^= 1;
}
