/*
 * Puts the sentence and its words into French, in Windows-1252, for the caption line, the spoken
 * descriptions and the attribute dialog's texts, without changing the sentence. AttributesOf turns
 * a word's record into pointers to constant terms; BuildPhrase takes their abbreviations and
 * DescribeWord their full words, so the two cannot disagree. Persons and degrees have no term
 * here: their words come from the dialog's own rows.
 */
#include "Phrase.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "Attributes.h"

namespace {

// Each attribute value with the summary's abbreviation and its full French
// word, so both read from one table. Strings are Windows-1252: \xE9 is "é".
struct Term {
    const char* abbreviation;
    const char* word;
};

// Indexed by the stored value through Pick, so the entries have to stand in the order of the
// gender values.
constexpr std::array<Term, 4> kGenre = {{{"?", "genre inconnu"}, {"f", "f\xE9minin"},
                                         {"m", "masculin"},      {"n", "neutre"}}};
// Indexed by the singulier field: 0 is plural, 1 singular.
constexpr std::array<Term, 2> kNombre = {{{"p", "pluriel"}, {"s", "singulier"}}};
// Indexed by the stored mood, not by the dialog's row: entry 2 is the conditional here, while row
// 2 of the dialog's full list is the subjunctive.
constexpr std::array<Term, 7> kMode = {{{"?", "mode inconnu"},
                                        {"ind", "indicatif"},
                                        {"cond", "conditionnel"},
                                        {"sub", "subjonctif"},
                                        {"imp", "imp\xE9ratif"},
                                        {"inf", "infinitif"},
                                        {"part", "participe"}}};
// Tenses: none, then by bit 1, 2, 4, ... 256.
constexpr Term kTempsAucun = {"?", "temps inconnu"};
constexpr std::array<Term, 9> kTempsBit = {{{"pr\xE9", "pr\xE9sent"},
                                            {"pas", "pass\xE9"},
                                            {"fut", "futur"},
                                            {"imp", "imparfait"},
                                            {"pc", "pass\xE9 compos\xE9"},
                                            {"pant", "pass\xE9 ant\xE9rieur"},
                                            {"fant", "futur ant\xE9rieur"},
                                            {"pqp", "plus-que-parfait"},
                                            {"pas2", "pass\xE9 deuxi\xE8me forme"}}};
constexpr Term kUnknown = {"?", "inconnu"};

template <std::size_t N>
const Term& Pick(const std::array<Term, N>& table, unsigned i) {
    // A value past the table reads as unknown instead of indexing outside it.
    return i < N ? table[i] : kUnknown;
}

// A tense is one flag, and its bit position is the index: 8 is bit 3, the imparfait. No bit, two
// bits at once (3), or a bit past the table (512 is bit 9, the last entry is 8) all read as no
// tense.
const Term& Temps(u16 temps) {
    if (temps == 0 || !std::has_single_bit(unsigned(temps))) return kTempsAucun;
    const unsigned bit = std::countr_zero(unsigned(temps));
    return bit < kTempsBit.size() ? kTempsBit[bit] : kTempsAucun;
}

// The full words of the dialog's row storing value: a person or a degree,
// left out of the summary and read aloud once set. Null when unset or when
// no row stores it.
const char* ValueWords(AttributeRowList rows, unsigned value) {
    // Of use for persons and degrees only: the gender, tense and mood rows carry no full words, so
    // they would give null for every value.
    const int row = RowOfValue(rows, int(value));
    return row < 0 ? nullptr : rows[std::size_t(row)].words;
}

// The attributes of a word: gender and number, or mood and tense, or none;
// a verb's person or a comparative's degree is never abbreviated.
struct Attributes {
    // Set together with second or not at all; Abbreviated tests first alone and then reads both.
    const Term* first = nullptr;
    const Term* second = nullptr;
    const char* extra = nullptr;
};

Attributes GenreNombre(u8 genre, u8 singulier) {
    return {&Pick(kGenre, genre), &Pick(kNombre, singulier)};
}

Attributes AttributesOf(const Sentence& s, const Tzone& z) {
    switch (z.kind) {
        case kindVerbe: {
            const Tverbe& r = s.verbes[z.index];
            return {&Pick(kMode, r.mode), &Temps(r.temps), ValueWords(PersonneRows(), r.personne)};
        }
        case kindNom: return GenreNombre(s.noms[z.index].genre, s.noms[z.index].singulier);
        case kindDet: return GenreNombre(s.dets[z.index].genre, s.dets[z.index].singulier);
        case kindAdj: return GenreNombre(s.adjs[z.index].genre, s.adjs[z.index].singulier);
        case kindComp: return {nullptr, nullptr, ValueWords(DegreRows(), s.comps[z.index].degre)};
        default: return {};
    }
}

// "(m/s)", or for a verb "(ind/pré)".
std::string Abbreviated(const Attributes& a) {
    // Comparatives, adverbs, prepositions and groupes nominaux have no pair, so nothing follows
    // their text in the caption.
    if (!a.first) return {};
    return std::string("(") + a.first->abbreviation + "/" + a.second->abbreviation + ")";
}

struct KindNames {
    i32 kind;
    const char* name;
    // A whole phrase rather than a prefix and the name, since the adjective agrees: Nouveau,
    // Nouvel, Nouvelle.
    const char* newWord;
};

constexpr std::array<KindNames, 8> kKinds = {{
    {kindGN, "groupe nominal", "Nouveau groupe nominal"},
    {kindVerbe, "verbe", "Nouveau verbe"},
    {kindNom, "nom", "Nouveau nom"},
    {kindDet, "d\xE9terminant", "Nouveau d\xE9terminant"},
    {kindAdj, "adjectif", "Nouvel adjectif"},
    {kindComp, "comparatif ou superlatif", "Nouveau comparatif ou superlatif"},
    {kindAdv, "adverbe", "Nouvel adverbe"},
    {kindPrep, "pr\xE9position", "Nouvelle pr\xE9position"},
}};

// Searches by kind, so the order of kKinds is free; on null the callers fall back to a general
// "mot".
const KindNames* FindKind(i32 kind) {
    const auto it = std::find_if(kKinds.begin(), kKinds.end(), [kind](const KindNames& k) { return k.kind == kind; });
    return it == kKinds.end() ? nullptr : &*it;
}

// The words of a person or degree, or `none` when unset or not one of the rows.
std::string ValueWordsOr(AttributeRowList rows, unsigned value, const char* none) {
    const char* words = ValueWords(rows, value);
    return words ? words : none;
}

}  // namespace

