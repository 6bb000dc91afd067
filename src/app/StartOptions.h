// The program's own command-line options, read after Qt has taken its own
// (-platform, -style, ...).
#pragma once

#include <QString>
#include <QStringList>

struct StartOptions {
    bool presentation = false;  // --presentation: start at the board
    bool highContrast = false;  // --contraste: the high-contrast palette
    bool help = false;          // --help, -h
    QStringList unknown;        // anything else, refused
};

StartOptions ParseStartOptions(const QStringList& arguments);

// What --help prints, in French as the rest of the program.
QString StartOptionsHelp();
