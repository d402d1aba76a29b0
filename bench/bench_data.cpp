// Builds a real-time sized data set (500,000 points, three channels) point by
// point and reads every point back as the display does; prints the time of
// each phase and the memory the set takes.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    constexpr int kPoints = 500000;
    constexpr int kCodes[] = {11, 13, 14};

    const long before = peakKilobytes();
    DataSet data;
    for (int code : kCodes) {
        auto channel = std::make_shared<Series>();
        channel->kind.setCode(code);
        data.dataValueAdd(channel);
    }

    const auto addStart = std::chrono::steady_clock::now();
    const double start = DateTimeSerial::dateSerial(2026, 12, 12);
    for (int i = 0; i < kPoints; ++i) {
        data.recDate->addOneData(CellValue::fromDate(start + i * DateTimeSerial::ONE_SECOND));
        data.dataType->addOneData(i == 0 ? 1 : 0);
        data.dataValue(1)->addOneData(20 + 5 * std::sin(i * 0.001));
        data.dataValue(2)->addOneData(50 + 20 * std::cos(i * 0.0007));
        data.dataValue(3)->addOneData(10 + 0.001 * (i % 1000));
    }
    const double addSeconds = secondsSince(addStart);
    const long afterAdd = peakKilobytes();

    const auto readStart = std::chrono::steady_clock::now();
    double sum = 0;
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        const Series& channel = *data.dataValue(c);
        for (int i = 1; i <= channel.size(); ++i) sum += channel.convertedValue(i).toDouble();
    }
    for (int i = 1; i <= data.size(); ++i) sum += data.recDate->baseValue(i).toDouble();
    const double readSeconds = secondsSince(readStart);

    const Series& first = *data.dataValue(1);
    const double rowBytes = sizeof(SeriesPoint) * static_cast<double>(first.lastSlot() + 1);
    std::printf("bench_data: %d points, %d channels (+ time stamps and marks)\n", data.size(),
                data.dataValueCount());
    std::printf("  add:  %.3f s (addOneData on 5 series)\n", addSeconds);
    std::printf(
        "  read: %.3f s (convertedValue of every channel point, baseValue of every time stamp)\n",
        readSeconds);
    std::printf(
        "  rows: %zu bytes per slot, %d slots per series, %.1f bytes per point per channel\n",
        sizeof(SeriesPoint), first.lastSlot() + 1, rowBytes / first.size());
    std::printf("  peak memory growth: %.1f MB (%.1f bytes per point per series incl. regrowth)\n",
                (afterAdd - before) / 1024.0, (afterAdd - before) * 1024.0 / (5.0 * kPoints));
    std::printf("  checksum %.3f\n", sum);
    return 0;
}
