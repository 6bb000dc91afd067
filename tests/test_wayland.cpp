// The attribute dialog under a real Wayland compositor, GNOME's mutter, which
// refuses a program's requests to raise or activate its windows, or the
// reference compositor, weston, which checks every size a window gives
// against the state it was configured with: whatever the user does to the
// dialog or the main window, the program survives, the dialog is on top and
// Escape still reaches it and gives the main window back. Run in a nested
// session of its own (tests/harness/with-mutter.sh, tests/harness/with-weston.sh, which
// name the compositor in PHRASE_COMPOSITOR); the user's clicks and keys are
// real input through the compositor (xdotool on the X server under it).
#include <unistd.h>

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "FormFixture.h"

namespace {

// Real input on the X server under the compositor.
void xdotool(const QStringList& args) {
    QCOMPARE(QProcess::execute("xdotool", args), 0);
}

// The same while the program answers it: a gesture the program must take
// part in as it goes on (a move from the title bar Qt draws).
void xdotoolAsTheProgramRuns(const QStringList& args) {
    QProcess input;
    input.start("xdotool", args);
    QTRY_VERIFY_WITH_TIMEOUT(input.state() == QProcess::NotRunning, 10000);
    QCOMPARE(input.exitCode(), 0);
}

// The main window fills the screen, and the compositors place the small
// dialog well away from the screen's bottom right corner, where a click
// lands on the main window.
const QStringList kClickOnTheMainWindow = {"mousemove", "1240", "1000", "click", "1"};
// On the title bar Qt draws there (mutter has no panel above it).
const QStringList kMainWindowsMinimiseButton = {"mousemove", "1217", "15", "click", "1"};
// The dialog's buttons, where OnScreen looks for them, and its maximise
// button on the title bar Qt draws, from the dialog's top left corner.
const QRect kButtons(40, 104, 200, 40);
const QPoint kMaximiseButton(236, -15);
const QPoint kTitle(100, -15);
const QPoint kDrag(120, 80);

// Where the dialog's buttons are in a picture of the whole screen, as the
// program draws them, so nothing covers the dialog.
std::optional<QPoint> FindButtons(QWidget& dialog) {
    QProcess shot;
    shot.start("import", {"-window", "root", "png:-"});
    if (!shot.waitForFinished(20000)) return {};
    const QImage screen = QImage::fromData(shot.readAllStandardOutput()).convertToFormat(QImage::Format_RGB32);
    const QImage buttons =
        dialog.grab(kButtons).toImage().convertToFormat(QImage::Format_RGB32);
    const auto rowAt = [](const QImage& image, int x, int y, int width) {
        return QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)) + 4 * x, 4 * width);
    };
    for (int y = 0; y + buttons.height() <= screen.height(); ++y)
        for (int x = 0; x + buttons.width() <= screen.width(); ++x) {
            int row = 0;
            while (row < buttons.height() &&
                   rowAt(screen, x, y + row, buttons.width()) == rowAt(buttons, 0, row, buttons.width()))
                ++row;
            if (row == buttons.height()) return QPoint(x, y) - kButtons.topLeft();
        }
    return {};
}

// The same, looked for again for up to 5 s: on a loaded machine the
// compositor may show its next frame late.
std::optional<QPoint> OnScreen(QWidget& dialog) {
    xdotool({"mousemove", "1279", "1023"});
    QElapsedTimer waited;
    waited.start();
    do {
        QTest::qWait(300);
        if (const std::optional<QPoint> found = FindButtons(dialog)) return found;
    } while (waited.elapsed() < 5000);
    return {};
}

