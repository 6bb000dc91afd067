#include "Form2.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "Announcer.h"
#include "Attributes.h"
#include "DialogAccessible.h"
#include "Form1.h"
#include "Phrase.h"
#include "QtText.h"
#include "WindowFont.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const QStringList kGenres = {U("inconnu"), U("féminin"), U("masculin"), U("neutre")};

QString GenreCaption(i32 kind) {
    return kind == kindVerbe || kind == kindNom || kind == kindDet || kind == kindAdj
               ? text::ToQString(AttributeTitle(kind, dialogGenre))
               : QString();
}

QStringList TempsRows(u16 mode) {
    switch (mode) {
        case modeAucun:
        case modeIndicatif: {
            QStringList rows = {U("aucun"), U("présent"), U("passé simple"), U("imparfait"),
                                U("plus-que-parfait"), U("futur"), U("passé composé"),
                                U("futur antérieur"), U("passé antérieur")};
            if (mode == modeAucun) rows << U("passé 2");
            return rows;
        }
        case modeConditionnel: return {U("aucun"), U("présent"), U("passé 1"), U("passé 2")};
        case modeSubjonctif:
            return {U("aucun"), U("présent"), U("passé"), U("imparfait"), U("plus-que-parfait")};
        default: return {U("aucun"), U("présent"), U("passé")};
    }
}

QStringList ModeRows(u16 temps) {
    switch (temps) {
        case tempsAucun:
        case tempsPresent:
        case tempsPasse:
            return {U("aucun"), U("indicatif"), U("subjonctif"), U("conditionnel"),
                    U("impératif"), U("infinitif"), U("participe")};
        case tempsImparfait:
        case tempsPlusQueParfait: return {U("aucun"), U("indicatif"), U("subjonctif")};
        case tempsPasse2: return {U("aucun"), U("conditionnel")};
        default: return {U("aucun"), U("indicatif")};
    }
}

}  // namespace

WindowSystem CurrentWindowSystem() {
    return QGuiApplication::platformName().startsWith("wayland") ? WindowSystem::CompositorPlaces
                                                                 : WindowSystem::ProgramPlaces;
}

// A dialog window: a title bar with a close button, neither minimise nor
// maximise button.
TForm2::TForm2(TForm1& form1, WindowSystem system)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), form1_(form1), system_(system) {
    InstallDialogAccessibility();
    setObjectName("Form2");
    setWindowTitle("Form2");
    setFont(font::WindowFont());
    // Under Wayland the compositor may maximise any window (Qt's own title
    // bar there offers the button whatever the flags say), and a window that
    // then keeps a smaller size breaks the protocol, which ends the program.
    // There the dialog takes any size it is given and puts itself back
    // (KeepState, resizeEvent); elsewhere its size is fixed.
    if (compositorPlaces())
        setMinimumSize(kOwnSize);
    else
        setFixedSize(kOwnSize);
    resize(kOwnSize);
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
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm2::BringBack);

    FormCreate();
}

void TForm2::FormCreate() {
    form1_.model().ResetCounts();
}

void TForm2::ShowList(i32 kind, const QString& label, const QString& caption, const QStringList& rows) {
    ComboBox1->clear();
    ComboBox1->addItems(rows);
    Label1->setText(label);
    Label1->adjustSize();
    setWindowTitle(caption);
    dialogKind = kind;
    // Read aloud by what it sets and its word, the rows in full words; the
    // title bar and the rows on screen keep their captions.
    const Sentence& model = form1_.model();
    if (dialogZone < model.nbMots) {
        const i32 wordKind = model.zones[dialogZone].kind;
        setAccessibleName(text::ToQString(AttributeDialogName(model, dialogZone, kind)));
        for (int row = 0; row < ComboBox1->count(); ++row)
            if (const std::string words = RowWords(wordKind, kind, row); !words.empty())
                ComboBox1->setItemData(row, text::ToQString(words), Qt::AccessibleTextRole);
    } else {
        setAccessibleName(caption);
    }
    // The keys go to the list at every opening, whatever had the focus when
    // the dialog was last hidden ("Valider" clicked or pressed): a screen
    // reader's user presses Down to change the row.
    show();
    ComboBox1->setFocus(Qt::ActiveWindowFocusReason);
    if (byKeyboard) ShowFocusCue();
    ComboBox1->setCurrentIndex(0);
    // As at the first opening: the text unselected, the cursor after it.
    ComboBox1->lineEdit()->end(false);
}