// Word i has its text in mots[i] and its kind in zones[i]. A masculine singular "chat" adds "
// chat(m/s)"; an empty sentence leaves "phrase :" alone.
std::string BuildPhrase(const Sentence& s) {
    std::string caption = "phrase :";
    for (u16 i = 0; i < s.nbMots; ++i)
        caption += " " + s.mots[i].text + Abbreviated(AttributesOf(s, s.zones[i]));
    return caption;
}

std::string KindName(i32 kind) {
    const KindNames* k = FindKind(kind);
    return k ? k->name : "mot";
}

std::string NewWordName(i32 kind) {
    const KindNames* k = FindKind(kind);
    return k ? k->newWord : "Nouveau mot";
}

// Gives for instance "verbe, indicatif, présent, troisième personne du singulier". An unset
// gender, mood or tense is still said, as "genre inconnu"; an unset person or degree is left out.
std::string DescribeWord(const Sentence& s, u16 z) {
    const Tzone& zone = s.zones[z];
    const Attributes a = AttributesOf(s, zone);
    std::string text = KindName(zone.kind);
    for (const Term* t : {a.first, a.second})
        if (t) text += std::string(", ") + t->word;
    if (a.extra) text += std::string(", ") + a.extra;
    return text;
}

std::string DescribePhrase(const Sentence& s) {
    if (s.nbMots == 0) return "aucun mot";
    std::string text;
    for (u16 i = 0; i < s.nbMots; ++i) {
        if (i > 0) text += ". ";
        // A word with no text yet starts at its kind, without a stray comma.
        if (!s.mots[i].text.empty()) text += s.mots[i].text + ", ";
        text += DescribeWord(s, i);
    }
    return text;
}

