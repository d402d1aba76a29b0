// Draws the overlay of four data sets of 500,000 points (a week apart, laid
// over each other by start, one temperature line each) anew at the size of a
// an overlay window in a 1600 × 1000 main window and, as the yardstick in the
// same run, a data window's graph of one such set with four channels; prints
// both medians, their ratio and the verdict against 20 ms.
#include <QListWidget>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "display/GraphView.h"
#include "display/OverlayWindow.h"

namespace {

using namespace BenchSupport;

constexpr int POINTS = 500000;
constexpr int SETS = 4;
constexpr int RUNS = 30;
constexpr double REDRAW_TARGET_MS = 20;

// A logger's set of `shape` with a fourth channel, another temperature.
std::shared_ptr<DataSet> fourChannels(const SetShape& shape) {
    auto data = loggerSet(POINTS, shape);
    auto fourth = std::make_shared<Series>();
    fourth->kind.setCode(11);
    for (int i = 0; i < POINTS; ++i) fourth->addOneData(15 + 3 * std::cos(i * 0.0003));
    data->dataValueAdd(fourth);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    OffscreenApplication app(argc, argv);
    BenchPlatform platform;

    std::vector<std::shared_ptr<DataSet>> sets;
    for (int k = 0; k < SETS; ++k) {
        SetShape shape = graphShape();
        shape.start += 7 * k;
        shape.noisy = true;
        sets.push_back(loggerSet(POINTS, shape));
    }

    OverlayWindow overlay;
    overlay.resize(1500, 860);
    overlay.show();
    for (const auto& s : sets) overlay.addSet(s);
    overlay.setAlignment(OverlayAlignment::Start);
    // One line a set: each set's first temperature.
    for (int line = 0; line < static_cast<int>(overlay.overlay().lines().size()); ++line)
        if (overlay.overlay().lines()[static_cast<std::size_t>(line)].channel != 1)
            overlay.setLineTicked(line, false);
    QCoreApplication::processEvents();
    const Timing overlayDraw = medianOfRuns(RUNS, [&] { overlay.redraw(); });

    GraphView graph;
    graph.resize(1500, 860);
    graph.setDispChangeEnabled(true);
    SetShape shape = graphShape();
    shape.noisy = true;
    graph.setData(fourChannels(shape));
    graph.show();
    QCoreApplication::processEvents();
    const Timing graphDraw = medianOfRuns(RUNS, [&] { graph.drawAllGraphs(); });

    const QSize size = overlay.picture()->size();
    std::printf(
        "Overlay of %d sets x %d points, %zu lines drawn (picture %d x %d px), median of "
        "%d redraws\n",
        SETS, POINTS, overlay.overlay().drawnLines().size(), size.width(), size.height(), RUNS);
    std::printf("  data window graph, 1 set x 4 channels (yardstick): %7.2f ms (CPU %.2f ms)\n",
                graphDraw.wallMs, graphDraw.cpuMs);
    std::printf(
        "  overlay full redraw:                               %7.2f ms (CPU %.2f ms)  "
        "(target <= %.0f ms: %s)\n",
        overlayDraw.wallMs, overlayDraw.cpuMs, REDRAW_TARGET_MS,
        verdict(overlayDraw.wallMs <= REDRAW_TARGET_MS));
    std::printf("  overlay / graph: %.2f (CPU %.2f)\n", overlayDraw.wallMs / graphDraw.wallMs,
                overlayDraw.cpuMs / graphDraw.cpuMs);
    return 0;
}
