// Random input for the two windows: every kind of input the program takes,
// sent through Qt's event simulation, with the model's and the windows'
// invariants checked after each event.
//
// A run is a list of events drawn from a seed. It is replayed on fresh
// windows in a child process, so a crash under the sanitizers is caught like
// a broken invariant. A failing run is shrunk to the shortest list that still
// fails, and printed with its seed and the command that replays it.
//
//   test_soak                  the fixed seeds (the first PHRASE_SOAK_SEEDS of them if set)
//   PHRASE_SOAK_EVENTS=n [PHRASE_SOAK_JOBS=j] test_soak
//                              random seeds, j runs at a time, until n events have run
//   PHRASE_SOAK_REPLAY=file test_soak
//                              replays one saved list in this process
//   PHRASE_SOAK_SEED=n test_soak
//                              runs one seed, as the long soak ran it
#include <qpa/qwindowsysteminterface.h>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <random>

#include "FormFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// ---- Events ---------------------------------------------------------------

enum Op {
    Shortcut,     // Ctrl + a letter of "&Nouveau"
    Type,         // a text, key by key
    Key,          // Backspace, Enter, Escape, Tab...
    Press,        // a mouse button goes down on the surface
    Move,         // the pointer moves, buttons as they are
    Release,      // a held button goes up
    Click,        // press and release at one point
    DoubleClick,  // as Qt delivers one
    MenuBar,      // a click on "&Fichier" or "&Nouveau"
    Summary,      // a click on the summary frame, or its accessible Press
    ComboKey,     // a key in the dialog's list
    ComboType,    // a text typed into the dialog's list
    Valider,
    Annuler,
    DialogEscape,
    DialogClose,  // the dialog's close button
    CloseMain,    // the main window's close button, while the dialog is shown
    Activate,     // the user brings a window to the front
    SurfaceKey,   // a key of the surface's own (arrows, Space, F2, Menu...), where the focus is
    Touch,        // a finger on the surface: tap, down (held, or dragging at once), move, lift,
                  // a second finger, the touch cancelled
};

// a, b, c, d mean what the op makes of them; menu says how a popup menu
// that the event opens is handled.
struct Event {
    int op = 0;
    int a = 0, b = 0, c = 0, d = 0;
    int menu = 0;
};

const char* const kLetters = "JACDGNEPV";
const i32 kLetterKinds[] = {kindAdj, kindAdv, kindComp, kindDet, kindGN, kindNom, kindPrep, 0, kindVerbe};
const char* const kTexts[] = {"a",  "chat", "le", "dort", " ", "é",  "œuf", "€",
                              "ÿ",  "ж",    "中", "😀",   "x y", "très petit"};
