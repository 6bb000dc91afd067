#include "Form2.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Attributes.h"
#include "DialogAccessible.h"
#include "Phrase.h"
#include "QtText.h"
#include "WindowFont.h"

namespace {

QString GenreCaption(i32 kind) {
    return kind == kindVerbe || kind == kindNom || kind == kindDet || kind == kindAdj
               ? text::ToQString(AttributeTitle(kind, dialogGenre))
               : QString();
}

// The captions of the rows the model lists for word z's attribute.
QStringList Captions(const Sentence& s, u16 z, i32 dialogKind) {
    QStringList captions;
    for (const AttributeRow& row : DialogRows(s, z, dialogKind)) captions << text::ToQString(row.caption);
    return captions;
}

}  // namespace

// A dialog window: a title bar with a close button, neither minimise nor
// maximise button.
TForm2::TForm2(QWidget& owner, Sentence& model, WindowSystem system)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint),
      owner_(owner),
      model_(model),
      keeper_(*this, owner, system) {
    InstallDialogAccessibility();
    setObjectName("Form2");
    setWindowTitle("Form2");
    setFont(font::WindowFont());
    keeper_.SetOwnSize();
    move(623, 304);

    Label1 = new QLabel("Label1", this);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(24, 40);
    Label1->adjustSize();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The field keeps what is typed: completing it to a row would choose a
    // row the user never chose.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setGeometry(104, 40, 145, 21);
    ComboBox1->setEditText("ComboBox1");
    // The list is read out as "Genre", "Mode", ...: Qt names a combo box by
    // its current value, so the label is its buddy.
    Label1->setBuddy(ComboBox1);
    ComboBox1->installEventFilter(this);
    keeper_.KeepTextOf(ComboBox1->lineEdit());

    Button1 = new QPushButton("Valider", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(48, 112, 75, 25);
    Button2 = new QPushButton("Annuler", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(152, 112, 75, 25);
    // Enter acts through keyPressEvent, never through a default button,
    // which the style would frame.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm2::SayRow);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, Button2);

    FormCreate(model);
}

void TForm2::FormCreate(Sentence& model) {
    model.ResetCounts();
}

void TForm2::Open(int z, int dialogKind, bool byKeyboard) {
    zone_ = u16(z);
    byKeyboard_ = byKeyboard;
    const i32 wordKind = model_.zones[zone_].kind;
    const QStringList rows = Captions(model_, zone_, dialogKind);
    switch (dialogKind) {
        case dialogGenre: ShowList(dialogKind, "Genre", GenreCaption(wordKind), rows); break;
        case dialogPersonne: ShowList(dialogKind, wordKind == kindVerbe ? "Personne" : "Type", "Verbe", rows); break;
        case dialogTemps: ShowList(dialogKind, "Temps", "Verbe", rows); break;
        case dialogMode: ShowList(dialogKind, "Mode", "Verbe", rows); break;
        default: break;
    }
}

void TForm2::ShowList(i32 kind, const QString& label, const QString& caption, const QStringList& rows) {
    ComboBox1->clear();
    ComboBox1->addItems(rows);
    Label1->setText(label);
    Label1->adjustSize();
    setWindowTitle(caption);
    kind_ = kind;
    // Read aloud by what it sets and its word, the rows in full words; the
    // title bar and the rows on screen keep their captions.
    if (zone_ < model_.nbMots) {
        setAccessibleName(text::ToQString(AttributeDialogName(model_, zone_, kind)));
        for (int row = 0; row < ComboBox1->count(); ++row)
            if (const std::string words = RowWords(model_, zone_, kind, row); !words.empty())
                ComboBox1->setItemData(row, text::ToQString(words), Qt::AccessibleTextRole);
    } else {
        setAccessibleName(caption);
    }
    // The keys go to the list at every opening, whatever had the focus when
    // the dialog was last hidden ("Valider" clicked or pressed): a screen
    // reader's user presses Down to change the row.
    show();
    ComboBox1->setFocus(Qt::ActiveWindowFocusReason);
    if (byKeyboard_) ShowFocusCue();
    // On the word's value, so "Valider" at once keeps it; a value no row
    // offers shows no row, and "Valider" then stores nothing.
    ComboBox1->setCurrentIndex(CurrentRow(model_, zone_, kind));
    // The text unselected, the cursor after it.
    ComboBox1->lineEdit()->end(false);
}

// The style draws the focused control's focus rectangle only once the
// keyboard has moved the focus in this window (Tab), and Qt forgets that at
// every show. Opened by the keyboard, the dialog shows it at once, as a Tab
// would; opened by the pointer, it shows none until a key is used.
void TForm2::ShowFocusCue() {
    setAttribute(Qt::WA_KeyboardFocusChange);
    update();
}

QString TForm2::SpokenDescription() const {
    if (zone_ >= model_.nbMots) return {};
    const auto field = text::FromQString(Label1->text());
    const auto rowText = text::FromQString(SpokenRow(SelectedRow()));
    return text::ToQString(AttributeDialogDescription(model_, zone_, kind_, field.value_or(""),
                                                      rowText.value_or("")));
}

// The row shown, in full words, as it changes while the dialog is shown
// and as the list takes the keys.
void TForm2::SayRow(int row) {
    if (!isVisible() || row < 0 || !QAccessible::isActive()) return;
    emit rowToSay(SpokenRow(row));
}

QString TForm2::SpokenRow(int row) const {
    if (row < 0) return ComboBox1->currentText();
    const QString words = ComboBox1->itemData(row, Qt::AccessibleTextRole).toString();
    return words.isEmpty() ? ComboBox1->itemText(row) : words;
}

int TForm2::SelectedRow() const {
    return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TForm2::Button1Click() {
    emit valueChosen(zone_, kind_, SelectedRow());
    hide();
}

void TForm2::Button2Click() {
    hide();
}

// The focused button takes Enter, as it takes Space; in the list Enter
// acts as "Valider". Qt's own way, a default button, would frame "Valider"
// whenever the list has the focus.
void TForm2::keyPressEvent(QKeyEvent* e) {
    QWidget* focus = focusWidget();
    QPushButton* button = qobject_cast<QPushButton*>(focus);
    if (focus == ComboBox1 || ComboBox1->isAncestorOf(focus)) button = Button1;
    if (button && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// While the dialog is shown its owner takes no input.
void TForm2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    keeper_.Shown();
    owner_.setEnabled(false);
}

void TForm2::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (keeper_.HiddenForGood(e->spontaneous())) Closed();
}

void TForm2::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    Closed();
}

void TForm2::Closed() {
    owner_.setEnabled(true);
    emit closed();
}

void TForm2::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    keeper_.Resized();
}

void TForm2::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && e->spontaneous()) keeper_.StateConfigured();
}

