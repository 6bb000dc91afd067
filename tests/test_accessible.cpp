// What a screen reader gets from the main window, read in process through
// Qt's accessibility interfaces: the surface as a list of its words, their
// names, descriptions, extents and states, the events that announce changes,
// and the names of the editor, the menu, the dialog's list and the summary.
#include <QAccessible>
#include <QComboBox>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ContextMenu.h"
#include "FormFixture.h"
#include "QtText.h"
#include "Speech.h"
#include "WindowAccessible.h"

namespace {

struct Announcement {
    QAccessible::Event type;
    QObject* object;
    int child;
    bool operator==(const Announcement&) const = default;
};

QList<Announcement> announced;
// What the window's notification said, in order.
QStringList notified;

void Record(QAccessibleEvent* e) {
    announced << Announcement{e->type(), e->object(), e->child()};
    QAccessibleInterface* i = e->accessibleInterface();
    if (e->type() == QAccessible::ObjectShow && i && i->role() == QAccessible::Notification)
        notified << i->text(QAccessible::Name);
}

// Where the first announcement of this type about object comes, or -1.
qsizetype FirstOf(QAccessible::Event type, QObject* object) {
    for (qsizetype i = 0; i < announced.size(); ++i)
        if (announced[i].type == type && announced[i].object == object) return i;
    return -1;
}

// The last focus announced, which a screen reader reads.
Announcement LastFocus() {
    for (qsizetype i = announced.size() - 1; i >= 0; --i)
        if (announced[i].type == QAccessible::Focus) return announced[i];
    return {};
}

// The names of a menu's items as a screen reader counts them.
QStringList ExposedItems(QMenu* menu) {
    QStringList names;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(menu);
    for (int c = 0; c < i->childCount(); ++c)
        names << (i->child(c)->role() == QAccessible::Separator ? QString("-") : i->child(c)->text(QAccessible::Name));
    return names;
}

QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// A verb, a groupe nominal with its head noun, and a free adjective; zones
// 0, 1, 2, 3.
void Scene(FormFixture& f) {
    f.wordAt(20, 20, Qt::Key_V, "mange");
    f.wordAt(150, 100, Qt::Key_G, QString::fromUtf8("chèvre"));
    f.wordAt(300, 220, Qt::Key_J, "noire");
}

// The states a screen reader reads as showing and visible.
bool Showing(QAccessibleInterface* i) { return !i->state().invisible && !i->state().offscreen; }

// A word's extent back in surface pixels.
QRect OnSurface(FormFixture& f, QAccessibleInterface* word) {
    const QRect r = word->rect();
    return QRect(f.w.Image1->mapFromGlobal(r.topLeft()), r.size());
}

// Every interface under root, depth first.
void Collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& out) {
    out << root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* c = root->child(i)) Collect(c, out);
}

// The marks in text that a screen reader at its default punctuation level
// says aloud ("deux points", "guillemet ouvrant", "tiret cadratin"): all but
// commas, full stops, and an apostrophe or hyphen inside a word
// ("d'arrivée", "plus-que-parfait"), which it keeps silent.
QString SpokenMarks(const QString& text) {
    QString marks;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isLetterOrNumber() || c == ' ' || c == ',' || c == '.') continue;
        const bool inWord = i > 0 && i + 1 < text.size() && text[i - 1].isLetter() && text[i + 1].isLetter();
        if ((c == '\'' || c == '-') && inWord) continue;
        marks += c;
    }
    return marks;
}

