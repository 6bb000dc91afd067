// From a process's start to its main window's first paint: the program's
// own start (application, font, Qt's French texts, icon, both windows, the
// main one shown) beside a bare Qt window of the same size, each in a fresh
// process of this binary, in one run. The ratio is the figure to read.
#include <QApplication>
#include <QMainWindow>
#include <QProcess>

#include "Application.h"
#include "BenchMain.h"
#include "Form1.h"

namespace {

// Runs the event loop until a widget of window is painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void wait() {
        while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == &window_)
            painted_ = true;
        return false;
    }

private:
    QWidget& window_;
    bool painted_ = false;
};

// The child: starts as main() does and ends at the first paint.
int FirstPaint(int argc, char** argv, bool program) {
    QApplication app(argc, argv);
    if (!program) {
        QMainWindow window;
        window.resize(688, 452);
        PaintWatch watch(window);
        window.show();
        watch.wait();
        return 0;
    }
    UseClassicFont(app);
    UseFrenchQtTexts(app);
    UseProgramIcon(app);
    Forms forms = CreateForms();
    PaintWatch watch(*forms.form1);
    forms.form1->show();
    watch.wait();
    return 0;
}

std::string self;

void StartToFirstPaint(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        if (QProcess::execute(QString::fromStdString(self), {mode}) != 0) state.SkipWithError("the child failed");
    }
}

void BM_StartToFirstPaintBareWindow(benchmark::State& state) { StartToFirstPaint(state, "--first-paint=bare"); }
BENCHMARK(BM_StartToFirstPaintBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToFirstPaintPhrase(benchmark::State& state) { StartToFirstPaint(state, "--first-paint=phrase"); }
BENCHMARK(BM_StartToFirstPaintPhrase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--first-paint=bare" || mode == "--first-paint=phrase")
        return FirstPaint(argc, argv, mode == "--first-paint=phrase");
    self = argv[0];
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
