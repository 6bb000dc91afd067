#include "Mnemonic.h"

QString WithoutMnemonic(const QString& caption) {
    QString read;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break;
        read += caption[i];
    }
    return read;
}
