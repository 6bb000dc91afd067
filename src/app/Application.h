// Start-up: the application's font and the two windows, in their order.
#pragma once

#include <memory>

class QApplication;
class TForm1;
class TForm2;
enum class WindowSystem;

// The dialog, which refers to the main window, goes first.
struct Forms {
    std::unique_ptr<TForm1> form1;  // the main window
    std::unique_ptr<TForm2> form2;  // the attribute dialog, hidden
    Forms();
    Forms(Forms&&) noexcept;
    ~Forms();
};

// Makes the classic bitmap font, drawn for the screen's pixel density, the
// application's font, so the windows and the menus draw with it.
void UseClassicFont(QApplication& app);

// Loads Qt's French texts (editing menus, shortcut names) whatever the
// system's language: the whole interface is French.
void UseFrenchQtTexts(QApplication& app);

// Gives every window the program's icon (built into the program) and names
// the desktop entry, so the window is matched to the entry's icon and name.
void UseProgramIcon(QApplication& app);

// Creates the main window, then the dialog (hidden), and connects them; the
// dialog follows the window system the program runs on, or the one given.
Forms CreateForms();
Forms CreateForms(WindowSystem system);
