/*
 * Converts between Unicode code points and Windows-1252 bytes, one for one, with a single table
 * serving both directions.
 */
#include "Cp1252.h"

#include <array>

namespace text {
namespace {

// Code points of bytes 0x80..0x9F; the rest are Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<unsigned char> EncodeChar(char32_t c) {
    // U+0080 to U+009F are left to the table: U+0081 is found there, but U+0080 is refused, as
    // byte 0x80 stands for the euro sign.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> EncodeCp1252(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        auto b = EncodeChar(c);
        if (!b) return std::nullopt;
        out.push_back(static_cast<char>(*b));
    }
    return out;
}

std::u32string DecodeCp1252(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (char ch : s) {
        // char may be signed: without the cast, byte 0xE9 would be negative, miss the range test
        // and widen to a huge code point.
        auto b = static_cast<unsigned char>(ch);
        out.push_back(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
    }
    return out;
}

}  // namespace text