const Qt::Key kKeys[] = {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                         Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Delete};
const char* const kKeyNames[] = {"Backspace", "Return", "Enter", "Escape", "Tab", "Backtab", "Left", "Delete"};
const Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
const char* const kButtonNames[] = {"left", "middle", "right"};
const Qt::Key kListKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_F4, Qt::Key_Backspace};
const char* const kListKeyNames[] = {"Up", "Down", "Home", "End", "F4 (opens it)", "Backspace"};
struct SurfaceKeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* name;
};
const SurfaceKeyStroke kSurfaceKeys[] = {
    {Qt::Key_Right, {}, "Right"},
    {Qt::Key_Left, {}, "Left"},
    {Qt::Key_Down, {}, "Down"},
    {Qt::Key_Up, {}, "Up"},
    {Qt::Key_Home, {}, "Home"},
    {Qt::Key_End, {}, "End"},
    {Qt::Key_Right, Qt::ControlModifier, "Ctrl+Right"},
    {Qt::Key_Up, Qt::ControlModifier, "Ctrl+Up"},
    {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Left"},
    {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Down"},
    {Qt::Key_Space, {}, "Space"},
    {Qt::Key_Space, {}, "Space"},
    {Qt::Key_F2, {}, "F2"},
    {Qt::Key_Menu, {}, "Menu"},
    {Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"},
    {Qt::Key_Escape, {}, "Escape"},
    {Qt::Key_F10, {}, "F10"},
    {Qt::Key_Tab, {}, "Tab"},
    {Qt::Key_Return, {}, "Return"},
    {Qt::Key_Insert, Qt::ControlModifier, "Ctrl+Insert"},
    {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+C"},
};
constexpr int kSurfaceKeyCount = int(std::size(kSurfaceKeys));
const char* const kTouchNames[] = {"tap",  "down, held", "down, dragging", "move",
                                    "lift", "second finger", "cancel"};
const char* const kAimNames[] = {"on word", "near word", "on the surface", "far"};
constexpr int kTextCount = int(std::size(kTexts));

QString Describe(const Event& e) {
    const auto aim = [&] {
        return QString("%1 (%2, %3)").arg(kAimNames[e.b % 4]).arg(e.c).arg(e.d);
    };
    const QString button = kButtonNames[e.a % 3];
    switch (e.op) {
        case Shortcut: return QString("Ctrl+%1").arg(kLetters[e.a % 9]);
        case Type: return QString("type \"%1\"").arg(QString::fromUtf8(kTexts[e.a % kTextCount]));
        case Key: return QString("key %1").arg(kKeyNames[e.a % 8]);
        case Press: return QString("press %1 %2").arg(button, aim());
        case Move: return QString("move %1").arg(aim());
        case Release: return QString("release %1 %2").arg(button, aim());
        case Click: return QString("click %1 %2").arg(button, aim());
        case DoubleClick: return QString("double click %1 %2").arg(button, aim());
        case MenuBar: return QString("menu bar %1").arg(e.a % 2 ? "&Nouveau" : "&Fichier");
        case Summary: return e.a % 2 ? "press the summary frame (its accessible action)" : "click the summary frame";
        case ComboKey: return QString("list key %1").arg(kListKeyNames[e.a % 6]);
        case ComboType: return QString("list type \"%1\"").arg(QString::fromUtf8(kTexts[e.a % kTextCount]));
        case Valider: return "Valider";
        case Annuler: return "Annuler";
        case DialogEscape: return "Escape in the dialog";
        case DialogClose: return "close the dialog";
        case CloseMain: return "close the main window";
        case Activate: return QString("activate %1").arg(e.a % 2 ? "the dialog" : "the main window");
        case SurfaceKey: return QString("key %1").arg(kSurfaceKeys[e.a % kSurfaceKeyCount].name);
        case Touch: return QString("finger %1 %2").arg(kTouchNames[e.a % 7], aim());
        default: return "?";
    }
}

// A list of events from a seed. Related events come in small groups (a word
// typed and entered, a drag) so that runs reach deep states; each event
// still stands alone, so any of them can be dropped when shrinking.
std::vector<Event> Generate(std::uint32_t seed, int count) {
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return int(rng() % std::uint32_t(n)); };
    const auto any = [&] { return int(rng() % 100000u); };
    const auto event = [&](int op, int a = -1, int b = -1) {
        Event e{op, a < 0 ? any() : a, b < 0 ? any() : b, any(), any(), any()};
        return e;
    };
    std::vector<Event> out;
    while (int(out.size()) < count) {
        const int r = pick(118);
        if (r < 14) {  // a word typed and entered (or dropped)
            out.push_back(event(Shortcut));
            for (int i = pick(3); i >= 0; --i) out.push_back(event(Type));
            if (pick(4) == 0) out.push_back(event(Key, 0));
            out.push_back(event(Key, pick(5) ? 1 : 3));
        } else if (r < 18) {
            out.push_back(event(Shortcut));
        } else if (r < 22) {
            out.push_back(event(Click, 2, pick(3)));
        } else if (r < 28) {
            out.push_back(event(Type));
        } else if (r < 34) {
            out.push_back(event(Key));
        } else if (r < 46) {  // a drag, often far beyond the surface
            const int button = pick(3);
            out.push_back(event(Press, button, pick(3)));
            for (int i = pick(5); i > 0; --i) out.push_back(event(Move, 0, pick(4)));
            out.push_back(event(Release, button, pick(4)));
        } else if (r < 52) {
            out.push_back(event(Click, pick(3), pick(3)));
        } else if (r < 57) {
            out.push_back(event(DoubleClick, pick(4) ? 0 : pick(3), pick(3)));
        } else if (r < 67) {  // a context menu on a word, or on empty surface
            out.push_back(event(Click, 2, pick(5) ? 0 : 2));
        } else if (r < 70) {
            out.push_back(event(MenuBar));
        } else if (r < 73) {
            out.push_back(event(Summary));
        } else if (r < 90) {
            out.push_back(event(ComboKey + pick(DialogClose - ComboKey + 1)));
        } else if (r < 92) {
            out.push_back(event(CloseMain));
        } else if (r < 94) {
            out.push_back(event(Activate));
        } else if (r < 100) {  // stray presses, moves and releases
            out.push_back(event(Press + pick(3), pick(3), pick(4)));
        } else if (r < 110) {  // a few keys on the surface
            for (int i = pick(4); i >= 0; --i) out.push_back(event(SurfaceKey));
        } else if (r < 112) {
            out.push_back(event(Touch, 0, pick(3)));
        } else {  // a finger held or dragged, ended in any of its ways
            out.push_back(event(Touch, 1 + pick(2), pick(3)));
            for (int i = pick(4); i > 0; --i) out.push_back(event(Touch, 3, pick(4)));
            const int end = pick(8);
            out.push_back(event(Touch, end == 0 ? 5 : end == 1 ? 6 : 4, pick(4)));
        }
    }
    out.resize(std::size_t(count));
    return out;
}

// A saved run: whether the tables start one word short of the limit, then
// one event a line.
struct Run {
    bool nearLimit = false;
    std::vector<Event> events;
};

QByteArray Save(const Run& run) {
    QByteArray out = run.nearLimit ? "near-limit\n" : "fresh\n";
    for (const Event& e : run.events)
        out += QByteArray::number(e.op) + ' ' + QByteArray::number(e.a) + ' ' + QByteArray::number(e.b) + ' ' +
               QByteArray::number(e.c) + ' ' + QByteArray::number(e.d) + ' ' + QByteArray::number(e.menu) + '\n';
    return out;
}

Run Load(const QByteArray& text) {
    Run run;
    const QList<QByteArray> lines = text.split('\n');
    run.nearLimit = !lines.isEmpty() && lines[0] == "near-limit";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f.size() < 6) continue;
        run.events.push_back({f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()});
    }
    return run;
}

// ---- Invariants -------------------------------------------------------------

// Kind and index of every committed word, and the counts: words are only
// ever appended, so none of these may change or shrink.
struct Committed {
    std::vector<std::pair<i32, i32>> words;
    std::vector<int> counts;
};

std::vector<int> Counts(const Sentence& s) {
    return {s.nbMots, s.nbGNs, s.nbVerbes, s.nbNoms, s.nbDets, s.nbAdjs, s.nbComps, s.nbAdvs, s.nbPreps};
}

class Checker {
public:
    explicit Checker(FormFixture& f) : f_(f) { Remember(); }

    // The first broken invariant, or an empty string.
    QString Check() {
        QString error = Tables();
        if (error.isEmpty()) error = Links();
        if (error.isEmpty()) error = Growth();
        if (error.isEmpty()) error = Windows();
        if (error.isEmpty()) error = Keyboard();
        if (error.isEmpty()) error = Accessible();
        Remember();
        return error;
    }

private:
    void Remember() {
        const Sentence& s = f_.m;
        for (std::size_t i = before_.words.size(); i < s.nbMots; ++i)
            before_.words.push_back({s.zones[i].kind, s.zones[i].index});
        before_.counts = Counts(s);
    }

    QString Tables() const {
        const Sentence& s = f_.m;
        const auto sized = [](const auto& table, int count) { return table.size() == std::size_t(count) + 1; };
        if (!sized(s.zones, s.nbMots) || !sized(s.mots, s.nbMots) || !sized(s.gns, s.nbGNs) ||
            !sized(s.verbes, s.nbVerbes) || !sized(s.noms, s.nbNoms) || !sized(s.dets, s.nbDets) ||
            !sized(s.adjs, s.nbAdjs) || !sized(s.comps, s.nbComps) || !sized(s.advs, s.nbAdvs) ||
            !sized(s.preps, s.nbPreps))
            return "a table does not hold count + 1 entries";
        for (int i = 0; i < s.nbMots; ++i) {
            const Tzone& z = s.zones[i];
            int back = -1;
            const auto record = [&](const auto& table, int count) {
                if (z.index >= 0 && z.index < count) back = table[z.index].zone;
            };
            switch (z.kind) {
                case kindGN: record(s.gns, s.nbGNs); break;
                case kindVerbe: record(s.verbes, s.nbVerbes); break;
                case kindNom: record(s.noms, s.nbNoms); break;
                case kindDet: record(s.dets, s.nbDets); break;
                case kindAdj: record(s.adjs, s.nbAdjs); break;
                case kindComp: record(s.comps, s.nbComps); break;
                case kindAdv: record(s.advs, s.nbAdvs); break;
                case kindPrep: record(s.preps, s.nbPreps); break;
                default: return QString("zone %1 has kind %2").arg(i).arg(z.kind);
            }
            if (back != i) return QString("zone %1 and its record (index %2) do not point at each other").arg(i).arg(z.index);
        }
        return {};
    }

    QString Links() const {
        const Sentence& s = f_.m;
        QString error;
        const auto link = [&](const char* what, std::size_t i, u16 value, int count) {
            if (error.isEmpty() && value != NoLink && value >= count)
                error = QString("%1 of record %2 is %3, past its table's %4").arg(what).arg(i).arg(value).arg(count);
        };
        for (std::size_t i = 0; i < s.nbGNs; ++i) {
            link("gns.nom", i, s.gns[i].nom, s.nbNoms);
            link("gns.det", i, s.gns[i].det, s.nbDets);
            link("gns.adj", i, s.gns[i].adj, s.nbAdjs);
        }
        for (std::size_t i = 0; i < s.nbVerbes; ++i) {
            link("verbes.gnLink1", i, s.verbes[i].gnLink1, s.nbGNs);
            link("verbes.gnLink2", i, s.verbes[i].gnLink2, s.nbGNs);
        }
        for (std::size_t i = 0; i < s.nbNoms; ++i) {
            link("noms.det", i, s.noms[i].det, s.nbDets);
            link("noms.adj", i, s.noms[i].adj, s.nbAdjs);
            link("noms.gn", i, s.noms[i].gn, s.nbGNs);
            link("noms.gnOwner", i, s.noms[i].gnOwner, s.nbGNs);
        }
        for (std::size_t i = 0; i < s.nbDets; ++i) link("dets.nom", i, s.dets[i].nom, s.nbNoms);
        for (std::size_t i = 0; i < s.nbAdjs; ++i) {
            link("adjs.gn", i, s.adjs[i].gn, s.nbGNs);
            link("adjs.nom", i, s.adjs[i].nom, s.nbNoms);
            link("adjs.gnOwner", i, s.adjs[i].gnOwner, s.nbGNs);
            link("adjs.comp", i, s.adjs[i].comp, s.nbComps);
        }
        for (std::size_t i = 0; i < s.nbComps; ++i) link("comps.adj", i, s.comps[i].adj, s.nbAdjs);
        for (std::size_t i = 0; i < s.nbPreps; ++i) {
            link("preps.nom1", i, s.preps[i].nom1, s.nbNoms);
            link("preps.nom2", i, s.preps[i].nom2, s.nbNoms);
        }
        return error;
    }

    QString Growth() const {
        const Sentence& s = f_.m;
        const std::vector<int> now = Counts(s);
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] < before_.counts[i]) return QString("count %1 went down from %2 to %3").arg(i).arg(before_.counts[i]).arg(now[i]);
        for (std::size_t i = 0; i < before_.words.size(); ++i)
            if (s.zones[i].kind != before_.words[i].first || s.zones[i].index != before_.words[i].second)
                return QString("committed zone %1 changed its kind or index").arg(i);
        return {};
    }

    QString Windows() const {
        TForm1& w = f_.w;
        const bool dialog = f_.d.isVisible();
        if (w.isEnabled() == dialog) return dialog ? "the main window is enabled under the dialog" : "the main window is disabled with no dialog";
        const bool menus = w.Fichier->menuAction()->isEnabled() && w.nxmot->menuAction()->isEnabled();
        const bool noMenus = !w.Fichier->menuAction()->isEnabled() && !w.nxmot->menuAction()->isEnabled();
        if (w.creating) {
            if (!w.Edit1->isVisible() || w.focusWidget() != w.Edit1) return "typing a word with the editor hidden or unfocused";
            if (!noMenus) return "a main menu is enabled while a word is typed";
            if (w.renaming) return "typing a new word and renaming at once";
        } else if (!menus && !dialog) {  // under the dialog they are disabled with the window
            return "a main menu is disabled while no word is typed";
        }
        if (w.Edit1->isVisible() != (w.creating || w.renaming)) return "the editor is shown with nothing to edit, or hidden while editing";
        if (w.renaming && (w.renameZone < 0 || w.renameZone >= f_.m.nbMots)) return "renaming a zone that does not exist";
        const struct { const char* name; i32 kind; } kinds[] = {
            {"NxAdj", kindAdj}, {"NxAdv", kindAdv},   {"NxDeg", kindComp}, {"NxDet", kindDet},
            {"NxGN", kindGN},   {"NxNom", kindNom},   {"NxPrep", kindPrep}, {"NxVerbe", kindVerbe}};
        for (const auto& k : kinds)
            if (w.item(k.name)->isEnabled() != f_.m.CanAdd(k.kind))
                return QString("%1 is %2 with %3 words").arg(k.name, w.item(k.name)->isEnabled() ? "enabled" : "disabled").arg(f_.m.nbMots);
        if (QWidget* popup = QApplication::activePopupWidget()) return QString("a popup is left open: %1").arg(popup->metaObject()->className());
        return {};
    }

    // One current word once there are words; its focus rectangle only on
    // a focused surface, around that word; a connector's mark only while
    // the keys draw one; one accessible child a word.
    QString Keyboard() const {
        const TForm1& w = f_.w;
        const int words = f_.m.nbMots;
        if (words == 0 ? w.currentWord != NoLink : w.currentWord < 0 || w.currentWord >= words)
            return QString("current word %1 with %2 words").arg(w.currentWord).arg(words);
        if (const std::optional<QRect> box = w.Image1->focusBox()) {
            if (!w.Image1->hasFocus()) return "a focus rectangle is left on the surface without the focus";
            const Tzone& z = f_.m.zones[std::size_t(w.currentWord)];
            if (*box != QRect(QPoint(z.left - 1, z.top - 1), QPoint(z.right + 1, z.bottom + 1)))
                return "the focus rectangle is not around the current word";
        }
        if (w.keyLink && !w.Image1->hasFocus()) return "a connector of the keys goes on with the surface unfocused";
        if (w.Image1->linkSource() && !w.keyLink) return "a connector's mark is left on the surface";
        if (QAccessible::queryAccessibleInterface(w.Image1)->childCount() != words + w.Edit1->isVisible())
            return "the surface's accessible children are not its words and the open editor";
        return {};
    }

    // What a screen reader reads of each word: an extent of positive size,
    // within the surface while the word says it is showing; enabled exactly
    // while the window takes input (no dialog). Near the limit, a full walk
    // after every event would cost seconds: the words whose boxes changed,
    // the current one and a slice of the rest that moves on each time.
    QString Accessible() {
        constexpr int kWalked = 4096;
        const Sentence& s = f_.m;
        std::vector<int> words;
        if (s.nbMots <= kWalked) {
            for (int z = 0; z < s.nbMots; ++z) words.push_back(z);
        } else {
            for (int i = 0; i < kWalked / 4; ++i) words.push_back((slice_ + i) % s.nbMots);
            slice_ = (slice_ + kWalked / 4) % s.nbMots;
            if (f_.w.currentWord != NoLink) words.push_back(f_.w.currentWord);
            for (int z = 0; z < s.nbMots; ++z)
                if (z >= int(boxes_.size()) || std::memcmp(&boxes_[std::size_t(z)], &s.zones[std::size_t(z)], sizeof(Tzone)))
                    words.push_back(z);
        }
        boxes_.assign(s.zones.begin(), s.zones.begin() + s.nbMots);
        QWidget* surface = f_.w.Image1;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(surface);
        const QRect visible(surface->mapToGlobal(QPoint(0, 0)), surface->size());
        const bool dialog = f_.d.isVisible();
        for (const int z : words) {
            QAccessibleInterface* word = list->child(z);
            const QAccessible::State state = word->state();
            const QRect extent = word->rect();
            if (extent.width() <= 0 || extent.height() <= 0)
                return QString("word %1's extent has the size %2 x %3").arg(z).arg(extent.width()).arg(extent.height());
            if (!state.invisible && !state.offscreen && !visible.contains(extent))
                return QString("word %1 is showing, its extent beyond the surface").arg(z);
            if (state.disabled != dialog)
                return QString("word %1 reports %2").arg(z).arg(dialog ? "enabled while the dialog is shown" : "disabled with no dialog");
            // Hit testing finds a word there, at least for the current word
            // and for boxes wrapped past an edge (each a scan of the words).
            const Tzone& box = s.zones[std::size_t(z)];
            const bool wrapped = box.left > box.right || box.top > box.bottom;
            if (!state.offscreen && (wrapped || z == f_.w.currentWord)) {
                const QAccessibleInterface* found = list->childAt(extent.center().x(), extent.center().y());
                if (!found || !found->rect().contains(extent.center()))
                    return QString("no word found at the centre of word %1's extent").arg(z);
            }
        }
        return {};
    }

    FormFixture& f_;
    Committed before_;
    std::vector<Tzone> boxes_;  // the boxes at the last check
    int slice_ = 0;             // where the next slice of words starts
};

