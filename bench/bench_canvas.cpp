// Timings of the canvas primitives the drawing leans on.
#include "BenchMain.h"

#include "Canvas.h"

using namespace canvas;

namespace {

// A word-sized frame, as drawn around each word box.
void Frame(Canvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2 - 1, y1);
    c.LineTo(x2 - 1, y2 - 1);
    c.LineTo(x1, y2 - 1);
    c.LineTo(x1, y1);
}

void BM_Frame2px(benchmark::State& state) {
    Canvas c;
    c.setPenWidth(2);
    for (auto _ : state) Frame(c, 50, 40, 130, 60);
    benchmark::DoNotOptimize(c.pixels().data());
}
BENCHMARK(BM_Frame2px);

// The rubber-band frame of a drag: drawn, then erased by drawing it again.
void BM_NotFrameDrawErase(benchmark::State& state) {
    Canvas c;
    c.setPenMode(PenMode::Not);
    c.setPenWidth(2);
    for (auto _ : state) {
        Frame(c, 50, 40, 130, 60);
        Frame(c, 50, 40, 130, 60);
    }
    benchmark::DoNotOptimize(c.pixels().data());
}
BENCHMARK(BM_NotFrameDrawErase);

void BM_DottedXorLine(benchmark::State& state) {
    Canvas c;
    c.setPenMode(PenMode::Xor);
    c.setPenStyle(PenStyle::Dot);
    for (auto _ : state) {
        c.MoveTo(3, 5);
        c.LineTo(470, 348);
    }
    benchmark::DoNotOptimize(c.pixels().data());
}
BENCHMARK(BM_DottedXorLine);

// A line whose far end lies well outside the surface.
void BM_ClippedLongLine(benchmark::State& state) {
    Canvas c;
    for (auto _ : state) {
        c.MoveTo(-150000, 100);
        c.LineTo(190000, 250);
    }
    benchmark::DoNotOptimize(c.pixels().data());
}
BENCHMARK(BM_ClippedLongLine);

// The clear before a full redraw.
void BM_ClearSurface(benchmark::State& state) {
    Canvas c;
    c.setPenColor(clWhite);
    for (auto _ : state) c.Rectangle(0, 0, Canvas::kWidth, Canvas::kHeight);
    benchmark::DoNotOptimize(c.pixels().data());
}
BENCHMARK(BM_ClearSurface);

void BM_Ellipse(benchmark::State& state) {
    Canvas c;
    c.setPenWidth(static_cast<int>(state.range(0)));
    for (auto _ : state) c.Ellipse(100, 80, 220, 140);
    benchmark::DoNotOptimize(c.pixels().data());
}
BENCHMARK(BM_Ellipse)->Arg(1)->Arg(2);

void BM_TextOutWord(benchmark::State& state) {
    Canvas c;
    for (auto _ : state) c.TextOut(120, 90, "grammaticalit\xE9");
    benchmark::DoNotOptimize(c.pixels().data());
}
BENCHMARK(BM_TextOutWord);

void BM_TextWidth(benchmark::State& state) {
    Canvas c;
    for (auto _ : state) benchmark::DoNotOptimize(c.TextWidth("grammaticalit\xE9"));
}
BENCHMARK(BM_TextWidth);

}  // namespace

PHRASE_BENCHMARK_MAIN(QGuiApplication)
