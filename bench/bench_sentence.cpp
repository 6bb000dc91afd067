// Timings of the work done on every pointer release and summary click, on
// sentences far longer than a real one: the full redraw, hit testing and the
// summary.
#include "BenchMain.h"

#include "Drawing.h"
#include "Phrase.h"
#include "ZoneAt.h"

namespace {

// n words spread over the surface, each noun linked to the determiner
// before it, with a groupe nominal every tenth word.
struct Scene {
    Sentence s;
    canvas::Canvas c;
    Drawing d{s, c, CanvasMeasure(c)};

    explicit Scene(int n) {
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
};

void BM_RedrawAll(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) scene.d.RedrawAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawAll)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ZoneAtMiss(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ZoneAt(scene.s, 470, 350));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZoneAtMiss)->Arg(20)->Arg(2000)->Arg(65000);

void BM_BuildPhrase(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BuildPhrase(scene.s));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildPhrase)->Arg(20)->Arg(2000);

}  // namespace

PHRASE_BENCHMARK_MAIN()
