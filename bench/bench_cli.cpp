// The command line as a user starts it, whole processes against the simulated
// logger answering at the wire rate of 115200 baud on a simulated USB bus, next
// to the window's own figures measured in the same run:
//
// - `tarvik-cli download` of 2 x 15,000 points of 8 digits (two full memories
//   of a temperature/humidity logger, one run after the other): the process
//   from start to exit against the floor of every command it sent (the wire
//   time of each byte, 10 bits a byte, plus the transport's fixed waits of
//   50 ms before each command and 1 ms after each byte written), and its peak
//   resident memory;
// - `tarvik-cli status` against the window's status read (the job the panel's
//   update runs), timed in this process;
// - `tarvik-cli --help`.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "LoggerSimulator.h"
#include "WireFloor.h"
#include "app/Wiring.h"
#include "core/ApplicationStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/SerialPortResolver.h"

namespace {

using namespace BenchSupport;

constexpr double kDownloadGoal = 1.05;
constexpr double kPeakGoalMb = 40;
constexpr double kStatusGoal = 1.2;
constexpr double kStatusAllowanceMs = 100;
constexpr double kHelpGoalMs = 30;

// The floor of what the logger heard and answered while it was listened to.
class FloorMeter {
  public:
    explicit FloorMeter(LoggerSimulator& sim) {
        QObject::connect(&sim, &LoggerSimulator::commandReceived, &context_,
                         [this](const QString& line) {
                             // The line and its carriage return.
                             floorMs += WireFloor::commandMs(double(line.size()) + 1);
                         });
        QObject::connect(&sim, &LoggerSimulator::answerQueued, &context_,
                         [this](const QByteArray& bytes) {
                             floorMs += WireFloor::answerMs(double(bytes.size()));
                         });
    }
    double floorMs = 0;

  private:
    QObject context_;
};

void runUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer wall;
    wall.start();
    while (!done() && wall.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

struct ProcessRun {
    int code = -1;
    double ms = 0;
};

ProcessRun runCli(const QString& bus, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVIK_SIM_BUS"), bus);
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(TARVIK_CLI_BINARY), arguments);
    runUntil([&] { return process.state() == QProcess::NotRunning; }, 300000);
    ProcessRun r;
    r.ms = timer.nsecsElapsed() / 1e6;
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (r.code != 0)
        std::fprintf(stderr, "bench_cli: %s: exit %d: %s\n", qPrintable(arguments.join(u' ')),
                     r.code, process.readAllStandardError().constData());
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchPlatform platform;
    QTemporaryDir bus, files;
    Wiring::registerJobs();
    qputenv("XDG_CONFIG_HOME", platform.settingsPath().toLocal8Bit());

    LoggerSimulator sim(SimLoggerModel::QM630_TH);
    if (!sim.open()) {
        std::fprintf(stderr, "bench_cli: no pseudo-terminal: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    LoggerSimulator::Recording recording;
    recording.points = sim.model().maxPoints;
    recording.interval = 2;
    sim.fillMemory(recording);
    sim.setPacing(true);
    LoggerSimulator::BusIdentity identity;
    identity.com = 1;
    sim.setBusIdentity(identity);
    sim.attachToBus(bus.path());
    bool ok = true;

    // The window's status read, as the panel's update runs it.
    SerialPortResolver::registerPath(1, sim.portPath());
    LoggerStatus identified;
    identified.model.setModel(3);
    ApplicationStatus::setModelStatus(identified);
    ApplicationStatus::portNumber = 1;
    std::vector<double> windowStatus;
    double statusFloor = 0;
    for (int i = 0; i < 5; ++i) {
        FloorMeter floor(sim);
        QElapsedTimer timer;
        timer.start();
        JobRunner::runJob(Job::StatusRead);
        runUntil([] { return !JobRunner::isBusy(); }, 30000);
        windowStatus.push_back(timer.nsecsElapsed() / 1e6);
        statusFloor = floor.floorMs;
    }
    JobRunner::transport().portClose();

    std::vector<double> cliStatus;
    for (int i = 0; i < 5; ++i) {
        const ProcessRun r = runCli(bus.path(), {QStringLiteral("status")});
        ok = ok && r.code == 0;
        cliStatus.push_back(r.ms);
    }
    const double window = median(windowStatus);
    const double cli = median(cliStatus);
    const double statusLimit = kStatusGoal * window + kStatusAllowanceMs;
    std::printf(
        "bench_cli [status]: process %.1f ms, the window's status read %.1f ms (floor %.1f ms), "
        "ratio %.3f; goal at most %.2f x %.1f + %.0f = %.1f ms%s\n",
        cli, window, statusFloor, cli / window, kStatusGoal, window, kStatusAllowanceMs,
        statusLimit, missed(cli <= statusLimit));

    std::vector<double> help;
    for (int i = 0; i < 9; ++i) help.push_back(runCli(bus.path(), {QStringLiteral("--help")}).ms);
    std::printf("bench_cli [--help]: %.1f ms (goal at most %.0f ms%s)\n", median(help), kHelpGoalMs,
                missed(median(help) <= kHelpGoalMs));

    double downloadMs = 0;
    double downloadFloor = 0;
    for (int i = 0; i < 2; ++i) {
        FloorMeter floor(sim);
        const ProcessRun r =
            runCli(bus.path(), {QStringLiteral("download"), QStringLiteral("--keep-flag"),
                                QStringLiteral("-o"), files.filePath(QStringLiteral("d.csv"))});
        ok = ok && r.code == 0;
        downloadMs += r.ms;
        downloadFloor += floor.floorMs;
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double peakMb = children.ru_maxrss / 1024.0;
    const double ratio = downloadMs / downloadFloor;
    std::printf(
        "bench_cli [download 2 x 15,000 points of 8 digits]: processes %.1f ms, floor %.1f ms, "
        "ratio %.3f (goal at most %.2f%s); peak resident %.1f MB (goal at most %.0f MB%s)\n",
        downloadMs, downloadFloor, ratio, kDownloadGoal, missed(ratio <= kDownloadGoal), peakMb,
        kPeakGoalMb, missed(peakMb <= kPeakGoalMb));
    return ok ? 0 : 1;
}
