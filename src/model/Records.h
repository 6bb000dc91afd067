// The records of the sentence: one box and one text per word, and one
// category record carrying the word's attributes and its links to other words.
// Links are 16-bit indices with NoLink for "none"; fields that nothing reads
// are kept so every record keeps its full shape.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using i32 = std::int32_t;

// The one "none" value of every index, link and zone result; compared as the
// unsigned 65535, never as -1.
constexpr u16 NoLink = 0xFFFF;

// Kind codes stored in Tzone::kind.
constexpr i32 kindGN = 3;
constexpr i32 kindVerbe = 256;
constexpr i32 kindNom = 512;
constexpr i32 kindDet = 768;
constexpr i32 kindAdj = 1024;
constexpr i32 kindComp = 1280;
constexpr i32 kindAdv = 1536;
constexpr i32 kindPrep = 1792;

// Gender (genre, genreVerbe): small ordinals.
constexpr u8 genreInconnu = 0, genreFeminin = 1, genreMasculin = 2, genreNeutre = 3;

// Tense (temps): single-bit flags, 0 for none.
constexpr u16 tempsAucun = 0, tempsPresent = 1, tempsPasse = 2, tempsFutur = 4,
              tempsImparfait = 8, tempsPasseCompose = 16, tempsPasseAnterieur = 32,
              tempsFuturAnterieur = 64, tempsPlusQueParfait = 128, tempsPasse2 = 256;

// Mood (mode): ordinals, not in the order the dialog lists them.
constexpr u16 modeAucun = 0, modeIndicatif = 1, modeConditionnel = 2, modeSubjonctif = 3,
              modeImperatif = 4, modeInfinitif = 5, modeParticipe = 6;

// Person (personne): single-bit flags.
constexpr u8 personneInconnu = 0, personne1S = 1, personne2S = 2, personne3S = 4,
             personne1P = 8, personne2P = 16, personne3P = 32;

// Degree of comparison (degre): single-bit flags.
constexpr u8 degreInconnu = 0, degreCompSup = 1, degreCompInf = 2, degreCompEga = 4,
             degreSupRel = 8, degreSupAbs = 16;

// The box of one word, in surface pixels.
struct Tzone {
    u16 left;
    u16 top;
    u16 right;
    u16 bottom;
    i32 kind;
    i32 index;  // into the table of the kind (gns for kindGN)

    // Centre on the unsigned coordinates widened to 32 bits.
    i32 centreX() const { return (i32(left) + i32(right)) >> 1; }
    i32 centreY() const { return (i32(top) + i32(bottom)) >> 1; }
    i32 width() const { return i32(right) - i32(left); }
    i32 height() const { return i32(bottom) - i32(top); }
};

// The text of one word, same index as its Tzone. text holds Windows-1252 bytes.
struct Tmot {
    std::string text;
    i32 width;
    i32 height;
};

// Groupe nominal.
struct Tgn {
    u16 zone;
    u16 nom;
    u16 det;
    u16 adj;
    u16 link4, link5, link6;
    u8 flag;
    u16 link7;
};

struct Tverbe {
    u16 zone;
    u16 temps;
    u16 temps2;
    u16 mode;
    u8 personne;
    u16 extra;
    u16 link1;
    u8 flag1, flag2;
    u16 link2;
    u16 gnLink1;
    u16 gnLink2;
    i32 genreVerbe;
};

struct Tnom {
    u16 zone;
    u8 genre;
    u8 singulier;
    u16 det;
    u16 adj;
    u16 gn;
    u16 extra;
    u16 gnOwner;
};

struct Tdet {
    u16 zone;
    u8 genre;
    u8 singulier;
    u16 extra;
    i32 extra32;
    u8 flag1, flag2, flag3;
    u16 nom;
};

struct Tadj {
    u16 zone;
    u8 flag1;
    u8 genre;
    u8 singulier;
    u16 extra;
    u16 gn;
    u16 nom;
    u16 gnOwner;
    u16 comp;
    u8 flag2;
};

struct Tcomp {
    u16 zone;
    u16 adj;
    u8 degre;
    u16 link2;
    u8 flag;
    u16 link3;
};

struct Tadv {
    u16 zone;
    u16 link;
    u8 flag;
    u16 extra;
};

struct Tprep {
    u16 zone;
    u16 extra1;
    u16 nom1;
    u16 nom2;
    u16 extra2;
    u8 flag;
};

// Every record is a plain value: a zero-filled entry is a valid free entry.
static_assert(std::is_trivially_copyable_v<Tzone> && std::is_trivially_copyable_v<Tgn> &&
              std::is_trivially_copyable_v<Tverbe> && std::is_trivially_copyable_v<Tnom> &&
              std::is_trivially_copyable_v<Tdet> && std::is_trivially_copyable_v<Tadj> &&
              std::is_trivially_copyable_v<Tcomp> && std::is_trivially_copyable_v<Tadv> &&
              std::is_trivially_copyable_v<Tprep>);
