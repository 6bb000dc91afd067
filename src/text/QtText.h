// Conversions between QString and the Windows-1252 bytes of the model.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "Cp1252.h"

namespace text {

inline QString ToQString(const std::string& cp1252) {
    const std::u32string u = DecodeCp1252(cp1252);
    return QString::fromUcs4(u.data(), static_cast<qsizetype>(u.size()));
}

inline std::optional<std::string> FromQString(const QString& s) {
    const QList<uint> ucs4 = s.toUcs4();
    return EncodeCp1252(std::u32string(ucs4.begin(), ucs4.end()));
}

}  // namespace text
