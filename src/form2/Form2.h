// The attribute dialog: lists the values an attribute may take for the
// clicked word and stores the chosen one. Always on top; while it is shown
// the main window is disabled.
#pragma once

#include <QDialog>

#include "Records.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWindow;
class TForm1;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1& form1);

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Valider"
    QPushButton* Button2 = nullptr;  // "Annuler"

    // The zone whose attribute is edited, and which list is shown.
    u16 dialogZone = 0;
    i32 dialogKind = 0;
    // The command opening the dialog came from the keyboard: the dialog then
    // shows its focus from the start.
    bool byKeyboard = false;

    void ShowGenreDialog(i32 kind);
    void ShowNombreDialog(u16 z);
    void ShowTempsDialog(i32 v);
    void ShowModeDialog(i32 v);

    // The row whose text the combo box shows, or -1 when the text typed
    // there matches no row.
    int SelectedRow() const;

    void FormCreate();
    void Button1Click();
    void Button2Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Minimised with the main window, otherwise neither minimised nor maximised.
    void KeepState();
    // Over the main window again, with the keyboard, once that window has it.
    void BringBack(QWindow* focused);
    void ShowList(i32 kind, const QString& label, const QString& caption, const QStringList& rows);
    void ShowFocusCue();

    TForm1& form1_;
};