// ---- Driving the windows ----------------------------------------------------

// Where keys go: the open popup, else the focused widget, else the active window.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* w = QApplication::focusWidget()) return w;
    return QApplication::activeWindow();
}

// The touch screen the fingers come from, attached before the first window,
// as a screen is before the program starts (the surface takes touch only
// where one is).
QPointingDevice* TouchScreen() {
    static QPointingDevice* screen = QTest::createTouchDevice();
    return screen;
}

class Driver {
public:
    // The long press comes at the first event processing after the finger
    // is down and still, so a run replays the same whatever its speed.
    explicit Driver(FormFixture& f) : f_(f) {
        if (auto* longPress = f.w.Image1->findChild<QTimer*>("longPress")) longPress->setInterval(0);
    }

    int popups = 0;  // popup menus and lists handled so far

    // Sends one event; returns what went wrong inside it, if anything.
    QString Send(const Event& e) {
        error_.clear();
        switch (e.op) {
            case Shortcut: PressShortcut(e.a % 9); break;
            case Type:
                if (QWidget* t = KeyTarget()) FormFixture::type(t, QString::fromUtf8(kTexts[e.a % kTextCount]));
                break;
            case Key:
                if (QWidget* t = KeyTarget()) QTest::keyClick(t, kKeys[e.a % 8]);
                break;
            case Press: Mouse(e, true, false); break;
            case Move: QTest::mouseMove(f_.w.Image1, Aim(e)); break;
            case Release: Mouse(e, false, true); break;
            case Click: Mouse(e, true, true); break;
            case DoubleClick:  // as Qt delivers one: the double click replaces the second press
                if (held_ == 0) {
                    const QPoint p = Aim(e, true);
                    QTest::mouseClick(f_.w.Image1, kButtons[e.a % 3], {}, p);
                    QTest::mouseDClick(f_.w.Image1, kButtons[e.a % 3], {}, p);
                    QTest::mouseRelease(f_.w.Image1, kButtons[e.a % 3], {}, p);
                }
                break;
            case MenuBar: {
                QMenuBar* bar = f_.w.menuBar();
                QMenu* menu = e.a % 2 ? f_.w.nxmot : f_.w.Fichier;
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
                break;
            }
            case Summary: PressSummary(e); break;
            case Touch: Finger(e); break;
            case SurfaceKey:
                if (QWidget* t = KeyTarget()) {
                    const SurfaceKeyStroke& k = kSurfaceKeys[e.a % kSurfaceKeyCount];
                    QTest::keyClick(t, k.key, k.mods);
                }
                break;
            case Activate: {
                QWidget* window = e.a % 2 && f_.d.isVisible() ? static_cast<QWidget*>(&f_.d) : &f_.w;
                window->activateWindow();
                QApplication::setActiveWindow(window);
                break;
            }
            default: Dialog(e); break;
        }
        QCoreApplication::processEvents();
        HandlePopups(e.menu);
        // The window manager's part: when the dialog goes, the main window
        // is active again.
        if (!QApplication::activeWindow() && f_.w.isEnabled()) {
            f_.w.activateWindow();
            QApplication::setActiveWindow(&f_.w);
        }
        QCoreApplication::processEvents();
        return error_;
    }

private:
    // The point an event aims at, in surface coordinates: on a word, near
    // one, anywhere on the surface, or far beyond its edges (only a held
    // button can take the pointer there).
    QPoint Aim(const Event& e, bool pressing = false) const {
        const Sentence& s = f_.m;
        int mode = e.b % 4;
        if (mode == 3 && pressing) mode = 2;
        if (mode < 2 && s.nbMots == 0) mode = 2;
        switch (mode) {
            case 0: {
                const Tzone& z = s.zones[std::size_t(e.c % s.nbMots)];
                return {z.centreX() + e.d % 7 - 3, z.centreY() + e.d / 7 % 7 - 3};
            }
            case 1: {
                const Tzone& z = s.zones[std::size_t(e.c % s.nbMots)];
                const int off = e.d / 4 % 9 - 4;
                switch (e.d % 4) {
                    case 0: return {z.left + off, z.centreY()};
                    case 1: return {z.right + off, z.centreY()};
                    case 2: return {z.centreX(), z.top + off};
                    default: return {z.centreX(), z.bottom + off};
                }
            }
            case 2: return {e.c % 473, e.d % 353};
            default:
                if (e.c % 10 == 0) return {e.c % 2 ? 70000 : -70000, e.d % 2 ? 70000 : -70000};
                return {e.c % 8001 - 4000, e.d % 8001 - 4000};
        }
    }

