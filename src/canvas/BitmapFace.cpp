/*
 * Reads a bitmap font file in the sfnt layout, lets single glyphs be replaced and writes the file
 * back. The constructor splits the file into tables; a character goes through cmap to a glyph
 * index, then through EBLC, which says where each bitmap lies, to the bits in EBDT. Replacing a
 * glyph changes EBDT and EBLC together, since each offset after the glyph must move with the
 * bytes. The directory and checksums are rebuilt only when the file is assembled.
 */
#include "BitmapFace.h"

#include <QtEndian>
#include <algorithm>

namespace canvas {

namespace {

// Big-endian fields of a table; 0 past its end, so a damaged file reads as
// one without the part asked for.
class Table {
public:
    // Keeps a reference, not a copy: the bytes must outlive the reader, and later changes to them
    // are seen through it.
    explicit Table(const QByteArray& data) : data_(data) {}
    bool has(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at + n <= data_.size(); }
    unsigned u8(qsizetype at) const { return has(at, 1) ? quint8(data_[at]) : 0; }
    int i8(qsizetype at) const { return qint8(u8(at)); }
    unsigned u16(qsizetype at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t u32(qsizetype at) const { return std::uint32_t(u16(at)) << 16 | u16(at + 2); }

private:
    const QByteArray& data_;
};

void PutU16(QByteArray& data, qsizetype at, unsigned v) { qToBigEndian<quint16>(quint16(v), data.data() + at); }
void PutU32(QByteArray& data, qsizetype at, std::uint32_t v) { qToBigEndian<quint32>(v, data.data() + at); }

std::uint32_t Checksum(const QByteArray& table) {
    std::uint32_t sum = 0;
    // The tail counts as if padded with zeros to four bytes: of 5 bytes, whole is 4 and the fifth
    // is shifted by 24. This agrees with the padding file() adds.
    const qsizetype whole = table.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4) sum += qFromBigEndian<quint32>(table.constData() + i);
    for (qsizetype i = whole; i < table.size(); ++i) sum += std::uint32_t(quint8(table[i])) << (24 - 8 * (i - whole));
    return sum;
}

// A glyph's bytes in EBDT: image formats 1 (rows padded to bytes) and 2 (bit
// after bit), both with small metrics first.
constexpr int kSmallMetrics = 5;

bool Readable(unsigned imageFormat) { return imageFormat == 1 || imageFormat == 2; }

// A row 10 pixels wide takes 16 bits in format 1 and 10 in format 2, where the next row starts in
// the middle of a byte.
int RowBits(unsigned imageFormat, int width) { return imageFormat == 1 ? (width + 7) / 8 * 8 : width; }

// Width and height come from single bytes, so even damaged data asks for at most 255 x 255 pixels,
// and bits past the table's end read as 0. Whether the bitmap stays inside its own slot is checked
// by glyph() afterwards.
StrikeGlyph Decode(const QByteArray& ebdt, qsizetype at, unsigned imageFormat) {
    const Table t(ebdt);
    StrikeGlyph g;
    g.height = int(t.u8(at)), g.width = int(t.u8(at + 1));
    g.left = t.i8(at + 2), g.top = t.i8(at + 3), g.advance = int(t.u8(at + 4));
    const qsizetype bits = at + kSmallMetrics;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const qsizetype bit = qsizetype(y) * RowBits(imageFormat, g.width) + x;
            // The leftmost pixel is a byte's highest bit: bit 10 lies in the second byte, shifted
            // down by 5.
            g.ink.push_back(std::uint8_t(t.u8(bits + bit / 8) >> (7 - bit % 8) & 1));
        }
    return g;
}

// Needs a glyph that passes Fits(), as each metric is cut to one byte here; negative bearings are
// stored in two's complement.
QByteArray Encode(const StrikeGlyph& g, unsigned imageFormat) {
    const int rowBits = RowBits(imageFormat, g.width);
    // The bits are rounded up to bytes once, for the whole glyph: 10 x 3 pixels take 6 bytes in
    // format 1 and 4 in format 2, after the 5 of metrics.
    QByteArray out(kSmallMetrics + (qsizetype(rowBits) * g.height + 7) / 8, '\0');
    const int fields[] = {g.height, g.width, g.left, g.top, g.advance};
    for (int i = 0; i < kSmallMetrics; ++i) out[i] = char(fields[i]);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.inked(x, y)) {
                const qsizetype bit = qsizetype(y) * rowBits + x;
                out[kSmallMetrics + bit / 8] = char(quint8(out[kSmallMetrics + bit / 8]) | 0x80 >> bit % 8);
            }
    return out;
}

