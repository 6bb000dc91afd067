#include "Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "Font.h"
#include "Attributes.h"
#include "ContextMenu.h"
#include "TouchedMenu.h"
#include "Form1Reader.h"
#include "MenuItemText.h"
#include "Phrase.h"
#include "QtText.h"
#include "Speech.h"
#include "WindowAccessible.h"
#include "WindowFont.h"

namespace {

// The client area below the menu bar: the classic 696 x 480 window less its
// borders and title bar.
constexpr int kClientWidth = 688;
constexpr int kClientHeight = 434;

const QColor clInfoBk(255, 255, 225);
const QColor clBackground(0, 128, 128);

struct NewWordItem {
    const char* name;
    const char* caption;
    Qt::Key key;
    i32 kind;  // 0: no word kind behind the item
    void (TForm1::*handler)();
};

// Strings are UTF-8 here, at the Qt side of the window.
const NewWordItem kNewWordItems[] = {
    {"NxAdj", "Ad&jectif", Qt::Key_J, kindAdj, &TForm1::NxAdjClick},
    {"NxAdv", "&Adverbe", Qt::Key_A, kindAdv, &TForm1::NxAdvClick},
    {"NxDeg", "&Comparatif/Sup", Qt::Key_C, kindComp, &TForm1::NxDegClick},
    {"NxDet", "&Déterminant", Qt::Key_D, kindDet, &TForm1::NxDetClick},
    {"NxGN", "&Groupe nominal", Qt::Key_G, kindGN, &TForm1::NxGNClick},
    {"NxNom", "&Nom", Qt::Key_N, kindNom, &TForm1::NxNomClick},
    {"NxPrep", "Pr&éposition", Qt::Key_E, kindPrep, &TForm1::NxPrepClick},
    {"NxPnom", "&Pronom", Qt::Key_P, 0, nullptr},
    {"NxVerbe", "&Verbe", Qt::Key_V, kindVerbe, &TForm1::NxVerbeClick},
};

// The menu bar's item chosen by keyboard (Alt, F10) drawn as the open item
// is: the style otherwise draws it like any other. An item under the
// pointer, with the menu bar unfocused, stays as the style draws it.
class KeyboardMenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem chosen = *item;
                chosen.state |= State_Sunken;
                QProxyStyle::drawControl(element, &chosen, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

TForm1::TForm1() : drawing_(model_, canvas_, [this](const std::string& t) { return MeasureText(t); }) {
    InstallWindowAccessibility(this, MakeForm1Reader(*this));
    setObjectName("Form1");
    setWindowTitle("Form1");
    // Read aloud by what it is; the title bar keeps its caption.
    setAccessibleName(text::ToQString(WindowName()));
    setFont(font::WindowFont());

    auto* client = new QWidget(this);
    // At least the classic client area, and all of the window when it is
    // enlarged, so the form's colour fills it; the controls keep their places.
    client->setMinimumSize(kClientWidth, kClientHeight);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, clInfoBk);
    pal.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Image1 = new ImageView(canvas_, client);
    Image1->setObjectName("Image1");
    Image1->setGeometry(kImage1Place);
    connect(Image1, &ImageView::mouseDown, this, &TForm1::Image1MouseDown);
    connect(Image1, &ImageView::mouseMove, this, &TForm1::Image1MouseMove);
    connect(Image1, &ImageView::mouseUp, this, &TForm1::Image1MouseUp);
    connect(Image1, &ImageView::dblClick, this, &TForm1::Image1DblClick);
    connect(Image1, &ImageView::gestureCancelled, this, &TForm1::Image1GestureCancel);
    connect(Image1, &ImageView::keyDown, this, [this](QKeyEvent* e) { e->setAccepted(Image1KeyDown(*e)); });
    connect(Image1, &ImageView::keyUp, this, &TForm1::Image1KeyUp);
    connect(Image1, &ImageView::focusIn, this, &TForm1::Image1FocusIn);
    connect(Image1, &ImageView::focusOut, this, &TForm1::Image1FocusOut);
    // In the Tab chain; a click gives it the focus unless the editor has it.
    Image1->setFocusPolicy(Qt::TabFocus);
    Image1->setAccessibleName(text::ToQString(SurfaceName()));

    Label3 = new CaptionLabel("Label3", client);
    Label3->setObjectName("Label3");
    Label3->setGeometry(kLabel3Place);
    connect(Label3, &CaptionLabel::clicked, this, &TForm1::Label3Click);
    Label3->setFocusPolicy(Qt::TabFocus);
    setTabOrder(Image1, Label3);

    Label0 = new QLabel("Label0", client);
    Label0->setObjectName("Label0");
    Label0->setTextFormat(Qt::PlainText);
    Label0->setFont(canvas::ClassicFont());  // boxes measure the same at every pixel density
    Label0->setMargin(0);
    Label0->move(480, 96);
    Label0->adjustSize();
    Label0->hide();

    Edit1 = new WordEdit(client);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(520, 296, 121, 21);
    QPalette editPal = Edit1->palette();
    editPal.setColor(QPalette::Base, clBackground);
    Edit1->setPalette(editPal);
    Edit1->setText("Edit1");
    Edit1->hide();
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Edit1, &WordEdit::keyPressed, this, &TForm1::Edit1KeyPress);
    connect(Edit1, &WordEdit::exited, this, &TForm1::Edit1Exit);

