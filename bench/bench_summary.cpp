// Times the summary of a real-time sized data set (500,000 points: a
// temperature, a humidity and a voltage channel, with gaps and limits the
// temperature crosses often) and the same figures computed by pandas from the
// same values; checks both agree.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "data/DataSummary.h"

namespace {

using namespace BenchSupport;

// Size of the set, and the upper and lower limits given to the first channel's excursion count.
constexpr int kPoints = 500000;
constexpr double kUpper = 24;
constexpr double kLower = 16;
// A gap of an hour every this many points.
constexpr int kGapEvery = 50000;

// Seconds since the first point, the mark and the three channels as the list
// shows them, a point at a time, for the pandas side.
bool writePoints(const DataSet& data, const QString& path) {
    // Five doubles per point, row after row: seconds, mark, then the three channel values.
    std::vector<double> rows(static_cast<std::size_t>(data.size()) * 5);
    std::vector<double> values(static_cast<std::size_t>(data.size()));
    // Point numbers are counted from 1, so the first stamp is the origin of the seconds column.
    const double first = data.recDate->storedNumber(1);
    for (int i = 1; i <= data.size(); ++i) {
        double* row = rows.data() + static_cast<std::size_t>(i - 1) * 5;
        // Seconds are rounded to the millisecond, as differences rounds its times, so both sides
        // compare equal stamps: 1.0004 s becomes 1.
        row[0] = std::round((data.recDate->storedNumber(i) - first) / DateTimeSerial::ONE_SECOND *
                            1000) /
                 1000;
        row[1] = data.dataType->storedNumber(i);
    }
    for (int c = 1; c <= 3; ++c) {
        // Each channel's converted values for the whole range fill one column, columns 2 to 4 for
        // c = 1 to 3.
        data.dataValue(c)->convertedNumbers(1, data.size(), values.data());
        for (std::size_t i = 0; i < values.size(); ++i) rows[i * 5 + 1 + c] = values[i];
    }
    QFile file(path);
    // The doubles are written raw in the machine's byte order with no header, so the pandas side
    // must read the same five-column layout.
    const auto bytes = static_cast<qint64>(rows.size() * sizeof(double));
    // False when the file cannot be opened or the write comes up short.
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(rows.data()), bytes) == bytes;
}