    // A shortcut of "&Nouveau" whose item would act starts its word, whatever
    // has the focus.
    void PressShortcut(int letter) {
        TForm1& w = f_.w;
        const i32 kind = kLetterKinds[letter];
        const bool acts = kind && w.isActiveWindow() && w.isEnabled() && w.nxmot->menuAction()->isEnabled() &&
                          w.nxmot->actions()[letter]->isEnabled();
        if (QWidget* t = KeyTarget()) QTest::keyClick(t, Qt::Key(kLetters[letter]), Qt::ControlModifier);
        if (acts && !(w.creating && f_.m.pending().kind == kind))
            error_ = QString("Ctrl+%1 did not start its word").arg(kLetters[letter]);
    }

    // A click on the summary frame, or its accessible Press action: either
    // does nothing while the dialog is shown.
    void PressSummary(const Event& e) {
        CaptionLabel* summary = f_.w.Label3;
        const QSignalSpy clicks(summary, &CaptionLabel::clicked);
        const bool dialog = f_.d.isVisible();
        if (e.a % 2)
            QAccessible::queryAccessibleInterface(summary)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        else
            QTest::mouseClick(summary, Qt::LeftButton, {}, QPoint(e.c % 473, e.d % 73));
        if (dialog && !clicks.isEmpty()) error_ = "the summary was clicked under the dialog";
    }

