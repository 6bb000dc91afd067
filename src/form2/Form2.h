// The attribute dialog: lists the values an attribute may take for the
// clicked word and stores the chosen one. Always on top; while it is shown
// the main window is disabled.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include "Records.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWindow;
class TForm1;

// Who places, raises and activates the windows: the program itself (X11,
// and Qt's offscreen tests), or a Wayland compositor, which may refuse.
enum class WindowSystem { ProgramPlaces, CompositorPlaces };
WindowSystem CurrentWindowSystem();

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1& form1, WindowSystem system = CurrentWindowSystem());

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

    // Read with the dialog whichever control keeps the focus: the field, the
    // row shown and the word's value, "Genre, inconnu. Actuellement masculin".
    QString SpokenDescription() const;

    void FormCreate();
    void Button1Click();
    void Button2Click();

    // Over the main window with the keyboard, wherever it was: a close of
    // the main window refused, or a click or key in it.
    void BringForward();

    // The classic 281 x 188 window's client area: the dialog's one size.
    static constexpr QSize kOwnSize{273, 161};

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Minimised with the main window, otherwise neither minimised nor maximised.
    void KeepState();
    // Over the main window again, with the keyboard, once that window has it.
    void BringBack(QWindow* focused);
    void KeyboardBackUnderCompositor(QWindow* focused);
    // The window's own state requests (Qt's title bar under Wayland).
    void StateRequested(Qt::WindowState state);
    void MainStateRequested(Qt::WindowState state);
    // Back to its own size once the window system allows it.
    void OwnSizeSoon();
    // Hidden and shown again with the same list, row and focus, the main
    // window kept disabled: a compositor gives a new window of the focused
    // program the keyboard and puts it on top, where it may refuse to raise
    // or activate one already shown, or to restore a minimised one.
    void Reopen();
    void ReopenSoon();
    bool ReopeningUnderWay() const;
    bool compositorPlaces() const { return system_ == WindowSystem::CompositorPlaces; }
    void ShowList(i32 kind, const QString& label, const QString& caption, const QStringList& rows);
    void ShowFocusCue();
    void SayRow(int row);
    // Row `row` as a screen reader says it: in full words where it shows
    // an abbreviation; the text in the list where no row is chosen (-1).
    QString SpokenRow(int row) const;

    TForm1& form1_;
    const WindowSystem system_;
    bool reopening_ = false;     // hidden only to be shown again at once
    bool reopenQueued_ = false;  // one reopening at a time
    bool menuHadKeyboard_ = false;
    bool away_ = false;          // the program lost the keyboard while the dialog was shown
    // Under Wayland, where the main window is, as far as the program can tell.
    enum class MainWindow { Shown, Minimising, Hidden } main_ = MainWindow::Shown;
    QElapsedTimer reopened_;     // since the last reopening
    bool newWindowHasKeyboard_ = false;  // the dialog shown anew took the keyboard
    Qt::WindowStates configured_;  // as the window system last gave it
};
