// Builds a real-time sized data set (500,000 points, three channels) point by
// point and reads every point back as the display does; prints the time of
// each phase and the memory the set takes.
#include <sys/resource.h>

#include <cstdio>

#include "BenchSupport.h"

namespace {

using namespace BenchSupport;

// ru_maxrss, as this figure was first taken.
long maxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    constexpr int kPoints = 500000;

    const long before = maxResidentKilobytes();
    DataSet data;
    addChannels(data);

    const auto addStart = Clock::now();
    addPoints(data, kPoints);
    const double addSeconds = secondsSince(addStart);
    const long afterAdd = maxResidentKilobytes();

    const auto readStart = Clock::now();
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