    // A button that is down cannot be pressed again, nor one that is up released.
    void Mouse(const Event& e, bool press, bool release) {
        const Qt::MouseButton button = kButtons[e.a % 3];
        const int bit = 1 << (e.a % 3);
        if (press && (held_ & bit)) return;
        if (!press && !(held_ & bit)) return;
        const QPoint p = Aim(e, press);
        if (press) {
            QTest::mousePress(f_.w.Image1, button, {}, p);
            held_ |= bit;
        }
        if (release) {
            QTest::mouseRelease(f_.w.Image1, button, {}, p);
            held_ &= ~bit;
        }
    }

    // One finger, and a second one only for a moment. A finger is down
    // between "down" and its end; a drag's first move goes beyond the drag
    // distance before any event is processed, so no long press comes first.
    void Finger(const Event& e) {
        QWindow* window = f_.w.windowHandle();
        const int action = e.a % 7;
        if (!window || (action <= 2) == finger_) return;
        const QPoint p = f_.w.Image1->mapTo(&f_.w, Aim(e, action <= 2));
        auto touch = QTest::touchEvent(window, TouchScreen(), false);
        switch (action) {
            case 0:
                touch.press(0, p, window).commit(false);
                touch.release(0, p, window).commit(false);
                break;
            case 1:
            case 2:
                touch.press(0, p, window).commit(false);
                if (action == 2) touch.move(0, p + QPoint(40, 0), window).commit(false);
                finger_ = true;
                break;
            case 3: touch.move(0, p, window).commit(false); break;
            case 4:
                touch.release(0, p, window).commit(false);
                finger_ = false;
                break;
            case 5:
                touch.stationary(0).press(1, p, window).commit(false);
                touch.release(0, p, window).stationary(1).commit(false);
                touch.release(1, p, window).commit(false);
                finger_ = false;
                break;
            default:
                QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(window,
                                                                                                           TouchScreen());
                finger_ = false;
                break;
        }
    }