void TForm2::ShowGenreDialog(i32 kind) {
    ShowList(dialogGenre, "Genre", GenreCaption(kind), kGenres);
}

void TForm2::ShowNombreDialog(u16 z) {
    if (form1_.model().zones[z].kind == kindVerbe)
        ShowList(dialogPersonne, "Personne", "Verbe",
                 {U("inconnu"), U("1er sing"), U("2ème sing"), U("3ème sing"), U("1er plur"),
                  U("2ème plur"), U("3ème plur")});
    else
        ShowList(dialogPersonne, "Type", "Verbe",
                 {U("inconnu"), U("Comp sup"), U("Comp inf"), U("Comp éga"), U("Sup rel"),
                  U("Sup abs")});
}

void TForm2::ShowTempsDialog(i32 v) {
    ShowList(dialogTemps, "Temps", "Verbe", TempsRows(form1_.model().verbes[v].mode));
}

void TForm2::ShowModeDialog(i32 v) {
    ShowList(dialogMode, "Mode", "Verbe", ModeRows(form1_.model().verbes[v].temps));
}

// The style draws the focused control's focus rectangle only once the
// keyboard has moved the focus in this window (Tab), and Qt forgets that at
// every show. Opened by the keyboard, the dialog shows it at once, as a Tab
// would; opened by the pointer, it looks as it always has.
void TForm2::ShowFocusCue() {
    setAttribute(Qt::WA_KeyboardFocusChange);
    update();
}

QString TForm2::SpokenDescription() const {
    const Sentence& model = form1_.model();
    if (dialogZone >= model.nbMots) return {};
    const auto field = text::FromQString(Label1->text());
    const auto rowText = text::FromQString(SpokenRow(SelectedRow()));
    return text::ToQString(AttributeDialogDescription(model, dialogZone, dialogKind, field.value_or(""),
                                                      rowText.value_or("")));
}

