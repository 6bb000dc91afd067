/*
 * Appends words to the sentence's parallel tables, keeping one free entry past each count. The
 * pending box becomes the word in place: an Add fills the free entries, raises the counts and
 * grows the tables for the next word. ResetCounts and CreateTables must come before the first Add,
 * and the caller sets the pending box's kind and corner beforehand. Single words go through
 * AddWord; a groupe nominal does the same steps itself, then adds its head noun.
 */
#include "Sentence.h"

namespace {

// Grows (or shrinks) a table to n entries; new entries are zero-filled.
template <class T>
void Grow(std::vector<T>& table, std::size_t n) {
    // resize may move the entries, so a reference into the table must not be used after this.
    table.resize(n);
}

}  // namespace

// The tables keep their contents: CreateTables alone would then shrink each to one entry but leave
// the old data in it. ReleaseTables in between gives a zero-filled one.
void Sentence::ResetCounts() {
    nbMots = nbGNs = nbVerbes = nbNoms = nbDets = nbAdjs = nbComps = nbAdvs = nbPreps = 0;
}

void Sentence::CreateTables() {
    Grow(gns, nbGNs + 1u);
    Grow(mots, nbMots + 1u);
    Grow(zones, nbMots + 1u);
    Grow(verbes, nbVerbes + 1u);
    Grow(dets, nbDets + 1u);
    Grow(noms, nbNoms + 1u);
    Grow(adjs, nbAdjs + 1u);
    Grow(comps, nbComps + 1u);
    Grow(advs, nbAdvs + 1u);
    Grow(preps, nbPreps + 1u);
}

void Sentence::ReleaseTables() {
    gns.clear();
    mots.clear();
    zones.clear();
    verbes.clear();
    noms.clear();
    dets.clear();
    adjs.clear();
    comps.clear();
    advs.clear();
    preps.clear();
}

// A determiner has no group field, so its group is found through its noun; nouns and adjectives
// carry their own. Other kinds move alone.
u16 Sentence::GroupOf(i32 z) const {
    const Tzone& box = zones[z];
    switch (box.kind) {
        case kindGN: return u16(box.index);
        case kindNom: return noms[box.index].gnOwner;
        case kindDet: {
            const u16 nom = dets[box.index].nom;
            return nom == NoLink ? NoLink : noms[nom].gnOwner;
        }
        case kindAdj: return adjs[box.index].gnOwner;
        default: return NoLink;
    }
}

bool Sentence::CanAdd(i32 kind) const {
    // Every category count is at most nbMots, so nbMots is the binding limit.
    const int words = kind == kindGN ? 2 : 1;
    // With nbMots at 65533 a groupe nominal still fits, taking zones 65533 and 65534; at 65534 it
    // is refused, but a single word passes.
    return nbMots + words <= kMaxEntries;
}

// Ties record and zone to each other by index, using the counts before they rise. setFields must
// run before Grow, which can move the record it is handed.
template <class T, class SetFields>
u16 Sentence::AddWord(std::vector<T>& table, u16& count, const std::string& text, SetFields setFields) {
    table[count].zone = nbMots;
    zones[nbMots].index = count;
    mots[nbMots].text = text;
    setFields(table[count]);
    ++count;
    ++nbMots;
    Grow(table, count + 1u);
    Grow(mots, nbMots + 1u);
    Grow(zones, nbMots + 1u);
    return u16(nbMots - 1);
}

// genreVerbe is not set here, so it keeps the free entry's value, zero (genreInconnu) in a newly
// grown one.
u16 Sentence::AddVerbe(const std::string& text) {
    return AddWord(verbes, nbVerbes, text, [](Tverbe& r) {
        r.temps = tempsAucun;
        r.temps2 = 0;
        r.mode = modeAucun;
        r.personne = personneInconnu;
        r.extra = 0;
        r.link1 = NoLink;
        r.flag1 = r.flag2 = 0;
        r.link2 = NoLink;
        r.gnLink1 = NoLink;
        r.gnLink2 = NoLink;
    });
}