    void Dialog(const Event& e) {
        TForm2& d = f_.d;
        if (!d.isVisible()) return;  // nothing of it to click on
        switch (e.op) {
            case ComboKey: QTest::keyClick(d.ComboBox1, kListKeys[e.a % 6]); break;
            case ComboType:
                FormFixture::type(d.ComboBox1->lineEdit(), QString::fromUtf8(kTexts[e.a % kTextCount]));
                break;
            case Valider: QTest::mouseClick(d.Button1, Qt::LeftButton); break;
            case Annuler: QTest::mouseClick(d.Button2, Qt::LeftButton); break;
            case DialogEscape:
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : static_cast<QWidget*>(&d), Qt::Key_Escape);
                break;
            case DialogClose: d.close(); break;
            case CloseMain:
                f_.w.close();
                if (!f_.w.isVisible()) error_ = "the main window closed while the dialog was shown";
                break;
            default: break;
        }
    }

    // Handles the popup menu (or list) that the event opened, as a user
    // would: chooses an item with the mouse or the keys, opens a submenu,
    // or leaves with Escape. Whatever is still open after a few steps is
    // closed with Escape, one level at a time.
    void HandlePopups(int choice) {
        for (int step = 0; step < 8; ++step) {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup) return;
            if (step == 0) ++popups;
            auto* menu = qobject_cast<QMenu*>(popup);
            const int how = step >= 4 ? 0 : choice % 5;
            choice /= 5;
            QList<QAction*> items;
            if (menu)
                for (QAction* a : menu->actions())
                    if (a->isVisible() && !a->isSeparator()) items << a;
            if (!menu || items.isEmpty() || how == 0) {
                QTest::keyClick(KeyTarget(), step < 4 && !menu && how ? Qt::Key_Return : Qt::Key_Escape);
            } else {
                QAction* item = items[choice % items.size()];
                choice /= 7;
                if (how <= 2) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                } else {
                    menu->setActiveAction(item);
                    QTest::keyClick(menu, item->menu() && how == 3 ? Qt::Key_Right : Qt::Key_Return);
                }
                CheckSubmenu(item);
            }
            QCoreApplication::processEvents();
        }
    }

    // A submenu that has items to show is on the screen once opened.
    void CheckSubmenu(QAction* item) {
        QMenu* sub = item->menu();
        if (!sub || !error_.isEmpty() || !sub->isVisible()) return;
        bool items = false;
        for (const QAction* a : sub->actions()) items = items || a->isVisible();
        if (items && !(sub->windowHandle() && sub->windowHandle()->isVisible()))
            error_ = QString("the submenu \"%1\" opened off the screen").arg(item->text());
    }

    FormFixture& f_;
    int held_ = 0;  // buttons down, one bit each
    bool finger_ = false;
    QString error_;
};

