// Timings of the work done on every pointer release, keystroke and summary
// click, on sentences far longer than a real one: the full redraw beside a
// plain QPainter program and the pixel floor drawing the same scene, hit
// testing, the editor and the summary.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <array>
#include <map>

#include "BenchMain.h"
#include "Font.h"
#include "Form1.h"
#include "Phrase.h"
#include "QtText.h"
#include "Scene.h"
#include "ZoneAt.h"

namespace {

constexpr int kW = canvas::Canvas::kWidth, kH = canvas::Canvas::kHeight;

struct Scene {
    Sentence s;
    canvas::Canvas c;
    Drawing d{s, c, CanvasMeasure(c)};
    explicit Scene(int n) { Populate(s, d, n); }
};

// The same scene through the main window, measured through Label0.
struct WindowScene {
    TForm1 w;
    explicit WindowScene(int n) { Populate(w.model(), w.drawing(), n); }
};

void Words(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * state.range(0)); }

void BM_RedrawAll(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) scene.d.RedrawAll();
    Words(state);
}
BENCHMARK(BM_RedrawAll)->Arg(20)->Arg(2000)->Arg(65535)->Unit(benchmark::kMicrosecond);

void BM_RedrawAllWindow(benchmark::State& state) {
    WindowScene scene(int(state.range(0)));
    for (auto _ : state) scene.w.drawing().RedrawAll();
    Words(state);
}
BENCHMARK(BM_RedrawAllWindow)->Arg(2000)->Arg(65535)->Unit(benchmark::kMicrosecond);

// A copy of the drawing: the picture cut out around its ink, then encoded
// as PNG, as the clipboard does when a program pastes it. The scene covers
// nearly the whole surface. QT_SCALE_FACTOR=2 measures a 200 % screen's.
void BM_CopyPicture(benchmark::State& state) {
    WindowScene scene(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QImage picture = scene.w.DrawnPicture();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        bytes = png.size();
    }
    state.counters["png bytes"] = double(bytes);
    Words(state);
}
BENCHMARK(BM_CopyPicture)->Arg(20)->Arg(65535)->Unit(benchmark::kMillisecond);

// What the peer and the floor draw: the scene's lines and boxes, taken
// from the model once the boxes are sized.
struct Box {
    int kind, left, top, right, bottom;
    std::string text;
    QString qtext;
};
struct Flat {
    std::vector<std::array<int, 4>> lines;  // centre to centre
    std::vector<Box> boxes;
    explicit Flat(const Sentence& s) {
        for (i32 i = 0; i < s.nbMots; ++i) {
            const Tzone& z = s.zones[i];
            if (z.kind == kindNom && s.noms[z.index].det != NoLink) {
                const Tzone& d = s.zones[s.dets[s.noms[z.index].det].zone];
                lines.push_back({z.centreX(), z.centreY(), d.centreX(), d.centreY()});
            }
            boxes.push_back({z.kind, z.left, z.top, z.right, z.bottom, s.mots[i].text, text::ToQString(s.mots[i].text)});
        }
    }
};

QColor Colour(int kind) {
    switch (kind) {
        case kindVerbe: return Qt::red;
        case kindComp: return Qt::cyan;
        default: return Qt::blue;
    }
}

// The scene as a Qt developer would draw it.
void BM_QPainterPeer(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    const Flat flat(scene.s);
    QImage image(kW, kH, QImage::Format_RGB32);
    const QFont font = canvas::ClassicFont();
    const int ascent = QFontMetrics(font).ascent();
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.fillRect(image.rect(), Qt::white);
        p.setPen(QPen(Qt::black, 2));
        for (const auto& l : flat.lines) p.drawLine(l[0], l[1], l[2], l[3]);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::white);
        for (const Box& b : flat.boxes) {
            const QRect r(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
            if (b.kind == kindPrep || b.kind == kindComp) {
                p.setPen(QPen(Colour(b.kind), 1));
                p.setBrush(Qt::white);
                p.drawEllipse(r.adjusted(-4, -3, 4, 4));
            } else {
                p.setPen(QPen(Colour(b.kind), 2));
                p.setBrush(b.kind == kindGN ? QBrush(Qt::white) : QBrush());
                p.drawRect(r);
            }
            if (b.kind == kindGN) continue;
            p.setPen(Qt::black);
            p.drawText(QPoint(b.left + 1, b.top + 1 + ascent), b.qtext);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    Words(state);
}
BENCHMARK(BM_QPainterPeer)->Arg(2000)->Arg(65535)->Unit(benchmark::kMicrosecond);

// A stretch of one row of a box's look, relative to its top-left.
struct Span {
    int dx, dy;
    std::vector<std::uint32_t> pixels;
};

// A box's look (outline, text background, ink) as the stretches of pixels
// it writes, taken once from the canvas: drawn over a colour the scene
// never uses, so what it leaves alone shows.
std::vector<Span> LookOf(const Box& b) {
    constexpr std::uint32_t kUnused = 0xFF123456u;
    Sentence s;
    canvas::Canvas c;
    Drawing d{s, c, CanvasMeasure(c)};
    c.setBrushColor(kUnused & 0xFFFFFF);
    c.setPenColor(kUnused & 0xFFFFFF);
    c.Rectangle(0, 0, kW, kH);
    s.ResetCounts();
    s.CreateTables();
    Tzone& p = s.pending();
    const int ox = 20, oy = 20;
    p.left = u16(ox);
    p.top = u16(oy);
    p.kind = b.kind;
    d.DrawAdded(s.AddPending(b.text, d.Measure(b.text)));
    if (b.kind == kindGN) {  // as the full redraw leaves it
        c.setPenWidth(2);
        c.setPenColor(canvas::clBlue);
        c.setBrushColor(canvas::clWhite);
        c.Rectangle(s.zones[0].left, s.zones[0].top, s.zones[0].right, s.zones[0].bottom);
    }
    std::vector<Span> spans;
    const auto& px = c.pixels();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (px[std::size_t(y) * kW + x] == kUnused) continue;
            Span span{x - ox, y - oy, {}};
            for (; x < kW && px[std::size_t(y) * kW + x] != kUnused; ++x) span.pixels.push_back(px[std::size_t(y) * kW + x]);
            spans.push_back(std::move(span));
        }
    return spans;
}

