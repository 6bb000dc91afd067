/*
 * Starts the program: the options are settled before any window exists, the font, texts and icon
 * are set on the application, then the windows are created and the main one shown.
 */
#include <QApplication>
#include <cstdio>

#include "AccessibleExtents.h"
#include "Application.h"
#include "Form1.h"
#include "StartOptions.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const StartOptions options = ParseStartOptions(app.arguments().mid(1));
    if (options.help || !options.unknown.isEmpty()) {
        if (!options.unknown.isEmpty())
            std::fprintf(stderr, "phrase: option inconnue : %s\n", qPrintable(options.unknown.first()));
        std::fputs(StartOptionsHelp().toUtf8().constData(), options.help ? stdout : stderr);
        // Help that was asked for goes to stdout with status 0, even beside an unknown option.
        return options.help ? 0 : 2;
    }
    UseClassicFont(app);
    UseFrenchQtTexts(app);
    UseProgramIcon(app);
    KeepAccessibleExtentsTrue();
    Forms forms = CreateForms();
    if (options.highContrast) forms.form1->SetHighContrast(true);
    if (options.presentation)
        forms.form1->SetPresentation(true);
    else
        forms.form1->show();
    return app.exec();
}
