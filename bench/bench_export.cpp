// Exports the graph page of three channels of 500,000 points at 1920 x 1080
// and prints: the PNG export against its yardstick, one full redraw of the
// same three pictures plus encoding an image of the same size, and the SVG
// export's time and size.
#include <time.h>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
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
#include "display/GraphExport.h"
#include "display/GraphPictureDrawing.h"
#include "display/GraphView.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"

namespace {

constexpr int POINTS = 500000;
constexpr int RUNS = 15;
const QSize EXPORT_SIZE(1920, 1080);
constexpr double PNG_TARGET_MS = 150;
constexpr double PNG_TARGET_RATIO = 2;
constexpr double SVG_TARGET_MS = 300;
constexpr double SVG_TARGET_MB = 2;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The median of `RUNS` runs of `work`, in milliseconds.
double median(const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < RUNS; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
        // Noisy, so that every pixel column holds a rising and a falling run.
        const double noise = ((i % 101) * 37 % 101) * 0.01;
        data->dataValue(1)->addOneData(20 + 5 * std::sin(i * 0.001) + noise);
        data->dataValue(2)->addOneData(50 + 20 * std::cos(i * 0.0007) + noise);
        data->dataValue(3)->addOneData(10 + 0.001 * (i % 1000) + noise);
    }
    LoggerStatus status;
    status.model.setModel(3);
    status.loggerName = QStringLiteral("BNCH");
    data->hardStatus = std::make_shared<LoggerStatus>(status);
    data->setDataWindowType(2);
    return data;
}

const char* verdict(bool ok) {
    return ok ? "ok" : "OVER TARGET";
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QtSettingsStore settings(dir.path());
    Platform::setSettings(&settings);

    GraphView graph;
    graph.resize(1600, 900);
    graph.setData(makeDataSet());
    graph.show();
    QCoreApplication::processEvents();

    // The yardstick: the three pictures of the export drawn once more, each a
    // third of its height, and an image of the export's size encoded as the
    // export encodes it.
    std::vector<QImage> pictures(3);
    const double redrawMs = median([&] {
        TimeAxis date = graph.graphDateTimeSub();
        for (int c = 1; c <= 3; ++c) {
            ValueAxis value = *graph.graphValueSub().items(c);
            pictures[static_cast<std::size_t>(c - 1)] =
                drawGraphPicture(graph.pictureInput(c, QSize(EXPORT_SIZE.width(), 360)), date,
                                 value, graph.seriesCopies())
                    .image;
        }
    });
    const QImage sample = GraphExport::renderImage(graph, EXPORT_SIZE);
    const double encodeMs = median([&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        GraphExport::writePng(sample, buffer);
    });
    const double yardstickMs = redrawMs + encodeMs;

    const QString png = dir.filePath(QStringLiteral("graph.png"));
    const double pngMs =
        median([&] { GraphExport::savePng(GraphExport::renderImage(graph, EXPORT_SIZE), png); });
    const double renderMs = median([&] { GraphExport::renderImage(graph, EXPORT_SIZE); });
    const QString svg = dir.filePath(QStringLiteral("graph.svg"));
    const double svgMs = median([&] { GraphExport::saveSvg(graph, EXPORT_SIZE, svg); });
    const double svgMb = QFileInfo(svg).size() / (1024.0 * 1024.0);

    std::printf("Graph export of %d points x 3 channels at %d x %d px\n", POINTS,
                EXPORT_SIZE.width(), EXPORT_SIZE.height());
    std::printf("  yardstick: full redraw %.1f ms + PNG encoding %.1f ms = %.1f ms (median)\n",
                redrawMs, encodeMs, yardstickMs);
    std::printf(
        "  PNG export to a file: %7.1f ms median = %.2f x the yardstick"
        "  (target <= %.0f x and <= %.0f ms: %s)\n",
        pngMs, pngMs / yardstickMs, PNG_TARGET_RATIO, PNG_TARGET_MS,
        verdict(pngMs <= PNG_TARGET_RATIO * yardstickMs && pngMs <= PNG_TARGET_MS));
    std::printf("    of which the picture %.1f ms, its encoding and safe write %.1f ms\n", renderMs,
                pngMs - renderMs);
    std::printf(
        "  SVG export to a file: %7.1f ms median = %.2f x the yardstick, %.2f MB"
        "  (target <= %.0f ms and <= %.0f MB: %s)\n",
        svgMs, svgMs / yardstickMs, svgMb, SVG_TARGET_MS, SVG_TARGET_MB,
        verdict(svgMs <= SVG_TARGET_MS && svgMb <= SVG_TARGET_MB));
    return 0;
}
