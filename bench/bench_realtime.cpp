// A real-time measurement of 500,000 points of a temperature/humidity logger
// (three channels), each point handed to the controller's addMeasuredData as job 13
// hands it, with the data window open and shown on its graph page (or, with
// --list, on its list page; by default once on each, each in a process of
// its own). Prints the cost of one point, the window's graph or list,
// information and event processing included, at 1,000, 100,000 and 500,000
// points.
//
//   bench_realtime [--graph | --list] [--points N]
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "SimSignals.h"
#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "core/ApplicationStatus.h"
#include "data/RawReadings.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "support/FakeClock.h"

namespace {

using namespace BenchSupport;

constexpr int POINTS = RealTimeMeasurement::MAX_POINTS;
constexpr double TARGET_MS = 5;
constexpr double FLAT_RATIO = 2;
// Each figure is taken over the points up to its mark.
constexpr int WINDOW = 200;
constexpr int INTERVAL_SECONDS = 2;

// One answer of job 13 as its completion turns it into a data set.
std::shared_ptr<DataSet> onePoint(const LoggerStatus& status, double stamp, int i) {
    const auto [first, second] = SimSignals::rawAt(3, i * INTERVAL_SECONDS);
    RawReadings raw;
    raw.data1->addOneData(first);
    raw.data2->addOneData(second);
    std::shared_ptr<DataSet> data = status.model.allData(raw);
    data->recDate->addOneData(CellValue::fromDate(stamp));
    data->dataType->addOneData(0);
    data->hardStatus = std::make_shared<LoggerStatus>(status.deepCopy());
    return data;
}

struct Figure {
    double median = 0;
    double mean = 0;
    double worst = 0;
};

Figure over(std::vector<double> costs) {
    Figure f;
    if (costs.empty()) return f;
    for (double c : costs) f.mean += c;
    f.mean /= static_cast<double>(costs.size());
    f.median = median(costs);
    f.worst = *std::max_element(costs.begin(), costs.end());
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    bool listPage = false;
    bool onePage = false;
    int points = POINTS;
    QStringList pointArgs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) listPage = onePage = true;
        if (std::strcmp(argv[i], "--graph") == 0) onePage = true;
        if (std::strcmp(argv[i], "--points") == 0 && i + 1 < argc) {
            points = std::clamp(std::atoi(argv[++i]), 1000, POINTS);
            pointArgs = {QStringLiteral("--points"), QString::number(points)};
        }
    }
    if (!onePage) {
        QCoreApplication app(argc, argv);
        const QString self = QCoreApplication::applicationFilePath();
        for (const QString& page : {QStringLiteral("--graph"), QStringLiteral("--list")}) {
            std::fflush(stdout);
            if (QProcess::execute(self, QStringList{page} + pointArgs) != 0) return 1;
        }
        return 0;
    }

    OffscreenApplication app(argc, argv);
    BenchPlatform platform;
    // A clock that stands still: the controller's own schedule never falls
    // due, the points come from here.
    FakeClock clock;
    clock.step = 0;
    Platform::setClock(&clock);

    MainWindow main;
    main.hardCheckTimer()->stop();
    main.resize(1600, 1000);
    main.show();
    Wiring::connectMainWindow(main);
    main.hardCheckTimer()->stop();
    RealTimeMeasurement realTime;
    Wiring::connectRealTime(realTime, main);
    // No logger: the polls go nowhere.
    JobRunner::registerBuilder(Job::RealTime, [] {});
    QCoreApplication::processEvents();

    const LoggerStatus status = benchLogger();
    ApplicationStatus::workingStatus() = status;

    realTime.realStart(QString::number(INTERVAL_SECONDS) + QStringLiteral("秒"));
    const double start = clock.now();
    realTime.addMeasuredData(onePoint(status, start, 0));
    DataWindow* form = realTime.measurementWindow();
    if (!form) {
        std::printf("bench_realtime: no data window opened\n");
        return 1;
    }
    if (listPage) form->mainTabStrip()->setCurrentIndex(1);
    QCoreApplication::processEvents();

    // Cost of point i (from 1) at costs[i - 1].
    std::vector<double> wall(static_cast<std::size_t>(points), 0.0);
    std::vector<double> cpu(static_cast<std::size_t>(points), 0.0);
    const double interval = INTERVAL_SECONDS * DateTimeSerial::ONE_SECOND;
    for (int i = 2; i <= points; ++i) {
        std::shared_ptr<DataSet> point = onePoint(status, start + (i - 1) * interval, i);
        const auto t0 = Clock::now();
        const double c0 = threadCpuMilliseconds();
        realTime.addMeasuredData(std::move(point));
        // The window repaints what changed, as the event loop would before
        // the next point.
        QCoreApplication::processEvents();
        cpu[static_cast<std::size_t>(i - 1)] = threadCpuMilliseconds() - c0;
        wall[static_cast<std::size_t>(i - 1)] = millisecondsSince(t0);
        if (realTime.measurementState() == 0) break;
    }
    const int added = form->baseData() ? form->baseData()->size() : 0;

    const QSize picture = form->graphView()->size();
    std::printf(
        "Real-time measurement, %d points x 3 channels, one at a time through addMeasuredData, "
        "data window on its %s page (graph %d x %d px)\n",
        added, listPage ? "list" : "graph", picture.width(), picture.height());
    std::printf("  cost of one point over the %d points up to each mark (wall; CPU):\n", WINDOW);
    std::vector<int> marks = {1000, 100000, 500000};
    marks.erase(std::remove_if(marks.begin(), marks.end(), [&](int m) { return m > added; }),
                marks.end());
    std::vector<Figure> figures;
    for (int mark : marks) {
        const auto from = wall.begin() + (mark - WINDOW);
        const Figure w = over(std::vector<double>(from, from + WINDOW));
        const auto cfrom = cpu.begin() + (mark - WINDOW);
        const Figure c = over(std::vector<double>(cfrom, cfrom + WINDOW));
        figures.push_back(w);
        std::printf(
            "    at %7d points: median %6.3f ms, mean %6.3f ms, worst %7.3f ms;"
            " CPU median %6.3f ms\n",
            mark, w.median, w.mean, w.worst, c.median);
    }
    if (figures.size() >= 2) {
        const double first = figures.front().median;
        const double last = figures.back().median;
        std::printf("  flat: last / first = %.2f  (target <= %.0f: %s)\n", last / first, FLAT_RATIO,
                    verdict(last <= FLAT_RATIO * first));
        std::printf("  at the last mark: %.3f ms  (target <= %.0f ms: %s)\n", last, TARGET_MS,
                    verdict(last <= TARGET_MS));
    }
    std::printf("  measurement %s after %d points; messages: %lld\n",
                realTime.measurementState() == 0 ? "ended" : "still running", added,
                static_cast<long long>(platform.messages.shown.size()));

    if (form->baseData()) form->baseData()->fileSaveFlag = true;
    return 0;
}