// The row shown, in full words, as it changes while the dialog is shown
// and as the list takes the keys.
void TForm2::SayRow(int row) {
    if (!isVisible() || row < 0 || !QAccessible::isActive()) return;
    Announcer(&form1_).Say(SpokenRow(row));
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
    ApplyDialogChoice(form1_.model(), dialogZone, dialogKind, SelectedRow());
    form1_.WordAttributesChanged(dialogZone);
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

// Transient for the main window itself (not for a hidden window of Qt's):
// window managers and compositors keep the dialog above it, minimise and
// restore it with it, and list it under it rather than on its own. Set at
// every show, before the window is mapped: Qt makes the dialog's native
// window anew at each show.
void TForm2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    QWindow* main = form1_.windowHandle();
    windowHandle()->setTransientParent(main);
    for (QWindow* w : {windowHandle(), main})
        connect(w, &QWindow::windowStateChanged, this, &TForm2::KeepState,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (compositorPlaces()) {
        connect(windowHandle(), &QWindow::windowStateChanged, this, &TForm2::StateRequested,
                Qt::UniqueConnection);
        connect(main, &QWindow::windowStateChanged, this, &TForm2::MainStateRequested, Qt::UniqueConnection);
        main->installEventFilter(this);
    }
    form1_.setEnabled(false);
}

// The dialog is minimised exactly while the main window is, whatever a
// window manager lets the user do, and never stays maximised: the disabled
// main window is never on screen without it. Run once the window system has
// finished the change at hand. A compositor hides the dialog with the main
// window and shows it again with it by itself; one minimised on its own
// could come back alone, so there it is never minimised.
void TForm2::KeepState() {
    if (!isVisible()) return;
    const bool withMain = !compositorPlaces() && form1_.isMinimized();
    const Qt::WindowState wanted = withMain ? Qt::WindowMinimized : Qt::WindowNoState;
    if (windowState() == wanted) return;
    if (compositorPlaces() && isMinimized()) {
        ReopenSoon();
        return;
    }
    setWindowState(wanted);
    // Under a compositor the dialog put back from maximised kept the
    // keyboard; an activation asked for would only be one more to refuse.
    if (wanted == Qt::WindowNoState && !compositorPlaces()) activateWindow();
}

// Qt's own title bar under Wayland asks for a minimised dialog, and Qt takes
// the state back at once (the protocol never says when a window is shown
// again): the dialog comes back at once instead of staying out of reach.
void TForm2::StateRequested(Qt::WindowState state) {
    if (state == Qt::WindowMinimized && isVisible()) ReopenSoon();
}

// The main window minimised from Qt's title bar under Wayland. Nothing
// tells when the compositor hides it and shows it again, but the program
// loses the keyboard, then takes it back.
void TForm2::MainStateRequested(Qt::WindowState state) {
    if (state == Qt::WindowMinimized) main_ = MainWindow::Minimising;
}

// The disabled main window took the keyboard (a click on it, or the window
// manager's choice once the dialog is out of sight): the dialog comes back
// over it with the keyboard, so Escape still reaches it. A menu closing
// hands the keyboard back to the window it came from: that is no click of
// the user's.
void TForm2::BringBack(QWindow* focused) {
    const bool fromMenu = std::exchange(menuHadKeyboard_, focused && focused->type() == Qt::Popup);
    if (!isVisible() || fromMenu) return;
    if (focused == windowHandle()) newWindowHasKeyboard_ = true;
    if (focused == form1_.windowHandle()) {
        away_ = false;
        if (main_ == MainWindow::Hidden) main_ = MainWindow::Shown;  // back from out of sight
        if (ReopeningUnderWay()) return;
        QMetaObject::invokeMethod(this, &TForm2::BringForward, Qt::QueuedConnection);
    } else if (compositorPlaces()) {
        KeyboardBackUnderCompositor(focused);
    }
}

// A compositor hands the main window the keyboard as the old dialog goes,
// and a slow one (GNOME Shell) only after the new dialog was asked for,
// before it is shown: that is no doing of the user's, and showing the dialog
// anew once more would only hide it longer.
bool TForm2::ReopeningUnderWay() const {
    constexpr qint64 kNewWindowMs = 2000;
    return compositorPlaces() && reopened_.isValid() && !newWindowHasKeyboard_ &&
           reopened_.elapsed() < kNewWindowMs;
}

// Under Wayland the program losing the keyboard may be its windows going out
// of sight, and the dialog taking it back on its own may leave it below the
// main window (GNOME Shell) or on screen without it (KWin, whose own title bar
// minimises the main window without a word to the program). The main window
// minimised from Qt's title bar is known to be back: the dialog is shown
// anew over it. Where the compositor draws the title bars (no frame of Qt's
// around the main window), the main window is asked for, which brings the
// dialog back over it once it has the keyboard. Where Qt draws them, every
// minimise from them is known, and the keyboard lost and taken back is the
// compositor's doing (it holds the keyboard while it moves the dialog):
// GNOME Shell would refuse the request and post "“Form1” is ready".
void TForm2::KeyboardBackUnderCompositor(QWindow* focused) {
    if (!focused) {
        away_ = true;
        if (main_ == MainWindow::Minimising) main_ = MainWindow::Hidden;
        return;
    }
    if (focused != windowHandle() || !std::exchange(away_, false)) return;
    QWindow* main = form1_.windowHandle();
    if (std::exchange(main_, MainWindow::Shown) == MainWindow::Hidden)
        ReopenSoon();
    else if (main->frameMargins().isNull())
        main->requestActivate();
}

void TForm2::BringForward() {
    if (!isVisible()) return;
    if (compositorPlaces()) {
        ReopenSoon();
        return;
    }
    raise();
    activateWindow();
}

// A click or a key in the disabled main window, which may already hold the
// keyboard, the dialog below it or without it; and the list taking the keys.
bool TForm2::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ComboBox1 && e->type() == QEvent::FocusIn) SayRow(ComboBox1->currentIndex());
    if (watched == form1_.windowHandle() && isVisible() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)) {
        main_ = MainWindow::Shown;  // whatever was asked, it is there
        ReopenSoon();
    }
    return QDialog::eventFilter(watched, e);
}

