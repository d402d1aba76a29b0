// The memory download (job 5) through the real serial binding against the
// simulated logger answering at the wire rate of 115200 baud, from the first
// request to the data set handed to a data window: total time against its
// floor, the wire time of every byte sent and received (10 bits a byte) plus
// the transport's fixed waits (50 ms before each command, 1 ms after each byte
// written).
//
// No logger holds 30,000 points of 8 digits: the loggers with two readings a
// point hold 15,000. The 30,000 points of 8 digits are two full memories of a
// temperature/humidity logger, downloaded one after the other; a full memory
// of a voltage logger (30,000 points of 4 digits) follows for comparison.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "BenchSupport.h"
#include "LoggerSimulator.h"
#include "WireFloor.h"
#include "app/Wiring.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/SerialPortResolver.h"

namespace {

using namespace BenchSupport;

constexpr double kGoal = 1.05;

struct Result {
    int points = 0;
    int commands = 0;
    double totalMs = 0;
    double floorMs = 0;
    bool whole = false;
};

bool idle() {
    const SerialTransport& t = JobRunner::transport();
    return !t.inputTimer.isActive() && !t.comEndTimer.isActive();
}

void runUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer wall;
    wall.start();
    while (!done() && wall.elapsed() < limitMs) QCoreApplication::processEvents();
}

// What the wire and the fixed waits take for the commands of one job.
void addFloor(Result& r, const JobCommands& list) {
    for (int i = 0; i <= list.lastIndex(); ++i) {
        const qsizetype sent = list.items(i).outCommand().size();
        const qsizetype received = list.items(i).inCommandStr.toLatin1().size();
        r.floorMs += WireFloor::commandMs(double(sent)) + WireFloor::answerMs(double(received));
        ++r.commands;
    }
}

// One download of the logger's whole memory, timed to the data set.
Result runDownloads(int runs) {
    Result r;
    std::shared_ptr<DataSet> data;
    QObject context;
    QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::openDataWindow, &context,
                     [&](std::shared_ptr<DataSet> d) {
                         data = std::move(d);
                         // Still job 5's list: job 15 starts after the window.
                         addFloor(r, *JobRunner::commandList());
                     });
    // The status read job 4 would do, without the stop: the memory stays as it is.
    JobRunner::runJob(Job::StatusRead);
    runUntil(idle, 10000);
    const int points = ApplicationStatus::currentStatus().recordedPoints();

    r.whole = true;
    for (int run = 0; run < runs; ++run) {
        data.reset();
        ApplicationStatus::workingStatus() = ApplicationStatus::currentStatus();
        QElapsedTimer timer;
        timer.start();
        JobRunner::runJob(Job::Download);
        runUntil([&] { return data != nullptr || idle(); }, 120000);
        r.totalMs += timer.nsecsElapsed() / 1e6;
        runUntil(idle, 10000);  // job 15
        r.whole = r.whole && data && data->size() == points;
        r.points += data ? data->size() : 0;
    }
    return r;
}

bool report(const char* title, const Result& r) {
    const double ratio = r.totalMs / r.floorMs;
    std::printf(
        "bench_download [%s]: %d points in %d commands: %.1f ms, floor %.1f ms, ratio %.3f "
        "(goal at most %.2f%s); data sets whole: %s\n",
        title, r.points, r.commands, r.totalMs, r.floorMs, ratio, kGoal, missed(ratio <= kGoal),
        r.whole ? "yes" : "NO");
    return r.whole;
}

Result measure(SimLoggerModel model, int modelCode, int runs) {
    auto sim = std::make_unique<LoggerSimulator>(model);
    Result r;
    if (!sim->open()) {
        std::fprintf(stderr, "bench_download: no pseudo-terminal: %s\n",
                     qPrintable(sim->errorString()));
        return r;
    }
    LoggerSimulator::Recording recording;
    recording.points = sim->model().maxPoints;
    recording.interval = 2;
    sim->fillMemory(recording);
    sim->setPacing(true);
    SerialPortResolver::registerPath(1, sim->portPath());
    // As the identification leaves it: the model decides the status read's list.
    LoggerStatus identified;
    identified.model.setModel(modelCode);
    ApplicationStatus::setModelStatus(identified);
    ApplicationStatus::portNumber = 1;
    r = runDownloads(runs);
    JobRunner::transport().portClose();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchPlatform platform;
    const ScriptedMessageBoxes& messages = platform.messages;
    Wiring::registerJobs();

    bool ok = report("2 x 15,000 points of 8 digits", measure(SimLoggerModel::QM630_TH, 3, 2));
    ok = report("30,000 points of 4 digits", measure(SimLoggerModel::QM610_V, 1, 1)) && ok;
    if (!messages.shown.isEmpty())
        std::printf("bench_download: messages shown: %s\n",
                    qPrintable(messages.shown.join(u" | ")));
    return ok && messages.shown.isEmpty() ? 0 : 1;
}