// The list taking the keys says its row, and says it again to an arrow
// that cannot go further, which changes nothing and would be silent.
bool TForm2::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ComboBox1 && e->type() == QEvent::FocusIn) SayRow(ComboBox1->currentIndex());
    if (watched == ComboBox1 && e->type() == QEvent::KeyPress && AtListEnd(*static_cast<QKeyEvent*>(e)))
        SayRow(ComboBox1->currentIndex());
    return QDialog::eventFilter(watched, e);
}

// Down on the last row, Up on the first; Alt with an arrow opens the list.
bool TForm2::AtListEnd(const QKeyEvent& e) const {
    if (e.modifiers() & Qt::AltModifier) return false;
    const int row = ComboBox1->currentIndex();
    if (row < 0) return false;
    return (e.key() == Qt::Key_Down && row == ComboBox1->count() - 1) || (e.key() == Qt::Key_Up && row == 0);
}

void TForm2::SetTextFactor(int factor) {
    if (factor == factor_) return;
    const auto scaled = [from = factor_, factor](QPoint p) { return p / from * factor; };
    setFont(factor > 1 ? font::EnlargedWindowFont(factor) : font::WindowFont());
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, Button1, Button2})
        w->setGeometry(QRect(scaled(w->pos()), w->size() / factor_ * factor));
    Label1->move(scaled(Label1->pos()));
    Label1->adjustSize();
    factor_ = factor;
    keeper_.SetOwnSize(factor);
    if (factor > 1) {
        classicPlace_ = pos();
        move(owner_.window()->geometry().center() - QPoint(width() / 2, height() / 2));
    } else {
        move(classicPlace_);
    }
}
