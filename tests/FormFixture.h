// A running pair of windows for tests that drive the program as a user
// would: menus and shortcuts, typing, pointer gestures on the surface.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QtTest>

#include "Application.h"
#include "Form1.h"
#include "Form2.h"
#include "ZoneAt.h"

struct FormFixture {
    Forms forms;
    TForm1& w;
    TForm2& d;
    Sentence& m;

    // Shortcuts reach only the active window. The windows act as on the
    // window system the tests run on, or as under the one given.
    explicit FormFixture(WindowSystem system = CurrentWindowSystem())
        : forms(CreateForms(system)), w(*forms.form1), d(*forms.form2), m(w.model()) {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
    }

    // Waits until the window has the keyboard. QTest::qWaitForWindowActive
    // does not wait for the dialog: Qt counts a window active while its
    // transient parent is, and the main window is until the dialog takes over.
    static bool waitForKeyboard(QWidget& window) {
        return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
    }

    // Types text into a widget key by key, one character (code point) at a
    // time; unlike QTest::keyClicks it takes any character, accented or not,
    // even one beyond the Basic Multilingual Plane.
    static void type(QWidget* target, const QString& text) {
        for (const char32_t c : text.toUcs4()) {
            const QString s = QString::fromUcs4(&c, 1);
            const int key = c < 128 ? QKeySequence(s.toUpper())[0].key() : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, s);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, s);
            QApplication::sendEvent(target, &release);
        }
    }

    // Types a word through a Ctrl shortcut of "&Nouveau" and Enter.
    void typeWord(Qt::Key shortcut, const QString& text) {
        QTest::keyClick(&w, shortcut, Qt::ControlModifier);
        type(w.Edit1, text);
        QTest::keyClick(w.Edit1, Qt::Key_Return);
    }

    // Places the canvas pen, then types the word there; returns its zone.
    int wordAt(int x, int y, Qt::Key shortcut, const QString& text) {
        w.canvas().MoveTo(x, y);
        typeWord(shortcut, text);
        return shortcut == Qt::Key_G ? m.nbMots - 2 : m.nbMots - 1;
    }

    // Pointer gestures on Image1, in surface coordinates.
    void press(Qt::MouseButton b, QPoint p) { QTest::mousePress(w.Image1, b, {}, p); }
    void move(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, w.Image1->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(w.Image1, &e);
    }
    void release(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(w.Image1, b, {}, p); }
    void drag(Qt::MouseButton b, QPoint from, QPoint to) {
        press(b, from);
        move(to);
        release(b, to);
    }

    QPoint centre(int z) const { return {m.zones[z].centreX(), m.zones[z].centreY()}; }
    std::vector<std::uint32_t> pixels() const { return w.canvas().pixels(); }
};

// Every test binary that drives windows starts the application with the
// program's font and Qt's French texts, as the program does.
#define PHRASE_TEST_MAIN(TestClass)                       \
    int main(int argc, char** argv) {                     \
        qputenv("QT_QPA_PLATFORM", "offscreen");          \
        QApplication app(argc, argv);                     \
        UseClassicFont(app);                              \
        UseFrenchQtTexts(app);                            \
        TestClass tc;                                     \
        return QTest::qExec(&tc, argc, argv);             \
    }
