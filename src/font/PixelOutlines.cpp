/*
 * Turns a face of bitmap glyphs into the bytes of a TrueType font. Outline merges each glyph's
 * inked pixels into rectangles and writes one contour for each; TrueTypeFile gathers the outlines,
 * totals the extents and advances, builds the tables and lays them out behind a directory. Glyph
 * numbers tie the tables together: glyph 0 is blank and face.glyphs[i] is glyph i + 1 in the
 * outline, metric and character tables alike. The face's glyphs must come in ascending order of
 * code.
 */
#include "PixelOutlines.h"

#include <QtEndian>
#include <algorithm>
#include <map>
#include <utility>

namespace font {

namespace {

// Big-endian bytes, as every TrueType table holds them.
class Bytes {
public:
    void u8(unsigned v) { data_.append(char(v)); }
    void u16(unsigned v) {
        u8(v >> 8);
        u8(v);
    }
    void i16(int v) { u16(unsigned(v) & 0xFFFF); }
    void u32(std::uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void zeros(int n) { data_.append(n, '\0'); }
    // The outer remainder keeps a size already on a boundary unpadded: 5 bytes gain 3, 8 gain
    // none.
    void pad4() { zeros((4 - data_.size() % 4) % 4); }
    void append(const QByteArray& b) { data_.append(b); }
    int size() const { return int(data_.size()); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// A rectangle of inked pixels: columns x0 .. x1 - 1, rows y0 .. y1 - 1 from the top.
struct Box {
    int x0, x1, y0, y1;
};

// The ink as rectangles: runs of each row, joined with the same run just above.
std::vector<Box> Boxes(const PixelGlyph& g) {
    std::vector<Box> boxes;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width;) {
            if (!g.ink[size_t(y * g.width + x)]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < g.width && g.ink[size_t(y * g.width + x)]) ++x;
            // A box is extended when it ended on the row above with exactly these columns: columns
            // 2 to 4 inked on rows 0 and 1 make one box {2, 5, 0, 2}. A run of other columns
            // starts its own box, so boxes never overlap.
            const auto above = std::find_if(boxes.begin(), boxes.end(),
                                            [&](const Box& b) { return b.x0 == x0 && b.x1 == x && b.y1 == y; });
            if (above != boxes.end())
                above->y1 = y + 1;
            else
                boxes.push_back({x0, x, y, y + 1});
        }
    }
    return boxes;
}

struct Extent {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct GlyphData {
    QByteArray outline;  // the glyf record, empty for a glyph without ink
    Extent extent;
    int points = 0;
    int contours = 0;
};

// One closed square contour per box, clockwise, every point on the curve.
GlyphData Outline(const PixelFace& face, const PixelGlyph& g) {
    GlyphData out;
    const std::vector<Box> boxes = Boxes(g);
    if (boxes.empty()) return out;
    std::vector<std::pair<int, int>> points;
    for (const Box& b : boxes) {
        const int x0 = (g.left + b.x0) * face.pixel, x1 = (g.left + b.x1) * face.pixel;
        // Rows count down while font units count up, so y0 is subtracted. With pixel 64, baseline
        // 0, left 1 and top 7, the box {2, 5, 0, 2} spans x 192 to 384 and y 320 to 448.
        const int top = face.baseline + (g.top - b.y0) * face.pixel;
        const int bottom = face.baseline + (g.top - b.y1) * face.pixel;
        points.insert(points.end(), {{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}});
    }
    Extent& e = out.extent;
    // Starts from the first point, since starting from zeros would stretch the extent to the
    // origin.
    e = {points[0].first, points[0].second, points[0].first, points[0].second};
    for (const auto& [x, y] : points) {
        e.xMin = std::min(e.xMin, x), e.xMax = std::max(e.xMax, x);
        e.yMin = std::min(e.yMin, y), e.yMax = std::max(e.yMax, y);
    }
    Bytes b;
    b.i16(int(boxes.size()));
    for (int v : {e.xMin, e.yMin, e.xMax, e.yMax}) b.i16(v);
    for (size_t c = 0; c < boxes.size(); ++c) b.u16(unsigned(c * 4 + 3));
    b.u16(0);  // no instructions
    for (size_t i = 0; i < points.size(); ++i) b.u8(0x01);  // on the curve, long coordinates
    // Coordinates are steps from the previous point, all x before all y: 192, 192, 384, 384 is
    // written 192, 0, 192, 0. The running value restarts at 0 for y.
    int last = 0;
    for (const auto& p : points) b.i16(p.first - last), last = p.first;
    last = 0;
    for (const auto& p : points) b.i16(p.second - last), last = p.second;
    out.outline = b.data();
    out.points = int(points.size());
    out.contours = int(boxes.size());
    return out;
}

std::uint32_t Checksum(const QByteArray& table) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        // Bytes past the end count as zero, so a table sums the same with or without its padding;
        // quint8 keeps bytes above 127 from sign-extending.
        for (int k = 0; k < 4; ++k) word = (word << 8) | (i + k < table.size() ? quint8(table[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// Format 4: runs of codes whose glyphs follow each other share a segment.
QByteArray CmapTable(const PixelFace& face) {
    struct Segment {
        unsigned start, end;
        int delta;
    };
    std::vector<Segment> segments;
    for (size_t i = 0; i < face.glyphs.size(); ++i) {
        const unsigned code = face.glyphs[i].code;
        // Codes 65, 66 and 68 in the first three places give deltas -64, -64 and -65, hence the
        // segments 65-66 and 68.
        const int delta = int(i + 1) - int(code);  // glyph 0 is .notdef
        if (!segments.empty() && segments.back().end + 1 == code && segments.back().delta == delta)
            segments.back().end = code;
        else
            segments.push_back({code, code, delta});
    }
    // The format requires a last segment at 0xFFFF; its delta of 1 wraps round to glyph 0.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const unsigned count = unsigned(segments.size());
    // The largest power of two within the count feeds the search fields: 3 segments give 4, 1 and
    // 2.
    unsigned power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    Bytes b;
    b.u16(0), b.u16(1);                  // version, one subtable
    b.u16(3), b.u16(1), b.u32(12);       // Windows, Unicode BMP
    b.u16(4), b.u16(16 + 8 * count), b.u16(0);
    b.u16(2 * count), b.u16(2 * power), b.u16(log), b.u16(2 * count - 2 * power);
    for (const Segment& s : segments) b.u16(s.end);
    b.u16(0);
    for (const Segment& s : segments) b.u16(s.start);
    for (const Segment& s : segments) b.i16(s.delta);
    for (size_t i = 0; i < segments.size(); ++i) b.u16(0);
    return b.data();
}

QByteArray NameTable(const PixelFace& face) {
    QString postscript = face.family;
    postscript.remove(' ');
    // The map sorts by id, the order the name table's records must have.
    const std::map<int, QString> names = {
        {1, face.family}, {2, QStringLiteral("Regular")}, {4, face.family}, {6, postscript}};
    Bytes records, strings;
    for (const auto& [id, text] : names) {
        records.u16(3), records.u16(1), records.u16(0x409), records.u16(unsigned(id));
        // Lengths and offsets are in bytes, two per UTF-16 unit, and the offset is read before the
        // text is appended.
        records.u16(unsigned(text.size() * 2)), records.u16(unsigned(strings.size()));
        for (const QChar c : text) strings.u16(c.unicode());
    }
    Bytes b;
    b.u16(0), b.u16(unsigned(names.size())), b.u16(unsigned(6 + 12 * names.size()));
    b.append(records.data());
    b.append(strings.data());
    return b.data();
}

QByteArray Os2Table(const PixelFace& face, int averageWidth) {
    Bytes b;
    b.u16(4), b.i16(averageWidth), b.u16(400), b.u16(5), b.u16(0);
    b.zeros(20);  // sub- and superscripts, strikeout
    b.zeros(2 + 10 + 16);  // family class, PANOSE, Unicode ranges
    b.append("    ");
    b.u16(0x40 | 0x80);  // regular; line spacing from the typographic metrics
    b.u16(face.glyphs.empty() ? 0 : face.glyphs.front().code);
    b.u16(face.glyphs.empty() ? 0 : face.glyphs.back().code);
    // face.descent is positive downwards: negated here for the typographic field, written as it is
    // for the Windows one.
    b.i16(face.ascent), b.i16(-face.descent), b.i16(0);
    b.u16(unsigned(face.ascent)), b.u16(unsigned(face.descent));
    b.u32(1), b.u32(0);  // Latin 1
    b.zeros(4);          // x-height, cap height
    b.u16(0), b.u16(32), b.u16(1);
    return b.data();
}

QByteArray PostTable(const PixelFace& face) {
    Bytes b;
    b.u32(0x00030000), b.u32(0);
    b.i16(face.underlinePosition), b.i16(face.underlineThickness);
    b.zeros(4 * 5);
    return b.data();
}

}  // namespace

QByteArray TrueTypeFile(const PixelFace& face) {
    std::vector<GlyphData> glyphs(1);  // .notdef, blank
    std::vector<int> advances{0};
    for (const PixelGlyph& g : face.glyphs) {
        glyphs.push_back(Outline(face, g));
        advances.push_back(g.advance * face.pixel + face.advanceBias);
    }
    const int count = int(glyphs.size());

    Bytes glyf, loca, hmtx;
    Extent all;
    int maxPoints = 0, maxContours = 0, maxAdvance = 0, minRight = 0, sumAdvance = 0;
    for (int i = 0; i < count; ++i) {
        const GlyphData& g = glyphs[size_t(i)];
        // Each offset is taken before its outline is appended, so a blank glyph's equals the next
        // one's, which marks it as empty; the extra offset after the loop closes the last glyph.
        loca.u32(std::uint32_t(glyf.size()));
        glyf.append(g.outline);
        glyf.pad4();
        hmtx.u16(unsigned(advances[size_t(i)])), hmtx.i16(g.extent.xMin);
        all = {std::min(all.xMin, g.extent.xMin), std::min(all.yMin, g.extent.yMin),
               std::max(all.xMax, g.extent.xMax), std::max(all.yMax, g.extent.yMax)};
        maxPoints = std::max(maxPoints, g.points), maxContours = std::max(maxContours, g.contours);
        maxAdvance = std::max(maxAdvance, advances[size_t(i)]);
        minRight = std::min(minRight, advances[size_t(i)] - g.extent.xMax);
        sumAdvance += advances[size_t(i)];
    }
    loca.u32(std::uint32_t(glyf.size()));

    Bytes head;
    // The third value is the checksum adjustment, zero until the whole file can be summed.
    head.u32(0x00010000), head.u32(0x00010000), head.u32(0), head.u32(0x5F0F3CF5);
    head.u16(0x0001);  // baseline at y = 0; sizes are not rounded to whole pixels
    head.u16(unsigned(face.unitsPerEm));
    head.zeros(16);  // created, modified
    for (int v : {all.xMin, all.yMin, all.xMax, all.yMax}) head.i16(v);
    // The fourth value, 1, declares 32-bit loca offsets, matching the u32 writes above.
    head.u16(0), head.u16(8), head.i16(2), head.i16(1), head.i16(0);

    Bytes hhea;
    hhea.u32(0x00010000), hhea.i16(face.ascent), hhea.i16(-face.descent), hhea.i16(0);
    hhea.u16(unsigned(maxAdvance)), hhea.i16(all.xMin), hhea.i16(minRight), hhea.i16(all.xMax);
    hhea.i16(1), hhea.i16(0), hhea.i16(0), hhea.zeros(8), hhea.i16(0), hhea.u16(unsigned(count));

    Bytes maxp;
    maxp.u32(0x00010000), maxp.u16(unsigned(count)), maxp.u16(unsigned(maxPoints)), maxp.u16(unsigned(maxContours));
    maxp.u16(0), maxp.u16(0), maxp.u16(2);
    maxp.zeros(2 * 8);

    const std::map<QByteArray, QByteArray> tables = {  // in tag order
        {"OS/2", Os2Table(face, sumAdvance / count)},
        {"cmap", CmapTable(face)},
        {"glyf", glyf.data()},
        {"head", head.data()},
        {"hhea", hhea.data()},
        {"hmtx", hmtx.data()},
        {"loca", loca.data()},
        {"maxp", maxp.data()},
        {"name", NameTable(face)},
        {"post", PostTable(face)},
    };
    const unsigned n = unsigned(tables.size());
    unsigned power = 1, log = 0;
    while (power * 2 <= n) power *= 2, ++log;
    Bytes file, body;
    file.u32(0x00010000), file.u16(n), file.u16(16 * power), file.u16(log), file.u16(16 * n - 16 * power);
    int headOffset = 0;
    // Table data begins after the directory: 12 + 16 * 10 = 172 bytes.
    const int start = 12 + 16 * int(n);
    for (const auto& [tag, data] : tables) {
        if (tag == "head") headOffset = start + body.size();
        file.append(tag);
        // The directory gives the unpadded length, while pad4 starts the next table on a four-byte
        // boundary.
        file.u32(Checksum(data)), file.u32(std::uint32_t(start + body.size())), file.u32(std::uint32_t(data.size()));
        body.append(data);
        body.pad4();
    }
    file.append(body.data());
    QByteArray bytes = file.data();
    // Summed with the field still zero, then patched at byte 8 of head, so that the finished file
    // sums to 0xB1B0AFBA. The directory's checksum for head stays the one taken with zero there.
    qToBigEndian<quint32>(0xB1B0AFBA - Checksum(bytes), bytes.data() + headOffset + 8);
    return bytes;
}

}  // namespace font
