// The canvas against the reference canvas, byte for byte: random sequences
// of primitives in every pen mode, style and width, and the strike's every
// character and pair of characters.
//
// PHRASE_DIFF_SEQUENCES sets how many sequences to run (seeds 1, 2, ...),
// PHRASE_DIFF_SEED the first seed; a failure names its seed.
#include <QTest>
#include <climits>
#include <random>
#include <sstream>

#include "Canvas.h"
#include "ReferenceCanvas.h"

using namespace canvas;

namespace {

using Reports = std::vector<std::tuple<int, int, int, int>>;

// An index past the end gives "none", which is how a report that only one canvas made shows up:
// with three reports against two that match so far, index 2 prints the third report instead of
// "none".
std::string Show(const Reports& r, std::size_t i) {
    if (i >= r.size()) return "none";
    const auto [l, t, rr, b] = r[i];
    return std::to_string(l) + "," + std::to_string(t) + "-" + std::to_string(rr) + "," + std::to_string(b);
}

// Both canvases, driven in step, each logging its change reports.
struct Pair {
    Canvas fast;
    ReferenceCanvas ref;
    // Both lists keep growing until reset(), so a comparison covers order and count as well as the
    // rectangles themselves.
    Reports fastReports, refReports;
    std::ostringstream log;

    // The callbacks capture this, so a Pair has to stay at the address where it was constructed.
    Pair() {
        fast.onChange = [this](const Rect& r) { fastReports.emplace_back(r.left, r.top, r.right, r.bottom); };
        ref.onChange = [this](const Rect& r) { refReports.emplace_back(r.left, r.top, r.right, r.bottom); };
    }
    // Back to a fresh surface's pixels and state; cheaper than new surfaces.
    void reset() {
        // Mode, style and width are set before the Rectangle because it draws with the current
        // state; whatever the last sequence left behind would otherwise affect the wipe. White pen
        // and white brush make border and inside alike, and the pen turns black only afterwards.
        auto clear = [](auto& k) {
            k.setPenMode(PenMode::Copy);
            k.setPenStyle(PenStyle::Solid);
            k.setPenWidth(1);
            k.setPenColor(clWhite);
            k.setBrushColor(clWhite);
            k.Rectangle(0, 0, Canvas::kWidth, Canvas::kHeight);
            k.setPenColor(clBlack);
            k.MoveTo(0, 0);
        };
        clear(fast);
        clear(ref);
        // Dropped after the wipe, so that reports from the wipe itself don't count towards the
        // next sequence.
        fastReports.clear();
        refReports.clear();
        log.str("");
    }
    // Runs f once per canvas, so f must be generic over the two types and must do the same thing
    // both times. Draw random values before the call and capture them; drawing them inside f would
    // give the canvases different arguments. The log line is written first, so it already names
    // the step when the drawing starts.
    template <typename F>
    void both(const std::string& what, F f) {
        log << what << '\n';
        f(fast);
        f(ref);
    }
    // Empty when the two agree, else what differs.
    std::string difference() {
        // Checks pixels, then pen position, then reports, and describes only the first kind that
        // differs. An empty out serves as the "nothing found yet" flag.
        std::ostringstream out;
        if (fast.pixels() != ref.pixels()) {
            for (int y = 0; y < Canvas::kHeight && out.tellp() == 0; ++y)
                for (int x = 0; x < Canvas::kWidth; ++x)
                    if (fast.pixel(x, y) != ref.pixel(x, y)) {
                        out << "pixel (" << x << ", " << y << "): " << std::hex << fast.pixel(x, y) << " instead of "
                            << ref.pixel(x, y) << std::dec;
                        // Leaves only the inner loop; the tellp() test in the outer one then stops
                        // the scan, so a single pixel is named.
                        break;
                    }
            // Reached when the buffers compare unequal although pixel() gives equal values at
            // every position.
            if (out.tellp() == 0) out << "raw pixels differ";
        } else if (fast.PenPos() != ref.PenPos()) {
            out << "pen position differs";
        } else if (fastReports != refReports) {
            // Finds the first mismatch. If one list is a prefix of the other, i stops at the
            // shorter one's length and Show prints "none" for that side.
            std::size_t i = 0;
            while (i < fastReports.size() && i < refReports.size() && fastReports[i] == refReports[i]) ++i;
            out << "change report " << i << " differs: " << Show(fastReports, i) << " instead of "
                << Show(refReports, i);
        }
        return out.str();
    }
};

// All choices come from one generator, so a seed replays its sequence only while the number and
// order of draws stay the same. The standard leaves the distribution's algorithm to the library,
// so another standard library may give other sequences for the same seed.
class Random {
public:
    explicit Random(unsigned seed) : gen_(seed) {}
    // Both ends are included: in(0, 99) has 100 outcomes, which makes chance(70) true for 0 to 69.
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    bool chance(int percent) { return in(0, 99) < percent; }
    // Mostly on or near the surface, sometimes far out across the 16-bit
    // range, now and then at the ends of int.
    int coord() {
        const int k = in(0, 99);
        if (k < 75) return in(-40, 520);
        if (k < 95) return in(-70000, 70000);
        return chance(50) ? in(INT_MIN, INT_MIN + 70000) : in(INT_MAX - 70000, INT_MAX);
    }
    Color colour() {
        static const Color named[] = {clWhite, clBlack, clBlue, clRed, clAqua, clFuchsia};
        return chance(70) ? named[in(0, 5)] : static_cast<Color>(in(0, 0xFFFFFF));
    }
    // Zero to ten bytes. One in five is drawn from the full range, so control characters and zero
    // bytes turn up too; the string carries its length, so a zero doesn't end it.
    std::string text() {
        std::string s(static_cast<std::size_t>(in(0, 10)), ' ');
        for (char& ch : s) ch = static_cast<char>(chance(80) ? in(0x20, 0xFF) : in(0, 0xFF));
        return s;
    }

private:
    std::mt19937 gen_;
};

// One random state change or primitive, applied to both.
void Step(Pair& p, Random& r) {
    std::ostringstream what;
    // LineTo owns two of the twelve cases and so comes up twice as often as any other operation.
    switch (r.in(0, 11)) {
        case 0: {
            const Color c = r.colour();
            what << "setPenColor " << c;
            p.both(what.str(), [&](auto& k) { k.setPenColor(c); });
            break;
        }
        case 1: {
            const int w = r.in(0, 3);
            what << "setPenWidth " << w;
            p.both(what.str(), [&](auto& k) { k.setPenWidth(w); });
            break;
        }
        case 2: {
            const auto s = r.chance(50) ? PenStyle::Solid : PenStyle::Dot;
            what << "setPenStyle " << int(s);
            p.both(what.str(), [&](auto& k) { k.setPenStyle(s); });
            break;
        }
        case 3: {
            const auto m = static_cast<PenMode>(r.in(0, 2));
            what << "setPenMode " << int(m);
            p.both(what.str(), [&](auto& k) { k.setPenMode(m); });
            break;
        }
        case 4: {
            const Color c = r.colour();
            what << "setBrushColor " << c;
            p.both(what.str(), [&](auto& k) { k.setBrushColor(c); });
            break;
        }
        case 5: {
            const auto s = r.chance(50) ? BrushStyle::Solid : BrushStyle::Clear;
            what << "setBrushStyle " << int(s);
            p.both(what.str(), [&](auto& k) { k.setBrushStyle(s); });
            break;
        }
        case 6: {
            const int x = r.coord(), y = r.coord();
            what << "MoveTo " << x << ' ' << y;
            p.both(what.str(), [&](auto& k) { k.MoveTo(x, y); });
            break;
        }
        case 7:
        case 8: {
            const int x = r.coord(), y = r.coord();
            what << "LineTo " << x << ' ' << y;
            p.both(what.str(), [&](auto& k) { k.LineTo(x, y); });
            break;
        }
        case 9: {
            // Separate declarators are evaluated left to right, whereas draws written as call
            // arguments would have no fixed order. The corners are not sorted, so reversed and
            // empty rectangles occur.
            const int a = r.coord(), b = r.coord(), c = r.coord(), d = r.coord();
            what << "Rectangle " << a << ' ' << b << ' ' << c << ' ' << d;
            p.both(what.str(), [&](auto& k) { k.Rectangle(a, b, c, d); });
            break;
        }
        case 10: {
            // Word-sized ellipses most of the time, as the program draws them.
            const int a = r.coord(), b = r.coord();
            const bool small = r.chance(70);
            // The offsets may be negative: with a = 100, c falls between 20 and 180, so the second
            // corner can lie left of or above the first.
            const int c = small ? a + r.in(-80, 80) : r.coord(), d = small ? b + r.in(-50, 50) : r.coord();
            what << "Ellipse " << a << ' ' << b << ' ' << c << ' ' << d;
            p.both(what.str(), [&](auto& k) { k.Ellipse(a, b, c, d); });
            break;
        }
        case 11: {
            const int x = r.chance(80) ? r.in(-60, 520) : r.coord(), y = r.chance(80) ? r.in(-20, 370) : r.coord();
            const std::string s = r.text();
            what << "TextOut " << x << ' ' << y << " bytes";
            // Logged as numbers through unsigned char, so bytes from 0x80 up don't print as
            // negative and control characters stay readable.
            for (unsigned char ch : s) what << ' ' << int(ch);
            p.both(what.str(), [&](auto& k) { k.TextOut(x, y, s); });
            break;
        }
    }
}

// The fallback applies when the variable is unset as well as when it doesn't parse as an integer.
int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

}  // namespace

