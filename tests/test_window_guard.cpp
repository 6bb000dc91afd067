// The whole window as a pointer-only user sees it. Sessions driven by clicks
// on the menus, the surface, the context menu and the dialog, and by typing
// words into the editor, grab the main window, the dialog and the open
// menus and lists at every step, and compare each picture byte for byte
// with the one the program drew at commit 513bb59, before there were
// keyboard ways in: a new way in must leave all of these pixels alone.
//
// The references are SHA-256 digests in tests/window_digests.txt, one a
// picture and pixel ratio. scripts/window-references.sh makes them again:
// it builds this file against the program at 513bb59 (and, for the pictures
// tests/window_changes.txt lists, at the commit that changed them on
// purpose, with the reason) and writes the digests. A change of any of these
// pixels needs a stated reason there and new references. So this file builds
// against that commit's code too: it uses only what the windows and
// FormFixture offered then.
//
// A picture that differs is named in the failure and saved as PNG under the
// test's build folder (window-guard/), to be looked at.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleHints>
#include <QtTest>
#include <map>

#include "FormFixture.h"

#ifndef PHRASE_WINDOW_DIGESTS
#define PHRASE_WINDOW_DIGESTS ""  // only written, never read, where the references are made
#endif

// Before the program loaded Qt's French texts it had no such step; this
// stands in for it there, so the guard builds against that program too. Where
// the program has it, its own (not a template) is the better match.
template <typename App>
void UseFrenchQtTexts(App&) {}

namespace {

QString RatioName(qreal ratio) { return QString::number(ratio); }

// The picture's size and 32-bit pixels, whatever format the grab came in.
QByteArray Digest(const QImage& grabbed) {
    const QImage image = grabbed.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QByteArray size = QByteArray::number(image.width()) + "x" + QByteArray::number(image.height());
    hash.addData(size);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4));
    return hash.result().toHex();
}

// "ratio picture digest" lines; # starts a comment.
std::map<QString, QByteArray> ReadReferences(const QString& path) {
    std::map<QString, QByteArray> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() == 3) out[fields[0] + ' ' + fields[1]] = fields[2].toLatin1();
    }
    return out;
}

// Every picture of a run, checked against the references, or written out
// when PHRASE_WINDOW_DIGESTS_OUT names a file (how the references are made).
class Pictures {
public:
    Pictures() {
        if (out_.isEmpty()) references_ = ReadReferences(QStringLiteral(PHRASE_WINDOW_DIGESTS));
    }

    void check(const QString& name, QWidget* widget) {
        QCoreApplication::processEvents();
        const QImage image = widget->grab().toImage();
        const QString key = RatioName(widget->devicePixelRatioF()) + ' ' + name;
        const QByteArray digest = Digest(image);
        if (!keep_.isEmpty()) save(QDir(keep_), key, image);
        if (!out_.isEmpty()) {
            QFile file(out_);
            QVERIFY(file.open(QIODevice::Append | QIODevice::Text));
            file.write((key + ' ').toUtf8() + digest + '\n');
            return;
        }
        const auto found = references_.find(key);
        if (found != references_.end() && found->second == digest) return;
        const QString file = save(QDir(QCoreApplication::applicationDirPath() + "/window-guard"), key, image);
        differing_ << QString("%1: %2 (saved %3)")
                          .arg(key, found == references_.end() ? "no reference" : "differs", file);
    }

    // Names every picture that differed, not just the first.
    void verify() const {
        QVERIFY2(differing_.isEmpty(), qPrintable("pictures unlike the references:\n  " + differing_.join("\n  ")));
    }

private:
    // As "dialog-genre-window@2.png" for the key "2 dialog-genre/window".
    static QString save(const QDir& dir, const QString& key, const QImage& image) {
        dir.mkpath(".");
        const QString ratio = key.section(' ', 0, 0), picture = key.section(' ', 1);
        const QString file = dir.filePath(QString(picture).replace('/', '-') + '@' + ratio + ".png");
        image.save(file);
        return file;
    }

