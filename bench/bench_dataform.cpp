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

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time of this thread: what the figures would be on an idle machine.
double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::shared_ptr<DataSet> MakeDataSet() {
    auto data = std::make_shared<DataSet>();
    // Temperature, humidity and a second temperature: all three are shown.
    for (const int code : {11, 13, 11}) {
        auto channel = std::make_shared<Series>();
        channel->SUB_DATA_KIND.setValue_(code);
        data->DataValueAdd(channel);
    }
    const double start = DateTimeSerial::DateSerial(2026, 12, 12);
    for (int i = 0; i < POINTS; ++i) {
        data->RecDate->AddOneData(CellValue::FromDate(start + i * DateTimeSerial::ONE_SECOND));
        data->DataType->AddOneData(i == 0 ? 1 : 0);
        data->DataValue(1)->AddOneData(20 + 5 * std::sin(i * 0.001) + (i == 123456 ? 30 : 0));
        data->DataValue(2)->AddOneData(50 + 20 * std::cos(i * 0.0007));
        data->DataValue(3)->AddOneData(10 + 0.001 * (i % 1000));
    }
    LoggerStatus status;
    status.model.setModel(3);
    status.loggerName = QStringLiteral("BNCH");
    data->HardStatus = std::make_shared<LoggerStatus>(status);
    data->setDataFormType(1);
    return data;
}

const char* Verdict(bool ok) {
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
    main.HardCheckTimer()->stop();
    main.resize(1600, 1000);
    main.show();
    Wiring::ConnectMainWindow(main);
    main.HardCheckTimer()->stop();
    QCoreApplication::processEvents();

    const double beforeData = ResidentMegabytes();
    std::shared_ptr<DataSet> data = MakeDataSet();
    const double dataMb = ResidentMegabytes() - beforeData;

    const double beforeWindow = ResidentMegabytes();
    const auto openStart = std::chrono::steady_clock::now();
    const double openCpu = CpuMilliseconds();
    emit ApplicationStatus::Events().OpenDataWindow(data);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const double shownMs = MillisecondsSince(openStart);
    const double shownCpuMs = CpuMilliseconds() - openCpu;
    const double windowMb = ResidentMegabytes() - beforeWindow;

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
        const double cpu = CpuMilliseconds();
        graph->DrawAllGraphs();
        redrawsCpu.push_back(CpuMilliseconds() - cpu);
        redraws.push_back(MillisecondsSince(start));
    }
    std::sort(redraws.begin(), redraws.end());
    std::sort(redrawsCpu.begin(), redrawsCpu.end());
    const double redrawMs = redraws[redraws.size() / 2];
    const double redrawCpuMs = redrawsCpu[redrawsCpu.size() / 2];
    const QSize picture = graph->GraphPicture(1)->size();

    std::printf("Data window on %d points x 3 channels (pictures %d x %d px, window %d x %d px)\n",
                POINTS, picture.width(), picture.height(), subs.front()->width(),
                subs.front()->height());
    std::printf(
        "  window shown with its graph page: %8.1f ms (CPU %.1f ms)  (target <= %.0f ms: %s)\n",
        shownMs, shownCpuMs, SHOWN_TARGET_MS, Verdict(shownMs <= SHOWN_TARGET_MS));
    std::printf(
        "  full redraw of the three channels: %7.2f ms median (CPU %.2f ms), %.2f ms best"
        "  (target <= %.0f ms: %s)\n",
        redrawMs, redrawCpuMs, redraws.front(), REDRAW_TARGET_MS,
        Verdict(redrawMs <= REDRAW_TARGET_MS));
    std::printf(
        "  resident memory: data set %.1f MB, window %.1f MB = %.2f x the data set"
        "  (target <= %.0f x: %s)\n",
        dataMb, windowMb, windowMb / dataMb, MEMORY_TARGET_RATIO,
        Verdict(windowMb <= MEMORY_TARGET_RATIO * dataMb));

    data->FileSaveFlag = true;
    return 0;
}