// The names a screen reader reads for the rows of a combo box's list.
QStringList RowNames(QComboBox* combo) {
    QList<QAccessibleInterface*> tree;
    Collect(Of(combo), tree);
    QStringList names;
    for (QAccessibleInterface* i : tree)
        if (i->role() == QAccessible::ListItem) names << i->text(QAccessible::Name);
    return names;
}

}  // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    // Run by tests/harness/with-atspi.sh: Qt's bridge turns on once it reaches the bus.
    void initTestCase() {
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessible::installUpdateHandler(Record);
    }
    void init() {
        announced.clear();
        notified.clear();
    }

    void theSurfaceListsItsWords() {
        FormFixture f;
        QAccessibleInterface* surface = Of(f.w.Image1);
        QCOMPARE(surface->role(), QAccessible::List);
        QCOMPARE(surface->text(QAccessible::Name), QString::fromUtf8("Schéma de la phrase"));
        QCOMPARE(surface->childCount(), 0);
        Scene(f);
        f.m.noms[0].genre = genreFeminin;
        // The groupe nominal said as one, never as its head noun alone.
        const QStringList names = {"mange", QString::fromUtf8("groupe nominal chèvre"), QString::fromUtf8("chèvre"),
                                   "noire"};
        const QStringList descriptions = {"verbe, mode inconnu, temps inconnu", "groupe nominal",
                                          QString::fromUtf8("nom, féminin, singulier"),
                                          "adjectif, genre inconnu, singulier"};
        QCOMPARE(surface->childCount(), 4);
        for (int z = 0; z < 4; ++z) {
            QAccessibleInterface* word = surface->child(z);
            QCOMPARE(word->role(), QAccessible::ListItem);
            QCOMPARE(word->text(QAccessible::Name), names[z]);
            QCOMPARE(word->text(QAccessible::Description), descriptions[z]);
            QCOMPARE(word->parent(), surface);
            QCOMPARE(surface->indexOfChild(word), z);
            QCOMPARE(surface->child(z), word);  // one interface per word
            QVERIFY(word->state().focusable);
        }
        QCOMPARE(surface->child(4), nullptr);
        // Hit testing as the pointer does: the head noun inside its group.
        QCOMPARE(surface->childAt(f.w.Image1->mapToGlobal(f.centre(2)).x(), f.w.Image1->mapToGlobal(f.centre(2)).y()),
                 surface->child(2));
    }

    // The box on screen, in logical pixels, at any pixel ratio; right after a move.
    void extentsAreTheBoxesOnScreen() {
        FormFixture f;
        Scene(f);
        QAccessibleInterface* surface = Of(f.w.Image1);
        const auto box = [&](int z) {
            const Tzone& b = f.m.zones[z];
            return QRect(f.w.Image1->mapToGlobal(QPoint(b.left, b.top)), f.w.Image1->mapToGlobal(QPoint(b.right, b.bottom)));
        };
        for (int z = 0; z < 4; ++z) QCOMPARE(surface->child(z)->rect(), box(z));
        QCOMPARE(surface->child(0)->rect().topLeft(), f.w.Image1->mapToGlobal(QPoint(20, 20)));
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        QTest::keyClick(f.w.Image1, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(surface->child(0)->rect().topLeft(), f.w.Image1->mapToGlobal(QPoint(30, 20)));
        QCOMPARE(surface->child(0)->rect(), box(0));
    }

    // In a presentation the words are where it shows them, found there by
    // the pointer's hit test; the change is said both ways.
    void aPresentationShowsTheWordsWhereTheyAreSaid() {
        FormFixture f;
        Scene(f);
        QAccessibleInterface* surface = Of(f.w.Image1);
        notified.clear();
        QTest::keyClick(&f.w, Qt::Key_F11);
        QTRY_VERIFY(f.w.Image1->view().zoom > 1);
        for (int z = 0; z < 4; ++z) {
            const Tzone& b = f.m.zones[z];
            const QRect shown = f.w.Image1->ToScreen(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)));
            QCOMPARE(surface->child(z)->rect(), shown);
            QVERIFY(shown.width() > b.right - b.left + 1);
        }
        const QPoint centre = f.w.Image1->ToScreen(f.centre(0));
        QCOMPARE(surface->childAt(centre.x(), centre.y()), surface->child(0));
        QTest::keyClick(f.w.Image1, Qt::Key_F11);
        QCOMPARE(notified, (QStringList{QString::fromUtf8("Présentation"), QString::fromUtf8("Fenêtre")}));
    }

    // A "chat" (a 24 x 16 box) typed at a point, then moved one pixel at a
    // time with Ctrl+arrows. An edge moved past 0 wraps to near 65535, and the
    // surface draws the box between its two edges; only the part the surface
    // shows is reported, or the whole box once none of it is shown.
    void extentsAreWhereTheSurfaceDrawsThem_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("extent");
        QTest::addColumn<bool>("showing");
        QTest::newRow("inside") << QPoint(100, 100) << QPoint(0, 0) << QRect(100, 100, 24, 16) << true;
        QTest::newRow("top edge past the top") << QPoint(100, 0) << QPoint(0, -1) << QRect(100, 14, 24, 339) << true;
        QTest::newRow("left edge past the left") << QPoint(0, 100) << QPoint(-1, 0) << QRect(22, 100, 451, 16) << true;
        QTest::newRow("wholly past the top") << QPoint(100, 0) << QPoint(0, -20) << QRect(100, 65516, 24, 16) << false;
        QTest::newRow("wholly past the left") << QPoint(0, 100) << QPoint(-30, 0) << QRect(65506, 100, 24, 16) << false;
        QTest::newRow("across the right edge") << QPoint(460, 100) << QPoint(0, 0) << QRect(460, 100, 13, 16) << true;
        QTest::newRow("past the right edge") << QPoint(470, 100) << QPoint(3, 0) << QRect(473, 100, 24, 16) << false;
        QTest::newRow("across the bottom edge") << QPoint(100, 340) << QPoint(0, 5) << QRect(100, 345, 24, 8) << true;
        QTest::newRow("past the bottom edge") << QPoint(100, 350) << QPoint(0, 3) << QRect(100, 353, 24, 16) << false;
    }
    void extentsAreWhereTheSurfaceDrawsThem() {
        QFETCH(QPoint, at);
        QFETCH(QPoint, by);
        QFETCH(QRect, extent);
        QFETCH(bool, showing);
        FormFixture f;
        f.wordAt(at.x(), at.y(), Qt::Key_N, "chat");
        const auto step = [&](int n, Qt::Key less, Qt::Key more) {
            for (int i = 0; i < std::abs(n); ++i) QTest::keyClick(f.w.Image1, n < 0 ? less : more, Qt::ControlModifier);
        };
        step(by.x(), Qt::Key_Left, Qt::Key_Right);
        step(by.y(), Qt::Key_Up, Qt::Key_Down);
        QAccessibleInterface* word = Of(f.w.Image1)->child(0);
        QCOMPARE(OnSurface(f, word), extent);
        QCOMPARE(Showing(word), showing);
        // Shown or not, it can be reached and read.
        QVERIFY(word->state().focusable);
        QVERIFY(word->state().focused);
        QCOMPARE(word->text(QAccessible::Name), QString("chat"));
        // Hit testing finds it wherever its extent is shown, wrapped or not.
        const QPoint centre = word->rect().center();
        QCOMPARE(Of(f.w.Image1)->childAt(centre.x(), centre.y()), showing ? word : nullptr);
        // Every pixel the box puts on the surface lies in its extent, or in
        // the outer column and row of its 2-pixel outline.
        const QRect ink = extent.adjusted(-1, -1, 0, 0);
        const std::vector<std::uint32_t> pixels = f.pixels();
        for (int y = 0; y < 353; ++y)
            for (int x = 0; x < 473; ++x)
                if (pixels[std::size_t(y * 473 + x)] != 0xFFFFFFFFu && !ink.contains(x, y))
                    QFAIL(qPrintable(QString("the box draws (%1, %2), outside its extent").arg(x).arg(y)));
    }

    // Each new word starts where the last ended, so a long sentence runs
    // past the surface's right edge: those words are there to read, not to see.
    void aLongSentenceRunsPastTheSurface() {
        FormFixture f;
        f.w.canvas().MoveTo(0, 100);
        for (int i = 0; i < 25; ++i) f.typeWord(Qt::Key_N, "chat");
        QAccessibleInterface* surface = Of(f.w.Image1);
        const QRect visible = f.w.Image1->rect();
        int shown = 0;
        for (int z = 0; z < 25; ++z) {
            QAccessibleInterface* word = surface->child(z);
            const bool meets = f.m.zones[z].left < 473;
            QCOMPARE(Showing(word), meets);
            QCOMPARE(visible.contains(OnSurface(f, word)), meets);
            QCOMPARE(word->text(QAccessible::Name), QString("chat"));
            shown += meets;
        }
        QVERIFY(shown > 1 && shown < 25);
        // The last word is current and read, though not shown.
        QVERIFY(surface->child(24)->state().focused);
        // A word beyond the surface's edge: no point there finds it, while
        // the shown part of the word across the edge is found.
        const int beyond = shown, across = shown - 1;
        QVERIFY(f.m.zones[across].right > 472);
        const QPoint centre = f.w.Image1->mapToGlobal(f.centre(beyond));
        QCOMPARE(surface->childAt(centre.x(), centre.y()), nullptr);
        const QPoint edge = f.w.Image1->mapToGlobal(QPoint(472, f.centre(across).y()));
        QCOMPARE(surface->childAt(edge.x(), edge.y()), surface->child(across));
    }

    // While the dialog is shown the main window takes no input: its words
    // are not enabled and pressing the summary does nothing, as a click
    // there does nothing. The summary's actions keep their places.
    void theDialogDisablesTheWords_data() {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("dialog shown") << QString() << false;
        QTest::newRow("Valider") << "Valider" << true;
        QTest::newRow("Annuler") << "Annuler" << true;
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("closed") << "close" << true;
    }
    void theDialogDisablesTheWords() {
        QFETCH(QString, close);
        QFETCH(bool, enabled);
        FormFixture f;
        Scene(f);
        QAccessibleInterface* summary = Of(f.w.Label3);
        const QStringList actions = summary->actionInterface()->actionNames();
        QCOMPARE(actions.first(), QAccessibleActionInterface::pressAction());

        f.w.upZone = 2;
        f.w.GenreClick();
        QVERIFY(f.d.isVisible());
        if (close == "Valider") f.d.Button1->click();
        if (close == "Annuler") f.d.Button2->click();
        if (close == "Escape") QTest::keyClick(f.d.ComboBox1, Qt::Key_Escape);
        if (close == "close") f.d.close();
        QCOMPARE(f.d.isVisible(), !enabled);

        QAccessibleInterface* surface = Of(f.w.Image1);
        QCOMPARE(bool(surface->state().disabled), !enabled);
        for (int z = 0; z < 4; ++z) {
            QCOMPARE(bool(surface->child(z)->state().disabled), !enabled);
            QVERIFY(Showing(surface->child(z)));
        }
        QCOMPARE(summary->actionInterface()->actionNames(), actions);
        const QString before = f.w.Label3->caption();
        summary->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.w.Label3->caption() != before, enabled);
    }

    void theCurrentWordIsFocused() {
        FormFixture f;
        Scene(f);
        QAccessibleInterface* surface = Of(f.w.Image1);
        QCoreApplication::processEvents();  // keys come once the window has settled
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        QTest::keyClick(f.w.Image1, Qt::Key_Right);
        QVERIFY(!announced.isEmpty());
        for (int z = 0; z < 4; ++z) QCOMPARE(bool(surface->child(z)->state().focused), z == 1);
        QCOMPARE(surface->focusChild(), surface->child(1));
        QCOMPARE(announced.last(), (Announcement{QAccessible::Focus, f.w.Image1, 1}));

        QTest::keyClick(f.w.Image1, Qt::Key_Tab);
        QVERIFY(!surface->child(1)->state().focused);
        QCOMPARE(surface->focusChild(), nullptr);

        // Taking the focus back: the word is announced, never the surface
        // itself, which a screen reader would read anew with its help.
        announced.clear();
        QTest::keyClick(f.w.Label3, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(announced.contains((Announcement{QAccessible::Focus, f.w.Image1, 1})));
        QVERIFY(!announced.contains((Announcement{QAccessible::Focus, f.w.Image1, -1})));
    }

    void changesAreAnnounced() {
        FormFixture f;
        f.wordAt(20, 20, Qt::Key_V, "mange");
        QVERIFY(announced.contains((Announcement{QAccessible::ObjectCreated, f.w.Image1, 0})));
        f.wordAt(150, 100, Qt::Key_G, "chat");
        QVERIFY(announced.contains((Announcement{QAccessible::ObjectCreated, f.w.Image1, 1})));
        QVERIFY(announced.contains((Announcement{QAccessible::ObjectCreated, f.w.Image1, 2})));

        // Renaming the head noun renames its group too.
        announced.clear();
        f.w.StartRename(2);
        f.w.Edit1->setText("chien");
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        QVERIFY(announced.contains((Announcement{QAccessible::NameChanged, f.w.Image1, 2})));
        QVERIFY(announced.contains((Announcement{QAccessible::NameChanged, f.w.Image1, 1})));
        QCOMPARE(Of(f.w.Image1)->child(1)->text(QAccessible::Name), QString("groupe nominal chien"));

        // An attribute from the dialog, and the number toggle.
        announced.clear();
        f.w.upZone = 0;
        f.w.ModeClick();
        f.d.ComboBox1->setCurrentIndex(1);
        f.d.Button1->click();
        QVERIFY(announced.contains((Announcement{QAccessible::DescriptionChanged, f.w.Image1, 0})));
        QCOMPARE(Of(f.w.Image1)->child(0)->text(QAccessible::Description), QString("verbe, indicatif, temps inconnu"));
        announced.clear();
        f.w.upZone = 2;
        f.w.nombreClick();
        QVERIFY(announced.contains((Announcement{QAccessible::DescriptionChanged, f.w.Image1, 2})));
        QCOMPARE(Of(f.w.Image1)->child(2)->text(QAccessible::Description), QString("nom, genre inconnu, pluriel"));
    }

    // What the keys do to the drawing is said once, by the window's
    // notification; a connector itself is no object of the tree.
    void connectorsAndMovesAreSaid_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("said");
        const QString start = QString::fromUtf8(
            "Relier mange. Choisir le mot d'arrivée, Espace pour relier, Échap pour annuler");
        const QString dropped = QString::fromUtf8("Liaison annulée");
        const QString moved = QString::fromUtf8("mange déplacé, avant groupe nominal chèvre");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("linked") << QList<int>{Qt::Key_Space, Qt::Key_Right, Qt::Key_Space}
                                << QStringList{start, QString::fromUtf8("mange relié à groupe nominal chèvre")};
        QTest::newRow("Escape") << QList<int>{Qt::Key_Space, Qt::Key_End, Qt::Key_Escape}
                                << QStringList{start, dropped};
        QTest::newRow("Space on the first word") << QList<int>{Qt::Key_Space, Qt::Key_End, Qt::Key_Home, Qt::Key_Space}
                                                 << QStringList{start, dropped};
        QTest::newRow("focus elsewhere") << QList<int>{Qt::Key_Space, Qt::Key_Tab} << QStringList{start, dropped};
        QTest::newRow("moved, said once let go") << QList<int>{Qt::Key_Right | ctrl, Qt::Key_Down | ctrl}
                                                 << QStringList{moved};
        QTest::newRow("a move drops the connector") << QList<int>{Qt::Key_Space, Qt::Key_Right | ctrl}
                                                    << QStringList{start, dropped, moved};
        // The redraw after a move erases every connector drawn: said with it.
        QTest::newRow("a move erases the connectors")
            << QList<int>{Qt::Key_Space, Qt::Key_Right, Qt::Key_Space, Qt::Key_Home, Qt::Key_Right | ctrl}
            << QStringList{start, QString::fromUtf8("mange relié à groupe nominal chèvre"),
                           moved + QString::fromUtf8(", liens effacés")};
    }

    // A new word or a move whose box hides another word's text, or whose
    // text another box hides, names it; boxes that only touch say nothing.
    void overlapsAreNamed() {
        FormFixture f;
        Scene(f);
        notified.clear();
        f.wordAt(25, 22, Qt::Key_E, "sur");
        QTRY_COMPARE(notified, QStringList{"sur chevauche mange"});
        notified.clear();
        f.wordAt(20, 60, Qt::Key_E, "la");
        QTest::qWait(100);
        QVERIFY(notified.isEmpty());
        for (int i = 0; i < 4; ++i) QTest::keyClick(f.w.Image1, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(notified.size(), 1);
        QVERIFY2(notified.first().startsWith(QString::fromUtf8("la déplacé, ")), qPrintable(notified.first()));
        QVERIFY2(notified.first().endsWith(", chevauche mange et sur"), qPrintable(notified.first()));
    }

    // A click redraws the surface too: the connectors it erases are said,
    // once; with none to erase, it says nothing.
    void aClickThatErasesConnectorsSaysSo() {
        FormFixture f;
        Scene(f);
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Space}) QTest::keyClick(f.w.Image1, key);
        notified.clear();
        f.drag(Qt::LeftButton, f.centre(0), f.centre(0));
        QTRY_COMPARE(notified, QStringList{QString::fromUtf8("Liens effacés")});
        f.drag(Qt::LeftButton, f.centre(0), f.centre(0));
        QTest::qWait(200);
        QCOMPARE(notified, QStringList{QString::fromUtf8("Liens effacés")});
    }
    void connectorsAndMovesAreSaid() {
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, said);
        FormFixture f;
        Scene(f);
        QAccessibleInterface* surface = Of(f.w.Image1);
        const QString help = surface->text(QAccessible::Description);
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        for (const int k : keys) {
            const Qt::Key key = Qt::Key(k & ~Qt::KeyboardModifierMask);
            const auto mods = Qt::KeyboardModifiers(k & Qt::KeyboardModifierMask);
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target, key, mods);
            // A connector under way is in the surface's description.
            if (f.w.keyLink) QCOMPARE(surface->text(QAccessible::Description), said.first());
            QCOMPARE(surface->childCount(), 4);
        }
        // A move is said once the keys have been quiet a while, and once.
        QTRY_COMPARE(notified, said);
        if (said.last().contains(QString::fromUtf8("déplacé"))) {
            QTest::qWait(500);
            QCOMPARE(notified, said);
        }
        QCOMPARE(surface->text(QAccessible::Description), help);
        if (said.first().startsWith("Relier"))
            QVERIFY(announced.contains((Announcement{QAccessible::DescriptionChanged, f.w.Image1, -1})));

        // The notification sits in a status bar of the window, which a
        // screen reader speaks without naming it a notification.
        QAccessibleInterface* client = Of(f.w.centralWidget());
        QAccessibleInterface* status = client->child(client->childCount() - 1);
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QCOMPARE(status->parent(), client);
        QCOMPARE(client->indexOfChild(status), client->childCount() - 1);
        QCOMPARE(status->childCount(), 1);
        QAccessibleInterface* note = status->child(0);
        QCOMPARE(note->role(), QAccessible::Notification);
        QCOMPARE(note->parent(), status);
        QCOMPARE(note->text(QAccessible::Name), said.last());
    }

    // A copy is said through the same notification, and nothing is drawn
    // for it.
    void copiesAreSaid_data() {
        QTest::addColumn<bool>("words");
        QTest::addColumn<bool>("fromSummary");
        QTest::addColumn<QString>("said");
        QTest::newRow("the drawing") << true << false << QString::fromUtf8("Schéma copié");
        QTest::newRow("the summary") << true << true << QString::fromUtf8("Résumé copié");
        QTest::newRow("a blank surface") << false << false << QString::fromUtf8("Rien à copier");
    }
    void copiesAreSaid() {
        QFETCH(bool, words);
        QFETCH(bool, fromSummary);
        QFETCH(QString, said);
        FormFixture f;
        if (words) Scene(f);
        QWidget* from = fromSummary ? static_cast<QWidget*>(f.w.Label3) : f.w.Image1;
        from->setFocus(Qt::TabFocusReason);
        const QImage before = f.w.grab().toImage();
        notified.clear();
        QTest::keyClick(from, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(notified, QStringList{said});
        QCOMPARE(f.w.grab().toImage(), before);
    }

    // F1 says the surface's help whenever asked, words or none, a
    // connector under way or not, and changes nothing.
    void f1SaysTheHelp() {
        FormFixture f;
        const QString help = text::ToQString(SurfaceHelp());
        f.w.Image1->setFocus(Qt::TabFocusReason);
        notified.clear();
        QTest::keyClick(f.w.Image1, Qt::Key_F1);
        QCOMPARE(notified, QStringList{help});
        Scene(f);
        f.w.Image1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        QTest::keyClick(f.w.Image1, Qt::Key_Space);
        notified.clear();
        QTest::keyClick(f.w.Image1, Qt::Key_F1);
        QCOMPARE(notified, QStringList{help});
        QVERIFY(f.w.keyLink);
    }

    // Ctrl+Shift+H is said as the colours change, from the surface or the
    // summary frame; nothing is said while a word is typed, where it does
    // nothing.
    void theContrastKeyIsSaid() {
        FormFixture f;
        Scene(f);
        notified.clear();
        f.w.Image1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.w.Image1, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        f.w.Label3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.w.Label3, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(notified, (QStringList{QString::fromUtf8("Contraste élevé"), "Couleurs normales"}));
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        notified.clear();
        QTest::keyClick(f.w.Edit1, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(notified.isEmpty());
        QVERIFY(!f.w.HighContrast());
    }

    // A held Ctrl+arrow moves the word at each repeat, and the move is said
    // once, after the last repeat, however the window system reports the
    // repeats: flagged, or as plain presses and releases (a virtual X
    // server). Said with the words around where it landed, in the reading
    // order of the boxes, its own groupe nominal left out.
    void aHeldMoveIsSaidOnceWithItsPlace_data() {
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("said");
        const QString mange = QString::fromUtf8("mange déplacé, avant groupe nominal chèvre");
        QTest::newRow("repeats flagged") << true << 0 << mange;
        QTest::newRow("presses and releases") << false << 0 << mange;
        QTest::newRow("in its group") << false << 2 << QString::fromUtf8("chèvre déplacé, après mange, avant noire");
        QTest::newRow("last") << false << 3 << QString::fromUtf8("noire déplacé, après chèvre");
    }
    void aHeldMoveIsSaidOnceWithItsPlace() {
        QFETCH(bool, flagged);
        QFETCH(int, word);
        QFETCH(QString, said);
        FormFixture f;
        Scene(f);
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        for (int i = 0; i < word; ++i) QTest::keyClick(f.w.Image1, Qt::Key_Right);
        const int left = f.m.zones[word].left;
        QTest::sendKeyEvent(QTest::Press, f.w.Image1, Qt::Key_Right, QString(), Qt::ControlModifier);
        QTest::qWait(700);  // held, before the first repeat: nothing said yet
        QVERIFY(notified.isEmpty());
        for (int i = 0; i < 8; ++i) {
            if (!flagged) QTest::sendKeyEvent(QTest::Release, f.w.Image1, Qt::Key_Right, QString(), Qt::ControlModifier);
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier, QString(), flagged);
            QApplication::sendEvent(f.w.Image1, &repeat);
            QTest::qWait(40);
        }
        QVERIFY(notified.isEmpty());
        QTest::sendKeyEvent(QTest::Release, f.w.Image1, Qt::Key_Right, QString(), Qt::ControlModifier);
        QCOMPARE(f.m.zones[word].left, left + 9);
        QTRY_COMPARE(notified, QStringList{said});
        QTest::qWait(500);
        QCOMPARE(notified, QStringList{said});
    }

    // A menu opened by its key has its first item focused, so it is spoken
    // at once.
    void aMenuOpenedByKeyFocusesItsFirstItem() {
        FormFixture f;
        Scene(f);
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        announced.clear();
        QTest::keyClick(f.w.Image1, Qt::Key_Menu);
        QAccessibleInterface* menu = Of(f.w.PopupMenu1);
        const auto focused = [&] {
            return std::find_if(announced.begin(), announced.end(), [&](const Announcement& a) {
                return a.type == QAccessible::Focus && a.object == f.w.PopupMenu1;
            });
        };
        QTRY_VERIFY(focused() != announced.end());
        QCOMPARE(menu->child(focused()->child)->text(QAccessible::Name), QString("Modifier"));
        f.w.PopupMenu1->hide();
    }

    // The context menu is read inside the surface, the widget it belongs
    // to, not as a window of the application's own: coming back from it to
    // a word, a screen reader is still in the list and names neither the
    // window nor the list again. Its items are read and pressed as any
    // menu's, and its submenus hang from their items.
    void theContextMenuIsReadInsideTheSurface() {
        FormFixture f;
        Scene(f);
        f.w.upZone = 2;
        f.w.ShowZoneMenu(2, 0, 0, true);
        QAccessibleInterface* menu = Of(f.w.PopupMenu1);
        QCOMPARE(menu->role(), QAccessible::PopupMenu);
        QAccessibleInterface* surface = Of(f.w.Image1);
        QCOMPARE(menu->parent(), surface);
        // Its parent lists it, last, while it is shown.
        QCOMPARE(surface->childCount(), 5);
        QCOMPARE(surface->child(4), menu);
        QCOMPARE(surface->indexOfChild(menu), 4);
        QAccessibleInterface* window = menu;
        while (window && window->role() != QAccessible::Window) window = window->parent();
        QCOMPARE(window, Of(&f.w));

        QAccessibleInterface* ajouter = menu->child(menu->childCount() - 1);
        QCOMPARE(ajouter->text(QAccessible::Name), QString("Ajouter"));
        QCOMPARE(ajouter->parent(), menu);
        QCOMPARE(menu->indexOfChild(ajouter), menu->childCount() - 1);
        QCOMPARE(Of(f.w.item("Ajouter1")->menu())->parent(), ajouter);
        QCOMPARE(ajouter->child(0), Of(f.w.item("Ajouter1")->menu()));
        QVERIFY(f.w.PopupMenu1->geometry().contains(ajouter->rect()));
        f.w.PopupMenu1->setActiveAction(f.w.item("Ajouter1"));
        QVERIFY(ajouter->state().focused);

        // "Singulier", pressed as a screen reader presses it.
        QAccessibleInterface* nombre = menu->child(int(f.w.PopupMenu1->actions().indexOf(f.w.item("nombre"))));
        QCOMPARE(nombre->text(QAccessible::Name), QString("Singulier"));
        QCOMPARE(nombre->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        nombre->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(Of(f.w.Image1)->child(2)->text(QAccessible::Description).contains("pluriel"));
        f.w.PopupMenu1->hide();
        QCOMPARE(surface->childCount(), 4);
        QCOMPARE(surface->indexOfChild(menu), -1);
    }

    // A menu item gives its keys as GTK's do, "mnemonic;path;accelerator",
    // the one form Orca reads the shortcut from, and its caption in words;
    // the captions on screen stay as they are.
    void menuItemsGiveTheirKeys_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::newRow("new adjective") << "NxAdj" << "Ad&jectif" << "Adjectif" << "j;<Alt>n:j;<Control>j";
        QTest::newRow("accented mnemonic") << "NxPrep" << QString::fromUtf8("Pr&éposition")
                                           << QString::fromUtf8("Préposition")
                                           << QString::fromUtf8("é;<Alt>n:é;<Control>e");
        QTest::newRow("caption with a slash") << "NxDeg" << "&Comparatif/Sup" << "Comparatif ou superlatif"
                                              << "c;<Alt>n:c;<Control>c";
        QTest::newRow("no key") << "Charger1" << "Charger" << "Charger" << "";
    }
    void menuItemsGiveTheirKeys() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QFETCH(QString, keys);
        FormFixture f;
        QAction* action = f.w.item(item);
        QMenu* menu = action->associatedObjects().contains(f.w.nxmot) ? f.w.nxmot : f.w.Fichier;
        QAccessibleInterface* read = Of(menu)->child(int(menu->actions().indexOf(action)));
        QCOMPARE(read->object(), action);
        QCOMPARE(read->text(QAccessible::Name), name);
        QCOMPARE(action->text(), caption);
        QAccessibleActionInterface* actions = read->actionInterface();
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 keys.isEmpty() ? QStringList() : QStringList{keys});

        // The menu bar's titles stay its own, on the bar, whatever menu
        // (its overflow menu) holds them too.
        QMenuBar* bar = f.w.menuBar();
        for (QMenu* title : {f.w.Fichier, f.w.nxmot}) {
            QAccessibleInterface* read = Of(bar)->child(int(bar->actions().indexOf(title->menuAction())));
            const QRect onBar = bar->actionGeometry(title->menuAction());
            QCOMPARE(read->rect(), QRect(bar->mapToGlobal(onBar.topLeft()), onBar.size()));
        }
    }

    // The pointer's connectors and moves say nothing new, but for the
    // connectors a move's redraw erases.
    void thePointerSaysNothingNew() {
        FormFixture f;
        Scene(f);
        f.drag(Qt::RightButton, f.centre(0), f.centre(3));
        f.drag(Qt::RightButton, f.centre(0), {460, 340});
        QVERIFY(notified.isEmpty());
        f.drag(Qt::LeftButton, f.centre(0), f.centre(0) + QPoint(5, 5));
        QCOMPARE(notified, QStringList{QString::fromUtf8("Liens effacés")});
        // Only the words' descriptions change, to tell of the connector drawn.
        for (const Announcement& a : announced)
            QVERIFY(a.type != QAccessible::DescriptionChanged || (a.object == f.w.Image1 && a.child >= 0));
    }

    // While a connector is drawn, each of its words' descriptions says what
    // it is linked to, whoever drew it; a full redraw wipes the lines, and
    // the descriptions say so no more. Each change is announced.
    void connectorsAreInTheDescriptions() {
        FormFixture f;
        Scene(f);
        QAccessibleInterface* surface = Of(f.w.Image1);
        const auto described = [&](int z) { return surface->child(z)->text(QAccessible::Description); };
        const QStringList before = {described(0), described(1), described(2), described(3)};
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Space}) QTest::keyClick(f.w.Image1, k);
        f.drag(Qt::RightButton, f.centre(3), f.centre(0));
        f.drag(Qt::RightButton, f.centre(3), f.centre(0));  // drawn twice, named once
        QCOMPARE(described(0), before[0] + QString::fromUtf8(", relié à groupe nominal chèvre et à noire"));
        QCOMPARE(described(1), before[1] + QString::fromUtf8(", relié à mange"));
        QCOMPARE(described(2), before[2]);
        QCOMPARE(described(3), before[3] + QString::fromUtf8(", relié à mange"));
        for (const int z : {0, 1, 3})
            QVERIFY(announced.contains((Announcement{QAccessible::DescriptionChanged, f.w.Image1, z})));
        QVERIFY(!announced.contains((Announcement{QAccessible::DescriptionChanged, f.w.Image1, 2})));
        QCOMPARE(f.m.nbMots, 4);

        announced.clear();
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        QTest::keyClick(f.w.Image1, Qt::Key_Down, Qt::ControlModifier);
        for (int z = 0; z < 4; ++z) QCOMPARE(described(z), before[z]);
        for (const int z : {0, 1, 3})
            QVERIFY(announced.contains((Announcement{QAccessible::DescriptionChanged, f.w.Image1, z})));
    }

    void theEditorIsNamedByWhatItDoes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("noun") << int(Qt::Key_N) << "Nouveau nom";
        QTest::newRow("verb") << int(Qt::Key_V) << "Nouveau verbe";
        QTest::newRow("adjective") << int(Qt::Key_J) << "Nouvel adjectif";
        QTest::newRow("adverb") << int(Qt::Key_A) << "Nouvel adverbe";
        QTest::newRow("preposition") << int(Qt::Key_E) << QString::fromUtf8("Nouvelle préposition");
        QTest::newRow("groupe nominal") << int(Qt::Key_G) << "Nouveau groupe nominal";
    }
    void theEditorIsNamedByWhatItDoes() {
        QFETCH(int, key);
        QFETCH(QString, name);
        FormFixture f;
        QTest::keyClick(&f.w, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(Of(f.w.Edit1)->text(QAccessible::Name), name);
    }

    void theRestOfTheWindowIsNamed() {
        FormFixture f;
        Scene(f);
        // The rename, and the menu of a word.
        f.w.StartRename(0);
        QCOMPARE(Of(f.w.Edit1)->text(QAccessible::Name), QString("Renommer mange"));
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
        f.w.ShowZoneMenu(2, 0, 0);
        QCOMPARE(Of(f.w.PopupMenu1)->text(QAccessible::Name), QString::fromUtf8("chèvre"));
        f.w.PopupMenu1->hide();

        // The dialog's list, labelled by the label before it.
        f.w.upZone = 2;
        f.w.GenreClick();
        const auto labels = Of(f.d.ComboBox1)->relations(QAccessible::Label);  // its label, as AT-SPI "labelled-by"
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QString("Genre"));
        f.d.Button2->click();

        // The summary frame, pressed.
        QVERIFY(Of(f.w.Label3)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        Of(f.w.Label3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(f.w.Label3->caption().startsWith("phrase : mange(?/?)"));

        // The label that measures texts is nowhere in the tree.
        QList<QAccessibleInterface*> tree;
        Collect(Of(&f.w), tree);
        QVERIFY(tree.contains(Of(f.w.Image1)));
        QVERIFY(tree.contains(Of(f.w.Label3)));
        for (QAccessibleInterface* i : tree) {
            QVERIFY(i->object() != f.w.Label0);
            if (i->role() == QAccessible::StaticText) QCOMPARE(i->object(), f.w.Label3);
        }
    }

    // The editor is announced as it takes the focus, before any event about
    // its text: a screen reader adopts it at its first event and would take
    // the focus event for one it already has. The editor holds the last
    // word's text each time.
    void theEditorIsFocusedBeforeItsTextChanges_data() {
        QTest::addColumn<bool>("rename");
        QTest::newRow("new word") << false;
        QTest::newRow("rename") << true;
    }
    void theEditorIsFocusedBeforeItsTextChanges() {
        QFETCH(bool, rename);
        FormFixture f;
        Scene(f);
        QCoreApplication::processEvents();
        announced.clear();
        if (rename) {
            QTest::keyClick(f.w.Image1, Qt::Key_Home);
            QTest::keyClick(f.w.Image1, Qt::Key_F2);
        } else {
            QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        }
        QCOMPARE(f.w.Edit1->text(), QString(rename ? "mange" : ""));
        const qsizetype focus = FirstOf(QAccessible::Focus, f.w.Edit1);
        QVERIFY(focus >= 0);
        for (const QAccessible::Event text : {QAccessible::TextCaretMoved, QAccessible::TextUpdated,
                                              QAccessible::TextRemoved, QAccessible::TextInserted}) {
            const qsizetype first = FirstOf(text, f.w.Edit1);
            QVERIFY2(first < 0 || first > focus, qPrintable(QString("event %1 before the focus").arg(text)));
        }
    }

    // The editor closed, the focus is back on a word, announced once, and
    // never on the surface itself, which a screen reader would read anew
    // (its name, its size, its help) before the word or not, depending on
    // how soon the word's announcement reached it. The surface itself only
    // where it has no word.
    void theEditorClosedFocusesTheWord_data() {
        QTest::addColumn<bool>("words");
        QTest::addColumn<bool>("rename");
        QTest::addColumn<Qt::Key>("end");
        QTest::addColumn<int>("focused");
        QTest::newRow("first word") << false << false << Qt::Key_Return << 0;
        QTest::newRow("new word") << true << false << Qt::Key_Return << 4;
        QTest::newRow("new word left") << true << false << Qt::Key_Escape << 3;
        QTest::newRow("renamed") << true << true << Qt::Key_Return << 0;
        QTest::newRow("rename left") << true << true << Qt::Key_Escape << 0;
        QTest::newRow("first word left") << false << false << Qt::Key_Escape << -1;
    }
    void theEditorClosedFocusesTheWord() {
        QFETCH(bool, words);
        QFETCH(bool, rename);
        QFETCH(Qt::Key, end);
        QFETCH(int, focused);
        FormFixture f;
        if (words) Scene(f);
        QCoreApplication::processEvents();
        if (rename) {
            QTest::keyClick(f.w.Image1, Qt::Key_Home);
            QTest::keyClick(f.w.Image1, Qt::Key_F2);
        } else {
            QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        }
        FormFixture::type(f.w.Edit1, "chat");
        announced.clear();
        QTest::keyClick(f.w.Edit1, end);
        const Announcement expected{QAccessible::Focus, f.w.Image1, focused};
        QTRY_COMPARE(LastFocus(), expected);
        QCoreApplication::processEvents();
        QCOMPARE(std::count_if(announced.begin(), announced.end(),
                               [](const Announcement& a) { return a.type == QAccessible::Focus; }),
                 1);
    }

    // Orca reads the editor's line piece by piece, one piece per run of
    // text attributes, each run ending where the next one starts: the runs
    // must cover the whole text, or the word is heard cut short.
    void theEditorIsReadWhole_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("jardni") << "jardni";
        QTest::newRow("chat") << "chat";
        QTest::newRow("one letter") << "a";
    }
    void theEditorIsReadWhole() {
        QFETCH(QString, word);
        FormFixture f;
        f.wordAt(20, 20, Qt::Key_N, word);
        QTest::keyClick(f.w.Image1, Qt::Key_F2);
        QAccessibleTextInterface* text = Of(f.w.Edit1)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), word.size());
        QCOMPARE(text->cursorPosition(), word.size());
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(word.size() - 1, QAccessible::LineBoundary, &start, &end), word);
        // Orca's walk: a run at each offset from 0, runs joined end to end.
        int covered = 0;
        for (int offset = 0; offset < word.size();) {
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && end > offset, qPrintable(QString("an empty run at %1").arg(offset)));
            covered = end;
            offset = std::max(end, offset + 1);
        }
        QCOMPARE(text->text(0, covered), word);
        QVERIFY(Of(f.w.Edit1)->state().editable);
        QCOMPARE(Of(f.w.Edit1)->role(), QAccessible::EditableText);
        QCOMPARE(Of(f.w.Edit1)->text(QAccessible::Value), word);
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
    }

    // The editor, open over the surface, is the surface's last item, so a
    // screen reader going between it and the words stays in the list and
    // does not name the list again; the client area does not hold it.
    void theOpenEditorIsTheSurfacesLastItem() {
        FormFixture f;
        Scene(f);
        QAccessibleInterface* surface = Of(f.w.Image1);
        QAccessibleInterface* client = Of(f.w.centralWidget());
        QAccessibleInterface* editor = Of(f.w.Edit1);
        for (const bool rename : {false, true}) {
            if (rename) {
                QTest::keyClick(f.w.Image1, Qt::Key_Home);
                QTest::keyClick(f.w.Image1, Qt::Key_F2);
            } else {
                QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
            }
            QCOMPARE(surface->childCount(), 5);
            QCOMPARE(surface->child(4), editor);
            QCOMPARE(surface->indexOfChild(editor), 4);
            QCOMPARE(editor->parent(), surface);
            QCOMPARE(surface->focusChild(), editor);
            const QPoint inside = f.w.Edit1->mapToGlobal(QPoint(2, 2));
            QCOMPARE(surface->childAt(inside.x(), inside.y()), editor);
            for (int i = 0; i < client->childCount(); ++i) QVERIFY(client->child(i) != editor);
            QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
            QCOMPARE(surface->childCount(), 4);
            QCOMPARE(surface->child(4), nullptr);
        }
    }

    // A "Nouveau" shortcut in the rename editor starts a new word there and
    // then, leaving the rename: said, as the editor keeps the focus. A new
    // word started from the surface says nothing more than its editor.
    void aRenameLeftForANewWordIsSaid() {
        FormFixture f;
        Scene(f);
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        QTest::keyClick(f.w.Image1, Qt::Key_F2);
        QTest::keyClick(f.w.Edit1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(f.w.creating && !f.w.renaming);
        QCOMPARE(notified, QStringList{QString::fromUtf8("Renommage abandonné. Nouvel adverbe")});
        QCOMPARE(Of(f.w.Edit1)->text(QAccessible::Name), QString("Nouvel adverbe"));
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
        QCOMPARE(Of(f.w.Image1)->child(0)->text(QAccessible::Name), QString("mange"));
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(notified.size(), 1);
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
    }

    // A screen reader counts a menu's items: only the items shown are
    // exposed, and Qt's focus event names an item by that count.
    void menusExposeOnlyTheirShownItems_data() {
        QTest::addColumn<int>("key");  // the word's kind; 0 for the empty surface
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("inserer");
        QTest::newRow("noun") << int(Qt::Key_N)
                              << QStringList{"Modifier", "-", "Genre", "Singulier", "-", QString::fromUtf8("Insérer"),
                                             "-", "Ajouter"}
                              << QStringList{"Adjectif", QString::fromUtf8("Déterminant"), "Nom", "Prep"};
        QTest::newRow("adverb") << int(Qt::Key_A)
                                << QStringList{"Modifier", "-", QString::fromUtf8("Insérer"), "-", "Ajouter"}
                                << QStringList{"Adjectif"};
        QTest::newRow("comparative") << int(Qt::Key_C)
                                     << QStringList{"Type du comparatif", "-", QString::fromUtf8("Insérer"),
                                                    "-", "Ajouter"}
                                     << QStringList{"Adjectif", "Nom"};
        QTest::newRow("empty surface") << 0 << QStringList{QString::fromUtf8("Insérer"), "Ajouter"} << QStringList{};
    }
    void menusExposeOnlyTheirShownItems() {
        QFETCH(int, key);
        QFETCH(QStringList, items);
        QFETCH(QStringList, inserer);
        FormFixture f;
        const int z = key ? f.wordAt(100, 100, Qt::Key(key), "mot") : NoLink;
        f.w.upZone = z;
        f.w.ShowZoneMenu(z, 0, 0);
        QCOMPARE(ExposedItems(f.w.PopupMenu1), items);
        QCOMPARE(ExposedItems(f.w.item("Inserer1")->menu()), inserer);

        const int last = int(items.size()) - 1;
        announced.clear();
        f.w.PopupMenu1->setActiveAction(f.w.item("Ajouter1"));
        QCOMPARE(LastFocus(), (Announcement{QAccessible::Focus, f.w.PopupMenu1, last}));
        QCOMPARE(Of(f.w.PopupMenu1)->child(last)->text(QAccessible::Name), QString("Ajouter"));
        f.w.PopupMenu1->hide();
    }

    // Right in the open menu bar: Qt opens "Nouveau" at its first item, then
    // gives the focus back to the surface and announces it; the menu's
    // title and item are announced after that. Opened by the pointer, the
    // menu has no item active and nothing more is announced.
    void theMenuBarsNextMenuIsAnnouncedLast() {
        FormFixture f;
        Scene(f);
        QCoreApplication::processEvents();
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        QTest::keyClick(&f.w, Qt::Key_F10);
        QTRY_VERIFY(f.w.Fichier->isVisible());
        announced.clear();
        QTest::keyClick(f.w.Fichier, Qt::Key_Right);
        QTRY_VERIFY(f.w.nxmot->isVisible());
        const Announcement item{QAccessible::Focus, f.w.nxmot, 0};
        QTRY_COMPARE(LastFocus(), item);
        const qsizetype surface = FirstOf(QAccessible::Focus, f.w.Image1);
        if (surface >= 0) QVERIFY(announced.lastIndexOf(item) > surface);
        QCOMPARE(notified, QStringList{"Nouveau"});
        QCOMPARE(Of(f.w.nxmot)->child(0)->text(QAccessible::Name), QString("Adjectif"));
        QCOMPARE(Of(f.w.nxmot)->text(QAccessible::Name), QString("Nouveau"));
        f.w.nxmot->hide();

        QTRY_VERIFY(!f.w.nxmot->isVisible());
        notified.clear();
        QTest::mouseClick(f.w.menuBar(), Qt::LeftButton, {}, f.w.menuBar()->actionGeometry(f.w.nxmot->menuAction()).center());
        QTRY_VERIFY(f.w.nxmot->isVisible());
        QTest::qWait(50);
        QVERIFY(notified.isEmpty());
        f.w.nxmot->hide();
    }

    // A caption reads without its mnemonic marks, "&&" as one "&", in the
    // context menu's items and as the menu bar's menus' names.
    void captionsReadWithoutTheirMarks_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("read");
        QTest::newRow("mnemonic") << "&Fichier" << "Fichier";
        QTest::newRow("doubled") << "Pile && face" << "Pile & face";
        QTest::newRow("both") << "&Pile && &face" << "Pile & face";
        QTest::newRow("doubled, then a mnemonic") << "&&&Fin" << "&Fin";
    }
    void captionsReadWithoutTheirMarks() {
        QFETCH(QString, caption);
        QFETCH(QString, read);
        QWidget owner;
        ContextMenu menu(&owner, &owner);
        menu.addAction(caption);
        QCOMPARE(Of(&menu)->child(0)->text(QAccessible::Name), read);

        QMenuBar bar;
        QMenu titled(caption);
        bar.addMenu(&titled);
        KeepMenuBarMenuAnnounced(&bar, &titled);
        QCOMPARE(titled.accessibleName(), read);
    }

    // The summary frame is a button named by what it is, whose description
    // says how to build a summary until one is built; pressing it announces
    // the summary in words, which stays its description. The caption on
    // screen is read nowhere: the summary would be read twice.
    void theSummaryIsAnnouncedInWords() {
        FormFixture f;
        f.wordAt(20, 20, Qt::Key_D, "Le");
        f.wordAt(100, 20, Qt::Key_N, "chats");
        f.m.noms[0].singulier = 0;
        QAccessibleInterface* frame = Of(f.w.Label3);
        QCOMPARE(frame->role(), QAccessible::Button);
        const QString name = QString::fromUtf8("Résumé de la phrase");
        QCOMPARE(frame->text(QAccessible::Name), name);
        QCOMPARE(frame->text(QAccessible::Description), QString::fromUtf8("Entrée ou Espace pour construire le résumé"));
        const QStringList actions = {QAccessibleActionInterface::pressAction(),
                                     QAccessibleActionInterface::setFocusAction()};
        QCOMPARE(frame->actionInterface()->actionNames(), actions);

        QTest::keyClick(f.w.Label3, Qt::Key_Return);
        const QString words = QString::fromUtf8(
            "Le, déterminant, genre inconnu, singulier. chats, nom, genre inconnu, pluriel");
        QCOMPARE(notified, QStringList{words});
        QCOMPARE(frame->text(QAccessible::Description), words);
        QCOMPARE(frame->text(QAccessible::Name), name);
        QCOMPARE(f.w.Label3->caption(), QString("phrase : Le(?/s) chats(?/p)"));
        QList<QAccessibleInterface*> tree;
        Collect(Of(&f.w), tree);
        for (QAccessibleInterface* i : tree)
            for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                QVERIFY(!i->text(t).contains("Le(?/s)"));

        // The same actions in the same order while the dialog is shown.
        f.w.upZone = 1;
        f.w.GenreClick();
        QCOMPARE(frame->actionInterface()->actionNames(), actions);
        f.d.Button2->click();
    }

    // Once the sentence changes after a summary was built, the frame says
    // first that its summary is out of date, and a copy of it says so; a
    // summary built again is current.
    void aSummaryOlderThanTheSentenceSaysSo_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("word added") << "added";
        QTest::newRow("word renamed") << "renamed";
        QTest::newRow("attribute chosen") << "attribute";
        QTest::newRow("number toggled") << "number";
    }
    void aSummaryOlderThanTheSentenceSaysSo() {
        QFETCH(QString, change);
        FormFixture f;
        f.wordAt(20, 20, Qt::Key_N, "chats");
        QTest::keyClick(f.w.Label3, Qt::Key_Return);
        QAccessibleInterface* frame = Of(f.w.Label3);
        const QString words = frame->text(QAccessible::Description);
        QVERIFY(words.startsWith("chats, nom"));
        if (change == "added") {
            f.wordAt(100, 20, Qt::Key_V, "dorment");
        } else if (change == "renamed") {
            f.w.StartRename(0);
            f.type(f.w.Edit1, "s");
            QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        } else if (change == "attribute") {
            f.w.upZone = 0;
            f.w.GenreClick();
            f.d.ComboBox1->setCurrentIndex(2);
            f.d.Button1->click();
        } else {
            f.w.upZone = 0;
            f.w.nombreClick();
        }
        const QString stale = QString::fromUtf8("Résumé ancien, Entrée pour le reconstruire. ");
        QCOMPARE(frame->text(QAccessible::Description), stale + words);
        f.w.Label3->setFocus(Qt::TabFocusReason);
        notified.clear();
        QTest::keyClick(f.w.Label3, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(notified, QStringList{QString::fromUtf8("Résumé ancien copié")});

        QTest::keyClick(f.w.Label3, Qt::Key_Return);
        QVERIFY(!frame->text(QAccessible::Description).startsWith(stale));
        notified.clear();
        QTest::keyClick(f.w.Label3, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(notified, QStringList{QString::fromUtf8("Résumé copié")});
    }

    // Every text the program writes for speech, for words of every kind and
    // every value of their attributes: names, descriptions and help of the
    // whole tree (the windows, the words, the summary, the dialog and its
    // rows for every list), the editor, the menus and their items, and what
    // the notification says.
    void everySpeechTextHasOnlyCommasAndFullStops() {
        FormFixture f;
        const QList<std::pair<Qt::Key, const char*>> words = {
            {Qt::Key_D, "Les"},      {Qt::Key_J, "petits"}, {Qt::Key_N, "chats"},
            {Qt::Key_V, "dorment"},  {Qt::Key_A, "paisiblement"}, {Qt::Key_E, "dans"},
            {Qt::Key_G, "jardin"},   {Qt::Key_C, "plus"}};
        QStringList texts;
        const auto read = [&](QObject* root) {
            QList<QAccessibleInterface*> tree;
            Collect(Of(root), tree);
            for (QAccessibleInterface* i : tree)
                for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Help})
                    texts << i->text(t);
        };
        read(&f.w);
        for (const auto& [key, text] : words) {
            QTest::keyClick(&f.w, key, Qt::ControlModifier);
            texts << Of(f.w.Edit1)->text(QAccessible::Name);
            FormFixture::type(f.w.Edit1, text);
            QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        }
        for (int z = 0; z < f.m.nbMots; ++z) {
            f.w.StartRename(z);
            texts << Of(f.w.Edit1)->text(QAccessible::Name);
            QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
            f.w.ShowZoneMenu(z, 0, 0);
            read(f.w.PopupMenu1);
            f.w.PopupMenu1->hide();
        }

        // Each value of each attribute, read in the words and in the dialog
        // that sets it, opened on that value.
        const auto dialog = [&](int z, void (TForm1::*command)()) {
            f.w.upZone = z;
            (f.w.*command)();
            QVERIFY(f.d.isVisible());
            read(&f.d);
            for (int row = 0; row < f.d.ComboBox1->count(); ++row) {
                f.d.ComboBox1->setCurrentIndex(row);
                texts << Of(&f.d)->text(QAccessible::Description);
            }
            f.d.Button2->click();
        };
        const auto each = [&](int z, int count, const auto& set, void (TForm1::*command)(), auto... more) {
            for (int v = 0; v < count; ++v) {
                set(v < 2 ? v : 1 << (v - 1), v);  // as a flag and as an ordinal
                read(&f.w);
                dialog(z, command);
                (dialog(z, more), ...);
            }
        };
        for (int z = 0; z < f.m.nbMots; ++z) {
            const Tzone& zone = f.m.zones[z];
            switch (zone.kind) {
                case kindVerbe: {
                    Tverbe& r = f.m.verbes[zone.index];
                    each(z, 7, [&](int, int v) { r.mode = u16(v); }, &TForm1::ppTempsClick);
                    each(z, 11, [&](int flag, int) { r.temps = u16(flag); }, &TForm1::ModeClick);
                    each(z, 8, [&](int flag, int) { r.personne = u8(flag); }, &TForm1::nombreClick);
                    each(z, 5, [&](int, int v) { r.genreVerbe = v; }, &TForm1::GenreClick);
                    break;
                }
                case kindNom: each(z, 5, [&](int, int v) { f.m.noms[zone.index].genre = u8(v); }, &TForm1::GenreClick); break;
                case kindDet: each(z, 5, [&](int, int v) { f.m.dets[zone.index].genre = u8(v); }, &TForm1::GenreClick); break;
                case kindAdj:
                    each(z, 5, [&](int, int v) { f.m.adjs[zone.index].genre = u8(v); }, &TForm1::GenreClick);
                    f.m.adjs[zone.index].singulier = 0;
                    read(&f.w);
                    break;
                case kindComp: each(z, 7, [&](int flag, int) { f.m.comps[zone.index].degre = u8(flag); }, &TForm1::nombreClick); break;
                default: break;
            }
            if (QTest::currentTestFailed()) return;
        }

        // The announcements: a connector started, drawn, dropped, a word
        // moved, the summary built.
        f.w.Image1->setFocus();
        QTest::keyClick(f.w.Image1, Qt::Key_Home);
        for (const int k : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Space, Qt::Key_Space, Qt::Key_Escape})
            QTest::keyClick(f.w.Image1, Qt::Key(k));
        read(&f.w);  // the words linked by the connector drawn
        QTest::keyClick(f.w.Image1, Qt::Key_Space);
        texts << Of(f.w.Image1)->text(QAccessible::Description);  // with a connector under way
        QTest::keyClick(f.w.Image1, Qt::Key_Escape);
        QTest::keyClick(f.w.Image1, Qt::Key_F2);  // a rename left for a new adverb
        QTest::keyClick(f.w.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
        const qsizetype said = notified.size();
        QTest::keyClick(f.w.Image1, Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(notified.size(), said + 1);  // the move, once the keys are quiet
        QTest::keyClick(f.w.Label3, Qt::Key_Return);
        f.w.CopyToClipboard();  // the summary, from its frame
        f.w.Image1->setFocus();
        f.w.CopyToClipboard();  // the drawing
        read(&f.w);
        QVERIFY(notified.size() > 9);  // the rows said, then the drawing, the summary and the copies
        texts << notified;

        texts.removeDuplicates();
        for (const QString& text : texts) QVERIFY2(SpokenMarks(text).isEmpty(), qPrintable(text));
    }

    // The windows read by what they are, the captions on screen unchanged.
    // The dialog is named by what it sets and its word, and described by
    // its field, the row shown and the word's value, so the user knows what
    // "Valider" replaces; the rows are read and said in full words where
    // they show abbreviations.
    void windowsAreNamedAndTheDialogDescribed_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("command");  // the menu item that opens the dialog
        QTest::addColumn<int>("value");        // stored in the attribute before
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("second");  // after Down
        QTest::addColumn<QStringList>("rows");
        const auto u = [](const char* utf8) { return QString::fromUtf8(utf8); };
        QTest::newRow("noun gender") << int(Qt::Key_N) << "chat" << "Genre" << int(genreMasculin) << "Genre du nom"
                                     << "Genre du nom chat" << "Genre, masculin. Actuellement masculin"
                                     << u("Genre, neutre. Actuellement masculin")
                                     << QStringList{"inconnu", u("féminin"), "masculin", "neutre"};
        QTest::newRow("verb person")
            << int(Qt::Key_V) << "dorment" << "nombre" << int(personne1P) << "Verbe" << "Personne du verbe dorment"
            << u("Personne, première personne du pluriel. Actuellement première personne du pluriel")
            << u("Personne, deuxième personne du pluriel. Actuellement première personne du pluriel")
            << QStringList{"inconnu",
                           u("première personne du singulier"),
                           u("deuxième personne du singulier"),
                           u("troisième personne du singulier"),
                           u("première personne du pluriel"),
                           u("deuxième personne du pluriel"),
                           u("troisième personne du pluriel")};
        QTest::newRow("comparative type")
            << int(Qt::Key_C) << "plus" << "nombre" << 0 << "Verbe" << "Type du comparatif plus"
            << "Type, inconnu. Actuellement type inconnu"
            << u("Type, comparatif de supériorité. Actuellement type inconnu")
            << QStringList{"inconnu", u("comparatif de supériorité"), u("comparatif d'infériorité"),
                           u("comparatif d'égalité"), "superlatif relatif", "superlatif absolu"};
        QTest::newRow("verb mood") << int(Qt::Key_V) << "dort" << "Mode" << int(modeSubjonctif) << "Verbe"
                                   << "Mode du verbe dort" << "Mode, subjonctif. Actuellement subjonctif"
                                   << "Mode, conditionnel. Actuellement subjonctif"
                                   << QStringList{"aucun", "indicatif", "subjonctif", "conditionnel", u("impératif"),
                                                  "infinitif", "participe"};
    }
    void windowsAreNamedAndTheDialogDescribed() {
        QFETCH(int, key);
        QFETCH(QString, word);
        QFETCH(QString, command);
        QFETCH(int, value);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, second);
        QFETCH(QStringList, rows);
        FormFixture f;
        QCOMPARE(Of(&f.w)->text(QAccessible::Name), QString::fromUtf8("Phrase, schéma de la phrase"));
        QCOMPARE(f.w.windowTitle(), QString("Form1"));
        f.w.upZone = f.wordAt(20, 20, Qt::Key(key), word);
        if (key == Qt::Key_N) f.m.noms[0].genre = u8(value);
        if (key == Qt::Key_C) f.m.comps[0].degre = u8(value);
        if (key == Qt::Key_V && command == "nombre") f.m.verbes[0].personne = u8(value);
        if (key == Qt::Key_V && command == "Mode") f.m.verbes[0].mode = u16(value);
        f.w.item(command)->trigger();
        QVERIFY(f.d.isVisible());
        QCOMPARE(f.d.windowTitle(), title);
        QCOMPARE(Of(&f.d)->role(), QAccessible::Dialog);
        QCOMPARE(Of(&f.d)->text(QAccessible::Name), name);
        QCOMPARE(Of(&f.d)->text(QAccessible::Description), description);
        QCOMPARE(RowNames(f.d.ComboBox1), rows);  // test_form2 holds the rows on screen as they were
        // The row is said in full words as it changes; the list's text
        // field has no text of its own to read, which Orca would read as
        // shown ("3ème plur") or say unselected.
        QVERIFY(!Of(f.d.ComboBox1->lineEdit())->textInterface());
        QTest::keyClick(f.d.ComboBox1, Qt::Key_Down);
        QCOMPARE(Of(&f.d)->text(QAccessible::Description), second);
        QVERIFY(!notified.isEmpty());
        QCOMPARE(notified.last(), rows[f.d.ComboBox1->currentIndex()]);
        // An arrow that cannot go further says the row again.
        for (const auto& [row, key] : {std::pair{int(rows.size()) - 1, Qt::Key_Down}, std::pair{0, Qt::Key_Up}}) {
            f.d.ComboBox1->setCurrentIndex(row);
            notified.clear();
            QTest::keyClick(f.d.ComboBox1, key);
            QCOMPARE(f.d.ComboBox1->currentIndex(), row);
            QCOMPARE(notified, QStringList{rows[row]});
        }
        f.d.Button2->click();
    }
};

// On the platform tests/harness/with-atspi.sh sets up, not offscreen.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseClassicFont(app);
    TestAccessible tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_accessible.moc"
