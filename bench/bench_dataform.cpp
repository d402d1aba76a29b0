// Opens a data window on a real-time sized data set (500,000 points, three
// channels) in the main window and prints: the time until the window is shown
// with its graph page drawn, the time of a full redraw of the three channels,
// and the resident memory the data set and the window take.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"
#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"

namespace {

using namespace BenchSupport;

// The targets are set for a set of this size: 300 ms until the window is shown and 20 ms for a
// redraw.
constexpr int POINTS = 500000;
constexpr double SHOWN_TARGET_MS = 300;
constexpr double REDRAW_TARGET_MS = 20;
constexpr double MEMORY_TARGET_RATIO = 2;

// Reads the present resident size from statm, not the peak, so each difference below is memory
// still held after a step, and it shrinks if the heap gives pages back.
double residentMegabytes() {
    return residentKilobytes() / 1024.0;
}

std::shared_ptr<DataSet> shownSet() {
    SetShape shape = graphShape();
    // Channel 1 jumps 30 up at point 123456 of 500,000, so the redraw has one isolated peak to
    // keep.
    shape.spikeAt = 123456;
    auto data = loggerSet(POINTS, shape);
    data->setDataWindowType(1);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    OffscreenApplication app(argc, argv);
    BenchPlatform platform;

    MainWindow main;
    main.hardCheckTimer()->stop();
    main.resize(1600, 1000);
    main.show();
    Wiring::connectMainWindow(main);
    // The timer is stopped again after the wiring, so that it is not running while the figures are
    // taken.
    main.hardCheckTimer()->stop();
    QCoreApplication::processEvents();

    const double beforeData = residentMegabytes();
    std::shared_ptr<DataSet> data = shownSet();
    // The data set's share is the resident growth across building it, and it is the base of the
    // memory ratio below.
    const double dataMb = residentMegabytes() - beforeData;

    const double beforeWindow = residentMegabytes();
    const auto openStart = Clock::now();
    const double openCpu = threadCpuMilliseconds();
    emit ApplicationStatus::events().openDataWindow(data);
    QCoreApplication::processEvents();
    // The shown time covers only what these two passes of the event loop handle; work queued after
    // them falls outside the figure.
    QCoreApplication::processEvents();
    const double shownMs = millisecondsSince(openStart);
    const double shownCpuMs = threadCpuMilliseconds() - openCpu;
    const double windowMb = residentMegabytes() - beforeWindow;

    const QList<QMdiSubWindow*> subs = main.mdiArea()->subWindowList();
    // The first sub-window is taken as the new one; with none, or one that is not a data window,
    // the benchmark fails with exit code 1.
    auto* form = subs.isEmpty() ? nullptr : qobject_cast<DataWindow*>(subs.front()->widget());
    if (!form) {
        std::printf("bench_dataform: no data window opened\n");
        return 1;
    }
    GraphView* graph = form->graphView();
    const Timing redraw = medianOfRuns(30, [&] { graph->drawAllGraphs(); });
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
        redraw.wallMs, redraw.cpuMs, redraw.bestWallMs, REDRAW_TARGET_MS,
        verdict(redraw.wallMs <= REDRAW_TARGET_MS));
    std::printf(
        "  resident memory: data set %.1f MB, window %.1f MB = %.2f x the data set"
        "  (target <= %.0f x: %s)\n",
        dataMb, windowMb, windowMb / dataMb, MEMORY_TARGET_RATIO,
        verdict(windowMb <= MEMORY_TARGET_RATIO * dataMb));

    // The flag is set only after every figure is printed, so it does not change them.
    data->fileSaveFlag = true;
    return 0;
}
