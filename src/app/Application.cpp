#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "Form1.h"
#include "Form2.h"
#include "Announcer.h"
#include "WindowFont.h"

Forms::Forms() = default;
Forms::Forms(Forms&&) noexcept = default;
Forms::~Forms() = default;

void UseClassicFont(QApplication& app) {
    app.setFont(font::WindowFont());
}

void UseFrenchQtTexts(QApplication& app) {
    auto* qt = new QTranslator(&app);
    if (qt->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        return;
    }
    std::fprintf(stderr, "phrase: Qt's French texts (qtbase_fr, Debian package qt6-translations-l10n) "
                         "not found; Qt's own texts stay in English\n");
    delete qt;
}

void UseProgramIcon(QApplication& app) {
    QIcon icon;
    for (const int size : {48, 128})
        icon.addFile(QString(":/icons/hicolor/%1x%1/apps/" PHRASE_APP_ID ".png").arg(size));
    app.setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(PHRASE_APP_ID);
}

Forms CreateForms() {
    return CreateForms(CurrentWindowSystem());
}

// Qt 6.4's Wayland client asks the compositor to activate the focused
// window whenever the focus moves, inside a window or between windows, even
// to one the compositor has just handed the keyboard, or to the main window
// a click on its minimise button has just handed it (GNOME Shell refuses that
// one and posts "“Form1” is ready"). Each request left unused shows as a busy
// cursor under GNOME Shell. The compositor gives the keyboard; the program
// asks for an activation only where it means to.
namespace {
void LeaveFocusToTheCompositor() {
    QObject::disconnect(qApp, &QGuiApplication::focusObjectChanged, qApp, nullptr);
}

// The main window asks for the dialog and listens to what it tells.
void Connect(TForm1& form1, TForm2& form2) {
    QObject::connect(&form1, &TForm1::attributeDialogRequested, &form2, &TForm2::Open);
    QObject::connect(&form1, &TForm1::closeRefused, &form2, &TForm2::BringForward);
    QObject::connect(&form2, &TForm2::valueChosen, &form1, &TForm1::AttributeChosen);
    QObject::connect(&form2, &TForm2::closed, &form1, &TForm1::DialogClosed);
    QObject::connect(&form1, &TForm1::presentationChanged, &form2, [&form2](bool on) {
        form2.SetTextFactor(on ? TForm1::kPresentationTextFactor : 1);
    });
    QObject::connect(&form2, &TForm2::rowToSay, &form1, [&form1](const QString& row) { Announcer(&form1).Say(row); });
}

}  // namespace

Forms CreateForms(WindowSystem system) {
    if (system == WindowSystem::CompositorPlaces) LeaveFocusToTheCompositor();
    Forms forms;
    forms.form1 = std::make_unique<TForm1>();
    forms.form2 = std::make_unique<TForm2>(*forms.form1, forms.form1->model(), system);
    Connect(*forms.form1, *forms.form2);
    return forms;
}