    QString out_ = qEnvironmentVariable("PHRASE_WINDOW_DIGESTS_OUT");
    QString keep_ = qEnvironmentVariable("PHRASE_WINDOW_PICTURES");  // every picture saved there
    std::map<QString, QByteArray> references_;
    QStringList differing_;
};

// What a pointer user does: clicks on the menus, the surface, the context
// menu and the dialog.
struct Pointer {
    FormFixture& f;

    void click(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(w, b, {}, at); }

    // A menu of the menu bar opened by a click on its title.
    QMenu* openMenu(QMenu* menu) {
        QMenuBar* bar = f.w.menuBar();
        click(bar, bar->actionGeometry(menu->menuAction()).center());
        return menu;
    }
    void choose(QMenu* menu, const char* item) { click(menu, menu->actionGeometry(f.w.item(item)).center()); }

    // "Nouveau", the kind's item, the word typed, Enter.
    void newWord(const char* item, const QString& text, Pictures* pictures = nullptr) {
        choose(openMenu(f.w.nxmot), item);
        FormFixture::type(f.w.Edit1, text);
        if (pictures) pictures->check("typing/window", &f.w);
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
    }

    QMenu* contextMenu(int z) {
        click(f.w.Image1, f.centre(z), Qt::RightButton);
        return f.w.PopupMenu1;
    }

    // The dialog's list opened by its arrow, then a row clicked.
    QWidget* openList() {
        QComboBox* box = f.d.ComboBox1;
        click(box, {box->width() - 6, box->height() / 2});
        return box->view()->window();
    }
    void chooseRow(int row) {
        QAbstractItemView* view = f.d.ComboBox1->view();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        click(view->viewport(), at);
    }
};

// A sentence of every kind, typed where each word ends, as the menus leave
// the pen: zones 0 le, 1-2 groupe nominal and chat, 3 mange, 4 très, 5 plus,
// 6 grande, 7 à.
void TypeSentence(Pointer& p, Pictures* pictures = nullptr) {
    p.newWord("NxDet", "le", pictures);
    p.newWord("NxGN", "chat");
    p.newWord("NxVerbe", "mange");
    p.newWord("NxAdv", QString::fromUtf8("très"));
    p.newWord("NxDeg", "plus");
    p.newWord("NxAdj", "grande");
    p.newWord("NxPrep", QString::fromUtf8("à"));
}

constexpr int kNom = 2, kVerbe = 3, kComp = 5, kAdj = 6;

}  // namespace

