/*
 * Offers the rows a word's attribute can take, cut from constant tables that live as long as the
 * program, so the spans handed out need no owner. Tense and mood limit each other: TempsRows
 * chooses by the mood and ModeRows by the tense, and the pairs they allow agree, so a change to
 * one needs its match in the other. A row number means something only with the list it was taken
 * from; RowOfValue leads from a stored value back to its row.
 */
#include "AttributeRows.h"

#include <algorithm>

namespace {

// Strings are Windows-1252: \xE9 is "é", \xE8 "è".
constexpr AttributeRow kGenre[] = {{"inconnu", nullptr, genreInconnu},
                                   {"f\xE9minin", nullptr, genreFeminin},
                                   {"masculin", nullptr, genreMasculin},
                                   {"neutre", nullptr, genreNeutre}};

// The first row has no full words, which is how Phrase.cpp tells an unset person from a set one
// and leaves it out of a word's description.
constexpr AttributeRow kPersonne[] = {
    {"inconnu", nullptr, personneInconnu},
    {"1er sing", "premi\xE8re personne du singulier", personne1S},
    {"2\xE8me sing", "deuxi\xE8me personne du singulier", personne2S},
    {"3\xE8me sing", "troisi\xE8me personne du singulier", personne3S},
    {"1er plur", "premi\xE8re personne du pluriel", personne1P},
    {"2\xE8me plur", "deuxi\xE8me personne du pluriel", personne2P},
    {"3\xE8me plur", "troisi\xE8me personne du pluriel", personne3P}};

constexpr AttributeRow kDegre[] = {{"inconnu", nullptr, degreInconnu},
                                   {"Comp sup", "comparatif de sup\xE9riorit\xE9", degreCompSup},
                                   {"Comp inf", "comparatif d'inf\xE9riorit\xE9", degreCompInf},
                                   {"Comp \xE9ga", "comparatif d'\xE9galit\xE9", degreCompEga},
                                   {"Sup rel", "superlatif relatif", degreSupRel},
                                   {"Sup abs", "superlatif absolu", degreSupAbs}};

// Rows that stand in several tense lists are defined once, so their caption and value cannot drift
// apart between lists.
constexpr AttributeRow kTempsAucun = {"aucun", nullptr, tempsAucun};
constexpr AttributeRow kPresent = {"pr\xE9sent", nullptr, tempsPresent};
constexpr AttributeRow kPasse = {"pass\xE9", nullptr, tempsPasse};
constexpr AttributeRow kImparfait = {"imparfait", nullptr, tempsImparfait};
constexpr AttributeRow kPlusQueParfait = {"plus-que-parfait", nullptr, tempsPlusQueParfait};
constexpr AttributeRow kPasse2 = {"pass\xE9 2", nullptr, tempsPasse2};

// Every tense; the indicative offers all but the last.
constexpr AttributeRow kTempsTous[] = {kTempsAucun,
                                       kPresent,
                                       {"pass\xE9 simple", nullptr, tempsPasse},
                                       kImparfait,
                                       kPlusQueParfait,
                                       {"futur", nullptr, tempsFutur},
                                       {"pass\xE9 compos\xE9", nullptr, tempsPasseCompose},
                                       {"futur ant\xE9rieur", nullptr, tempsFuturAnterieur},
                                       {"pass\xE9 ant\xE9rieur", nullptr, tempsPasseAnterieur},
                                       kPasse2};
// Row 3 is "passé 2" here but the imparfait in kTempsTous; tempsPasse is shown as "passé 1" here
// and "passé simple" there.
constexpr AttributeRow kTempsConditionnel[] = {kTempsAucun, kPresent, {"pass\xE9 1", nullptr, tempsPasse},
                                               kPasse2};
// The same values as the first five rows of kTempsTous, in the same order; only the caption of the
// past differs.
constexpr AttributeRow kTempsSubjonctif[] = {kTempsAucun, kPresent, kPasse, kImparfait, kPlusQueParfait};
constexpr AttributeRow kTempsAutres[] = {kTempsAucun, kPresent, kPasse};

constexpr AttributeRow kModeAucun = {"aucun", nullptr, modeAucun};
constexpr AttributeRow kConditionnel = {"conditionnel", nullptr, modeConditionnel};

// Every mood, in the order the list shows them; fewer tenses take the first
// two or three.
constexpr AttributeRow kModesTous[] = {kModeAucun,
                                       {"indicatif", nullptr, modeIndicatif},
                                       {"subjonctif", nullptr, modeSubjonctif},
                                       kConditionnel,
                                       {"imp\xE9ratif", nullptr, modeImperatif},
                                       {"infinitif", nullptr, modeInfinitif},
                                       {"participe", nullptr, modeParticipe}};
// Row 1 is the conditional here and the indicative in kModesTous, so a row number must be read
// against the list of the same tense.
constexpr AttributeRow kModesPasse2[] = {kModeAucun, kConditionnel};

}  // namespace

AttributeRowList GenreRows() { return kGenre; }
AttributeRowList PersonneRows() { return kPersonne; }
AttributeRowList DegreRows() { return kDegre; }

AttributeRowList TempsRows(u16 mode) {
    switch (mode) {
        case modeAucun: return kTempsTous;
        // The table has ten rows; keeping nine drops row 9, "passé 2", which has to stay last for
        // this cut.
        case modeIndicatif: return AttributeRowList(kTempsTous).first(std::size(kTempsTous) - 1);
        case modeConditionnel: return kTempsConditionnel;
        case modeSubjonctif: return kTempsSubjonctif;
        default: return kTempsAutres;
    }
}

AttributeRowList ModeRows(u16 temps) {
    switch (temps) {
        case tempsAucun:
        case tempsPresent:
        case tempsPasse: return kModesTous;
        case tempsImparfait:
        // Keeps "aucun", the indicative and the subjunctive, so the order of kModesTous decides
        // what is offered.
        case tempsPlusQueParfait: return AttributeRowList(kModesTous).first(3);
        case tempsPasse2: return kModesPasse2;
        default: return AttributeRowList(kModesTous).first(2);
    }
}

// Compares the whole value, so two flags set together match no row.
int RowOfValue(AttributeRowList rows, int value) {
    const auto it = std::find_if(rows.begin(), rows.end(), [value](const AttributeRow& r) { return r.value == value; });
    return it == rows.end() ? -1 : int(it - rows.begin());
}