class TestCanvasDiff : public QObject {
    Q_OBJECT
private slots:
    void randomSequences() {
        const int first = EnvInt("PHRASE_DIFF_SEED", 1);
        const int count = EnvInt("PHRASE_DIFF_SEQUENCES", 3000);
        Pair p;
        // To replay one failure, set PHRASE_DIFF_SEED to its seed and PHRASE_DIFF_SEQUENCES to 1;
        // reset() makes each sequence independent of those before it.
        for (int seed = first; seed < first + count; ++seed) {
            p.reset();
            Random r(static_cast<unsigned>(seed));
            const int steps = r.in(1, 40);
            for (int i = 0; i < steps; ++i) {
                Step(p, r);
                // After every step, before a later one can cover a fault up.
                const std::string diff = p.difference();
                if (!diff.empty())
                    QFAIL(qPrintable(QString::asprintf("seed %d: %s after\n", seed, diff.c_str()) +
                                     QString::fromStdString(p.log.str())));
            }
        }
    }

    // Every byte and every pair of bytes alone, a surface full at a time;
    // the first column hangs over the left edge.
    void everyCharacterAndPair() {
        Pair p;
        constexpr int kCellW = 22, kCellH = 13, kCols = Canvas::kWidth / kCellW, kRows = Canvas::kHeight / kCellH;
        int cell = 0;
        // b = -1 stands for the byte a alone, so each a yields 257 strings.
        for (int a = 0; a < 256; ++a)
            for (int b = -1; b < 256; ++b) {
                const std::string s = b < 0 ? std::string(1, static_cast<char>(a))
                                            : std::string{static_cast<char>(a), static_cast<char>(b)};
                // Cells fill row by row: cell 0 starts at x = -3, y = 0, and cell kCols at x = -3,
                // y = 13.
                const int x = (cell % kCols) * kCellW - 3, y = (cell / kCols) * kCellH;
                p.both("", [&](auto& k) { k.TextOut(x, y, s); });
                // Compares only when the surface is full, or after the very last pair, which
                // usually leaves it part filled. The bytes in the failure message are therefore
                // the last ones drawn, and the culprit may be any earlier string on that surface.
                if (++cell < kCols * kRows && !(a == 255 && b == 255)) continue;
                const std::string diff = p.difference();
                if (!diff.empty()) QFAIL(qPrintable(QString::asprintf("up to bytes %d %d: %s", a, b, diff.c_str())));
                p.both("", [](auto& k) { k.Rectangle(-10, -10, 500, 400); });
                cell = 0;
            }
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                const std::string s{static_cast<char>(a), static_cast<char>(b)};
                if (p.fast.TextWidth(s) != p.ref.TextWidth(s))
                    QFAIL(qPrintable(QString::asprintf("width of bytes %d %d", a, b)));
            }
        QCOMPARE(p.fast.TextHeight(), p.ref.TextHeight());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCanvasDiff)
#include "test_canvas_diff.moc"
