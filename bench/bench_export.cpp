// Exports the graph page of three channels of 500,000 points at 1920 x 1080
// and prints: the PNG export against its yardstick, one full redraw of the
// same three pictures plus encoding an image of the same size, and the SVG
// export's time and size.
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "display/GraphExport.h"
#include "display/GraphPictureDrawing.h"
#include "display/GraphView.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"

namespace {

using namespace BenchSupport;

constexpr int POINTS = 500000;
constexpr int RUNS = 15;
const QSize EXPORT_SIZE(1920, 1080);
constexpr double PNG_TARGET_MS = 150;
constexpr double PNG_TARGET_RATIO = 2;
constexpr double SVG_TARGET_MS = 300;
constexpr double SVG_TARGET_MB = 2;

// The median of `RUNS` runs of `work`, in milliseconds.
template <typename Work>
double medianMs(Work&& work) {
    return medianOfRuns(RUNS, work).wallMs;
}

std::shared_ptr<DataSet> exportedSet() {
    SetShape shape = graphShape();
    shape.noisy = true;
    auto data = loggerSet(POINTS, shape);
    data->setDataWindowType(2);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    OffscreenApplication app(argc, argv);
    BenchPlatform platform;
    QTemporaryDir dir;

    GraphView graph;
    graph.resize(1600, 900);
    graph.setData(exportedSet());
    graph.show();
    QCoreApplication::processEvents();

    // The yardstick: the three pictures of the export drawn once more, each a
    // third of its height, and an image of the export's size encoded as the
    // export encodes it.
    std::vector<QImage> pictures(3);
    const double redrawMs = medianMs([&] {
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
    const double encodeMs = medianMs([&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        GraphExport::writePng(sample, buffer);
    });
    const double yardstickMs = redrawMs + encodeMs;

    const QString png = dir.filePath(QStringLiteral("graph.png"));
    const double pngMs =
        medianMs([&] { GraphExport::savePng(GraphExport::renderImage(graph, EXPORT_SIZE), png); });
    const double renderMs = medianMs([&] { GraphExport::renderImage(graph, EXPORT_SIZE); });
    const QString svg = dir.filePath(QStringLiteral("graph.svg"));
    const double svgMs = medianMs([&] { GraphExport::saveSvg(graph, EXPORT_SIZE, svg); });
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
