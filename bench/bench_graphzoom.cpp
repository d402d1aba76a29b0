// Zooms the graph of a real-time sized data set (500,000 points, three
// channels) by the mouse wheel about the cursor and, as the yardstick, by the
// time zoom button, each step with its redraw of the three channels; prints
// both and their ratio.
#include <QWheelEvent>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"
#include "display/GraphView.h"

namespace {

using namespace BenchSupport;

constexpr int POINTS = 500000;
constexpr int STEPS = 40;
constexpr double WHEEL_TARGET_MS = 20;

// The median of STEPS runs of `step`, which alternates in and out so that
// every run draws about the same range.
template <typename Step>
Timing alternating(Step&& step) {
    return medianOfRuns(STEPS, [&](int k) { step(k % 2 == 0); });
}

}  // namespace

int main(int argc, char** argv) {
    OffscreenApplication app(argc, argv);
    BenchPlatform platform;

    GraphView graph;
    // About the graph page of a data window in a 1600 × 1000 main window.
    graph.resize(1500, 860);
    graph.setDispChangeEnabled(true);
    graph.setData(loggerSet(POINTS, graphShape()));
    graph.show();
    QCoreApplication::processEvents();

    // Zoomed in a little first, so that neither way stops at a limit.
    for (int k = 0; k < 5; ++k) graph.runOperation(GraphView::Operation::DateZoomIn);

    const Timing button = alternating([&](bool in) {
        graph.runOperation(in ? GraphView::Operation::DateZoomIn
                              : GraphView::Operation::DateZoomOut);
    });

    GraphPictureBox* picture = graph.graphPicture(2);
    const QPointF mouse(picture->width() * 0.3, picture->height() * 0.5);
    const Timing wheel = alternating([&](bool in) {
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
        wheel.wallMs, wheel.cpuMs, WHEEL_TARGET_MS, verdict(wheel.wallMs <= WHEEL_TARGET_MS));
    std::printf("  wheel / button: %.2f (CPU %.2f)\n", wheel.wallMs / button.wallMs,
                wheel.cpuMs / button.cpuMs);
    return 0;
}