    keyMoveQuiet_.setSingleShot(true);
    connect(&keyMoveQuiet_, &QTimer::timeout, this, &TForm1::SayKeyMove);

    BuildMainMenu();
    Edit1->GiveShortcutsTo(nxmot);
    BuildPopupMenu();
    BuildKeyboardMenuBar();
    BuildCopyKeys();
    BuildPresentationKey();
    BuildContrastKey();

    move(191, 106);
    adjustSize();
    FormCreate();
}

// The children outlive this part of the window (their focus leaving as
// they go): they must not call back into it.
TForm1::~TForm1() {
    disconnect(Image1, nullptr, this, nullptr);
    disconnect(Edit1, nullptr, this, nullptr);
    UninstallWindowAccessibility(this);
}

QAction* TForm1::AddItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    items_.insert(name, a);
    return a;
}

void TForm1::BuildMainMenu() {
    Fichier = menuBar()->addMenu("&Fichier");
    Fichier->setObjectName("Fichier");
    // Loading, saving and adding are not available; these items do nothing.
    AddItem(Fichier, "Charger1", "Charger");
    AddItem(Fichier, "Sauver1", "Sauver");
    AddItem(Fichier, "Ajouter2", "Ajouter");
    AddItem(Fichier, "Quitter1", "Quitter");

    // Its items read with their shortcuts.
    InstallMenuItemAccessibility();
    KeepTouchedMenusChoosing();
    nxmot = menuBar()->addMenu("&Nouveau");
    nxmot->setObjectName("nxmot");
    for (const NewWordItem& w : kNewWordItems) {
        QAction* a = AddItem(nxmot, w.name, QString::fromUtf8(w.caption));
        a->setShortcut(QKeySequence(Qt::CTRL | w.key));
        if (w.handler) connect(a, &QAction::triggered, this, [this, h = w.handler] { (this->*h)(); });
    }
    // Read as words: a screen reader spells out the slash.
    SetSpokenCaption(item("NxDeg"), "Comparatif ou superlatif");
}

// F10 opens the menu bar at "&Fichier", as GTK programs do; Alt alone
// highlights it.
void TForm1::BuildKeyboardMenuBar() {
    for (QMenu* menu : {Fichier, nxmot}) KeepMenuBarMenuAnnounced(menuBar(), menu);
    auto* style = new KeyboardMenuBarStyle(QApplication::style()->name());
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    auto* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    connect(f10, &QAction::triggered, this, [this] { menuBar()->setActiveAction(Fichier->menuAction()); });
    addAction(f10);
}

Size TForm1::MeasureText(const std::string& text) {
    if (Label0->font() != measuredFont_) {
        measured_.clear();
        measuredFont_ = Label0->font();
    }
    return measured_(text);
}

Size TForm1::MeasureWithLabel0(const std::string& text) {
    Label0->setText(text::ToQString(text));
    Label0->adjustSize();
    return {Label0->width(), Label0->height()};
}

void TForm1::FormCreate() {
    Label3->setCaption(QString::fromUtf8("Traduction :\rBientôt"));
    Label3->setCaption(Label3->caption() + "\r" + " Ce cadre contiendra");
    Label3->setCaption(Label3->caption() + "\r" + QString::fromUtf8(" la phrase écrite en français."));
    inEditChange = false;
    model_.ResetCounts();
    downZone = NoLink;
    renaming = false;
    model_.CreateTables();
    UpdateNouveauItems();
}

void TForm1::FormClose() {
    model_.ReleaseTables();
}

// A disabled window (the attribute dialog is open) cannot be closed; the
// dialog comes forward with the keyboard, so the user sees why.
void TForm1::closeEvent(QCloseEvent* e) {
    if (!isEnabled()) {
        e->ignore();
        emit closeRefused();
        return;
    }
    FormClose();
    e->accept();
}

void TForm1::DialogClosed() {
    Image1->setFocus(Qt::OtherFocusReason);
}

void TForm1::AttributeChosen(int z, int dialogKind, int row) {
    ApplyDialogChoice(model_, u16(z), dialogKind, row);
    WordAttributesChanged(z);
}

void TForm1::Label3Click() {
    Label3->setCaption(text::ToQString(BuildPhrase(model_)));
    summary_ = Summary::Current;
    NotifySummaryBuilt(Label3, model_);
}

// A word added, renamed or given an attribute: a summary built before no
// longer lists the sentence as it is.
void TForm1::SentenceChanged() {
    if (summary_ != Summary::Current) return;
    summary_ = Summary::Stale;
    NotifySummaryStale(Label3);
}

void TForm1::SetMainMenusEnabled(bool enabled) {
    Fichier->menuAction()->setEnabled(enabled);
    nxmot->menuAction()->setEnabled(enabled);
}

// A word kind stays available only while the tables have room for it.
void TForm1::UpdateNouveauItems() {
    for (const NewWordItem& w : kNewWordItems) {
        if (w.kind) item(w.name)->setEnabled(model_.CanAdd(w.kind));
    }
}