bool Fits(const StrikeGlyph& g) {
    const auto byte = [](int v) { return v >= 0 && v <= 255; };
    const auto signedByte = [](int v) { return v >= -128 && v <= 127; };
    return byte(g.width) && byte(g.height) && byte(g.advance) && signedByte(g.left) && signedByte(g.top) &&
           g.ink.size() == std::size_t(g.width) * std::size_t(g.height);
}

}  // namespace

// The two glyphs share one column, left's last and right's first. With widths 6 and 5, shift is 5
// and the joined width 10.
StrikeGlyph Joined(const StrikeGlyph& left, const StrikeGlyph& right) {
    StrikeGlyph j;
    const int shift = std::max(0, left.width - 1);  // right's first column, in left's box
    j.left = left.left;
    j.width = std::max(left.width, shift + right.width);
    j.top = std::max(left.top, right.top);
    // A glyph's bottom is its top less its height: tops 9 and 7, both 9 high, end at 0 and -2, so
    // the joined box is 11 high.
    j.height = j.top - std::min(left.top - left.height, right.top - right.height);
    // Right's origin falls at left.left + shift - right.left, and its advance counts from there:
    // with both bearings 1, shift 5 and an advance of 7, the result is 12.
    j.advance = left.left + shift + right.advance - right.left;
    j.ink.assign(std::size_t(j.width * j.height), 0);
    const auto stamp = [&](const StrikeGlyph& g, int dx) {
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.inked(x, y)) j.ink[std::size_t((j.top - g.top + y) * j.width + dx + x)] = 1;
    };
    // Stamping only sets pixels, so the shared column keeps the ink of both glyphs.
    stamp(left, 0);
    stamp(right, shift);
    return j;
}

// An index subtable of a strike: a run of glyphs, where their bitmaps lie.
struct BitmapFace::Subtable {
    qsizetype header = 0;  // in EBLC
    // Glyph indices, both ends included.
    int first = 0, last = 0;
    unsigned indexFormat = 0, imageFormat = 0;
    std::uint32_t imageData = 0;  // in EBDT
    // Formats 1 and 3 give each glyph's offset from imageData, one more
    // offset closing the last; the others are not read here.
    bool offsets() const { return indexFormat == 1 || indexFormat == 3; }
    // The offsets follow an 8-byte header, 4 bytes each in format 1 and 2 in format 3. k counts
    // from first; k = last - first + 1 is the closing offset.
    qsizetype offsetAt(int k) const { return header + 8 + qsizetype(k) * (indexFormat == 1 ? 4 : 2); }
};

BitmapFace::BitmapFace(const QByteArray& file) {
    const Table t(file);
    version_ = t.u32(0);
    const unsigned count = t.u16(4);
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        const std::uint32_t at = t.u32(entry + 8), length = t.u32(entry + 12);
        // A table reaching past the file's end stops the reading before valid_ is set.
        if (!t.has(entry, 16) || !t.has(at, length)) return;
        tables_[file.mid(entry, 4)] = file.mid(at, length);
    }
    // file() writes bytes 8 to 11 of head, hence the minimum of 12.
    valid_ = tables_.count("cmap") && tables_.count("EBLC") && tables_.count("EBDT") &&
             tables_.count("head") && tables_.at("head").size() >= 12;
}

std::vector<int> BitmapFace::strikes() const {
    std::vector<int> sizes;
    if (!valid_) return sizes;
    const Table eblc(tables_.at("EBLC"));
    // The 48-byte strike records start after an 8-byte header; the horizontal pixels per em are at
    // byte 44. The bound check ends the loop when the count exceeds the records present.
    for (std::uint32_t s = 0, n = eblc.u32(4); s < n && eblc.has(8 + 48 * qsizetype(s), 48); ++s)
        sizes.push_back(int(eblc.u8(8 + 48 * qsizetype(s) + 44)));
    return sizes;
}

