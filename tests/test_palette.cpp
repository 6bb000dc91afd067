// The drawing's two palettes, measured: WCAG contrast against the white
// paper, and how far apart the word kinds' colours stay for each colour
// vision deficiency, simulated.
//
// Simulation: Machado, Oliveira and Fernandes (2009), severity 1 (full
// protanopia, deuteranopia, tritanopia), applied to linear RGB.
// Distinguishability: the CIEDE2000 colour difference of two simulated
// colours (CIELAB, D65 white). Thin outlines need a clear difference: two
// colours that must be told apart are at least kMinDifference apart, with
// normal sight and under each simulation.
#include <QtTest>
#include <array>
#include <cmath>

#include "Drawing.h"
#include "Palette.h"

using namespace canvas;

namespace {

constexpr double kMinDifference = 20;

using Linear = std::array<double, 3>;
using Matrix = std::array<Linear, 3>;

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr std::array kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

const char* NameOf(Vision v) {
    switch (v) {
        case Vision::Normal: return "normal";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    return "";
}

Matrix MachadoMatrix(Vision v) {
    switch (v) {
        case Vision::Protanopia:
            return {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
        case Vision::Deuteranopia:
            return {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
        case Vision::Tritanopia:
            return {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
        case Vision::Normal: break;
    }
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

double ToLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A colour as seen with vision v, in linear RGB.
Linear Seen(Color colour, Vision v) {
    const Linear rgb{ToLinear(int(colour >> 16 & 0xFF)), ToLinear(int(colour >> 8 & 0xFF)), ToLinear(int(colour & 0xFF))};
    const Matrix m = MachadoMatrix(v);
    Linear out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    return out;
}

double Luminance(const Linear& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

// WCAG 2 contrast ratio, from 1 to 21.
double Contrast(Color a, Color b, Vision v = Vision::Normal) {
    const double la = Luminance(Seen(a, v)), lb = Luminance(Seen(b, v));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
    double l, a, b;
};

Lab ToLab(const Linear& c) {
    const double x = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Radians(double degrees) { return degrees * M_PI / 180; }

// CIEDE2000 (Sharma, Wu and Dalal, 2005), unit weights.
double DeltaE2000(const Lab& p, const Lab& q) {
    const double c7 = std::pow((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        return a == 0 && b == 0 ? 0.0 : std::fmod(std::atan2(b, a) * 180 / M_PI + 360, 360);
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    if (c1 * c2 != 0) dh = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
    const double dL = q.l - p.l, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double lMean = (p.l + q.l) / 2, cMean = (c1 + c2) / 2;
    double hMean = h1 + h2;
    if (c1 * c2 != 0) hMean = std::abs(h1 - h2) <= 180 ? hMean / 2 : hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMean7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2 * rotation)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

double Difference(Color a, Color b, Vision v) { return DeltaE2000(ToLab(Seen(a, v)), ToLab(Seen(b, v))); }

// The colours a reader tells the word kinds by (the préposition shares the
// nom's, its ellipse telling it apart), and the black of the text and the
// links they meet.
struct Told {
    const char* name;
    Color colour;
};
std::vector<Told> ToldApart(const Palette& p) {
    return {{"verbe", p.verbe}, {"nom", p.nom}, {"adverbe", p.adverbe}, {"comparatif", p.comparatif}, {"noir", clBlack}};
}

// The closest two colours that must be told apart, under any vision.
struct Closest {
    double difference = 1e9;
    QString where;
};
Closest ClosestPair(const Palette& p) {
    Closest closest;
    const std::vector<Told> told = ToldApart(p);
    for (std::size_t i = 0; i < told.size(); ++i)
        for (std::size_t j = i + 1; j < told.size(); ++j)
            for (const Vision v : kVisions) {
                const double d = Difference(told[i].colour, told[j].colour, v);
                if (d < closest.difference)
                    closest = {d, QString("%1/%2 %3").arg(told[i].name, told[j].name, NameOf(v))};
            }
    return closest;
}

std::vector<Told> Outlines(const Palette& p) {
    return {{"verbe", p.verbe},           {"nom", p.nom},       {"adverbe", p.adverbe}, {"comparatif", p.comparatif},
            {"preposition", p.preposition}, {"groupe", p.groupe}, {"lien", p.link},      {"texte", p.text}};
}

}  // namespace

class TestPalette : public QObject {
    Q_OBJECT
private slots:
    // The measures themselves, against published figures: Sharma's CIEDE2000
    // test pairs, and the classic aqua's contrast (1.25:1), simulated for
    // protanopia and deuteranopia (1.12:1 and 1.36:1).
    void theMeasuresGiveTheirPublishedFigures() {
        struct Pair {
            Lab p, q;
            double expected;
        };
        for (const Pair& t : {Pair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                              Pair{{50, -1.1848, -84.8006}, {50, 0, -82.7485}, 1.0000},
                              Pair{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                              Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                              Pair{{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}})
            QVERIFY2(std::abs(DeltaE2000(t.p, t.q) - t.expected) < 1e-4, qPrintable(QString::number(DeltaE2000(t.p, t.q))));
        QCOMPARE(std::round(Contrast(clAqua, clWhite) * 100) / 100, 1.25);
        QCOMPARE(std::round(Contrast(clAqua, clWhite, Vision::Protanopia) * 100) / 100, 1.12);
        QCOMPARE(std::round(Contrast(clAqua, clWhite, Vision::Deuteranopia) * 100) / 100, 1.36);
    }

    // Every colour the high-contrast drawing draws with is at least 4.5:1
    // against the paper, with normal sight and each deficiency simulated.
    void everyHighContrastColourReadsOnWhite() {
        for (const auto& [name, colour] : Outlines(HighContrastPalette()))
            for (const Vision v : kVisions)
                QVERIFY2(Contrast(colour, kSurfaceBackground, v) >= 4.5,
                         qPrintable(QString("%1 %2: %3").arg(name, NameOf(v)).arg(Contrast(colour, kSurfaceBackground, v))));
    }

    // The classic palette's figures, as the README gives them.
    void theClassicPaletteFallsShortOnWhite() {
        const Palette& p = NormalPalette();
        const auto ratio = [](Color c) { return std::round(Contrast(c, clWhite) * 100) / 100; };
        QCOMPARE(ratio(p.verbe), 4.0);
        QCOMPARE(ratio(p.nom), 8.59);
        QCOMPARE(ratio(p.adverbe), 3.14);
        QCOMPARE(ratio(p.comparatif), 1.25);
        QCOMPARE(ratio(p.link), 21.0);
    }

    void theWordKindsStayApartForEveryVision() {
        const Closest closest = ClosestPair(HighContrastPalette());
        QVERIFY2(closest.difference >= kMinDifference,
                 qPrintable(QString("%1: %2").arg(closest.where).arg(closest.difference)));
    }

    // The criterion tells the fault it is there for: the classic fuchsia
    // comes near the nom's blue under protanopia.
    void theClassicPaletteDoesNotPass() {
        const Closest closest = ClosestPair(NormalPalette());
        QVERIFY2(closest.difference < kMinDifference, qPrintable(closest.where));
        QCOMPARE(closest.where, QString("nom/adverbe protanopia"));
    }

    // The focus rectangle inverts what it lies over: each colour stays at
    // least 3:1 against its inverse, and so does the paper.
    void everyHighContrastColourStandsOutFromItsInverse() {
        for (const auto& [name, colour] : Outlines(HighContrastPalette()))
            QVERIFY2(Contrast(colour, colour ^ 0xFFFFFF) >= 3, name);
    }

    // Drawn in the high-contrast palette: each kind's outline in its colour,
    // the group's double outline, the black links and text.
    void theDrawingUsesThePaletteSet() {
        Sentence s;
        s.ResetCounts();
        s.CreateTables();
        Canvas c;
        Drawing d(s, c, CanvasMeasure(c));
        d.setPalette(HighContrastPalette());
        const Palette& p = HighContrastPalette();
        const auto add = [&](i32 kind, const char* text, u16 left, u16 top) {
            Tzone& pending = s.pending();
            pending.left = left;
            pending.top = top;
            pending.kind = kind;
            const u16 z = s.AddPending(text, d.Measure(text));
            d.DrawAdded(z);
            return z;
        };
        struct Case {
            i32 kind;
            Color colour;
        };
        u16 top = 10;
        for (const Case k : {Case{kindVerbe, p.verbe}, {kindNom, p.nom}, {kindDet, p.nom}, {kindAdj, p.nom},
                             {kindAdv, p.adverbe}}) {
            const u16 z = add(k.kind, "mot", 30, top);
            QCOMPARE(c.pixel(30, s.zones[z].centreY()), k.colour);
            top += 30;
        }
        for (const Case k : {Case{kindComp, p.comparatif}, {kindPrep, p.preposition}}) {
            const u16 z = add(k.kind, "mot", 200, top);
            const Tzone& box = s.zones[z];
            // The ellipse's leftmost column, at its centre row.
            QCOMPARE(c.pixel(box.centreX() - (box.width() + 8) / 2, box.centreY() + 1), k.colour);
            top += 30;
        }
        const u16 group = add(kindGN, "chats", 300, 40);
        QCOMPARE(c.pixel(s.zones[group].left, s.zones[group].centreY()), p.groupe);

        // A link between two words, drawn by the full redraw.
        s.noms[s.zones[1].index].det = s.zones[2].index;
        d.RedrawAll();
        const Tzone& nom = s.zones[1];
        QCOMPARE(c.pixel(nom.centreX(), nom.bottom + 3), p.link);
        bool ink = false;
        for (int x = nom.left + 1; x < nom.right; ++x) ink |= c.pixel(x, nom.centreY()) == p.text;
        QVERIFY(ink);
    }
};

QTEST_MAIN(TestPalette)
#include "test_palette.moc"
