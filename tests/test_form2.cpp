// The attribute dialog: its layout, the lists it shows for each command of
// the context menu, the values "Valider" stores, the main window disabled
// while it is shown, the number toggle, and a sentence built from the menus.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <cmath>
#include <qpa/qwindowsysteminterface.h>

#include "Attributes.h"
#include "FormFixture.h"
#include "ModelBytes.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const QStringList kGenres = {"inconnu", U("féminin"), "masculin", "neutre"};
const QStringList kPersonnes = {"inconnu",   "1er sing",     U("2ème sing"), U("3ème sing"),
                                "1er plur", U("2ème plur"), U("3ème plur")};
const QStringList kTypes = {"inconnu", "Comp sup", "Comp inf", U("Comp éga"), "Sup rel", "Sup abs"};
const QStringList kTempsIndicatif = {"aucun",          U("présent"),         U("passé simple"),
                                     "imparfait",      "plus-que-parfait",   "futur",
                                     U("passé composé"), U("futur antérieur"), U("passé antérieur")};
const QStringList kModesAll = {"aucun", "indicatif", "subjonctif", "conditionnel", U("impératif"),
                               "infinitif", "participe"};

// Calls f with the attribute that list dialogKind edits on word z.
template <class F>
void WithField(Sentence& s, u16 z, i32 dialogKind, F&& f) {
    const Tzone& zone = s.zones[z];
    switch (zone.kind) {
        case kindVerbe: {
            Tverbe& r = s.verbes[zone.index];
            if (dialogKind == dialogTemps) f(r.temps);
            else if (dialogKind == dialogMode) f(r.mode);
            else if (dialogKind == dialogGenre) f(r.genreVerbe);
            else f(r.personne);
            break;
        }
        case kindNom: f(s.noms[zone.index].genre); break;
        case kindDet: f(s.dets[zone.index].genre); break;
        case kindAdj: f(s.adjs[zone.index].genre); break;
        case kindComp: f(s.comps[zone.index].degre); break;
        default: break;
    }
}

int Get(Sentence& s, u16 z, i32 dialogKind) {
    int value = -1;
    WithField(s, z, dialogKind, [&](auto& field) { value = int(field); });
    return value;
}

void Set(Sentence& s, u16 z, i32 dialogKind, int value) {
    WithField(s, z, dialogKind, [&](auto& field) { field = std::remove_reference_t<decltype(field)>(value); });
}

// A started model holding one word of kind, in zone 0.
Sentence OneWord(i32 kind) {
    Sentence s;
    s.ResetCounts();
    s.CreateTables();
    s.pending().kind = kind;
    switch (kind) {
        case kindVerbe: s.AddVerbe("dort"); break;
        case kindNom: s.AddNom(NoLink, "chat"); break;
        case kindDet: s.AddDet(NoLink, "le"); break;
        case kindAdj: s.AddAdj(NoLink, "gris"); break;
        case kindComp: s.AddComp(NoLink, "plus"); break;
        case kindAdv: s.AddAdv(NoLink, "vite"); break;
        case kindPrep: s.AddPrep(NoLink, "sur"); break;
        case kindGN: s.AddGN("chat", Size{20, 13}); break;
    }
    return s;
}

QStringList Rows(const TForm2& d) {
    QStringList rows;
    for (int i = 0; i < d.ComboBox1->count(); ++i) rows << d.ComboBox1->itemText(i);
    return rows;
}

// The shortcut of "&Nouveau" that creates a word of kind.
Qt::Key KeyOf(i32 kind) {
    switch (kind) {
        case kindVerbe: return Qt::Key_V;
        case kindDet: return Qt::Key_D;
        case kindAdj: return Qt::Key_J;
        case kindComp: return Qt::Key_C;
        default: return Qt::Key_N;
    }
}

// Right-clicks word z, as the user opens its context menu, and chooses item.
void Command(FormFixture& f, int z, const char* item) {
    const QPoint c = f.centre(z);
    f.press(Qt::RightButton, c);
    f.release(Qt::RightButton, c);
    QVERIFY(f.w.PopupMenu1->isVisible());
    QVERIFY2(f.w.item(item)->isVisible(), item);
    f.w.PopupMenu1->close();
    QCOMPARE(f.w.upZone, z);
    f.w.item(item)->trigger();
}

// Selects the row that reads text and clicks "Valider".
void Choose(FormFixture& f, const QString& text) {
    const int row = f.d.ComboBox1->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    f.d.ComboBox1->setCurrentIndex(row);
    QTest::mouseClick(f.d.Button1, Qt::LeftButton);
}

// A feminine noun typed as zone 0, for the dialog tests that change its gender.
void FeminineNoun(FormFixture& f) {
    f.typeWord(Qt::Key_N, "fleur");
    f.m.noms[0].genre = genreFeminin;
}

}  // namespace

Q_DECLARE_METATYPE(WindowSystem)

#define COMMAND(f, z, item)                        \
    do {                                           \
        Command(f, z, item);                       \
        if (QTest::currentTestFailed()) return;    \
    } while (0)

#define CHOOSE(f, text)                            \
    do {                                           \
        Choose(f, text);                           \
        if (QTest::currentTestFailed()) return;    \
    } while (0)

