// The attribute dialog: lists the values an attribute may take for a word
// and tells which one was chosen. Always on top; while it is shown its owner
// (the main window) is disabled.
#pragma once

#include <QDialog>

#include "Attributes.h"
#include "DialogWindowKeeper.h"
#include "Sentence.h"

class QComboBox;
class QLabel;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    // The dialog reads the words' attributes from model and never writes
    // them: a choice is told by valueChosen.
    TForm2(QWidget& owner, Sentence& model, WindowSystem system = CurrentWindowSystem());

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Valider"
    QPushButton* Button2 = nullptr;  // "Annuler"

    // Shows the list of attribute dialogKind (Attributes.h) of word z.
    // Opened from the keyboard, the dialog shows its focus from the start.
    void Open(int z, int dialogKind, bool byKeyboard);

    // The word whose attribute is edited, and which list is shown.
    u16 dialogZone() const { return zone_; }
    i32 dialogKind() const { return kind_; }

    // The row whose text the combo box shows, or -1 when the text typed
    // there matches no row.
    int SelectedRow() const;

    // Read with the dialog whichever control keeps the focus: the field, the
    // row shown and the word's value, "Genre, inconnu. Actuellement masculin".
    QString SpokenDescription() const;

    void Button1Click();
    void Button2Click();

    // Over the main window with the keyboard, wherever it was: a close of
    // the main window refused, or a click or key in it.
    void BringForward() { keeper_.BringForward(); }

    // The dialog and its texts `factor` times their size, over the middle of
    // its owner (a presentation at the board); 1 gives back its classic size
    // and place.
    void SetTextFactor(int factor);

    // The classic 281 x 188 window's client area: the dialog's one size.
    static constexpr QSize kOwnSize = DialogWindowKeeper::kOwnSize;

signals:
    // "Valider": row `row` of the list (-1 for none) is word z's new value.
    void valueChosen(int z, int dialogKind, int row);
    // The row shown changed while the dialog has the keys: to be said, in
    // full words, through the main window (the list's own field is silent).
    void rowToSay(const QString& row);
    // Hidden or closed, the owner enabled again.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The dialog starts with an empty sentence.
    void FormCreate(Sentence& model);
    void ShowList(i32 kind, const QString& label, const QString& caption, const QStringList& rows);
    void ShowFocusCue();
    void SayRow(int row);
    bool AtListEnd(const QKeyEvent& e) const;
    void Closed();
    // Row `row` as a screen reader says it: in full words where it shows
    // an abbreviation; the text in the list where no row is chosen (-1).
    QString SpokenRow(int row) const;

    QWidget& owner_;
    const Sentence& model_;
    DialogWindowKeeper keeper_;
    u16 zone_ = 0;
    i32 kind_ = 0;
    bool byKeyboard_ = false;
    int factor_ = 1;
    QPoint classicPlace_;
};
