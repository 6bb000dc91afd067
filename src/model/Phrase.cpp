#include "Phrase.h"

#include <array>
#include <bit>

namespace {

// Strings are Windows-1252: \xE9 is "é".
constexpr std::array<const char*, 4> kGenre = {"?", "f", "m", "n"};
constexpr std::array<const char*, 2> kNombre = {"p", "s"};
constexpr std::array<const char*, 7> kMode = {"?", "ind", "cond", "sub", "imp", "inf", "part"};
// Tense endings by bit: none, 1, 2, 4, ... 256.
constexpr const char* kTempsAucun = "?)";
constexpr std::array<const char*, 9> kTempsBit = {"pr\xE9)", "pas)", "fut)",  "imp)", "pc)",
                                                  "pant)",   "fant)", "pqp)", "pas2)"};

template <std::size_t N>
const char* Pick(const std::array<const char*, N>& table, unsigned i) {
    return i < N ? table[i] : "?";
}

const char* TempsEnding(u16 temps) {
    if (temps == 0 || !std::has_single_bit(unsigned(temps))) return kTempsAucun;
    const unsigned bit = std::countr_zero(unsigned(temps));
    return bit < kTempsBit.size() ? kTempsBit[bit] : kTempsAucun;
}

std::string GenreNombre(u8 genre, u8 singulier) {
    return std::string("(") + Pick(kGenre, genre) + "/" + Pick(kNombre, singulier) + ")";
}

std::string Attributes(const Sentence& s, const Tzone& z) {
    switch (z.kind) {
        case kindVerbe: {
            const Tverbe& r = s.verbes[z.index];
            return std::string("(") + Pick(kMode, r.mode) + "/" + TempsEnding(r.temps);
        }
        case kindNom: return GenreNombre(s.noms[z.index].genre, s.noms[z.index].singulier);
        case kindDet: return GenreNombre(s.dets[z.index].genre, s.dets[z.index].singulier);
        case kindAdj: return GenreNombre(s.adjs[z.index].genre, s.adjs[z.index].singulier);
        default: return {};
    }
}

}  // namespace

std::string BuildPhrase(const Sentence& s) {
    std::string caption = "phrase :";
    for (u16 i = 0; i < s.nbMots; ++i)
        caption += " " + s.mots[i].text + Attributes(s, s.zones[i]);
    return caption;
}