class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Tests close the main window; the next test still needs the loop.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void startsHiddenWithItsComponents() {
        FormFixture f;
        QVERIFY(!f.d.isVisible());
        QCOMPARE(f.d.windowTitle(), QString("Form2"));
        QCOMPARE(f.d.pos(), QPoint(623, 304));
        QCOMPARE(f.d.size(), QSize(273, 161));
        QVERIFY(f.d.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(f.d.dialogZone(), u16(0));
        QCOMPARE(f.d.dialogKind(), 0);

        QCOMPARE(f.d.Label1->text(), QString("Label1"));
        // Label1 sizes to its text; at a fractional pixel ratio another strike
        // draws it, which can make it a logical pixel wider or narrower.
        const qreal ratio = qApp->devicePixelRatio();
        if (ratio == std::floor(ratio))
            QCOMPARE(f.d.Label1->geometry(), QRect(24, 40, 32, 13));
        else {
            QCOMPARE(f.d.Label1->pos(), QPoint(24, 40));
            QCOMPARE(f.d.Label1->height(), 13);
            QVERIFY(qAbs(f.d.Label1->width() - 32) <= 1);
        }
        QCOMPARE(f.d.ComboBox1->pos(), QPoint(104, 40));
        QCOMPARE(f.d.ComboBox1->width(), 145);
        QVERIFY(f.d.ComboBox1->isEditable());
        QCOMPARE(f.d.ComboBox1->currentText(), QString("ComboBox1"));
        QCOMPARE(f.d.Button1->geometry(), QRect(48, 112, 75, 25));
        QCOMPARE(f.d.Button1->text(), QString("Valider"));
        QCOMPARE(f.d.Button2->geometry(), QRect(152, 112, 75, 25));
        QCOMPARE(f.d.Button2->text(), QString("Annuler"));
    }

