// Captions as a screen reader reads them.
#pragma once

#include <QString>

// A caption without its mnemonic marks: "&Fichier" reads "Fichier", and
// "&&" is one "&".
QString WithoutMnemonic(const QString& caption);
// The letter after a caption's single "&", as written; empty for none.
QString MnemonicLetter(const QString& caption);
