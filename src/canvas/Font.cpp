#include "Font.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

namespace canvas {

QFont ClassicFont() {
    static const QFont font = [] {
        QFont f;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            std::fprintf(stderr,
                         "phrase: font file %s not found (Debian package fonts-wine); "
                         "using the system's sans-serif font\n",
                         kFontFile);
            f = QFont(QStringLiteral("sans-serif"));
            f.setStyleHint(QFont::SansSerif);
        } else {
            f = QFont(families.first());
        }
        // Height -11 in the classic forms: the 13-pixel strike (ascent 11, descent 2).
        f.setPixelSize(13);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return font;
}

}  // namespace canvas