    // Shown in place and active, with the focus in the list; Tab goes to
    // "Valider", "Annuler", and back, Shift+Tab back again.
    void showsActiveWithFocusInTheList() {
        FormFixture f;
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));
        QCOMPARE(f.d.pos(), QPoint(623, 304));
        const auto inList = [&] {
            QWidget* w = QApplication::focusWidget();
            return w == f.d.ComboBox1 || w == f.d.ComboBox1->lineEdit();
        };
        QVERIFY(inList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.d.Button1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.d.Button2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(inList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(inList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.d.ComboBox1->currentText(), U("féminin"));
    }

    // Each command opens the list of its attribute on the word's current
    // value, and Enter at once keeps it.
    void commandsShowTheirLists_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("temps");
        QTest::addColumn<int>("dialogKind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("genre of a verb") << kindVerbe << "Genre" << 0 << 0 << dialogGenre << "Genre"
                                         << "Genre de la personne du verbe" << kGenres;
        QTest::newRow("genre of a noun")
            << kindNom << "Genre" << 0 << 0 << dialogGenre << "Genre" << "Genre du nom" << kGenres;
        QTest::newRow("genre of a determiner") << kindDet << "Genre" << 0 << 0 << dialogGenre << "Genre"
                                               << U("Genre du déterminant") << kGenres;
        QTest::newRow("genre of an adjective") << kindAdj << "Genre" << 0 << 0 << dialogGenre << "Genre"
                                               << "Genre de l'adjectif" << kGenres;
        QTest::newRow("person of a verb") << kindVerbe << "nombre" << 0 << 0 << dialogPersonne
                                          << "Personne" << "Verbe" << kPersonnes;
        QTest::newRow("type of a comparative")
            << kindComp << "nombre" << 0 << 0 << dialogPersonne << "Type" << "Verbe" << kTypes;

        const auto temps = [](const char* name, int mode, const QStringList& rows) {
            QTest::newRow(name) << kindVerbe << "ppTemps" << mode << int(tempsPresent) << dialogTemps
                                << "Temps" << "Verbe" << rows;
        };
        temps("tenses, no mood", modeAucun, kTempsIndicatif + QStringList{U("passé 2")});
        temps("tenses, indicatif", modeIndicatif, kTempsIndicatif);
        temps("tenses, conditionnel", modeConditionnel, {"aucun", U("présent"), U("passé 1"), U("passé 2")});
        temps("tenses, subjonctif", modeSubjonctif,
              {"aucun", U("présent"), U("passé"), "imparfait", "plus-que-parfait"});
        for (int mode : {modeImperatif, modeInfinitif, modeParticipe})
            temps(qPrintable(QString("tenses, mood %1").arg(mode)), mode, {"aucun", U("présent"), U("passé")});

        const auto modes = [](int temps, const QStringList& rows) {
            QTest::addRow("moods, tense %d", temps) << kindVerbe << "Mode" << int(modeSubjonctif) << temps
                                                    << dialogMode << "Mode" << "Verbe" << rows;
        };
        for (int t : {tempsAucun, tempsPresent, tempsPasse}) modes(t, kModesAll);
        for (int t : {tempsImparfait, tempsPlusQueParfait}) modes(t, {"aucun", "indicatif", "subjonctif"});
        modes(tempsPasse2, {"aucun", "conditionnel"});
        for (int t : {tempsFutur, tempsPasseCompose, tempsPasseAnterieur, tempsFuturAnterieur})
            modes(t, {"aucun", "indicatif"});
    }

    void commandsShowTheirLists() {
        QFETCH(int, kind);
        QFETCH(QString, item);
        QFETCH(int, mode);
        QFETCH(int, temps);
        QFETCH(int, dialogKind);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);

        FormFixture f;
        f.typeWord(KeyOf(kind), "mot");
        if (kind == kindVerbe) {
            f.m.verbes[0].mode = u16(mode);
            f.m.verbes[0].temps = u16(temps);
        }
        // The value of the list's last row, already set.
        const int last = int(rows.size()) - 1;
        ApplyDialogChoice(f.m, 0, dialogKind, last);
        const int value = Get(f.m, 0, dialogKind);
        COMMAND(f, 0, qPrintable(item));

        QVERIFY(f.d.isVisible());
        QVERIFY(!f.d.isModal());
        QVERIFY(!f.w.isEnabled());
        QCOMPARE(f.d.dialogZone(), u16(0));
        QCOMPARE(f.d.dialogKind(), dialogKind);
        QCOMPARE(f.d.Label1->text(), label);
        QCOMPARE(f.d.windowTitle(), caption);
        QCOMPARE(Rows(f.d), rows);
        QCOMPARE(f.d.ComboBox1->currentIndex(), last);
        QCOMPARE(f.d.ComboBox1->currentText(), rows.last());
        QTest::keyClick(f.d.ComboBox1, Qt::Key_Return);
        QVERIFY(!f.d.isVisible());
        QCOMPARE(Get(f.m, 0, dialogKind), value);
    }

    // A fresh word's list opens on its first row, as its value is that
    // row's; a value no row of the list offers (two persons at once) shows
    // no row, and "Valider" then leaves it as it is.
    void theListOpensOnTheFirstRowOrOnNoRow() {
        FormFixture f;
        f.typeWord(Qt::Key_V, "dort");
        COMMAND(f, 0, "nombre");
        QCOMPARE(f.d.ComboBox1->currentIndex(), 0);
        QTest::mouseClick(f.d.Button2, Qt::LeftButton);

        f.m.verbes[0].personne = personne1S | personne3P;
        COMMAND(f, 0, "nombre");
        QCOMPARE(f.d.ComboBox1->currentIndex(), -1);
        QCOMPARE(f.d.ComboBox1->currentText(), QString());
        QTest::mouseClick(f.d.Button1, Qt::LeftButton);
        QCOMPARE(int(f.m.verbes[0].personne), personne1S | personne3P);
    }

    // The value stored for each row of each list; a row outside the list
    // (or -1, no row) changes nothing at all.
    void applyDialogChoiceStoresTheRowsValue_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dialogKind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("temps");
        QTest::addColumn<QList<int>>("values");

        const QList<int> tenses = {0, 1, 2, 8, 128, 4, 16, 64, 32, 256};
        QTest::newRow("tense, no mood") << kindVerbe << dialogTemps << 0 << 0 << tenses;
        QTest::newRow("tense, subjonctif") << kindVerbe << dialogTemps << 3 << 0 << tenses;
        QTest::newRow("tense, conditionnel")
            << kindVerbe << dialogTemps << 2 << 0 << QList<int>{0, 1, 2, 256, 128, 4, 16, 64, 32, 256};
        const QList<int> moods = {0, 1, 3, 2, 4, 5, 6};
        QTest::newRow("mood, no tense") << kindVerbe << dialogMode << 0 << 0 << moods;
        QTest::newRow("mood, plus-que-parfait") << kindVerbe << dialogMode << 0 << 128 << moods;
        QTest::newRow("mood, passé 2") << kindVerbe << dialogMode << 0 << 256 << QList<int>{0, 2, 3, 2, 4, 5, 6};
        QTest::newRow("gender of a verb") << kindVerbe << dialogGenre << 0 << 0 << QList<int>{0, 1, 2, 3};
        QTest::newRow("person of a verb")
            << kindVerbe << dialogPersonne << 0 << 0 << QList<int>{0, 1, 2, 4, 8, 16, 32};
        for (int kind : {kindNom, kindDet, kindAdj})
            QTest::addRow("gender of kind %d", kind) << kind << dialogGenre << 0 << 0 << QList<int>{0, 1, 2, 3};
        QTest::newRow("gender of a noun, any list") << kindNom << dialogTemps << 0 << 0 << QList<int>{0, 1, 2, 3};
        const QList<int> degrees = {0, 1, 2, 4, 8, 16};
        QTest::newRow("degree of a comparative") << kindComp << dialogPersonne << 0 << 0 << degrees;
        QTest::newRow("degree of a comparative, any list") << kindComp << dialogGenre << 0 << 0 << degrees;
        for (int kind : {kindGN, kindAdv, kindPrep})
            QTest::addRow("nothing for kind %d", kind) << kind << dialogGenre << 0 << 0 << QList<int>{};
    }

    void applyDialogChoiceStoresTheRowsValue() {
        QFETCH(int, kind);
        QFETCH(int, dialogKind);
        QFETCH(int, mode);
        QFETCH(int, temps);
        QFETCH(QList<int>, values);

        Sentence s = OneWord(kind);
        if (kind == kindVerbe) {
            s.verbes[0].mode = u16(mode);
            s.verbes[0].temps = u16(temps);
        }
        // A value no row stores, so that storing 0 shows.
        const int before = 0x55;
        Set(s, 0, dialogKind, before);

        for (int row = 0; row < values.size(); ++row) {
            Sentence after = s;
            ApplyDialogChoice(after, 0, dialogKind, row);
            QCOMPARE(Get(after, 0, dialogKind), values[row]);
            Set(after, 0, dialogKind, before);
            QCOMPARE(ModelBytes(after), ModelBytes(s));  // nothing else changed
        }
        for (int row : {-1, int(values.size()), 10, 100}) {
            Sentence after = s;
            ApplyDialogChoice(after, 0, dialogKind, row);
            QCOMPARE(ModelBytes(after), ModelBytes(s));
        }
    }

    // "Valider" stores the selected row of the list the menu opened into the
    // clicked word, and hides the dialog.
    void validerStoresTheSelectedRow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("temps");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("dialogKind");
        QTest::addColumn<int>("value");

        QTest::newRow("noun masculin") << kindNom << "Genre" << 0 << 0 << "masculin" << dialogGenre << 2;
        QTest::newRow("determiner neutre") << kindDet << "Genre" << 0 << 0 << "neutre" << dialogGenre << 3;
        QTest::newRow("adjective féminin") << kindAdj << "Genre" << 0 << 0 << U("féminin") << dialogGenre << 1;
        QTest::newRow("verb's person's gender") << kindVerbe << "Genre" << 0 << 0 << "neutre" << dialogGenre << 3;
        QTest::newRow("verb 3ème sing") << kindVerbe << "nombre" << 0 << 0 << U("3ème sing") << dialogPersonne
                                        << 4;
        QTest::newRow("comparative Sup rel") << kindComp << "nombre" << 0 << 0 << "Sup rel" << dialogPersonne << 8;
        QTest::newRow("verb imparfait") << kindVerbe << "ppTemps" << 1 << 0 << "imparfait" << dialogTemps << 8;
        QTest::newRow("verb passé 2, no mood") << kindVerbe << "ppTemps" << 0 << 0 << U("passé 2") << dialogTemps
                                               << 256;
        QTest::newRow("conditionnel passé 2") << kindVerbe << "ppTemps" << 2 << 0 << U("passé 2") << dialogTemps
                                              << 256;
        QTest::newRow("conditionnel passé 1") << kindVerbe << "ppTemps" << 2 << 0 << U("passé 1") << dialogTemps
                                              << 2;
        QTest::newRow("subjonctif imparfait") << kindVerbe << "ppTemps" << 3 << 0 << "imparfait" << dialogTemps
                                              << 8;
        QTest::newRow("verb subjonctif") << kindVerbe << "Mode" << 0 << 1 << "subjonctif" << dialogMode << 3;
        QTest::newRow("verb infinitif") << kindVerbe << "Mode" << 0 << 2 << "infinitif" << dialogMode << 5;
        QTest::newRow("passé 2 conditionnel") << kindVerbe << "Mode" << 0 << 256 << "conditionnel" << dialogMode
                                              << 2;
    }

    void validerStoresTheSelectedRow() {
        QFETCH(int, kind);
        QFETCH(QString, item);
        QFETCH(int, mode);
        QFETCH(int, temps);
        QFETCH(QString, row);
        QFETCH(int, dialogKind);
        QFETCH(int, value);

        FormFixture f;
        // The second word is the one edited: the dialog acts on the clicked zone.
        f.wordAt(20, 20, KeyOf(kind), "un");
        const int z = f.wordAt(20, 120, KeyOf(kind), "deux");
        if (kind == kindVerbe) {
            f.m.verbes[1].mode = u16(mode);
            f.m.verbes[1].temps = u16(temps);
        }
        Sentence before = f.m;
        COMMAND(f, z, qPrintable(item));
        CHOOSE(f, row);

        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isEnabled());
        QCOMPARE(Get(f.m, u16(z), dialogKind), value);
        Sentence restored = f.m;
        Set(restored, u16(z), dialogKind, Get(before, u16(z), dialogKind));
        QCOMPARE(ModelBytes(restored), ModelBytes(before));
    }

    // A verb in the conditional offers "passé 2"; once stored, the only mood
    // left to choose is the conditional, and the summary shows both.
    void conditionnelPasse2RoundTrip() {
        FormFixture f;
        const int v = f.wordAt(20, 20, Qt::Key_V, "aurait");
        COMMAND(f, v, "Mode");
        CHOOSE(f, "conditionnel");
        QCOMPARE(f.m.verbes[0].mode, modeConditionnel);

        COMMAND(f, v, "ppTemps");
        QCOMPARE(Rows(f.d), (QStringList{"aucun", U("présent"), U("passé 1"), U("passé 2")}));
        CHOOSE(f, U("passé 2"));
        QCOMPARE(f.m.verbes[0].temps, tempsPasse2);

        COMMAND(f, v, "Mode");
        QCOMPARE(Rows(f.d), (QStringList{"aucun", "conditionnel"}));
        CHOOSE(f, "conditionnel");
        QCOMPARE(f.m.verbes[0].mode, modeConditionnel);

        QTest::mouseClick(f.w.Label3, Qt::LeftButton);
        QCOMPARE(f.w.Label3->caption(), QString("phrase : aurait(cond/pas2)"));
    }

    // Reopening shows the value stored; only "inconnu" chosen resets it.
    void reopeningShowsTheValueStored() {
        FormFixture f;
        const int n = f.wordAt(20, 20, Qt::Key_N, "fleur");
        COMMAND(f, n, "Genre");
        CHOOSE(f, U("féminin"));
        QCOMPARE(f.m.noms[0].genre, genreFeminin);

        // Opened again to look, "Valider" keeps the value shown.
        COMMAND(f, n, "Genre");
        QCOMPARE(f.d.ComboBox1->currentText(), U("féminin"));
        QTest::mouseClick(f.d.Button1, Qt::LeftButton);
        QCOMPARE(f.m.noms[0].genre, genreFeminin);

        COMMAND(f, n, "Genre");
        CHOOSE(f, QString("inconnu"));
        QCOMPARE(f.m.noms[0].genre, genreInconnu);
    }

    // Text typed in the list's field chooses a row only when it reads exactly
    // as that row; otherwise "Valider" stores nothing.
    void typedTextChoosesOnlyAMatchingRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("genre");

        QTest::newRow("no row") << "pluriel" << int(genreFeminin);
        QTest::newRow("start of a row") << "mas" << int(genreFeminin);
        QTest::newRow("other case") << "MASCULIN" << int(genreFeminin);
        QTest::newRow("empty") << "" << int(genreFeminin);
        QTest::newRow("a row's text") << "masculin" << int(genreMasculin);
    }

    void typedTextChoosesOnlyAMatchingRow() {
        QFETCH(QString, typed);
        QFETCH(int, genre);

        FormFixture f;
        FeminineNoun(f);
        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));
        QWidget* field = QApplication::focusWidget();
        QCOMPARE(field, f.d.ComboBox1);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
        QCOMPARE(f.d.ComboBox1->currentText(), typed);
        QTest::mouseClick(f.d.Button1, Qt::LeftButton);

        QCOMPARE(int(f.m.noms[0].genre), genre);
        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isEnabled());
    }

    // Every way of leaving the dialog enables the main window again; only
    // "Valider" stores the selected row.
    void hidingEnablesTheMainWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("genre");

        QTest::newRow("Valider") << "Valider" << int(genreMasculin);
        QTest::newRow("Annuler") << "Annuler" << int(genreFeminin);
        QTest::newRow("Escape") << "Escape" << int(genreFeminin);
        QTest::newRow("close") << "close" << int(genreFeminin);
    }

    void hidingEnablesTheMainWindow() {
        QFETCH(QString, how);
        QFETCH(int, genre);

        FormFixture f;
        FeminineNoun(f);
        QVERIFY(f.w.isEnabled());
        COMMAND(f, 0, "Genre");
        QVERIFY(f.d.isVisible());
        QVERIFY(!f.w.isEnabled());
        f.d.ComboBox1->setCurrentIndex(2);

        if (how == "Valider") {
            QTest::mouseClick(f.d.Button1, Qt::LeftButton);
        } else if (how == "Annuler") {
            QTest::mouseClick(f.d.Button2, Qt::LeftButton);
        } else if (how == "Escape") {
            // Typed where the focus is: in the list's field.
            QVERIFY(f.waitForKeyboard(f.d));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QVERIFY(f.d.close());
        }

        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isEnabled());
        QCOMPARE(int(f.m.noms[0].genre), genre);
    }

    // The focused button takes Enter as it takes Space; Enter in the list
    // acts as "Valider", also after the focus has been on a button.
    void keysInTheDialog_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("genre");

        QTest::newRow("Enter in the list") << 0 << Qt::Key_Return << false << int(genreMasculin);
        QTest::newRow("keypad Enter in the list") << 0 << Qt::Key_Enter << false << int(genreMasculin);
        QTest::newRow("Enter on Valider") << 1 << Qt::Key_Return << false << int(genreMasculin);
        QTest::newRow("keypad Enter on Valider") << 1 << Qt::Key_Enter << false << int(genreMasculin);
        QTest::newRow("Space on Valider") << 1 << Qt::Key_Space << false << int(genreMasculin);
        QTest::newRow("Escape on Valider") << 1 << Qt::Key_Escape << false << int(genreFeminin);
        QTest::newRow("Enter on Annuler") << 2 << Qt::Key_Return << false << int(genreFeminin);
        QTest::newRow("Enter in the list, back from the buttons") << 3 << Qt::Key_Return << false << int(genreMasculin);
    }

    void keysInTheDialog() {
        QFETCH(int, tabs);
        QFETCH(Qt::Key, key);
        QFETCH(bool, shown);
        QFETCH(int, genre);

        FormFixture f;
        FeminineNoun(f);
        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));
        f.d.ComboBox1->setCurrentIndex(2);
        for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), key);

        QCOMPARE(f.d.isVisible(), shown);
        QCOMPARE(f.w.isEnabled(), !shown);
        QCOMPARE(int(f.m.noms[0].genre), genre);
    }

    // Whenever the dialog opens, the keys go to its list, also after
    // "Valider" was clicked or pressed: Down then changes the row, where on
    // "Valider" it would move between the buttons and "Valider" would store
    // a row the user never chose. Opened by the keyboard (the menu opened
    // with its key, or its item chosen with one), the dialog shows that
    // focus from the start; opened by the pointer, it shows it as a first
    // opening always did.
    void theFocusShowsWhenOpenedByKeyboard_data() {
        QTest::addColumn<bool>("menuByKey");
        QTest::addColumn<bool>("itemByKey");
        QTest::newRow("Menu key, Enter on the item") << true << true;
        QTest::newRow("Menu key, item clicked") << true << false;
        QTest::newRow("right click, Enter on the item") << false << true;
    }
    void theFocusShowsWhenOpenedByKeyboard() {
        QFETCH(bool, menuByKey);
        QFETCH(bool, itemByKey);
        FormFixture f;
        f.typeWord(Qt::Key_N, "chat");
        QMenu* menu = f.w.PopupMenu1;
        const auto open = [&](bool byKeyMenu, bool byKeyItem) {
            if (byKeyMenu) {
                QTest::keyClick(f.w.Image1, Qt::Key_Menu);
            } else {
                f.press(Qt::RightButton, f.centre(0));
                f.release(Qt::RightButton, f.centre(0));
            }
            QTRY_VERIFY(menu->isVisible());
            QAction* genre = f.w.item("Genre");
            if (byKeyItem) {
                while (menu->activeAction() != genre && !QTest::currentTestFailed()) {
                    QTest::keyClick(menu, Qt::Key_Down);
                    QVERIFY(menu->activeAction());
                }
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(genre).center());
            }
            QVERIFY(f.d.isVisible());
            QVERIFY(f.waitForKeyboard(f.d));
            // Offscreen, the window that shows as a popup closes is not made
            // active; a window system does that.
            QApplication::setActiveWindow(&f.d);
            QTRY_VERIFY(f.d.ComboBox1->hasFocus());
        };
        open(false, false);
        if (QTest::currentTestFailed()) return;
        const QImage byPointer = f.d.grab().toImage();
        QTest::mouseClick(f.d.Button1, Qt::LeftButton);
        open(false, false);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(f.d.grab().toImage(), byPointer);
        QTest::keyClick(f.d.ComboBox1, Qt::Key_Tab);
        QTest::keyClick(f.d.Button1, Qt::Key_Space);

        open(menuByKey, itemByKey);
        if (QTest::currentTestFailed()) return;
        QVERIFY(f.d.grab().toImage() != byPointer);  // the list's focus frame
        QTest::keyClick(f.d.ComboBox1, Qt::Key_Down);
        QCOMPARE(f.d.ComboBox1->currentIndex(), 1);
        f.d.Button2->click();

        open(false, false);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(f.d.grab().toImage(), byPointer);
    }

    // While the dialog is shown the main window takes no input and cannot be
    // closed; once the dialog is gone, closing it releases the tables.
    void mainWindowIsLockedWhileShown() {
        FormFixture f;
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");

        QTest::keyClick(&f.w, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!f.w.creating);
        QVERIFY(!f.w.Edit1->isVisible());
        f.press(Qt::RightButton, f.centre(0));
        f.release(Qt::RightButton, f.centre(0));
        QVERIFY(!f.w.PopupMenu1->isVisible());

        QVERIFY(!f.w.close());
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.m.zones.size(), 2u);

        QTest::mouseClick(f.d.Button2, Qt::LeftButton);
        QVERIFY(f.w.close());
        QVERIFY(f.m.zones.empty());
    }

    // Minimizing the dialog leaves it open: the main window stays disabled.
    void minimizedDialogKeepsTheMainWindowDisabled() {
        FormFixture f;
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        bool hidden = false;
        struct HideSpy : QObject {
            bool& hidden;
            explicit HideSpy(bool& h) : hidden(h) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide) hidden = true;
                return false;
            }
        } spy(hidden);
        f.d.installEventFilter(&spy);

        f.d.showMinimized();
        QTRY_VERIFY(hidden);
        QVERIFY(!f.w.isEnabled());
        f.d.showNormal();
        QVERIFY(!f.w.isEnabled());
        QTest::mouseClick(f.d.Button2, Qt::LeftButton);
        QVERIFY(f.w.isEnabled());
        f.d.removeEventFilter(&spy);
    }

    // The dialog belongs to the main window: a dialog window transient for
    // the main window itself (window managers keep it above that window,
    // minimise it with it and give it no task-list entry of its own), on top,
    // with a close button and neither minimise nor maximise button.
    void belongsToTheMainWindow() {
        FormFixture f;
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        QVERIFY(f.d.windowHandle());
        QCOMPARE(f.d.windowHandle()->transientParent(), f.w.windowHandle());
        QCOMPARE(f.d.windowType(), Qt::Dialog);
        const Qt::WindowFlags flags = f.d.windowHandle()->flags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(f.d.pos(), QPoint(623, 304));
    }

    // Activating the disabled main window (a click on it, or the window
    // manager's choice once the dialog is out of sight) brings the dialog
    // back with the keyboard, so Escape still reaches it.
    void activatingTheMainWindowBringsTheDialogBack() {
        FormFixture f;
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));
        QSignalSpy focus(qApp, &QGuiApplication::focusWindowChanged);
        f.w.activateWindow();
        QTRY_VERIFY(!focus.isEmpty() && focus.first().first().value<QWindow*>() == f.w.windowHandle());
        QVERIFY(f.waitForKeyboard(f.d));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isEnabled());
    }

    // Whatever the window manager lets the user do, the dialog is minimised
    // exactly while the main window is, and is never left maximised: the
    // disabled main window is never on screen without it.
    void followsTheMainWindowsState_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("main window minimised and restored") << "main";
        QTest::newRow("dialog minimised alone") << "minimise";
        QTest::newRow("dialog maximised") << "maximise";
    }

    void followsTheMainWindowsState() {
        QFETCH(QString, how);
        FormFixture f(WindowSystem::ProgramPlaces);
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        const QRect was = f.d.geometry();

        if (how == "main") {
            f.w.showMinimized();
            QTRY_VERIFY(f.d.isMinimized());
            QVERIFY(f.d.isVisible());
            f.w.showNormal();
        } else {
            f.d.setWindowState(how == "minimise" ? Qt::WindowMinimized : Qt::WindowMaximized);
        }
        QTRY_COMPARE(f.d.windowState(), Qt::WindowNoState);
        QVERIFY(f.d.isVisible());
        QTRY_COMPARE(f.d.geometry(), was);
        QVERIFY(!f.w.isEnabled());
        QTest::mouseClick(f.d.Button2, Qt::LeftButton);
        QVERIFY(f.w.isEnabled());
    }

    // Under a compositor the dialog is never minimised on its own (it would
    // come back without the main window) and never keeps another size than
    // its own once not maximised, whenever the compositor's size arrives.
    void followsTheCompositor_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("dialog minimised alone") << "minimise";
        QTest::newRow("dialog maximised") << "maximise";
        QTest::newRow("a size after the maximise is undone") << "late size";
        QTest::newRow("main window minimised") << "main";
    }

    void followsTheCompositor() {
        QFETCH(QString, how);
        FormFixture f(WindowSystem::CompositorPlaces);
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));

        if (how == "minimise") {
            f.d.windowHandle()->setWindowState(Qt::WindowMinimized);
        } else if (how == "maximise") {
            f.d.setWindowState(Qt::WindowMaximized);
        } else if (how == "late size") {
            f.d.setWindowState(Qt::WindowMaximized);
            QTRY_COMPARE(f.d.windowState(), Qt::WindowNoState);
            f.d.windowHandle()->resize(1280, 992);
        } else {
            f.w.showMinimized();
            QTest::qWait(50);
            QVERIFY(!f.d.isMinimized());
            f.w.showNormal();
        }
        QTRY_COMPARE(f.d.windowState(), Qt::WindowNoState);
        QTRY_COMPARE(f.d.size(), TForm2::kOwnSize);
        QVERIFY(f.d.isVisible());
        QVERIFY(f.waitForKeyboard(f.d));
        QVERIFY(!f.w.isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isEnabled());
    }

    // A compositor that maximised the dialog, or made it full screen, holds
    // it to that size until it says otherwise: asking for the normal state is
    // no answer, and a size of the program's own in between breaks the
    // protocol (weston ends the program). The dialog then goes back to its
    // own size.
    void keepsTheCompositorsSizeUntilItSaysOtherwise_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void keepsTheCompositorsSizeUntilItSaysOtherwise() {
        QFETCH(Qt::WindowState, state);
        FormFixture f(WindowSystem::CompositorPlaces);
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));
        // What the window system said last (its changes are spontaneous),
        // and every size the program chose itself while that was a
        // maximised or full-screen state.
        struct Watch : QObject {
            Qt::WindowStates said;
            QList<QSize> ownSizes;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::WindowStateChange && e->spontaneous())
                    said = static_cast<QWidget*>(o)->windowState();
                if (e->type() == QEvent::Resize && !e->spontaneous() &&
                    (said & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    ownSizes << static_cast<QResizeEvent*>(e)->size();
                return false;
            }
        } watch;
        f.d.installEventFilter(&watch);

        // A compositor's configure, as Qt's Wayland client passes it on
        // (after Qt's title bar asked, or of the compositor's own accord):
        // the state, then the size.
        QWindowSystemInterface::handleWindowStateChanged(f.d.windowHandle(), state);
        QWindowSystemInterface::handleGeometryChange(f.d.windowHandle(), QRect(0, 32, 1280, 992));
        QTRY_VERIFY(watch.said & state);
        QTRY_COMPARE(f.d.windowState(), Qt::WindowNoState);
        QTRY_COMPARE(f.d.size(), TForm2::kOwnSize);
        QTest::qWait(20);
        f.d.removeEventFilter(&watch);
        QCOMPARE(watch.ownSizes, QList<QSize>());
        QCOMPARE(f.d.size(), TForm2::kOwnSize);
        QVERIFY(f.waitForKeyboard(f.d));
    }

    // Under a compositor, which may refuse to raise or activate a window, a
    // click or a key in the disabled main window, or its taking the
    // keyboard, shows the dialog anew: the same list, row, caption and focus
    // (the list's text unselected, the cursor where it was), the main window
    // disabled throughout. Where the program places its windows nothing of
    // this happens: raising and activating are enough.
    void mainWindowsInputBringsTheDialogBack_data() {
        QTest::addColumn<WindowSystem>("system");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("shows");
        QTest::addColumn<bool>("inTheList");

        for (const char* input : {"click", "key", "keyboard"})
            for (const bool inTheList : {false, true}) {
                const char* focus = inTheList ? "the list" : "Annuler";
                QTest::addRow("compositor, %s, %s", input, focus)
                    << WindowSystem::CompositorPlaces << input << 2 << inTheList;
                QTest::addRow("program, %s, %s", input, focus)
                    << WindowSystem::ProgramPlaces << input << 1 << inTheList;
            }
    }

    void mainWindowsInputBringsTheDialogBack() {
        QFETCH(WindowSystem, system);
        QFETCH(QString, input);
        QFETCH(int, shows);
        QFETCH(bool, inTheList);

        FormFixture f(system);
        FeminineNoun(f);
        struct Watch : QObject {
            int shows = 0;
            bool mainEnabled = false;
            QWidget* main = nullptr;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show && !e->spontaneous() && o != main) ++shows;
                if (e->type() == QEvent::EnabledChange && o == main && main->isEnabled()) mainEnabled = true;
                return false;
            }
        } watch;
        watch.main = &f.w;
        f.d.installEventFilter(&watch);
        f.w.installEventFilter(&watch);

        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));
        f.d.ComboBox1->setCurrentIndex(2);
        QLineEdit* text = f.d.ComboBox1->lineEdit();
        text->setCursorPosition(3);
        QWidget* focus = inTheList ? static_cast<QWidget*>(f.d.ComboBox1) : f.d.Button2;
        focus->setFocus();

        QWindow* main = f.w.windowHandle();
        if (input == "click") {
            QTest::mouseClick(main, Qt::LeftButton, {}, QPoint(600, 400));
        } else if (input == "key") {
            QTest::keyClick(main, Qt::Key_Escape);
        } else {
            QSignalSpy focus(qApp, &QGuiApplication::focusWindowChanged);
            f.w.activateWindow();
            QTRY_VERIFY(!focus.isEmpty() && focus.first().first().value<QWindow*>() == main);
        }
        QTRY_COMPARE(watch.shows, shows);
        QTest::qWait(20);
        QCOMPARE(watch.shows, shows);
        QVERIFY(f.waitForKeyboard(f.d));
        QVERIFY(!watch.mainEnabled);
        QVERIFY(!f.w.isEnabled());
        QCOMPARE(f.d.windowTitle(), QString("Genre du nom"));
        QCOMPARE(Rows(f.d), kGenres);
        QCOMPARE(f.d.ComboBox1->currentIndex(), 2);
        QCOMPARE(f.d.focusWidget(), focus);
        QVERIFY(!text->hasSelectedText());
        QCOMPARE(text->cursorPosition(), 3);

        // Enter acts as Valider in the list, as Annuler on it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isEnabled());
        QCOMPARE(f.m.noms[0].genre, inTheList ? genreMasculin : genreFeminin);
        f.d.removeEventFilter(&watch);
        f.w.removeEventFilter(&watch);
    }

    // Closing the main window while the dialog is shown is refused, and the
    // dialog comes forward with the keyboard, so the user sees why.
    void closingTheMainWindowBringsTheDialogForward_data() {
        QTest::addColumn<WindowSystem>("system");
        QTest::newRow("program places") << WindowSystem::ProgramPlaces;
        QTest::newRow("compositor places") << WindowSystem::CompositorPlaces;
    }

    void closingTheMainWindowBringsTheDialogForward() {
        QFETCH(WindowSystem, system);
        FormFixture f(system);
        f.typeWord(Qt::Key_N, "chat");
        COMMAND(f, 0, "Genre");
        QVERIFY(f.waitForKeyboard(f.d));
        // Another program's window takes the keyboard.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(f.waitForKeyboard(elsewhere));

        QVERIFY(!f.w.close());
        QVERIFY(f.waitForKeyboard(f.d));
        QVERIFY(f.w.isVisible());
        QVERIFY(!f.w.isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(f.w.isEnabled());
        QVERIFY(f.w.close());
    }

    // The number item of a noun, determiner or adjective flips it between
    // singular and plural with no dialog; the menu's check mark follows.
    void numberItemToggles_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("noun") << kindNom;
        QTest::newRow("determiner") << kindDet;
        QTest::newRow("adjective") << kindAdj;
    }

    void numberItemToggles() {
        QFETCH(int, kind);

        FormFixture f;
        const int z = f.wordAt(20, 20, KeyOf(kind), "gris");
        const auto singulier = [&] { return NombreChecked(f.m, u16(z)); };
        QVERIFY(singulier());

        for (bool expected : {false, true}) {
            const QPoint c = f.centre(z);
            f.press(Qt::RightButton, c);
            f.release(Qt::RightButton, c);
            QAction* nombre = f.w.item("nombre");
            QCOMPARE(nombre->text(), QString("Singulier"));
            QCOMPARE(nombre->isChecked(), !expected);
            f.w.PopupMenu1->close();
            nombre->trigger();
            QCOMPARE(singulier(), expected);
            QVERIFY(!f.d.isVisible());
            QVERIFY(f.w.isEnabled());
        }
    }

    // The typical session: three words typed, given their attributes through
    // the menus and the dialog, then summed up in the frame.
    void sentenceFromTheMenus() {
        FormFixture f;
        const int le = f.wordAt(20, 20, Qt::Key_D, "le");
        const int chat = f.wordAt(120, 20, Qt::Key_N, "chat");
        const int dort = f.wordAt(220, 20, Qt::Key_V, "dort");

        for (int z : {le, chat}) {
            COMMAND(f, z, "Genre");
            CHOOSE(f, "masculin");
        }
        COMMAND(f, dort, "Mode");
        CHOOSE(f, "indicatif");
        COMMAND(f, dort, "ppTemps");
        CHOOSE(f, U("présent"));

        QTest::mouseClick(f.w.Label3, Qt::LeftButton);
        QCOMPARE(f.w.Label3->caption(), U("phrase : le(m/s) chat(m/s) dort(ind/pré)"));
    }
};

PHRASE_TEST_MAIN(TestForm2)
#include "test_form2.moc"
