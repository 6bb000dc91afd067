/*
 * Both scans read a caption left to right, pairing each "&" with the character after it.
 */
#include "Mnemonic.h"

QString WithoutMnemonic(const QString& caption) {
    QString read;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone trailing "&" is dropped.
        if (caption[i] == '&' && ++i == caption.size()) break;
        read += caption[i];
    }
    return read;
}

QString MnemonicLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1];
        // Skips the pair's second "&", so "&&a" gives no letter.
        ++i;
    }
    return {};
}
