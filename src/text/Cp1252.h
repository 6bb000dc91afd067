// Words are stored as Windows-1252 bytes; the windows speak Unicode.
// These two functions are the only crossing between the two.
#pragma once

#include <optional>
#include <string>

namespace text {

// Unicode code points to Windows-1252 bytes; nullopt when any character has
// no Windows-1252 byte (it is refused, never replaced).
std::optional<std::string> EncodeCp1252(const std::u32string& s);

// Windows-1252 bytes to Unicode code points. The five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same value, so every byte string survives a round trip.
std::u32string DecodeCp1252(const std::string& s);

// Whether a decoded character is drawn as a glyph: not a C0 or C1 control
// nor DEL (a tab, for one, advances to a tab stop).
inline bool IsPrintable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

}  // namespace text