// Returns 0, the missing glyph, for a code the font lacks. The first Unicode subtable of format 4
// settles the answer; later ones are not consulted.
int BitmapFace::glyphIndex(char16_t code) const {
    if (!valid_) return 0;
    const QByteArray& data = tables_.at("cmap");
    const Table cmap(data);
    for (unsigned i = 0, n = cmap.u16(2); i < n; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        const qsizetype sub = cmap.u32(record + 4);
        const bool unicode = cmap.u16(record) == 0 || (cmap.u16(record) == 3 && cmap.u16(record + 2) == 1);
        if (!unicode || cmap.u16(sub) != 4) continue;
        // Format 4: segments of codes, each with a delta or glyphs of its own.
        const unsigned segments = cmap.u16(sub + 6) / 2;
        // The four arrays lie one after another, with 2 unused bytes after the first: for 3
        // segments they start at sub + 14, 22, 28 and 34.
        const qsizetype ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                        ranges = deltas + 2 * segments;
        for (unsigned k = 0; k < segments; ++k) {
            // Segments are sorted by end code, so the first one not ending before the code is the
            // only one that can hold it; if it starts later, the code lies in a gap.
            if (code > cmap.u16(ends + 2 * k)) continue;
            const unsigned start = cmap.u16(starts + 2 * k), delta = cmap.u16(deltas + 2 * k);
            const unsigned range = cmap.u16(ranges + 2 * k);
            if (code < start) return 0;
            // Deltas wrap at 16 bits, which is how they subtract: code 0x41 with delta 0xFFE0
            // gives glyph 0x21.
            if (range == 0) return int((code + delta) & 0xFFFF);
            // range is a distance in bytes from its own place in the ranges array, so that place
            // is part of the sum.
            const unsigned g = cmap.u16(ranges + 2 * k + range + 2 * (code - start));
            return g == 0 ? 0 : int((g + delta) & 0xFFFF);
        }
        return 0;
    }
    return 0;
}

// The index subtables of the strike of that size, or of every strike for size 0.
std::vector<BitmapFace::Subtable> BitmapFace::subtables(int size) const {
    std::vector<Subtable> out;
    if (!valid_) return out;
    const Table eblc(tables_.at("EBLC"));
    for (std::uint32_t s = 0, n = eblc.u32(4); s < n; ++s) {
        const qsizetype strike = 8 + 48 * qsizetype(s);
        if (size != 0 && int(eblc.u8(strike + 44)) != size) continue;
        const qsizetype array = eblc.u32(strike);
        for (std::uint32_t i = 0, count = eblc.u32(strike + 8); i < count; ++i) {
            const qsizetype entry = array + 8 * qsizetype(i);
            Subtable sub;
            sub.first = int(eblc.u16(entry));
            sub.last = int(eblc.u16(entry + 2));
            // The subtable's position is counted from the strike's array, not from the start of
            // EBLC.
            sub.header = array + eblc.u32(entry + 4);
            sub.indexFormat = eblc.u16(sub.header);
            sub.imageFormat = eblc.u16(sub.header + 2);
            sub.imageData = eblc.u32(sub.header + 4);
            out.push_back(sub);
        }
    }
    return out;
}

std::optional<BitmapFace::Subtable> BitmapFace::holding(int size, int index) const {
    for (const Subtable& sub : subtables(size))
        if (sub.first <= index && index <= sub.last) return sub;
    return std::nullopt;
}

std::optional<StrikeGlyph> BitmapFace::glyph(int size, int index) const {
    const std::optional<Subtable> sub = holding(size, index);
    if (!sub || !sub->offsets() || !Readable(sub->imageFormat)) return std::nullopt;
    const Table eblc(tables_.at("EBLC"));
    const auto offset = [&](int k) {
        return sub->indexFormat == 1 ? eblc.u32(sub->offsetAt(k)) : eblc.u16(sub->offsetAt(k));
    };
    const qsizetype start = sub->imageData + offset(index - sub->first);
    const qsizetype end = sub->imageData + offset(index - sub->first + 1);
    const QByteArray& ebdt = tables_.at("EBDT");
    // Two equal offsets mark a glyph without a bitmap in this strike; it ends here too, being
    // shorter than the metrics.
    if (end - start < kSmallMetrics || !Table(ebdt).has(start, end - start)) return std::nullopt;
    StrikeGlyph g = Decode(ebdt, start, sub->imageFormat);
    // The glyph's own metrics may claim more rows or columns than its slot holds; such a glyph is
    // refused rather than read into its neighbour's bytes.
    if (kSmallMetrics + (qsizetype(RowBits(sub->imageFormat, g.width)) * g.height + 7) / 8 > end - start)
        return std::nullopt;
    return g;
}

