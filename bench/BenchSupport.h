#pragma once

// What the benchmarks share: the clocks and the median of repeated runs, the
// word printed beside a target, the readers of the process's memory, the
// real-time sized data set they measure on, and the platform a windowed
// benchmark runs on (offscreen, settings in a folder of their own, messages
// answered by script).

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"
#include "support/ScriptedMessageBoxes.h"

namespace BenchSupport {

// ---- time --------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU time of this thread: what the figures would be on an idle machine.
inline double threadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Processor time of the whole process: on a machine shared with other work it
// moves far less than the wall clock.
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The upper middle of `values`, 0 when there are none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
    double bestWallMs = 0;
};

// The medians of `runs` runs of `work`, wall clock and this thread's CPU time,
// and the fastest run. `work` may take the run's number, from 0.
template <typename Work>
Timing medianOfRuns(int runs, Work&& work) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int k = 0; k < runs; ++k) {
        const auto start = Clock::now();
        const double startCpu = threadCpuMilliseconds();
        if constexpr (std::is_invocable_v<Work&, int>)
            work(k);
        else
            work();
        cpu.push_back(threadCpuMilliseconds() - startCpu);
        wall.push_back(millisecondsSince(start));
    }
    Timing t;
    t.wallMs = median(wall);
    t.cpuMs = median(cpu);
    t.bestWallMs = wall.empty() ? 0 : *std::min_element(wall.begin(), wall.end());
    return t;
}

// ---- verdicts ------------------------------------------------------------------

// Beside a target: "(target <= 20 ms: ok)".
inline const char* verdict(bool met) {
    return met ? "ok" : "OVER TARGET";
}

// Appended to a goal: "(goal at most 1.05, MISSED)".
inline const char* missed(bool met) {
    return met ? "" : ", MISSED";
}

// ---- memory --------------------------------------------------------------------

// A "Field:" line of /proc/self/status in kB, 0 when it is not there.
inline long statusKilobytes(const char* field) {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, length) == 0) {
                std::sscanf(line + length, " %ld", &kb);
                break;
            }
        std::fclose(f);
    }
    return kb;
}

// The process's peak resident size (VmHWM). Unlike ru_maxrss it starts anew
// with exec, so a measuring process does not inherit the peak of its parent.
inline long peakKilobytes() {
    return statusKilobytes("VmHWM:");
}

// Starts the peak resident size anew at the present size.
inline bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

inline long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---- the data set ----------------------------------------------------------------

// Three channels of slow waves, one point a second: channel 1 is 20 + 5 sin,
// channel 2 50 + 20 cos, channel 3 a saw tooth of 1000 points from 10.
// Benchmarks keep the shape their figures were first taken on.
struct SetShape {
    std::array<int, 3> codes{11, 13, 14};
    double start = DateTimeSerial::dateSerial(2026, 12, 12);
    // The rise of channel 3 from one point to the next.
    double sawStep = 0.001;
    // Every channel with up to 1.0 of noise, so that every pixel column holds
    // a rising and a falling run.
    bool noisy = false;
    // The point (from 0) where channel 1 jumps 30 up, -1 for none.
    int spikeAt = -1;
};

inline void addChannels(DataSet& data, const SetShape& shape = {}) {
    for (const int code : shape.codes) {
        auto channel = std::make_shared<Series>();
        channel->kind.setCode(code);
        data.dataValueAdd(channel);
    }
}

inline void addPoints(DataSet& data, int points, const SetShape& shape = {}) {
    for (int i = 0; i < points; ++i) {
        data.recDate->addOneData(CellValue::fromDate(shape.start + i * DateTimeSerial::ONE_SECOND));
        data.dataType->addOneData(i == 0 ? 1 : 0);
        const double noise = shape.noisy ? ((i % 101) * 37 % 101) * 0.01 : 0.0;
        const double spike = i == shape.spikeAt ? 30 : 0;
        data.dataValue(1)->addOneData(20 + 5 * std::sin(i * 0.001) + (noise + spike));
        data.dataValue(2)->addOneData(50 + 20 * std::cos(i * 0.0007) + noise);
        data.dataValue(3)->addOneData(10 + shape.sawStep * (i % 1000) + noise);
    }
}

inline std::shared_ptr<DataSet> makeDataSet(int points, const SetShape& shape = {}) {
    auto data = std::make_shared<DataSet>();
    addChannels(*data, shape);
    addPoints(*data, points, shape);
    return data;
}

// The graphs' set: temperature, humidity and a second temperature, so that
// all three are drawn.
inline SetShape graphShape() {
    SetShape shape;
    shape.codes = {11, 13, 11};
    return shape;
}

// The list's and the file's set: temperature, humidity and dew point from
// 9:00, channel 3 moving in hundredths as the file writes them.
inline SetShape listShape() {
    SetShape shape;
    shape.start = DateTimeSerial::serial({2026, 12, 12, 9, 0, 0});
    shape.sawStep = 0.01;
    return shape;
}

// A temperature/humidity logger as the identification leaves it.
inline LoggerStatus benchLogger() {
    LoggerStatus status;
    status.model.setModel(3);
    status.loggerName = QStringLiteral("BNCH");
    return status;
}

// A set from that logger.
inline std::shared_ptr<DataSet> loggerSet(int points, const SetShape& shape) {
    auto data = makeDataSet(points, shape);
    data->hardStatus = std::make_shared<LoggerStatus>(benchLogger());
    return data;
}

// ---- the platform ----------------------------------------------------------------

// The windows are measured without a screen, like the tests, unless the
// caller chose a platform.
class OffscreenDefault {
  protected:
    OffscreenDefault() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

class OffscreenApplication : private OffscreenDefault, public QApplication {
  public:
    OffscreenApplication(int& argc, char** argv) : QApplication(argc, argv) {}
};

// Settings in a temporary folder and message boxes answered by script, bound
// for as long as it lives.
class BenchPlatform {
  public:
    BenchPlatform() : settings_(settingsDir_.path()) {
        Platform::setSettings(&settings_);
        Platform::setMessages(&messages);
    }
    ~BenchPlatform() {
        Platform::setMessages(nullptr);
        Platform::setSettings(nullptr);
    }
    BenchPlatform(const BenchPlatform&) = delete;
    BenchPlatform& operator=(const BenchPlatform&) = delete;

    QString settingsPath() const { return settingsDir_.path(); }

    ScriptedMessageBoxes messages;

  private:
    QTemporaryDir settingsDir_;
    QtSettingsStore settings_;
};

}  // namespace BenchSupport