u16 Sentence::AddNom(u16 link, const std::string& text) {
    return AddWord(noms, nbNoms, text, [link](Tnom& r) {
        r.gnOwner = link;
        r.genre = genreInconnu;
        r.singulier = 1;
        r.det = NoLink;
        r.adj = NoLink;
        r.gn = NoLink;
        r.extra = 0;
    });
}

u16 Sentence::AddDet(u16 link, const std::string& text) {
    return AddWord(dets, nbDets, text, [link](Tdet& r) {
        r.nom = link;
        if (link != NoLink) return;  // a linked determiner keeps the zero entry
        r.genre = genreInconnu;
        r.singulier = 1;
        r.extra = 0;
        r.extra32 = 0;
        r.flag1 = r.flag2 = r.flag3 = 0;
    });
}

u16 Sentence::AddAdj(u16 link, const std::string& text) {
    return AddWord(adjs, nbAdjs, text, [link](Tadj& r) {
        r.nom = link;
        if (link != NoLink) return;
        r.genre = genreInconnu;
        r.singulier = 1;
        r.extra = 0;
        r.comp = NoLink;
        r.flag2 = 0;
        r.flag1 = 0;
        r.gn = NoLink;
        r.gnOwner = NoLink;
    });
}

u16 Sentence::AddComp(u16 link, const std::string& text) {
    return AddWord(comps, nbComps, text, [link](Tcomp& r) {
        r.adj = link;
        if (link != NoLink) return;
        r.degre = degreInconnu;
        r.link2 = NoLink;
        r.link3 = NoLink;
        r.flag = 0;
    });
}

u16 Sentence::AddAdv(u16 link, const std::string& text) {
    return AddWord(advs, nbAdvs, text, [link](Tadv& r) {
        r.link = link;
        r.flag = 0;
        r.extra = 0;
    });
}

u16 Sentence::AddPrep(u16 link, const std::string& text) {
    return AddWord(preps, nbPreps, text, [link](Tprep& r) {
        r.nom2 = link;
        if (link == NoLink) {
            r.nom1 = NoLink;
            r.extra1 = 0;
            r.extra2 = 0;
        }
        r.flag = 0;
    });
}

u16 Sentence::AddPending(const std::string& text, Size measured) {
    // The default takes kindPrep and also any unlisted kind, so the pending kind must be set
    // first.
    switch (pending().kind) {
        case kindGN: return AddGN(text, measured);
        case kindVerbe: return AddVerbe(text);
        case kindNom: return AddNom(NoLink, text);
        case kindDet: return AddDet(NoLink, text);
        case kindAdj: return AddAdj(NoLink, text);
        case kindComp: return AddComp(NoLink, text);
        case kindAdv: return AddAdv(NoLink, text);
        default: return AddPrep(NoLink, text);
    }
}

u16 Sentence::AddGN(const std::string& text, Size measured) {
    const u16 z = nbMots;
    const u16 g = nbGNs;
    gns[g].zone = z;
    zones[z].index = g;

    mots[z].width = measured.width + 8;
    mots[z].height = measured.height + 8;
    // A text 30 wide gives a width of 38 and a right edge 40 past the left. The cast wraps at
    // 65536: a left of 65530 gives a right of 34.
    zones[z].right = u16(zones[z].left + mots[z].width + 2);
    zones[z].bottom = u16(zones[z].top + mots[z].height + 2);

    Tgn& r = gns[g];
    r.nom = r.det = r.adj = NoLink;
    r.link4 = r.link5 = r.link6 = NoLink;
    r.flag = 0;
    r.link7 = NoLink;

    ++nbGNs;
    ++nbMots;
    Grow(gns, nbGNs + 1u);
    Grow(mots, nbMots + 1u);
    Grow(zones, nbMots + 1u);

    // The head noun's pending box sits 4 pixels inside the group's corner.
    Tzone& head = pending();
    head.left = u16(zones[z].left + 4);
    head.top = u16(zones[z].top + 4);
    head.kind = kindNom;

    // Read before AddNom raises nbNoms, this is the index the head noun is about to get; passing g
    // sets the link back, gnOwner.
    gns[g].nom = nbNoms;
    AddNom(g, text);
    return z;
}
