#include "Application.h"

#include <QApplication>

#include "Form1.h"
#include "Form2.h"
#include "WindowFont.h"

Forms::Forms() = default;
Forms::Forms(Forms&&) noexcept = default;
// The dialog goes first: it refers to the main window.
Forms::~Forms() {
    form2.reset();
    form1.reset();
}

void UseClassicFont(QApplication& app) {
    app.setFont(font::WindowFont());
}

Forms CreateForms() {
    Forms forms;
    forms.form1 = std::make_unique<TForm1>();
    forms.form2 = std::make_unique<TForm2>(*forms.form1);
    forms.form1->setDialog(forms.form2.get());
    return forms;
}
