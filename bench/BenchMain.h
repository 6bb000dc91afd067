// The benchmarks' main: the canvas font needs a QGuiApplication (windows a
// QApplication), offscreen on a 1920 x 1080 screen (a classroom board's)
// unless the environment says otherwise.
#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#define PHRASE_BENCHMARK_MAIN(App)                                                   \
    int main(int argc, char** argv) {                                                \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                          \
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PHRASE_BENCH_SCREEN);  \
        App app(argc, argv);                                                         \
        benchmark::Initialize(&argc, argv);                                          \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;            \
        benchmark::RunSpecifiedBenchmarks();                                         \
        benchmark::Shutdown();                                                       \
        return 0;                                                                    \
    }
