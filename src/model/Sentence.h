// The sentence under construction: parallel tables of boxes, texts and
// category records. Every table holds count + 1 entries; the last one is the
// free entry, and zones[nbMots] is the pending box (the word being typed, or
// the ghost being dragged). Words are only ever appended.
#pragma once

#include <string>
#include <vector>

#include "Records.h"

struct Size {
    i32 width = 0;
    i32 height = 0;
};

class Sentence {
public:
    std::vector<Tzone> zones;
    std::vector<Tmot> mots;
    std::vector<Tgn> gns;
    std::vector<Tverbe> verbes;
    std::vector<Tnom> noms;
    std::vector<Tdet> dets;
    std::vector<Tadj> adjs;
    std::vector<Tcomp> comps;
    std::vector<Tadv> advs;
    std::vector<Tprep> preps;

    u16 nbMots = 0;  // shared by zones and mots
    u16 nbGNs = 0;
    u16 nbVerbes = 0;
    u16 nbNoms = 0;
    u16 nbDets = 0;
    u16 nbAdjs = 0;
    u16 nbComps = 0;
    u16 nbAdvs = 0;
    u16 nbPreps = 0;

    // At most this many committed entries per table: 0xFFFF is NoLink.
    static constexpr int kMaxEntries = 65535;

    void ResetCounts();
    // Gives every table its count + 1 entries (after ResetCounts: one free entry each).
    void CreateTables();
    // Empties every table; counts are left as they are.
    void ReleaseTables();

    Tzone& pending() { return zones[nbMots]; }

    // The groupe nominal that moves along with zone z (the group itself, its
    // head noun, its determiner or adjective), or NoLink.
    u16 GroupOf(i32 z) const;

    // Whether one more word of this kind (two zones for a groupe nominal)
    // still fits without any index reaching NoLink.
    bool CanAdd(i32 kind) const;

    // Each Add turns the pending box into a committed word with the given
    // text and returns its zone index. Sizing and drawing the box is the
    // caller's (the drawing layer's) part.
    u16 AddVerbe(const std::string& text);
    u16 AddNom(u16 link, const std::string& text);
    u16 AddDet(u16 link, const std::string& text);
    u16 AddAdj(u16 link, const std::string& text);
    u16 AddComp(u16 link, const std::string& text);
    u16 AddAdv(u16 link, const std::string& text);
    u16 AddPrep(u16 link, const std::string& text);
    // Adds the groupe nominal (sized from the measured text, its own text left
    // empty) and its head noun with the same text, in the zone right after it.
    // Returns the groupe nominal's zone.
    u16 AddGN(const std::string& text, Size measured);
    // The Add operation of the pending box's kind, with no link; measured is
    // the text's size, used by a groupe nominal. Returns the new zone.
    u16 AddPending(const std::string& text, Size measured);

private:
    template <class T, class SetFields>
    u16 AddWord(std::vector<T>& table, u16& count, const std::string& text, SetFields setFields);
};