class TestWindowGuard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The text cursor shown steadily: each picture is the one right
        // after the editor takes the focus, whatever the timing.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    // Words typed through the menus, then moved, linked and renamed.
    void wordsOnTheSurface() {
        FormFixture f;
        Pointer p{f};
        Pictures pictures;
        pictures.check("start/window", &f.w);
        pictures.check("nouveau-menu/menu", p.openMenu(f.w.nxmot));
        pictures.check("nouveau-menu/window", &f.w);
        p.choose(f.w.nxmot, "NxNom");
        pictures.check("editor-open/window", &f.w);
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
        TypeSentence(p, &pictures);
        pictures.check("words/window", &f.w);

        f.drag(Qt::LeftButton, f.centre(kVerbe), f.centre(kVerbe) + QPoint(40, 60));
        pictures.check("moved/window", &f.w);
        f.drag(Qt::RightButton, f.centre(kVerbe), f.centre(kNom));
        pictures.check("linked/window", &f.w);

        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, f.centre(kAdj));
        QTest::mouseDClick(f.w.Image1, Qt::LeftButton, {}, f.centre(kAdj));
        QTest::mouseRelease(f.w.Image1, Qt::LeftButton, {}, f.centre(kAdj));
        pictures.check("renaming/window", &f.w);
        FormFixture::type(f.w.Edit1, "s");
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        pictures.check("renamed/window", &f.w);
        pictures.verify();
    }

    // The context menu of each kind and the dialog with each of its lists,
    // closed by "Valider" and by "Annuler"; then the summary.
    void menusAndDialog() {
        FormFixture f;
        Pointer p{f};
        Pictures pictures;
        TypeSentence(p);

        pictures.check("menu-nom/menu", p.contextMenu(kNom));
        pictures.check("menu-nom/window", &f.w);
        p.choose(f.w.PopupMenu1, "Genre");
        pictures.check("dialog-genre/window", &f.w);
        pictures.check("dialog-genre/dialog", &f.d);
        pictures.check("genre-list/list", p.openList());
        pictures.check("genre-list/dialog", &f.d);
        p.chooseRow(2);
        pictures.check("genre-chosen/dialog", &f.d);
        p.click(f.d.Button1, f.d.Button1->rect().center());
        pictures.check("after-valider/window", &f.w);
        // Opened again, on the value chosen.
        p.choose(p.contextMenu(kNom), "Genre");
        pictures.check("dialog-genre-again/dialog", &f.d);
        p.click(f.d.Button2, f.d.Button2->rect().center());

        pictures.check("menu-verbe/menu", p.contextMenu(kVerbe));
        p.choose(f.w.PopupMenu1, "nombre");
        pictures.check("dialog-personne/window", &f.w);
        pictures.check("dialog-personne/dialog", &f.d);
        p.click(f.d.Button2, f.d.Button2->rect().center());
        pictures.check("after-annuler/window", &f.w);

        p.choose(p.contextMenu(kVerbe), "ppTemps");
        pictures.check("dialog-temps/window", &f.w);
        pictures.check("dialog-temps/dialog", &f.d);
        pictures.check("temps-list/list", p.openList());
        p.chooseRow(1);
        p.click(f.d.Button1, f.d.Button1->rect().center());

        p.choose(p.contextMenu(kVerbe), "Mode");
        pictures.check("dialog-mode/window", &f.w);
        pictures.check("dialog-mode/dialog", &f.d);
        p.click(f.d.Button1, f.d.Button1->rect().center());

        pictures.check("menu-comparatif/menu", p.contextMenu(kComp));
        p.choose(f.w.PopupMenu1, "nombre");
        pictures.check("dialog-degre/window", &f.w);
        pictures.check("dialog-degre/dialog", &f.d);
        p.click(f.d.Button2, f.d.Button2->rect().center());

        p.choose(p.contextMenu(kAdj), "nombre");  // plural now, no dialog
        pictures.check("menu-adjectif-pluriel/menu", p.contextMenu(kAdj));
        p.choose(f.w.PopupMenu1, "Genre");
        pictures.check("dialog-genre-adjectif/window", &f.w);
        p.click(f.d.Button2, f.d.Button2->rect().center());

        p.click(f.w.Label3, {10, 10});
        pictures.check("summary/window", &f.w);
        p.click(f.w.Image1, {440, 330}, Qt::RightButton);  // on no word
        pictures.check("menu-vide/menu", f.w.PopupMenu1);
        pictures.check("menu-vide/window", &f.w);
        pictures.verify();
    }

    // The window made larger by its user, with words and their summary.
    void enlarged() {
        FormFixture f;
        Pointer p{f};
        Pictures pictures;
        f.w.resize(f.w.width() + 200, f.w.height() + 150);
        pictures.check("enlarged/window", &f.w);
        TypeSentence(p);
        p.click(f.w.Label3, {10, 10});
        pictures.check("enlarged-summary/window", &f.w);
        pictures.verify();
    }
};

// Starts as the program does: its font, Qt's French texts and its icon.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseClassicFont(app);
    UseFrenchQtTexts(app);
    UseProgramIcon(app);
    TestWindowGuard tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_window_guard.moc"