// One word short of the limit: 65534 words, the last typed as a user would
// so the menus know how full the tables are.
// The boxes tile the surface, so the pointer finds words everywhere.
void FillNearLimit(FormFixture& f) {
    while (f.m.nbMots < Sentence::kMaxEntries - 2) {
        const int i = f.m.nbMots;
        Tzone& box = f.m.pending();
        box = {u16(i % 20 * 23), u16(i / 20 % 27 * 13), u16(i % 20 * 23 + 20), u16(i / 20 % 27 * 13 + 12), kindNom, 0};
        f.m.AddNom(NoLink, "n");
    }
    f.w.canvas().MoveTo(200, 340);
    f.typeWord(Qt::Key_N, "avant");
}

int g_current = -1;  // the event being sent, for a crash report

// Replays a run in this process; returns the exit status (0: every
// invariant held) after printing the first broken one.
int Replay(const Run& run) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback([] { std::fprintf(stderr, "soak: crashed at event %d\n", g_current); });
#endif
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's notes on what the offscreen platform cannot do would bury a report.
    QLoggingCategory::setFilterRules("default.warning=false");
    FormFixture f;
    if (run.nearLimit) FillNearLimit(f);
    Checker checker(f);
    Driver driver(f);
    if (const QString e = checker.Check(); !e.isEmpty()) {
        std::fprintf(stderr, "soak: before any event: %s\n", qPrintable(e));
        return 1;
    }
    // How much of the program the run reached, in events spent in each state.
    int typing = 0, renaming = 0, dialog = 0;
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        g_current = int(i);
        QString error = driver.Send(run.events[i]);
        if (error.isEmpty()) error = checker.Check();
        if (!error.isEmpty()) {
            std::fprintf(stderr, "soak: at event %zu (%s): %s\n", i, qPrintable(Describe(run.events[i])), qPrintable(error));
            return 1;
        }
        typing += f.w.creating;
        renaming += f.w.renaming;
        dialog += f.d.isVisible();
    }
    std::fprintf(stderr, "soak: %zu events, %d words; typing in %d, renaming in %d, dialog shown in %d; %d popups\n",
                 run.events.size(), int(f.m.nbMots), typing, renaming, dialog, driver.popups);
    return 0;
}

// ---- Running, shrinking, reporting ------------------------------------------

struct Outcome {
    bool failed = false;
    int at = -1;  // the failing event, when known
    QString output;
};

class Runner {
public:
    // Starts replaying the run in a child process; its file is the child's
    // program name, so Finish can remove it.
    std::unique_ptr<QProcess> Start(const Run& run) {
        const QString path = dir_.filePath(QString("run-%1.txt").arg(++tries_));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(Save(run));
        file.close();
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PHRASE_SOAK_REPLAY", path);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("PHRASE_SOAK_EVENTS");
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->setProperty("runFile", path);
        child->start(QCoreApplication::applicationFilePath(), {});
        return child;
    }

    // Waits for a child started by Start and reads how its run went.
    static Outcome Finish(QProcess& child) {
        child.waitForFinished(-1);
        QFile::remove(child.property("runFile").toString());
        Outcome out;
        out.output = QString::fromLocal8Bit(child.readAll());
        out.failed = child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0;
        const QRegularExpressionMatch m = QRegularExpression("soak: (?:at event|crashed at event) (\\d+)").match(out.output);
        if (m.hasMatch()) out.at = m.captured(1).toInt();
        return out;
    }

    Outcome Try(const Run& run) { return Finish(*Start(run)); }

    // The shortest list of events, found by dropping ever smaller slices,
    // that still fails.
    std::pair<Run, Outcome> Shrink(Run run, Outcome failure) {
        QElapsedTimer clock;
        clock.start();
        // Two minutes unless PHRASE_SOAK_SHRINK_SECONDS says otherwise.
        const qint64 seconds = qEnvironmentVariableIntValue("PHRASE_SOAK_SHRINK_SECONDS");
        const qint64 budget = (seconds > 0 ? seconds : 120) * 1000;
        const auto cut = [](Run& r, const Outcome& o) {
            if (o.at >= 0 && std::size_t(o.at) + 1 < r.events.size()) r.events.resize(std::size_t(o.at) + 1);
        };
        cut(run, failure);
        for (std::size_t slice = std::max<std::size_t>(1, run.events.size() / 2); slice >= 1;) {
            bool dropped = false;
            for (std::size_t i = 0; i < run.events.size() && clock.elapsed() < budget;) {
                Run candidate = run;
                candidate.events.erase(candidate.events.begin() + std::ptrdiff_t(i),
                                       candidate.events.begin() + std::ptrdiff_t(std::min(run.events.size(), i + slice)));
                const Outcome o = Try(candidate);
                if (o.failed) {
                    run = candidate;
                    failure = o;
                    cut(run, o);
                    dropped = true;
                } else {
                    i += slice;
                }
            }
            if (clock.elapsed() >= budget) break;
            if (!dropped) {
                if (slice == 1) break;
                slice /= 2;
            }
        }
        return {run, failure};
    }

    // Runs one seed; on failure, prints the seed and the shrunk list.
    bool Passes(std::uint32_t seed, int events, bool nearLimit) {
        const Run run{nearLimit, Generate(seed, events)};
        return Report(seed, run, Try(run));
    }

