// Opens the printing dialog on a real-time sized data set (500,000 points,
// three channels) from the list tab and prints the time until it shows, the
// time to drop its range list down, and the time to rebuild the information
// when the whole set is chosen. Runs on the offscreen platform with the
// recording printer.
#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchSupport.h"
#include "print/PrintDialog.h"
#include "support/RecordingPrinter.h"

namespace {

double milliseconds(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    BenchSupport::OffscreenApplication app(argc, argv);
    RecordingPrinter printer;
    Platform::setPrinter(&printer);

    constexpr int kPoints = 500000;
    const auto data = BenchSupport::makeDataSet(kPoints);

    QElapsedTimer open;
    open.start();
    PrintDialog form;
    form.prepare(PrintDialog::ListKind, {}, data);
    form.show();
    QCoreApplication::processEvents();
    const double openMs = milliseconds(open);

    QElapsedTimer drop;
    drop.start();
    form.listEndCombo->showPopup();
    QCoreApplication::processEvents();
    form.listEndCombo->hidePopup();
    const double dropMs = milliseconds(drop);

    QElapsedTimer whole;
    whole.start();
    form.listEndCombo->setCurrentIndex(kPoints - 1);
    const double wholeMs = milliseconds(whole);

    std::printf("bench_print: %d points, %d channels, list tab\n", data->size(),
                data->dataValueCount());
    std::printf("  dialog shown:          %.1f ms (range %d to %d, %lld list entries)\n", openMs, 1,
                100, static_cast<long long>(form.listStartCombo->count()));
    std::printf("  range list drop-down:  %.1f ms\n", dropMs);
    std::printf("  whole range chosen:    %.1f ms (statistics of %d points)\n", wholeMs,
                form.rangeEnd());
    std::printf("  page estimate:         %d pages\n", form.pageCount());
    Platform::setPrinter(nullptr);
    return 0;
}
