// The main window: its start-up state, typing new words, and the summary.
#include <QClipboard>
#include <QComboBox>
#include <QMenuBar>

#include "FormFixture.h"
#include "QtText.h"
#include "WindowFont.h"

using namespace canvas;

namespace {

// What the surface must show: the same words drawn once on a fresh canvas.
std::vector<std::uint32_t> Reference(TForm1& w) {
    Sentence copy = w.model();
    Canvas c;
    Drawing d(copy, c, [&w](const std::string& t) { return w.MeasureText(t); });
    for (u16 i = 0; i < copy.nbMots; ++i) d.DrawZone(i);
    return c.pixels();
}

QStringList VisibleCaptions(QMenu* menu) {
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    return captions;
}

}  // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheFormsLayout() {
        FormFixture f;
        QCOMPARE(f.w.windowTitle(), QString("Form1"));
        QCOMPARE(f.w.pos(), QPoint(191, 106));
        QCOMPARE(f.w.centralWidget()->palette().color(QPalette::Window), QColor(255, 255, 225));
        // On a denser screen the windows draw with the face made for it.
        if (qApp->devicePixelRatio() == 1)
            QCOMPARE(QApplication::font().family(), QString("MS Sans Serif"));
        else
            QCOMPARE(QApplication::font().family(), font::WindowFont().family());
        QCOMPARE(f.w.Image1->geometry(), QRect(0, 0, 473, 353));
        QCOMPARE(f.w.Label3->geometry(), QRect(0, 360, 473, 73));
        QCOMPARE(f.w.Label0->geometry(), QRect(480, 96, 32, 13));
        QVERIFY(f.w.Label0->isHidden());
        QCOMPARE(f.w.Edit1->geometry(), QRect(520, 296, 121, 21));
        QCOMPARE(f.w.Edit1->text(), QString("Edit1"));
        QVERIFY(f.w.Edit1->isHidden());
        QVERIFY(!f.w.Edit1->hasFrame());
        QCOMPARE(f.w.Edit1->palette().color(QPalette::Base), QColor(0, 128, 128));
        // Every control fits in the client area.
        for (QWidget* c : {(QWidget*)f.w.Image1, (QWidget*)f.w.Label3, (QWidget*)f.w.Edit1})
            QVERIFY(f.w.centralWidget()->rect().contains(c->geometry()));
        // The dialog exists, hidden.
        QVERIFY(f.d.isHidden());
    }

    void startsWithTheAnnouncementAndNothingDrawn() {
        FormFixture f;
        const QString caption = QString::fromUtf8(
            "Traduction :\rBientôt\r Ce cadre contiendra\r la phrase écrite en français.");
        QCOMPARE(f.w.Label3->caption(), caption);
        QCOMPARE(f.w.Label3->text().split('\n').size(), 4);
        QCOMPARE(f.w.Label3->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!f.w.Label3->wordWrap());
        // The surface does not exist yet: the window's background shows.
        QVERIFY(!f.w.canvas().exists());
        const QImage shot = f.w.grab(QRect(f.w.centralWidget()->pos() + QPoint(100, 100), QSize(1, 1))).toImage();
        QCOMPARE(shot.pixelColor(0, 0), QColor(255, 255, 225));
        // One free entry per table, every count zero, gestures idle.
        QCOMPARE(f.m.nbMots, u16(0));
        QCOMPARE(f.m.zones.size(), 1u);
        QCOMPARE(f.m.gns.size(), 1u);
        QCOMPARE(f.m.preps.size(), 1u);
        QCOMPARE(f.w.downZone, i32(NoLink));
        QCOMPARE(f.w.upZone, 0);
        QVERIFY(!f.w.creating && !f.w.renaming && !f.w.linkDrag && !f.w.leftSource);
    }

    // Enlarged (maximised, or its border dragged), the window's colour fills
    // all of it; the controls keep their sizes and places.
    void anEnlargedWindowKeepsItsColour() {
        FormFixture f;
        QCOMPARE(f.w.centralWidget()->size(), QSize(688, 434));
        const QSize was = f.w.size();
        const QPoint image = f.w.Image1->mapTo(&f.w, QPoint());
        f.w.resize(was + QSize(300, 200));
        QCoreApplication::processEvents();

        QCOMPARE(f.w.Image1->geometry(), QRect(0, 0, 473, 353));
        QCOMPARE(f.w.Label3->geometry(), QRect(0, 360, 473, 73));
        QCOMPARE(f.w.Image1->mapTo(&f.w, QPoint()), image);
        const QImage shot = f.w.grab().toImage();
        const int top = f.w.centralWidget()->y();
        const QPoint corner(f.w.width() - 1, f.w.height() - 1);
        for (const QPoint p : {QPoint(was.width() + 150, top + 100), QPoint(100, was.height() + 100), corner})
            QVERIFY2(shot.pixelColor(p * shot.devicePixelRatio()) == QColor(255, 255, 225),
                     qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
    }

    // The texts Qt supplies are French too, whatever the system's language:
    // the editing menus of the word editor and of the dialog's list, and the
    // names of keys in shortcuts (which keys depend on the desktop).
    void qtsOwnTextsAreFrench() {
        FormFixture f;
        for (QLineEdit* edit : {static_cast<QLineEdit*>(f.w.Edit1), f.d.ComboBox1->lineEdit()}) {
            std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            QStringList items;
            for (const QAction* a : menu->actions())
                if (!a->isSeparator()) items << a->text().remove('&').section('\t', 0, 0);
            QCOMPARE(items, QStringList({"Annuler", QString::fromUtf8("Rétablir"), "Couper", "Copier", "Coller",
                                         "Supprimer", QString::fromUtf8("Tout sélectionner")}));
        }
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText),
                 QString("Ctrl+Maj+Z"));
        // The program's own shortcuts read as the menu shows them.
        QCOMPARE(f.w.item("NxNom")->shortcut().toString(QKeySequence::NativeText), QString("Ctrl+N"));
    }

    void measuresThroughLabel0() {
        FormFixture f;
        const Size size = f.w.MeasureText("Label0");
        QCOMPARE(size.width, 32);
        QCOMPARE(size.height, 13);
        // The canvas draws text the same width as it is measured.
        QCOMPARE(f.w.MeasureText("le petit chat").width, f.w.canvas().TextWidth("le petit chat"));
    }

    // The icon comes from the program itself, so it shows even when the
    // program runs from the build tree; the dialog shares it.
    void bothWindowsShowTheProgramIcon() {
        UseProgramIcon(*static_cast<QApplication*>(QCoreApplication::instance()));
        FormFixture f;
        for (const QWidget* window : {static_cast<QWidget*>(&f.w), static_cast<QWidget*>(&f.d)})
            QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>({QSize(48, 48), QSize(128, 128)}));
        QCOMPARE(QGuiApplication::desktopFileName(), QString("org.phrase.Phrase"));
    }

    void hasBothMenusWithTheirItems() {
        FormFixture f;
        const QList<QAction*> bar = f.w.menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QString("&Fichier"));
        QCOMPARE(bar[1]->text(), QString("&Nouveau"));
        QCOMPARE(VisibleCaptions(f.w.Fichier), QStringList({"Charger", "Sauver", "Ajouter", "Quitter"}));
        QCOMPARE(VisibleCaptions(f.w.nxmot),
                 QString::fromUtf8("Ad&jectif|&Adverbe|&Comparatif/Sup|&Déterminant|&Groupe nominal|"
                                   "&Nom|Pr&éposition|&Pronom|&Verbe")
                     .split('|'));
        const QStringList keys = {"Ctrl+J", "Ctrl+A", "Ctrl+C", "Ctrl+D", "Ctrl+G",
                                  "Ctrl+N", "Ctrl+E", "Ctrl+P", "Ctrl+V"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(f.w.nxmot->actions()[i]->shortcut(), QKeySequence(keys[i]));
    }

    void inactiveItemsDoNothing() {
        FormFixture f;
        for (const char* name : {"Charger1", "Sauver1", "Ajouter2", "Quitter1", "NxPnom"}) f.w.item(name)->trigger();
        QTest::keyClick(&f.w, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(f.w.isVisible());
        QVERIFY(!f.w.creating);
        QVERIFY(f.w.Edit1->isHidden());
        QCOMPARE(f.m.nbMots, u16(0));
    }

    void typingANewWordOfEachKind_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ctrl+J adjectif") << int(Qt::Key_J) << kindAdj << "petit";
        QTest::newRow("Ctrl+A adverbe") << int(Qt::Key_A) << kindAdv << "vite";
        QTest::newRow("Ctrl+C comparatif") << int(Qt::Key_C) << kindComp << "plus";
        QTest::newRow("Ctrl+D determinant") << int(Qt::Key_D) << kindDet << "le";
        QTest::newRow("Ctrl+N nom") << int(Qt::Key_N) << kindNom << "chat";
        QTest::newRow("Ctrl+E preposition") << int(Qt::Key_E) << kindPrep << QString::fromUtf8("à");
        QTest::newRow("Ctrl+V verbe") << int(Qt::Key_V) << kindVerbe << "dort";
    }
    void typingANewWordOfEachKind() {
        QFETCH(int, key);
        QFETCH(int, kind);
        QFETCH(QString, text);
        FormFixture f;
        f.wordAt(40, 30, Qt::Key_N, "souris");  // a word already there
        const Point pen = f.w.canvas().PenPos();
        f.typeWord(Qt::Key(key), text);

        QCOMPARE(f.m.nbMots, u16(2));
        QCOMPARE(f.m.zones.size(), 3u);
        QCOMPARE(f.m.mots.size(), 3u);
        const Tzone& z = f.m.zones[1];
        QCOMPARE(z.kind, kind);
        QCOMPARE(f.m.mots[1].text, *text::FromQString(text));
        // It starts where the last text left the pen, sized from its text.
        QCOMPARE(int(z.left), pen.x);
        QCOMPARE(int(z.top), pen.y);
        const Size size = f.w.MeasureText(f.m.mots[1].text);
        QCOMPARE(int(z.right), pen.x + size.width + 2);
        QCOMPARE(int(z.bottom), pen.y + size.height + 2);
        // No preview is left: the surface is the two boxes, drawn once.
        QVERIFY(f.pixels() == Reference(f.w));
        QCOMPARE(f.w.canvas().PenPos(), (Point{pen.x + 1 + size.width, pen.y + 1}));
        QVERIFY(!f.w.creating);
        QVERIFY(f.w.Edit1->isHidden());
    }

    void menuItemsStartWordsToo() {
        FormFixture f;
        f.w.item("NxVerbe")->trigger();
        QVERIFY(f.w.creating);
        QCOMPARE(f.m.pending().kind, kindVerbe);
        QTest::keyClicks(f.w.Edit1, "court");
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        QCOMPARE(f.m.nbVerbes, u16(1));
    }

    void thePreviewFollowsTheText() {
        FormFixture f;
        f.w.canvas().MoveTo(50, 60);
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.w.Edit1->isVisible());
        QCOMPARE(f.w.Edit1->pos(), QPoint(51, 61));
        QTest::keyClicks(f.w.Edit1, "chat");
        // The editor is 15 pixels wider than the text; the preview 2 wider than the editor.
        QCOMPARE(f.w.Edit1->width(), f.w.MeasureText("chat").width + 15);
        const Tzone& p = f.m.pending();
        QCOMPARE(int(p.right), 50 + f.w.Edit1->width() + 2);
        QCOMPARE(int(p.bottom), 60 + f.w.Edit1->height() + 2);
        // Drawn inverted on white: black, along the pending box's outline.
        const int hw = p.width() / 2;
        QCOMPARE(f.w.canvas().pixel(p.centreX() + hw, p.centreY()), clBlack);
        QCOMPARE(f.w.canvas().pixel(p.centreX() + hw + 1, p.centreY()), clWhite);
        // Only the current preview is drawn: one outline, no trail of older ones.
        int black = 0;
        for (Color c : f.pixels()) black += (c & 0xFFFFFF) == clBlack;
        QCOMPARE(black, 2 * (p.width() / 2 * 2) + 2 * (p.height() / 2 * 2));
    }

    void aGroupeNominalBringsItsHeadNoun() {
        FormFixture f;
        f.w.canvas().MoveTo(100, 100);
        QTest::keyClick(&f.w, Qt::Key_G, Qt::ControlModifier);
        // The editor sits 4 pixels further in; the box is 8 larger.
        QCOMPARE(f.w.Edit1->pos(), QPoint(105, 105));
        QCOMPARE(int(f.m.pending().right), 100 + f.w.Edit1->width() + 2 + 8);
        QTest::keyClicks(f.w.Edit1, "la souris");
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);

        QCOMPARE(f.m.nbMots, u16(2));
        QCOMPARE(f.m.nbGNs, u16(1));
        QCOMPARE(f.m.nbNoms, u16(1));
        QCOMPARE(f.m.zones[0].kind, kindGN);
        QVERIFY(f.m.mots[0].text.empty());
        QCOMPARE(f.m.mots[1].text, std::string("la souris"));
        QCOMPARE(f.m.zones[1].left, u16(104));
        QCOMPARE(f.m.zones[1].top, u16(104));
        QCOMPARE(f.m.noms[0].gnOwner, u16(0));
        QCOMPARE(f.m.gns[0].nom, u16(0));
        QVERIFY(f.pixels() == Reference(f.w));
    }

    void escapeLeavesNothing_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("nom") << int(Qt::Key_N);
        QTest::newRow("groupe nominal") << int(Qt::Key_G);
    }
    void escapeLeavesNothing() {
        QFETCH(int, key);
        FormFixture f;
        f.w.canvas().MoveTo(30, 30);
        QTest::keyClick(&f.w, Qt::Key(key), Qt::ControlModifier);
        QTest::keyClicks(f.w.Edit1, "chat");
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
        QCOMPARE(f.m.nbMots, u16(0));
        QVERIFY(!f.w.creating);
        QVERIFY(f.w.Edit1->isHidden());
        for (Color c : f.pixels()) QCOMPARE(c & 0xFFFFFF, clWhite);
        QVERIFY(f.w.item("NxNom")->isEnabled() && f.w.nxmot->menuAction()->isEnabled());
    }

    void theEditorKeepsTheFocusWhileCreating() {
        FormFixture f;
        QApplication::setActiveWindow(&f.w);
        auto* other = new QLineEdit(f.w.centralWidget());
        other->setGeometry(480, 200, 100, 20);
        other->show();
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.w.Edit1->hasFocus());
        other->setFocus();
        QVERIFY(f.w.Edit1->hasFocus());
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        // Once the word is in, the editor lets the focus go.
        other->setFocus();
        QVERIFY(other->hasFocus());
    }

    void theMenusAreDisabledWhileCreating() {
        FormFixture f;
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!f.w.Fichier->menuAction()->isEnabled());
        QVERIFY(!f.w.nxmot->menuAction()->isEnabled());
        // A second shortcut starts nothing: the letter goes to the editor.
        QTest::keyClicks(f.w.Edit1, "ch");
        QTest::keyClick(&f.w, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(f.m.pending().kind, kindNom);
        QCOMPARE(f.w.Edit1->text(), QString("ch"));
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        QVERIFY(f.w.Fichier->menuAction()->isEnabled());
        QVERIFY(f.w.nxmot->menuAction()->isEnabled());
        QCOMPARE(f.m.nbMots, u16(1));
        // Shortcuts work again once the word is in, even Ctrl+V.
        QTest::keyClick(&f.w, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.w.creating);
        QCOMPARE(f.m.pending().kind, kindVerbe);
    }

    // The menus are enabled while a word is renamed: each "&Nouveau" shortcut
    // starts its word there, Ctrl+A, C and V as much as the others.
    void shortcutsStartWordsWhileRenaming_data() { typingANewWordOfEachKind_data(); }

    void shortcutsStartWordsWhileRenaming() {
        QFETCH(int, key);
        QFETCH(int, kind);
        FormFixture f;
        const int n = f.wordAt(100, 80, Qt::Key_N, "chat");
        const QPoint p(f.m.zones[n].centreX(), f.m.zones[n].centreY());
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.w.Image1, Qt::LeftButton, {}, p);
        QTest::mouseRelease(f.w.Image1, Qt::LeftButton, {}, p);
        QVERIFY(f.w.renaming);
        QVERIFY(f.w.Edit1->hasFocus());
        QGuiApplication::clipboard()->setText("presse");

        QTest::keyClick(f.w.Edit1, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(!f.w.renaming);
        QVERIFY(f.w.creating);
        QCOMPARE(f.m.pending().kind, kind);
        QCOMPARE(f.w.Edit1->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("presse"));
        QTest::keyClicks(f.w.Edit1, "mot");
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        QCOMPARE(f.m.mots[n].text, std::string("chat"));
        QCOMPARE(f.m.zones[1].kind, kind);
        QCOMPARE(f.m.mots[1].text, std::string("mot"));
    }

    // While a new word is typed the menus are disabled: these keys edit it.
    void editingKeysWhileTypingANewWord() {
        FormFixture f;
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClicks(f.w.Edit1, "chat");
        QTest::keyClick(f.w.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.w.Edit1, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.w.Edit1, Qt::Key_End);
        QTest::keyClick(f.w.Edit1, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.w.creating);
        QCOMPARE(f.m.pending().kind, kindNom);
        QCOMPARE(f.w.Edit1->text(), QString("chatchat"));
    }

    void wordsAreWindows1252Only() {
        FormFixture f;
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        FormFixture::type(f.w.Edit1, QString::fromUtf8("été"));
        FormFixture::type(f.w.Edit1, QString::fromUtf8("ж"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("кот"));
        f.w.Edit1->paste();
        QCOMPARE(f.w.Edit1->text(), QString::fromUtf8("été"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("œuf"));
        f.w.Edit1->paste();
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        QCOMPARE(f.m.mots[0].text, std::string("\xE9t\xE9\x9C" "uf"));
    }

    // No index may reach NoLink: the kinds are disabled before the tables are full.
    void theNewItemsStopAtTheTablesLimit() {
        FormFixture f;
        f.m.pending().kind = kindNom;
        while (f.m.nbMots < 65533) f.m.AddNom(NoLink, std::string());
        f.typeWord(Qt::Key_N, "a");  // 65534 words: one more fits, not a group
        QVERIFY(f.w.item("NxNom")->isEnabled());
        QVERIFY(!f.w.item("NxGN")->isEnabled());
        f.typeWord(Qt::Key_N, "b");  // 65535: full
        QCOMPARE(int(f.m.nbMots), 65535);
        for (const char* name : {"NxAdj", "NxAdv", "NxDeg", "NxDet", "NxGN", "NxNom", "NxPrep", "NxVerbe"})
            QVERIFY(!f.w.item(name)->isEnabled());
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!f.w.creating);
        QCOMPARE(int(f.m.nbMots), 65535);
    }

    void theSummaryListsTheWords() {
        FormFixture f;
        QTest::mouseClick(f.w.Label3, Qt::LeftButton);
        QCOMPARE(f.w.Label3->caption(), QString("phrase :"));
        f.wordAt(10, 10, Qt::Key_D, "le");
        f.wordAt(10, 40, Qt::Key_G, QString::fromUtf8("chat noir"));
        f.wordAt(10, 90, Qt::Key_V, QString::fromUtf8("mangé"));
        f.wordAt(10, 130, Qt::Key_A, "vite");
        QTest::mouseClick(f.w.Label3, Qt::LeftButton);
        QCOMPARE(f.w.Label3->caption(), QString::fromUtf8("phrase : le(?/s)  chat noir(?/s) mangé(?/?) vite"));
    }

    // Label0 and the canvas measure every character alike, and a text
    // measured again gives what Label0 gave.
    void measuresEveryCharacterAsTheCanvasDoes() {
        FormFixture f;
        for (int b = 0x20; b < 0x100; ++b) {
            // A label shows a soft hyphen that ends its text, a canvas never does.
            if (b == 0xAD) continue;
            const std::string s(1, static_cast<char>(b));
            const Size label = f.w.MeasureWithLabel0(s);
            QVERIFY2(label.width == f.w.canvas().TextWidth(s) && label.height == f.w.canvas().TextHeight(),
                     qPrintable(QString("byte %1: %2 x %3").arg(b).arg(label.width).arg(label.height)));
            for (int again = 0; again < 2; ++again) {
                const Size kept = f.w.MeasureText(s + s);
                QCOMPARE(kept.width, f.w.MeasureWithLabel0(s + s).width);
                QCOMPARE(kept.height, label.height);
            }
        }
    }

    // A summary far wider than the frame keeps its whole text and looks
    // as a plain label holding all of it would.
    void aLongSummaryKeepsItsTextAndLook() {
        FormFixture f;
        QString caption = QString::fromUtf8("phrase :");
        for (int i = 0; i < 20000; ++i) caption += QString::fromUtf8(i % 7 ? " chat(m/s)" : " été... TM");
        for (const QString& c : {caption, "Traduction :\r" + caption + "\r" + caption}) {
            f.w.Label3->setCaption(c);
            QCOMPARE(f.w.Label3->caption(), c);
            // A sibling at the same place, so the same background shows behind it.
            QLabel plain(QString(c).replace('\r', '\n'), f.w.Label3->parentWidget());
            plain.setTextFormat(Qt::PlainText);
            plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
            plain.setMargin(0);
            plain.setIndent(0);
            plain.setGeometry(f.w.Label3->geometry());
            const QImage a = f.w.Label3->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage b = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(a, b);
        }
    }

    // While the dialog has the main window disabled, the summary frame keeps
    // the window's black, as a plain label does: taking the focus by Tab
    // must not change how it reads to the pointer's user.
    void theDisabledSummaryKeepsTheWindowsColours() {
        FormFixture f;
        QLabel plain(f.w.Label3->text(), f.w.Label3->parentWidget());
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        plain.setMargin(0);
        plain.setIndent(0);
        plain.setGeometry(f.w.Label3->geometry());
        f.w.setEnabled(false);
        const QImage a = f.w.Label3->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage b = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(a, b);
    }

    void closingReleasesTheTables() {
        FormFixture f;
        f.typeWord(Qt::Key_N, "chat");
        QVERIFY(f.w.close());
        QVERIFY(f.m.zones.empty() && f.m.mots.empty() && f.m.noms.empty());
    }
};

PHRASE_TEST_MAIN(TestForm1)
#include "test_form1.moc"
