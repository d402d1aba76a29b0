// Copying the whole list of a real-time set of 500,000 points and three
// channels (Ctrl+A, Ctrl+C), against a yardstick measured in the same run: a
// plain loop that formats the same cells with the same functions into one
// UTF-8 text, with no view, no selection and no clipboard. Prints the time
// of each (processor time, least of five runs, which other work on a shared
// machine disturbs far less than the wall clock; the wall clock beside it),
// their ratio, and the peak memory the copy takes beyond what the process held
// before, against the size of the text.
#include <QClipboard>
#include <QMimeData>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"
#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"
#include "display_controls/PointList.h"

namespace {

using namespace BenchSupport;

constexpr int kPoints = 500000;
constexpr int kRuns = 5;
constexpr double kTargetSeconds = 1.0;
constexpr double kTargetMemoryRatio = 3.0;

std::shared_ptr<DataSet> realTimeSet() {
    auto data = makeDataSet(kPoints, listShape());
    // Some points in alarm, so that remarks are written too.
    for (int i = 1; i <= kPoints; i += 97) data->dataValue(1)->setAlarmUpper(i);
    data->hardStatus = std::make_shared<LoggerStatus>();
    data->setDataWindowType(1);
    return data;
}

// The yardstick: the cells formatted as the list formats them, appended to
// one text, in point order.
QByteArray plainText(const DataSet& data) {
    QByteArray out;
    const Catalogue& l = catalogue();
    const QString timeFormat = l.LANG_0025();
    QStringList formats;
    QString header = l.Lang_REC_NUMBER_NAME() + u'\t' + l.Lang_REC_DATE_NAME();
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        formats.append(data.dataValue(c)->digitFormat());
        header += u'\t' + data.dataValue(c)->kind.title();
    }
    header += u'\t' + l.Lang_REMARKS_NAME() + QStringLiteral("\r\n");
    out += header.toUtf8();
    for (int p = 1; p <= data.size(); ++p) {
        out += QByteArray::number(p);
        out += '\t';
        out += DateTimeSerial::format(data.recDate->baseValue(p).toDouble(), timeFormat).toUtf8();
        for (int c = 1; c <= data.dataValueCount(); ++c) {
            out += '\t';
            out += NumberFormat::format(data.dataValue(c)->convertedValue(p).toDouble(),
                                        formats[c - 1])
                       .toUtf8();
        }
        out += '\t';
        out += data.reference(p).toUtf8();
        out += "\r\n";
    }
    return out;
}

struct Least {
    double cpu = 1e9;
    double wall = 1e9;
};

// The least processor time and the least wall time of kRuns runs, seconds.
template <typename Run>
Least timeIt(Run run) {
    Least best;
    for (int i = 0; i < kRuns; ++i) {
        const double cpu = processCpuSeconds();
        const auto wall = Clock::now();
        run();
        best.cpu = std::min(best.cpu, processCpuSeconds() - cpu);
        best.wall = std::min(best.wall, secondsSince(wall));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    OffscreenApplication app(argc, argv);
    const std::shared_ptr<DataSet> data = realTimeSet();
    PointList list;
    list.resize(1200, 600);
    list.show();
    list.setData(data);
    QCoreApplication::processEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Memory first, on a heap that has not yet held such a text.
    clipboard->clear();
    const long before = statusKilobytes("VmRSS:");
    const bool peakReset = resetPeak();
    list.selectAllRows();
    list.copySelection();
    const long peak = statusKilobytes("VmHWM:");
    const qsizetype textBytes = clipboard->mimeData()->data(QStringLiteral("text/plain")).size();
    const double growthMb = (peak - before) / 1024.0;
    const double textMb = textBytes / 1048576.0;

    const Least copy = timeIt([&] {
        clipboard->clear();
        list.selectAllRows();
        list.copySelection();
    });
    clipboard->clear();
    qsizetype plainBytes = 0;
    const Least yardstick = timeIt([&] { plainBytes = plainText(*data).size(); });

    std::printf(
        "bench_copy: list of %d rows, 3 channels, all selected and copied (%.1f MB of "
        "text)\n",
        kPoints, textMb);
    std::printf(
        "  copy (Ctrl+A, Ctrl+C):              cpu %.3f s (wall %.3f s)  (target <= %.1f "
        "s: %s)\n",
        copy.cpu, copy.wall, kTargetSeconds, verdict(copy.cpu <= kTargetSeconds));
    std::printf("  yardstick, same cells in a plain loop: cpu %.3f s (wall %.3f s), %s text\n",
                yardstick.cpu, yardstick.wall,
                plainBytes == textBytes ? "the same size of" : "a different size of");
    std::printf("    -> time %.2f of the yardstick's (wall %.2f)\n", copy.cpu / yardstick.cpu,
                copy.wall / yardstick.wall);
    if (peakReset)
        std::printf(
            "  peak memory of the copy: +%.1f MB = %.2f x the text  (target <= %.0f x: "
            "%s)\n",
            growthMb, growthMb / textMb, kTargetMemoryRatio,
            verdict(growthMb <= kTargetMemoryRatio * textMb));
    else
        std::printf("  peak memory of the copy: not measured (no /proc/self/clear_refs)\n");
    return 0;
}
