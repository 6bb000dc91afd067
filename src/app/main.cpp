#include <QApplication>

#include "AccessibleExtents.h"
#include "Application.h"
#include "Form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseClassicFont(app);
    UseFrenchQtTexts(app);
    UseProgramIcon(app);
    KeepAccessibleExtentsTrue();
    Forms forms = CreateForms();
    forms.form1->show();
    return app.exec();
}