// The same pixels written by plain loops: a fill to clear, each line's
// points as 2 x 2 squares, each box's final pixels copied row by row.
void BM_PixelFloor(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    const Flat flat(scene.s);
    std::map<std::pair<int, std::string>, std::vector<Span>> looks;
    std::vector<const std::vector<Span>*> boxLooks;
    for (const Box& b : flat.boxes) {
        auto& look = looks[{b.kind, b.text}];
        if (look.empty()) look = LookOf(b);
        boxLooks.push_back(&look);
    }
    std::vector<std::uint32_t> px(std::size_t(kW) * kH);
    for (auto _ : state) {
        std::fill(px.begin(), px.end(), 0xFFFFFFFFu);
        for (const auto& l : flat.lines) {
            // Bresenham from the first centre towards the second.
            const int dx = std::abs(l[2] - l[0]), dy = -std::abs(l[3] - l[1]);
            const int sx = l[0] < l[2] ? 1 : -1, sy = l[1] < l[3] ? 1 : -1;
            int x = l[0], y = l[1], err = dx + dy;
            while (x != l[2] || y != l[3]) {
                if (x >= 1 && y >= 1 && x < kW && y < kH) {
                    std::uint32_t* p = px.data() + std::size_t(y - 1) * kW + (x - 1);
                    p[0] = p[1] = p[kW] = p[kW + 1] = 0xFF000000u;
                }
                const int e2 = 2 * err;
                if (e2 >= dy) err += dy, x += sx;
                if (e2 <= dx) err += dx, y += sy;
            }
        }
        for (std::size_t k = 0; k < flat.boxes.size(); ++k) {
            const Box& b = flat.boxes[k];
            for (const Span& s : *boxLooks[k]) {
                const int y = b.top + s.dy, x = b.left + s.dx, n = int(s.pixels.size());
                const int from = std::max(0, -x), to = std::min(n, kW - x);
                if (y < 0 || y >= kH || from >= to) continue;
                std::copy(s.pixels.begin() + from, s.pixels.begin() + to, px.begin() + std::ptrdiff_t(y) * kW + x + from);
            }
        }
        benchmark::DoNotOptimize(px.data());
    }
    Words(state);
}
BENCHMARK(BM_PixelFloor)->Arg(2000)->Arg(65535)->Unit(benchmark::kMicrosecond);

void BM_ZoneAtMiss(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ZoneAt(scene.s, 470, 350));
    Words(state);
}
BENCHMARK(BM_ZoneAtMiss)->Arg(20)->Arg(2000)->Arg(65535)->Unit(benchmark::kMicrosecond);

void BM_BuildPhrase(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BuildPhrase(scene.s));
    Words(state);
}
BENCHMARK(BM_BuildPhrase)->Arg(20)->Arg(2000);

// A key typed in the editor while a new word is under way: its preview
// is erased, the text measured and the preview drawn again.
void BM_EditorKeystroke(benchmark::State& state) {
    WindowScene scene(int(state.range(0)));
    scene.w.show();
    scene.w.StartNewWord(kindNom);
    bool longer = false;
    for (auto _ : state) {
        scene.w.Edit1->setText((longer = !longer) ? "chat" : "cha");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EditorKeystroke)->Arg(0)->Arg(65535)->Unit(benchmark::kMicrosecond);

// A click on the summary frame: the caption rebuilt, set and painted.
void BM_SummaryClick(benchmark::State& state) {
    WindowScene scene(int(state.range(0)));
    scene.w.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::mouseClick(scene.w.Label3, Qt::LeftButton);
        scene.w.Label3->repaint();
    }
    state.counters["caption"] = double(scene.w.Label3->caption().size());
}
BENCHMARK(BM_SummaryClick)->Arg(65535)->Unit(benchmark::kMillisecond);

// A full redraw as the user sees it: the surface redrawn, then painted into
// the window (argument 0) or into the presentation filling the screen (1).
void BM_RedrawShown(benchmark::State& state) {
    WindowScene scene(65535);
    if (state.range(0))
        scene.w.SetPresentation(true);
    else
        scene.w.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        scene.w.drawing().RedrawAll();
        scene.w.Image1->repaint();
    }
    state.counters["zoom"] = scene.w.Image1->view().zoom;
    state.counters["shown px"] = double(scene.w.Image1->width() * scene.w.Image1->height());
}
BENCHMARK(BM_RedrawShown)->ArgName("presentation")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// F11 and F11 again at 65,535 words, each until the window is painted.
void BM_TogglePresentation(benchmark::State& state) {
    WindowScene scene(65535);
    scene.w.show();
    QCoreApplication::processEvents();
    const bool entering = state.range(0);
    for (auto _ : state) {
        if (!entering) {
            state.PauseTiming();
            scene.w.SetPresentation(true);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        scene.w.SetPresentation(entering);
        QCoreApplication::processEvents();
        scene.w.repaint();
        if (entering) {
            state.PauseTiming();
            scene.w.SetPresentation(false);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TogglePresentation)->ArgName("entering")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

PHRASE_BENCHMARK_MAIN(QApplication)