std::string WordName(const Sentence& s, u16 z) {
    const Tzone& zone = s.zones[z];
    if (zone.kind != kindGN) return s.mots[z].text;
    const Tgn& gn = s.gns[zone.index];
    std::vector<u16> held;
    // A link is an index into the dets, adjs or noms records, whose zone field leads back to the
    // word and its text.
    if (gn.det != NoLink) held.push_back(s.dets[gn.det].zone);
    if (gn.adj != NoLink) held.push_back(s.adjs[gn.adj].zone);
    if (gn.nom != NoLink) held.push_back(s.noms[gn.nom].zone);
    // The links are gathered as determiner, adjective, noun; sorting by zone number restores the
    // order of the sentence. With "le" 0, "chat" 1 and "noir" 2, the name is "groupe nominal le
    // chat noir", not "le noir chat".
    std::sort(held.begin(), held.end());
    std::string name = KindName(kindGN);
    for (const u16 w : held) name += " " + s.mots[w].text;
    return name;
}

std::string AttributeTitle(i32 kind, i32 dialogKind) {
    if (dialogKind == dialogGenre) {
        switch (kind) {
            case kindVerbe: return "Genre de la personne du verbe";
            case kindNom: return "Genre du nom";
            case kindDet: return "Genre du d\xE9terminant";
            case kindAdj: return "Genre de l'adjectif";
            default: return "Genre";
        }
    }
    if (kind == kindComp) return "Type du comparatif";
    switch (dialogKind) {
        case dialogTemps: return "Temps du verbe";
        case dialogMode: return "Mode du verbe";
        default: return "Personne du verbe";
    }
}

std::string AttributeDialogName(const Sentence& s, u16 z, i32 dialogKind) {
    const std::string title = AttributeTitle(s.zones[z].kind, dialogKind);
    const std::string word = WordName(s, z);
    // With no text the title stands alone, so it does not end in a space.
    return word.empty() ? title : title + " " + word;
}

// Reads the record itself, not the rows offered, so it also names a value the current list lacks:
// for a verb in the infinitive whose tense is the futur, CurrentRow gives -1 and this gives
// "futur".
std::string AttributeValue(const Sentence& s, u16 z, i32 dialogKind) {
    const Tzone& zone = s.zones[z];
    switch (zone.kind) {
        case kindVerbe: {
            const Tverbe& r = s.verbes[zone.index];
            switch (dialogKind) {
                case dialogTemps: return Temps(r.temps).word;
                case dialogMode: return Pick(kMode, r.mode).word;
                case dialogGenre: return Pick(kGenre, unsigned(r.genreVerbe)).word;
                // The fallback serves both an unset person and a value that matches no row, such
                // as several flags at once.
                default: return ValueWordsOr(PersonneRows(), r.personne, "personne inconnue");
            }
        }
        case kindNom: return Pick(kGenre, s.noms[zone.index].genre).word;
        case kindDet: return Pick(kGenre, s.dets[zone.index].genre).word;
        case kindAdj: return Pick(kGenre, s.adjs[zone.index].genre).word;
        case kindComp: return ValueWordsOr(DegreRows(), s.comps[zone.index].degre, "type inconnu");
        default: return {};
    }
}

// Empty for a row outside the list and for a row whose caption is read as shown: in a verb's
// person list, row 1 gives "première personne du singulier" and row 0 nothing.
std::string RowWords(const Sentence& s, u16 z, i32 dialogKind, int row) {
    const AttributeRowList rows = DialogRows(s, z, dialogKind);
    if (row < 0 || std::size_t(row) >= rows.size()) return {};
    const char* words = rows[std::size_t(row)].words;
    return words ? words : "";
}

std::string AttributeDialogDescription(const Sentence& s, u16 z, i32 dialogKind, const std::string& field,
                                       const std::string& row) {
    // The row is the one passed in, while the part after "Actuellement" comes from the record, so
    // the two differ until a new choice is stored.
    return field + ", " + row + ". Actuellement " + AttributeValue(s, z, dialogKind);
}