// The activations the program asks the compositor for, read from the
// protocol as the Wayland library prints it (WAYLAND_DEBUG, read as the
// connection opens): standard error goes through a pipe, whose protocol
// lines are counted and whose other lines are passed on. GNOME Shell refuses
// an activation of a window without the keyboard (one being minimised) and
// posts "is ready" for it, and shows a busy cursor for one asked for and
// never used.
class ProtocolLog {
public:
    void start() {
        qputenv("WAYLAND_DEBUG", "client");
        int ends[2];
        if (pipe(ends) != 0) return;
        stderr_ = dup(STDERR_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        reader_ = std::thread([this, in = fdopen(ends[0], "r")] { read(in); });
    }
    // Standard error back, and every line read.
    void finish() {
        if (!reader_.joinable()) return;
        dup2(stderr_, STDERR_FILENO);
        reader_.join();
    }
    bool running() const { return reader_.joinable(); }
    int activationRequests() const { return requests_; }

private:
    // A line longer than the buffer comes in pieces, each taken as its
    // first piece was.
    void read(FILE* in) {
        char line[4096];
        bool protocolLine = false, lineStart = true;
        while (std::fgets(line, sizeof line, in)) {
            if (lineStart) protocolLine = line[0] == '[';
            lineStart = std::strchr(line, '\n') != nullptr;
            if (!protocolLine)
                (void)!write(stderr_, line, std::strlen(line));
            else if (std::strstr(line, "-> xdg_activation_v1@") && std::strstr(line, ".get_activation_token("))
                ++requests_;
        }
        std::fclose(in);
    }
    int stderr_ = -1;
    std::thread reader_;
    std::atomic<int> requests_{0};
};

ProtocolLog protocol;

bool InSight(QWidget& dialog) {
    return OnScreen(dialog).has_value();
}

// weston has no way back for a minimised window but the program's own.
bool CanRestoreTheMainWindow() {
    return qgetenv("PHRASE_COMPOSITOR") != "weston";
}

}  // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!QGuiApplication::platformName().startsWith("wayland"))
            QSKIP("needs a Wayland session: run through tests/harness/with-mutter.sh");
        QVERIFY(protocol.running());
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Each fault of a real session leaves the dialog out of sight or
    // without the keyboard; the next click on the main window, or nothing
    // more, brings it back, and Escape closes it.
    void escapeAlwaysReachesTheDialog_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("the dialog's minimise button") << "minimise dialog";
        QTest::newRow("the dialog's maximise button") << "maximise dialog";
        QTest::newRow("a click on the disabled main window") << "click main";
        QTest::newRow("the main window minimised and restored") << "minimise main";
        QTest::newRow("the dialog dragged by its title bar") << "drag dialog";
    }

    void escapeAlwaysReachesTheDialog() {
        QFETCH(QString, fault);
        if (fault == "minimise main" && !CanRestoreTheMainWindow())
            QSKIP("the compositor cannot bring a minimised window back");
        FormFixture f;
        f.w.showMaximized();
        QVERIFY(f.waitForKeyboard(f.w));
        QTRY_VERIFY(f.w.isMaximized());
        QTest::qWait(300);
        f.typeWord(Qt::Key_N, "chat");
        f.w.upZone = 0;
        f.w.item("Genre")->trigger();
        QVERIFY(f.d.isVisible());
        QVERIFY(f.waitForKeyboard(f.d));
        const std::optional<QPoint> dialog = OnScreen(f.d);
        QVERIFY(dialog);
        const int activations = protocol.activationRequests();

        if (fault == "minimise dialog") {
            // As Qt's own title bar does.
            f.d.windowHandle()->setWindowState(Qt::WindowMinimized);
        } else if (fault == "maximise dialog") {
            const QPoint button = *dialog + kMaximiseButton;
            xdotool({"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
        } else if (fault == "drag dialog") {
            // The compositor holds the keyboard while it moves the window.
            const QPoint title = *dialog + kTitle;
            const auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
            xdotoolAsTheProgramRuns(at(title) + QStringList{"mousedown", "1", "sleep", "0.3"} +
                                    at(title + kDrag / 2) + QStringList{"sleep", "0.3"} + at(title + kDrag) +
                                    QStringList{"sleep", "0.3", "mouseup", "1"});
        } else if (fault == "click main") {
            xdotool(kClickOnTheMainWindow);
        } else {
            xdotool(kMainWindowsMinimiseButton);
            QTest::qWait(500);
            xdotool({"key", "alt+Tab"});
        }
        QTest::qWait(1000);
        if (fault == "drag dialog")  // where the user put it
            QCOMPARE(OnScreen(f.d), std::optional(*dialog + kDrag));
        else
            QVERIFY(InSight(f.d));
        QCOMPARE(f.d.size(), TForm2::kOwnSize);
        xdotool({"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(f.w.isEnabled(), 5000);
        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isVisible());
        // The compositor hands the windows the keyboard; the program asks
        // for nothing it could refuse.
        QCOMPARE(protocol.activationRequests() - activations, 0);
    }
};

// Started as the program starts, on the platform of the session.
int main(int argc, char** argv) {
    protocol.start();
    int status = 0;
    {
        QApplication app(argc, argv);
        UseClassicFont(app);
        UseFrenchQtTexts(app);
        TestWayland tc;
        status = QTest::qExec(&tc, argc, argv);
    }
    protocol.finish();
    return status;
}

#include "test_wayland.moc"