    // Reports how the run of a seed went; a failure is shrunk and printed.
    bool Report(std::uint32_t seed, const Run& run, const Outcome& first) {
        const bool nearLimit = run.nearLimit;
        if (!first.failed) {
            if (qEnvironmentVariableIsSet("PHRASE_SOAK_VERBOSE"))
                std::fprintf(stderr, "soak: seed %u: %s", seed, qPrintable(first.output.section('\n', -2)));
            return true;
        }
        std::fprintf(stderr, "soak: seed %u failed%s:\n%s\nsoak: shrinking...\n", seed,
                     nearLimit ? " (near the limit)" : "", qPrintable(first.output));
        const auto [shortest, outcome] = Shrink(run, first);
        const QString saved = QDir::temp().filePath(QString("phrase-soak-%1.txt").arg(seed));
        QFile file(saved);
        if (file.open(QIODevice::WriteOnly)) file.write(Save(shortest));
        std::fprintf(stderr, "soak: seed %u, shortest failing list (%zu events):\n", seed, shortest.events.size());
        for (std::size_t i = 0; i < shortest.events.size(); ++i)
            std::fprintf(stderr, "  %3zu. %s\n", i, qPrintable(Describe(shortest.events[i])));
        std::fprintf(stderr, "%s\nsoak: replay with PHRASE_SOAK_REPLAY=%s %s\n", qPrintable(outcome.output),
                     qPrintable(saved), qPrintable(QCoreApplication::applicationFilePath()));
        return false;
    }

private:
    QTemporaryDir dir_;
    int tries_ = 0;
};

constexpr int kEventsPerRun = 2500;
constexpr int kSeeds = 20;  // 50,000 events in all
constexpr int kNearLimitEvents = 200;  // each full redraw there draws 65,535 boxes

// The long soak: random seeds, `jobs` runs at a time, until `total` events
// have run. Returns the exit status.
int LongSoak(qint64 total, int jobs) {
    std::random_device device;
    Runner runner;
    QElapsedTimer clock;
    clock.start();
    struct Job {
        std::uint32_t seed;
        Run run;
        std::unique_ptr<QProcess> child;
    };
    std::vector<Job> running;
    qint64 started = 0, done = 0;
    while (done < total) {
        while (int(running.size()) < jobs && started < total) {
            const std::uint32_t seed = device();
            const int n = int(std::min<qint64>(kEventsPerRun, total - started));
            Run run{false, Generate(seed, n)};
            auto child = runner.Start(run);
            running.push_back({seed, std::move(run), std::move(child)});
            started += n;
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->child->state() != QProcess::NotRunning && !it->child->waitForFinished(50)) {
                ++it;
                continue;
            }
            if (!runner.Report(it->seed, it->run, Runner::Finish(*it->child))) return 1;
            done += qint64(it->run.events.size());
            std::fprintf(stderr, "soak: %lld of %lld events, %llds\n", done, total, clock.elapsed() / 1000);
            it = running.erase(it);
        }
    }
    std::fprintf(stderr, "soak: %lld events, random seeds, %llds: no failure\n", done, clock.elapsed() / 1000);
    return 0;
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void soak_data() {
        QTest::addColumn<uint>("seed");
        const int seeds = qEnvironmentVariableIsSet("PHRASE_SOAK_SEEDS") ? qEnvironmentVariableIntValue("PHRASE_SOAK_SEEDS") : kSeeds;
        for (int i = 1; i <= seeds; ++i) QTest::newRow(qPrintable(QString("seed %1").arg(i))) << uint(i);
    }

    void soak() {
        QFETCH(uint, seed);
        Runner runner;
        QVERIFY(runner.Passes(seed, kEventsPerRun, false));
    }

    // Shrunk lists of seeds that once failed, replayed as saved.
    void shrunk_data() {
        QTest::addColumn<QByteArray>("saved");
        // Ctrl+E, Return, press left on the word, Tab, Shift+Tab, a move far
        // away, release: the drag ends under a focus rectangle shown again
        // by the keyboard, which must follow the word.
        QTest::newRow("seed 486284688") << QByteArray("fresh\n"
                                                      "0 24459 253 28404 19088 12915\n"
                                                      "2 1 97313 3007 42868 20561\n"
                                                      "3 0 0 20392 95664 52535\n"
                                                      "18 14438 95353 7479 86399 45074\n"
                                                      "2 97805 90064 14935 60411 69708\n"
                                                      "4 0 3 98477 94161 38584\n"
                                                      "5 0 0 26679 56704 78227\n");
    }

    void shrunk() {
        QFETCH(QByteArray, saved);
        Runner runner;
        const Outcome outcome = runner.Try(Load(saved));
        QVERIFY2(!outcome.failed, qPrintable(outcome.output));
    }

    // One word short of the 65,535-word limit: nothing wraps, every
    // "&Nouveau" path refuses at the limit, no word is lost.
    void nearTheLimit_data() {
        QTest::addColumn<uint>("seed");
        for (uint seed : {101u, 102u}) QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
    }

    void nearTheLimit() {
        QFETCH(uint, seed);
        Runner runner;
        QVERIFY(runner.Passes(seed, kNearLimitEvents, true));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseClassicFont(app);
    TouchScreen();
    if (const QString path = qEnvironmentVariable("PHRASE_SOAK_REPLAY"); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return 2;
        return Replay(Load(file.readAll()));
    }
    if (const QString seed = qEnvironmentVariable("PHRASE_SOAK_SEED"); !seed.isEmpty()) {
        Runner runner;
        return runner.Passes(seed.toUInt(), kEventsPerRun, false) ? 0 : 1;
    }
    if (const qint64 events = qEnvironmentVariableIntValue("PHRASE_SOAK_EVENTS"); events > 0)
        return LongSoak(events, std::max(1, qEnvironmentVariableIntValue("PHRASE_SOAK_JOBS")));
    TestSoak tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_soak.moc"
