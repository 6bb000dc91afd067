// The context menu of the surface, tailored to the clicked word, and the
// commands it carries.
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "Attributes.h"
#include "ContextMenu.h"
#include "Form1.h"
#include "MenuItemText.h"
#include "Phrase.h"
#include "QtText.h"

namespace {

// Item shown by each bit of a menu mask (bit 8 selects nothing).
const std::pair<int, const char*> kMaskBits[] = {
    {0, "Modifier"}, {1, "Genre"},   {2, "nombre"},  {3, "ppTemps"}, {4, "Mode"},
    {5, "mnunom"},   {6, "mnudet"},  {7, "mnuadj"},  {9, "mnuprep"}, {10, "mnuGN"},
    {11, "ajGN"},    {12, "ajverbe"}, {13, "ajAdj"}, {14, "ajAdv"},  {15, "ajcomp"},
    {16, "ajDet"},   {17, "ajNom"},  {18, "ajPrep"},
};

// A check mark shows only when set, as on a classic menu item.
void SetChecked(QAction* a, bool checked) {
    a->setCheckable(checked);
    a->setChecked(checked);
}

std::uint32_t MaskFor(i32 kind) {
    switch (kind) {
        case kindGN: return 0x7BAE0;
        case kindVerbe: return 0x7681F;
        case kindNom:
        case kindDet:
        case kindAdj: return 0x73AE7;
        case kindComp: return 0xA4;
        case kindAdv: return 0x5081;
        case kindPrep: return 0x3BCE1;
        default: return 0;
    }
}

// A submenu opened with no item to show is given an empty size, which marks
// its window as off the screen; Qt keeps that mark when the next opening
// sizes it, so it would never appear again. Each opening starts unmarked.
void KeepShowable(QMenu* submenu) {
    QObject::connect(submenu, &QMenu::aboutToShow, submenu,
                     [submenu] { submenu->setAttribute(Qt::WA_OutsideWSRange, false); });
}

// The menu holds only its shown items, in their order among all of them: a
// screen reader counts a menu's items, and Qt's accessible menu counts
// hidden ones too ("1 sur 7" for three). Qt lays out and draws only shown
// items, so the menu looks and acts the same.
void HoldShownItems(QMenu* menu, const QList<QAction*>& all) {
    QList<QAction*> shown;
    for (QAction* a : all)
        if (a->isVisible()) shown << a;
    // Compared item by item: QList's own == hands memcmp a null pointer
    // when one of two empty lists never held anything.
    const QList<QAction*> held = menu->actions();
    if (std::equal(held.begin(), held.end(), shown.begin(), shown.end())) return;
    for (QAction* a : menu->actions()) menu->removeAction(a);
    menu->addActions(shown);
}

// The first item shown, as a desktop's context menu opened by a key has it.
QAction* FirstItem(const QMenu* menu) {
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) return a;
    return nullptr;
}

}  // namespace

void TForm1::BuildPopupMenu() {
    // Read by a screen reader as the surface's own.
    PopupMenu1 = new ContextMenu(Image1, this);
    PopupMenu1->setObjectName("PopupMenu1");
    connect(AddItem(PopupMenu1, "Modifier", "Modifier"), &QAction::triggered, this, &TForm1::ModifierClick);
    AddItem(PopupMenu1, "N1", "-");
    connect(AddItem(PopupMenu1, "Genre", "Genre"), &QAction::triggered, this, &TForm1::GenreClick);
    QAction* nombre = AddItem(PopupMenu1, "nombre", "Singulier");
    connect(nombre, &QAction::triggered, this, &TForm1::nombreClick);
    connect(AddItem(PopupMenu1, "ppTemps", "Temps"), &QAction::triggered, this, &TForm1::ppTempsClick);
    connect(AddItem(PopupMenu1, "Mode", "Mode"), &QAction::triggered, this, &TForm1::ModeClick);
    AddItem(PopupMenu1, "N2", "-");

    // The items of these two submenus have no action.
    QMenu* inserer = PopupMenu1->addMenu(QString::fromUtf8("Insérer"));
    inserer->menuAction()->setObjectName("Inserer1");
    items_.insert("Inserer1", inserer->menuAction());
    AddItem(inserer, "mnuadj", "Adjectif");
    AddItem(inserer, "mnudet", QString::fromUtf8("Déterminant"));
    AddItem(inserer, "mnunom", "Nom");
    AddItem(inserer, "mnuprep", "Prep");
    AddItem(inserer, "mnuGN", "GN");
    KeepShowable(inserer);
    AddItem(PopupMenu1, "N3", "-");

    QMenu* ajouter = PopupMenu1->addMenu("Ajouter");
    ajouter->menuAction()->setObjectName("Ajouter1");
    items_.insert("Ajouter1", ajouter->menuAction());
    AddItem(ajouter, "ajAdj", "Adjectif");
    AddItem(ajouter, "ajAdv", "Adverbe");
    AddItem(ajouter, "ajNom", "Nom");
    AddItem(ajouter, "ajDet", QString::fromUtf8("Déterminant"));
    AddItem(ajouter, "ajPrep", QString::fromUtf8("Préposition"));
    AddItem(ajouter, "ajcomp", "Comparatif");
    AddItem(ajouter, "ajPnom", "Pronom");
    AddItem(ajouter, "ajverbe", "verbe");
    AddItem(ajouter, "ajGN", "GN");
    KeepShowable(ajouter);

    for (QMenu* menu : {PopupMenu1, inserer, ajouter}) zoneMenus_.emplace_back(menu, menu->actions());
    PopupMenu1->installEventFilter(this);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { menuChoiceByKey_ = false; });
}