bool near(double a, double b) {
    // A relative tolerance of 1e-9 that never drops below an absolute 1e-9: for b = 1000 the
    // allowance is 1e-6, for b = 0.5 it is 1e-9.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// The figures both sides computed that differ, by name; empty when they agree.
QStringList differences(const DataSummary::Summary& s, const QJsonArray& pandas) {
    QStringList differ;
    // Each differing figure is recorded with both values at 17 significant digits, enough to show
    // the last bit of a double.
    const auto check = [&differ](const QString& name, double ours, double theirs) {
        if (!near(ours, theirs))
            differ << QStringLiteral("%1 %2 / %3")
                          .arg(name)
                          .arg(ours, 0, 'g', 17)
                          .arg(theirs, 0, 'g', 17);
    };
    for (int c = 0; c < 3; ++c) {
        const DataSummary::Channel& ch = s.channels[static_cast<std::size_t>(c)];
        const QJsonObject p = pandas.at(c).toObject();
        const QString n = QStringLiteral("channel %1 ").arg(c + 1);
        check(n + QStringLiteral("count"), ch.count, p.value(u"count").toDouble());
        check(n + QStringLiteral("min"), ch.min, p.value(u"min").toDouble());
        check(n + QStringLiteral("max"), ch.max, p.value(u"max").toDouble());
        check(n + QStringLiteral("mean"), ch.mean, p.value(u"mean").toDouble());
        check(n + QStringLiteral("std"), ch.standardDeviation, p.value(u"std").toDouble());
        // All times are counted from the first channel's first stamp, as in writePoints.
        const double first = s.channels[0].firstTime;
        const auto seconds = [first](double t) {
            return std::round((t - first) / DateTimeSerial::ONE_SECOND * 1000) / 1000;
        };
        check(n + QStringLiteral("min time"), seconds(ch.minTime), p.value(u"min_time").toDouble());
        check(n + QStringLiteral("max time"), seconds(ch.maxTime), p.value(u"max_time").toDouble());
        check(n + QStringLiteral("last"), seconds(ch.lastTime), p.value(u"last").toDouble());
    }
    const DataSummary::Channel& t = s.channels[0];
    const QJsonObject p = pandas.at(0).toObject();
    for (const bool upper : {true, false}) {
        const DataSummary::LimitSide& side = upper ? t.above : t.below;
        const QJsonObject q = p.value(upper ? u"above" : u"below").toObject();
        const QString n = upper ? QStringLiteral("above ") : QStringLiteral("below ");
        check(n + QStringLiteral("count"), side.count, q.value(u"count").toDouble());
        check(n + QStringLiteral("seconds"), side.seconds, q.value(u"seconds").toDouble());
        // Without a longest run, 0 is compared, so pandas must report 0 for a side without
        // excursions.
        check(n + QStringLiteral("longest points"), side.longest ? side.longest->points : 0,
              q.value(u"longest_points").toDouble());
        check(n + QStringLiteral("longest first"), side.longest ? side.longest->firstPoint : 0,
              q.value(u"longest_first").toDouble());
        // The extreme is compared only when a longest run exists.
        if (side.longest)
            check(n + QStringLiteral("longest extreme"), side.longest->extreme,
                  q.value(u"longest_extreme").toDouble());
    }
    check(QStringLiteral("mkt"), t.meanKineticTemperature.value_or(0), p.value(u"mkt").toDouble());
    return differ;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchPlatform platform;
    SetShape shape;
    shape.codes = {11, 13, 16};
    shape.noisy = true;
    auto data = std::make_shared<DataSet>();
    addChannels(*data, shape);
    addPoints(*data, kPoints, shape);
    // Gaps: the time stamps jump an hour every kGapEvery points.
    auto times = std::make_shared<Series>();
    times->kind.setCode(1);
    for (int i = 1; i <= kPoints; ++i)
        times->addOneData(
            CellValue::fromDate(data->recDate->storedNumber(i) +
                                (i - 1) / kGapEvery * 3600 * DateTimeSerial::ONE_SECOND));
    // The shifted series replaces the stamps that addPoints wrote.
    data->recDate = times;
    data->hardStatus->interval = 1;
    data->hardStatus->intervalUnit = IntervalUnit::Seconds;
    data->setDataWindowType(2);

    DataSummary::Options options;
    // The excursion figures printed and compared below are those of channels[0].
    options.limits[1] = DataSummary::Limits{kUpper, kLower};
    DataSummary::Summary summary;
    // The median of 21 runs is reported; summary keeps the result of the last run for the
    // comparison.
    const Timing ours = medianOfRuns(21, [&] { summary = DataSummary::summarise(*data, options); });
    const DataSummary::Channel& t = summary.channels[0];
    std::printf("bench_summary: %d points, 3 channels (temperature, humidity, voltage)\n", kPoints);
    std::printf(
        "  summarise: %.2f ms median wall, %.2f ms CPU, %.2f ms best (target <= 20 ms: %s)\n",
        ours.wallMs, ours.cpuMs, ours.bestWallMs, verdict(ours.wallMs <= 20));
    std::printf(
        "  channel 1: %d excursions above %.0f (%.0f s), %d below %.0f (%.0f s), MKT %.3f\n",
        t.above.count, kUpper, t.above.seconds, t.below.count, kLower, t.below.seconds,
        t.meanKineticTemperature.value_or(0));

    QTemporaryDir folder;
    // The folder and the file in it are removed when folder goes out of scope at return.
    const QString path = folder.filePath(QStringLiteral("points.f64"));
    if (!writePoints(*data, path)) {
        std::printf("  pandas: the points could not be written: skipped\n");
        return 0;
    }
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(SUMMARY_PANDAS_SCRIPT), path, QString::number(summary.intervalSeconds),
         QString::number(kUpper), QString::number(kLower), QString::number(options.deltaHOverR),
         QStringLiteral("7")});
    // Waits at most 600000 ms for the script.
    python.waitForFinished(600000);
    const QJsonObject result = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // A failed run or output that is not a JSON object skips the comparison, and the program still
    // exits with 0.
    if (python.exitCode() != 0 || result.isEmpty()) {
        std::printf(
            "  pandas: not run (%s): skipped; `make bench` installs python3-pandas\n",
            qPrintable(
                QString::fromUtf8(python.readAllStandardError()).trimmed().section(u'\n', -1)));
        return 0;
    }
    const double pandasMs = result.value(u"seconds").toDouble() * 1000;
    // The divisor has a floor of 1e-6 ms, so a zero median cannot divide by zero.
    const double ratio = pandasMs / std::max(ours.wallMs, 1e-6);
    const QStringList differ = differences(summary, result.value(u"channels").toArray());
    std::printf("  pandas %s: %.2f ms median (loading not timed)\n",
                qPrintable(result.value(u"pandas").toString()), pandasMs);
    std::printf("  ratio: %.1f x faster than pandas (goal at least 5%s)\n", ratio,
                missed(ratio >= 5));
    std::printf("  figures: %s\n", differ.isEmpty()
                                       ? "the same on both sides"
                                       : qPrintable(differ.join(QStringLiteral("; "))));
    // ok only when the time target, the ratio and the agreement all hold.
    std::printf("  verdict: %s\n",
                ours.wallMs <= 20 && ratio >= 5 && differ.isEmpty() ? "ok" : "OVER TARGET");
    return 0;
}