// Once the event at hand is handled: hiding a window from inside its own
// title bar's handler would do harm. One gesture reaches the program as
// several events (the main window's taking the keyboard, then the press
// that gave it), often after the dialog was shown again: they bring it
// back once.
void TForm2::ReopenSoon() {
    constexpr qint64 kOneGestureMs = 400;
    if (reopenQueued_ || (reopened_.isValid() && reopened_.elapsed() < kOneGestureMs)) return;
    reopenQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            reopenQueued_ = false;
            // Not for a main window going out of sight: the compositor would
            // place and stack the new dialog for a hidden window.
            if (main_ == MainWindow::Shown) Reopen();
        },
        Qt::QueuedConnection);
}

void TForm2::Reopen() {
    if (!isVisible()) return;
    QWidget* focus = focusWidget();
    // Qt's dialog gives its focused widget a Tab's focus as it shows, which
    // selects the list's whole text: the text is put back as it was.
    QLineEdit* text = ComboBox1->lineEdit();
    const int cursor = text->cursorPosition();
    const int selectionStart = text->selectionStart();
    const int selectionLength = text->selectionLength();
    reopened_.start();
    newWindowHasKeyboard_ = false;
    reopening_ = true;
    hide();
    reopening_ = false;
    // Qt may still hold the minimised state it asked for: the new window
    // would be asked to minimise at once.
    windowHandle()->setWindowStates(Qt::WindowNoState);
    setWindowState(Qt::WindowNoState);
    // The focus is put back while the dialog is hidden: it takes it as the
    // compositor hands the new window the keyboard. Put back later, Qt would
    // ask the compositor to activate the window, and each request it does not
    // grant at once shows as a busy cursor or a notification (GNOME Shell).
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    show();
    if (selectionLength > 0)
        text->setSelection(selectionStart, selectionLength);
    else
        text->setCursorPosition(cursor);
    // Where the window system still counts the dialog's window as holding
    // the keyboard, Qt sees no change and would leave its widgets without it.
    if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this)
        QApplication::setActiveWindow(this);
}

// Under Wayland a compositor's configure may carry a maximised size after
// the dialog was put back, however late it comes: once the compositor has
// said the dialog is neither maximised nor full screen, it goes back to its
// own size. Not before: asking for the normal state is no answer to a
// maximised configure, and a window giving another size than the one its
// compositor last configured it with breaks the protocol (weston ends the
// program).
void TForm2::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    OwnSizeSoon();
}

// The state the window system gives the window reaches it as a spontaneous
// change; the program's own requests do not.
void TForm2::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !e->spontaneous()) return;
    configured_ = windowState();
    OwnSizeSoon();
}

void TForm2::OwnSizeSoon() {
    if (!compositorPlaces() || size() == kOwnSize) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!(configured_ & (Qt::WindowMaximized | Qt::WindowFullScreen)) && size() != kOwnSize)
                resize(kOwnSize);
        },
        Qt::QueuedConnection);
}

// Minimizing hides the window without closing the dialog: the main window
// stays disabled until the dialog is really hidden, and while it is hidden
// only to be shown again.
void TForm2::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (e->spontaneous() || reopening_) return;
    main_ = MainWindow::Shown;
    form1_.DialogClosed();
}

void TForm2::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    form1_.DialogClosed();
}
