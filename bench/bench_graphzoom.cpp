// Zooms the graph of a real-time sized data set (500,000 points, three
// channels) by the mouse wheel about the cursor and, as the yardstick, by the
// time zoom button, each step with its redraw of the three channels; prints
// both and their ratio.
#include <time.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "display/GraphView.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"
#include "support/ScriptedMessageBoxes.h"

namespace {

constexpr int POINTS = 500000;
constexpr int STEPS = 40;
constexpr double WHEEL_TARGET_MS = 20;

// CPU time of this thread: what the figures would be on an idle machine.
double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::shared_ptr<DataSet> makeDataSet() {
    auto data = std::make_shared<DataSet>();
    for (const int code : {11, 13, 11}) {
        auto channel = std::make_shared<Series>();
        channel->kind.setCode(code);
        data->dataValueAdd(channel);
    }
    const double start = DateTimeSerial::dateSerial(2026, 12, 12);
    for (int i = 0; i < POINTS; ++i) {
        data->recDate->addOneData(CellValue::fromDate(start + i * DateTimeSerial::ONE_SECOND));
        data->dataType->addOneData(i == 0 ? 1 : 0);
        data->dataValue(1)->addOneData(20 + 5 * std::sin(i * 0.001));
        data->dataValue(2)->addOneData(50 + 20 * std::cos(i * 0.0007));
        data->dataValue(3)->addOneData(10 + 0.001 * (i % 1000));
    }
    LoggerStatus status;
    status.model.setModel(3);
    status.loggerName = QStringLiteral("BNCH");
    data->hardStatus = std::make_shared<LoggerStatus>(status);
    return data;
}

struct Timing {
    double wallMs;
    double cpuMs;
};

// The median of STEPS runs of `step`, which alternates in and out so that
// every run draws about the same range.
Timing median(const std::function<void(bool in)>& step) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int k = 0; k < STEPS; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = cpuMilliseconds();
        step(k % 2 == 0);
        cpu.push_back(cpuMilliseconds() - startCpu);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QtSettingsStore settings(settingsDir.path());
    ScriptedMessageBoxes messages;
    Platform::setSettings(&settings);
    Platform::setMessages(&messages);

    GraphView graph;
    // About the graph page of a data window in a 1600 × 1000 main window.
    graph.resize(1500, 860);
    graph.setDispChangeEnabled(true);
    graph.setData(makeDataSet());
    graph.show();
    QCoreApplication::processEvents();

    // Zoomed in a little first, so that neither way stops at a limit.
    for (int k = 0; k < 5; ++k) graph.runOperation(GraphView::Operation::DateZoomIn);

    const Timing button = median([&](bool in) {
        graph.runOperation(in ? GraphView::Operation::DateZoomIn
                              : GraphView::Operation::DateZoomOut);
    });

    GraphPictureBox* picture = graph.graphPicture(2);
    const QPointF mouse(picture->width() * 0.3, picture->height() * 0.5);
    const Timing wheel = median([&](bool in) {
        QWheelEvent e(mouse, picture->mapToGlobal(mouse), QPoint(), QPoint(0, in ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture, &e);
    });

    const QSize size = picture->size();
    std::printf("Graph zoom on %d points x 3 channels (pictures %d x %d px), median of %d steps\n",
                POINTS, size.width(), size.height(), STEPS);
    std::printf("  time zoom button step (yardstick): %7.2f ms (CPU %.2f ms)\n", button.wallMs,
                button.cpuMs);
    std::printf(
        "  wheel zoom step about the cursor:  %7.2f ms (CPU %.2f ms)  (target <= %.0f ms: %s)\n",
        wheel.wallMs, wheel.cpuMs, WHEEL_TARGET_MS,
        wheel.wallMs <= WHEEL_TARGET_MS ? "ok" : "OVER TARGET");
    std::printf("  wheel / button: %.2f (CPU %.2f)\n", wheel.wallMs / button.wallMs,
                wheel.cpuMs / button.cpuMs);
    return 0;
}