// Every refusal comes before the first write, so false leaves the face unchanged. The glyph must
// already belong to a run of that strike; no run is added or widened.
bool BitmapFace::setGlyph(int size, int index, const StrikeGlyph& g) {
    const std::optional<Subtable> sub = holding(size, index);
    if (!sub || !sub->offsets() || !Readable(sub->imageFormat) || !Fits(g)) return false;
    QByteArray eblc = tables_.at("EBLC");
    // Reads the copy being edited, so each offset must be fetched before it is overwritten, as the
    // loop below does.
    const Table read(eblc);
    const int k = index - sub->first, n = sub->last - sub->first + 1;
    const auto offset = [&](int i) -> std::int64_t {
        return sub->indexFormat == 1 ? read.u32(sub->offsetAt(i)) : read.u16(sub->offsetAt(i));
    };
    const QByteArray bytes = Encode(g, sub->imageFormat);
    const std::int64_t start = sub->imageData + offset(k), end = sub->imageData + offset(k + 1);
    // Negative when the new bitmap is shorter: 14 bytes in a slot of 11 give 3, the reverse gives
    // -3.
    const std::int64_t grows = bytes.size() - (end - start);
    QByteArray& ebdt = tables_.at("EBDT");
    if (!read.has(sub->offsetAt(n), sub->indexFormat == 1 ? 4 : 2) || end < start || end > ebdt.size()) return false;
    // Format 3 offsets have 16 bits; the closing one is the largest in a well-formed run, so
    // checking it covers the others.
    if (sub->indexFormat == 3 && offset(n) + grows > 0xFFFF) return false;

    // The glyphs after it in its run, and the runs whose bitmaps lie after it
    // in any strike, move by what it grows.
    for (int i = k + 1; i <= n; ++i) {
        if (sub->indexFormat == 1)
            PutU32(eblc, sub->offsetAt(i), std::uint32_t(offset(i) + grows));
        else
            PutU16(eblc, sub->offsetAt(i), unsigned(offset(i) + grows));
    }
    // subtables(0) still reads the old EBLC, stored anew only below, so positions compare with the
    // old end. Writing from the old value also moves a run listed under two strikes just once.
    for (const Subtable& other : subtables(0))
        if (other.header != sub->header && other.imageData >= end)
            PutU32(eblc, other.header + 4, std::uint32_t(other.imageData + grows));
    ebdt = ebdt.left(start) + bytes + ebdt.mid(end);
    tables_["EBLC"] = eblc;
    return true;
}

// Expects a valid face, whose head table takes the final checksum.
QByteArray BitmapFace::file() const {
    const unsigned n = unsigned(tables_.size());
    // The directory's search fields need the largest power of two not above n: 10 tables give
    // power 8, log 3, then 128 and 32.
    unsigned power = 1, log = 0;
    while (power * 2 <= n) power *= 2, ++log;
    QByteArray out(12 + 16 * qsizetype(n), '\0');
    PutU32(out, 0, version_);
    PutU16(out, 4, n), PutU16(out, 6, 16 * power), PutU16(out, 8, log), PutU16(out, 10, 16 * n - 16 * power);
    qsizetype entry = 12, headAt = 0;
    // Bound by value, so clearing the field in head leaves the stored table as it was.
    for (auto [tag, data] : tables_) {
        if (tag == "head") {
            PutU32(data, 8, 0);  // the file's checksum adjustment, set once the file is whole
            headAt = out.size();
        }
        out.replace(entry, 4, tag);
        PutU32(out, entry + 4, Checksum(data)), PutU32(out, entry + 8, std::uint32_t(out.size()));
        PutU32(out, entry + 12, std::uint32_t(data.size()));
        out += data;
        // Padding keeps each table on a multiple of four but stays out of its recorded length: 54
        // bytes get 2 zeros.
        out += QByteArray((4 - data.size() % 4) % 4, '\0');
        entry += 16;
    }
    // The field was 0 while summing, so with this value the 32-bit words of the whole file add up
    // to 0xB1B0AFBA. It must be the last write.
    PutU32(out, headAt + 8, 0xB1B0AFBA - Checksum(out));
    return out;
}

}  // namespace canvas