// Whether the last press in the menu was a key or a button: the item it
// chooses is chosen by keyboard or by pointer.
bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    if (watched == PopupMenu1) {
        if (e->type() == QEvent::KeyPress) menuChoiceByKey_ = true;
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
            menuChoiceByKey_ = false;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TForm1::TailorZoneMenu(i32 z) {
    const i32 kind = z == NoLink ? 0 : model_.zones[z].kind;
    const std::uint32_t mask = z == NoLink ? 0x7F800 : MaskFor(kind);

    // Captions and check marks stay as set until a kind sets them again.
    QAction* nombre = item("nombre");
    SetSpokenCaption(nombre, {});
    switch (kind) {
        case kindNom:
        case kindDet:
        case kindAdj:
            SetChecked(nombre, NombreChecked(model_, u16(z)));
            nombre->setText("Singulier");
            break;
        case kindVerbe:
            SetChecked(nombre, false);
            nombre->setText("Personne");
            break;
        case kindComp:
            SetChecked(nombre, false);
            nombre->setText(QString::fromUtf8("Degré"));
            // Named for a screen reader as the dialog it opens is.
            SetSpokenCaption(nombre, text::ToQString(AttributeTitle(kindComp, dialogPersonne)));
            break;
        case kindGN: nombre->setText("Singulier"); break;
        default: break;
    }

    for (const auto& [bit, name] : kMaskBits) item(name)->setVisible((mask >> bit) & 1);

    const auto visible = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (item(n)->isVisible()) return true;
        return false;
    };
    item("N1")->setVisible(item("Modifier")->isVisible());
    item("N2")->setVisible(visible({"Genre", "nombre", "ppTemps", "Mode"}));
    item("N3")->setVisible(visible({"mnuadj", "mnunom", "mnudet", "mnuGN", "mnuprep"}));
    for (const auto& [menu, all] : zoneMenus_) HoldShownItems(menu, all);
}

void TForm1::ShowZoneMenu(i32 z, int screenX, int screenY, bool byKey) {
    TailorZoneMenu(z);
    // Named by its word for a screen reader; on empty surface, by the surface.
    PopupMenu1->setAccessibleName(z == NoLink ? Image1->accessibleName()
                                              : text::ToQString(WordName(model_, u16(z))));
    menuOpenedByKey_ = byKey;
    PopupMenu1->popup(QPoint(screenX, screenY));
    // A screen reader speaks the item chosen at once: chosen once the menu's
    // window has taken over, or the screen reader hears the main window
    // named last.
    if (byKey)
        QTimer::singleShot(0, PopupMenu1, [menu = PopupMenu1] {
            if (menu->isVisible() && !menu->activeAction()) menu->setActiveAction(FirstItem(menu));
        });
}

bool TForm1::MenuUsedByKeyboard() const {
    return menuOpenedByKey_ || menuChoiceByKey_;
}

void TForm1::ModifierClick() {
    StartRename(upZone);
}

void TForm1::RequestDialog(i32 dialogKind) {
    emit attributeDialogRequested(upZone, dialogKind, MenuUsedByKeyboard());
}

void TForm1::GenreClick() {
    RequestDialog(dialogGenre);
}

void TForm1::nombreClick() {
    const i32 kind = model_.zones[upZone].kind;
    if (kind == kindVerbe || kind == kindComp)
        RequestDialog(dialogPersonne);
    else {
        ToggleSingulier(model_, u16(upZone));
        WordAttributesChanged(upZone);
    }
}

void TForm1::ppTempsClick() {
    RequestDialog(dialogTemps);
}

void TForm1::ModeClick() {
    RequestDialog(dialogMode);
}
