// The benchmarks' sentence: n words spread over the surface, each noun
// linked to the determiner before it, with a groupe nominal every tenth word.
#pragma once

#include "Drawing.h"

inline void Populate(Sentence& s, Drawing& d, int n) {
    s.ResetCounts();
    s.CreateTables();
    static const i32 kinds[] = {kindDet, kindNom, kindAdj, kindVerbe, kindPrep};
    for (int i = 0; s.nbMots < n; ++i) {
        Tzone& p = s.pending();
        p.left = u16((i * 53) % 430);
        p.top = u16((i * 29) % 330);
        p.kind = i % 10 == 9 ? kindGN : kinds[i % 5];
        switch (p.kind) {
            case kindGN: s.AddGN("le chat", d.Measure("le chat")); break;
            case kindDet: s.AddDet(NoLink, "le"); break;
            case kindNom: {
                const u16 z = s.AddNom(NoLink, "chat");
                s.noms[s.zones[z].index].det = u16(s.nbDets - 1);
                break;
            }
            case kindAdj: s.AddAdj(NoLink, "noir"); break;
            case kindVerbe: s.AddVerbe("dort"); break;
            case kindPrep: s.AddPrep(NoLink, "sur"); break;
        }
    }
    d.RedrawAll();  // sizes every box
}
