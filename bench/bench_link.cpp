// A full memory download's worth of traffic through the transport: 30 "21"
// commands of 1000 items each against the simulated logger on a real
// pseudo-terminal, without wire pacing. Reports the transport's own time per
// command beyond its fixed waits (50 ms before each command, 1 ms per byte
// written) and checks that every response arrived whole and once.
//
// Two runs: one on the system clock, where the own time is the wall time
// beyond the nominal waits (the waits end on a millisecond tick, so they may
// run short of nominal and flatter this figure), and one on a clock that moves
// 1 ms at every read, where the waits cost next to nothing and the wall time
// is the transport's own time (polls, reads, the peer's answers).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"
#include "LoggerSimulator.h"
#include "core/ApplicationStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "platform/Platform.h"
#include "platform/SerialPortResolver.h"
#include "support/FakeClock.h"

namespace {

constexpr int kCommands = 30;
constexpr int kBlock = 1000;
constexpr double kGoalMs = 5.0;

QString hex4(int v) {
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

struct Result {
    double totalMs = 0;
    double fixedMs = 0;
    int differing = 0;
    bool finished = false;
};

Result run(LoggerSimulator& sim) {
    auto list = std::make_shared<JobCommands>();
    int bytesWritten = 0;
    for (int i = 0; i < kCommands; ++i) {
        const QString code = QStringLiteral("21");
        const QString frame =
            JobRunner::buildFrame(code, hex4(i * kBlock + 1) + hex4((i + 1) * kBlock));
        list->addOutCommand(code, frame, QString());
        bytesWritten += static_cast<int>(frame.size());
    }

    Result r;
    SerialTransport& transport = JobRunner::transport();
    transport.onJobFinished = [&] { r.finished = true; };
    transport.portSetting(ApplicationStatus::portNumber);

    QElapsedTimer timer;
    timer.start();
    transport.comStart(list);
    while (!r.finished && timer.elapsed() < 60000) QCoreApplication::processEvents();
    r.totalMs = timer.nsecsElapsed() / 1e6;
    transport.portClose();
    r.fixedMs = kCommands * 50.0 + bytesWritten * 1.0;

    for (int i = 0; i < kCommands; ++i) {
        QString expected = QStringLiteral("21 ");
        for (int slot = i * kBlock + 1; slot <= (i + 1) * kBlock; ++slot)
            expected += sim.memoryItemText(slot) + u',';
        expected += u'\r';
        if (list->items(i).inCommandStr != expected) ++r.differing;
    }
    return r;
}

bool report(const char* title, const Result& r, double ownMs, bool judge) {
    std::printf("bench_link [%s]: %d commands of %d items in %.1f ms; own time per command %.2f ms",
                title, kCommands, kBlock, r.totalMs, ownMs);
    if (judge)
        std::printf(" (goal under %.1f ms%s)", kGoalMs, BenchSupport::missed(ownMs < kGoalMs));
    std::printf("; responses whole and once: %s\n", r.finished && r.differing == 0 ? "yes" : "NO");
    return r.finished && r.differing == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    LoggerSimulator sim(SimLoggerModel::QM610_V);
    if (!sim.open()) {
        std::fprintf(stderr, "bench_link: no pseudo-terminal: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    LoggerSimulator::Recording recording;
    recording.points = kCommands * kBlock;
    recording.interval = 1;
    if (!sim.fillMemory(recording)) {
        std::fprintf(stderr, "bench_link: the simulated memory does not take the recording\n");
        return 1;
    }
    SerialPortResolver::registerPath(1, sim.portPath());
    ApplicationStatus::portNumber = 1;

    const Result wall = run(sim);
    bool ok = report("system clock", wall, (wall.totalMs - wall.fixedMs) / kCommands, false);

    // Each read of the counter is a millisecond later.
    FakeClock stepping;
    Platform::setClock(&stepping);
    const Result own = run(sim);
    Platform::setClock(nullptr);
    ok = report("waits collapsed", own, own.totalMs / kCommands, true) && ok;
    return ok ? 0 : 1;
}
