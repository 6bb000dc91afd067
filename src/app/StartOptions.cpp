/*
 * Sorts the arguments into flags and a list of unknown ones, and holds the help text; it neither
 * prints nor exits, which is left to the caller.
 */
#include "StartOptions.h"

// Expects the list without the program's name, which would land in unknown. Order and repeats do
// not matter; the match is exact.
StartOptions ParseStartOptions(const QStringList& arguments) {
    StartOptions options;
    for (const QString& a : arguments) {
        if (a == "--presentation")
            options.presentation = true;
        else if (a == "--contraste")
            options.highContrast = true;
        else if (a == "--help" || a == "-h")
            options.help = true;
        else
            options.unknown << a;
    }
    return options;
}

QString StartOptionsHelp() {
    return QString::fromUtf8("Usage : phrase [--presentation] [--contraste] [option de Qt ...]\n"
                             "Dessiner la structure grammaticale d'une phrase française.\n\n"
                             "  --presentation  commencer en présentation au tableau (F11 en sort)\n"
                             "  --contraste     dessiner en couleurs à contraste élevé (Ctrl+Maj+H)\n"
                             "  -h, --help      afficher cette aide\n");
}
