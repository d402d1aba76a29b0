// Opens a data window on a real-time sized data set (500,000 points, three
// channels) in the main window and prints: the time until the window is shown
// with its graph page drawn, the time of a full redraw of the three channels,
// and the resident memory the data set and the window take.
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"
#include "support/ScriptedMessageBoxes.h"

namespace {

constexpr int POINTS = 500000;
constexpr double SHOWN_TARGET_MS = 300;
constexpr double REDRAW_TARGET_MS = 20;
constexpr double MEMORY_TARGET_RATIO = 2;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time of this thread: what the figures would be on an idle machine.
double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::shared_ptr<DataSet> makeDataSet() {
    auto data = std::make_shared<DataSet>();
    // Temperature, humidity and a second temperature: all three are shown.
    for (const int code : {11, 13, 11}) {
        auto channel = std::make_shared<Series>();
        channel->kind.setCode(code);
        data->dataValueAdd(channel);
    }
    const double start = DateTimeSerial::dateSerial(2026, 12, 12);
    for (int i = 0; i < POINTS; ++i) {
        data->recDate->addOneData(CellValue::fromDate(start + i * DateTimeSerial::ONE_SECOND));
        data->dataType->addOneData(i == 0 ? 1 : 0);
        data->dataValue(1)->addOneData(20 + 5 * std::sin(i * 0.001) + (i == 123456 ? 30 : 0));
        data->dataValue(2)->addOneData(50 + 20 * std::cos(i * 0.0007));
        data->dataValue(3)->addOneData(10 + 0.001 * (i % 1000));
    }
    LoggerStatus status;
    status.model.setModel(3);
    status.loggerName = QStringLiteral("BNCH");
    data->hardStatus = std::make_shared<LoggerStatus>(status);
    data->setDataWindowType(1);
    return data;
}

const char* verdict(bool ok) {
    return ok ? "ok" : "OVER TARGET";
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

    MainWindow main;
    main.hardCheckTimer()->stop();
    main.resize(1600, 1000);
    main.show();
    Wiring::connectMainWindow(main);
    main.hardCheckTimer()->stop();
    QCoreApplication::processEvents();

    const double beforeData = residentMegabytes();
    std::shared_ptr<DataSet> data = makeDataSet();
    const double dataMb = residentMegabytes() - beforeData;

    const double beforeWindow = residentMegabytes();
    const auto openStart = std::chrono::steady_clock::now();
    const double openCpu = cpuMilliseconds();
    emit ApplicationStatus::events().openDataWindow(data);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const double shownMs = millisecondsSince(openStart);
    const double shownCpuMs = cpuMilliseconds() - openCpu;
    const double windowMb = residentMegabytes() - beforeWindow;

    const QList<QMdiSubWindow*> subs = main.mdiArea()->subWindowList();
    auto* form = subs.isEmpty() ? nullptr : qobject_cast<DataWindow*>(subs.front()->widget());
    if (!form) {
        std::printf("bench_dataform: no data window opened\n");
        return 1;
    }
    GraphView* graph = form->graphView();
    std::vector<double> redraws;
    std::vector<double> redrawsCpu;
    for (int i = 0; i < 30; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = cpuMilliseconds();
        graph->drawAllGraphs();
        redrawsCpu.push_back(cpuMilliseconds() - cpu);
        redraws.push_back(millisecondsSince(start));
    }
    std::sort(redraws.begin(), redraws.end());
    std::sort(redrawsCpu.begin(), redrawsCpu.end());
    const double redrawMs = redraws[redraws.size() / 2];
    const double redrawCpuMs = redrawsCpu[redrawsCpu.size() / 2];
    const QSize picture = graph->graphPicture(1)->size();

    std::printf("Data window on %d points x 3 channels (pictures %d x %d px, window %d x %d px)\n",
                POINTS, picture.width(), picture.height(), subs.front()->width(),
                subs.front()->height());
    std::printf(
        "  window shown with its graph page: %8.1f ms (CPU %.1f ms)  (target <= %.0f ms: %s)\n",
        shownMs, shownCpuMs, SHOWN_TARGET_MS, verdict(shownMs <= SHOWN_TARGET_MS));
    std::printf(
        "  full redraw of the three channels: %7.2f ms median (CPU %.2f ms), %.2f ms best"
        "  (target <= %.0f ms: %s)\n",
        redrawMs, redrawCpuMs, redraws.front(), REDRAW_TARGET_MS,
        verdict(redrawMs <= REDRAW_TARGET_MS));
    std::printf(
        "  resident memory: data set %.1f MB, window %.1f MB = %.2f x the data set"
        "  (target <= %.0f x: %s)\n",
        dataMb, windowMb, windowMb / dataMb, MEMORY_TARGET_RATIO,
        verdict(windowMb <= MEMORY_TARGET_RATIO * dataMb));

    data->fileSaveFlag = true;
    return 0;
}
