// logger-sim: a simulated Tarvik logger on a pseudo-terminal, for trying the
// application without hardware. Prints the pty path as its first line and
// runs until SIGTERM/SIGINT or "quit".

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSocketNotifier>
#include <QStringEncoder>
#include <csignal>
#include <cstdio>
#include <memory>

#include "LoggerSimulator.h"
#include "SimConsole.h"

namespace {

// Self-pipe for signals: the handler writes to end 1, and the event loop watches end 0; main fills
// both with socketpair before installing the handler.
int signalPipe[2] = {-1, -1};

// The handler only does one write(), which is async-signal-safe; quitting is left to the event
// loop.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Empty answers print nothing; the flush makes each line, above all the first one with the pty
// path, reach a reader on a pipe at once.
void say(const QString& text) {
    if (text.isEmpty()) return;
    std::fputs(qPrintable(text + '\n'), stdout);
    std::fflush(stdout);
}

// Exits with status 2 without returning to the event loop, so nothing after the call runs.
[[noreturn]] void fail(const QString& text) {
    std::fputs(qPrintable("logger-sim: " + text + '\n'), stderr);
    std::exit(2);
}

// Reads command lines from a descriptor and hands them to the console.
void readCommands(int fd, SimConsole& console, QCoreApplication& app, QObject* owner) {
    // Notifier and connection belong to owner, so they live as long as commandOwner in main; the
    // shared buffer keeps a partial line between activations.
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(
        notifier, &QSocketNotifier::activated, owner, [fd, notifier, buffer, &console, &app] {
            char chunk[1024];
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            // EAGAIN and EINTR are transient and leave the notifier enabled; end of file or any
            // other error disables it, and the program keeps running.
            if (n <= 0) {
                // End of input (a closed pipe): stop reading, keep running.
                if (n == 0 || (errno != EAGAIN && errno != EINTR)) notifier->setEnabled(false);
                return;
            }
            buffer->append(chunk, n);
            // Every complete line in the buffer is executed in order, so a chunk holding "a\nb\nc"
            // runs a and b and keeps "c" until its newline arrives.
            for (qsizetype nl = buffer->indexOf('\n'); nl >= 0; nl = buffer->indexOf('\n')) {
                const QString line = QString::fromUtf8(buffer->left(nl));
                buffer->remove(0, nl + 1);
                bool quit = false;
                say(console.execute(line, &quit));
                // quit only ends the event loop after this handler returns, so the lines still in
                // this chunk are executed first.
                if (quit) app.quit();
            }
        });
}

}  // namespace

// Parses the options, configures the simulator, prints the pty path, attaches to the bus, then
// installs the signal and command readers before entering the event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("logger-sim");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Simulated Tarvik logger on a pseudo-terminal. Prints the pty path on the first\n"
        "line of its output, then reads commands on standard input (a terminal or a pipe)\n"
        "and from --control FIFO; \"help\" lists them. Ends on SIGTERM, SIGINT or \"quit\"\n"
        "and removes its bus entry.\n\nModels: " +
        SimModelTable::names().join(", "));
    parser.addHelpOption();
    const QCommandLineOption modelOpt("model", "Logger model (default QM630-TH).", "NAME",
                                      "QM630-TH");
    const QCommandLineOption busOpt(
        "bus", "Simulated USB bus folder (default: $TARVIK_SIM_BUS; none: pty only).", "DIR");
    const QCommandLineOption serialOpt("serial", "USB serial number (default KTW0001234).", "S",
                                       "KTW0001234");
    const QCommandLineOption descOpt(
        "description", "USB description (default: \"Tarvik\" or \"Dovra\" and the model).", "TEXT");
    const QCommandLineOption comOpt("com", "COM number the driver reports (default 3).", "N", "3");
    const QCommandLineOption devNameOpt("device-name", "Bus file name (default: the serial).",
                                        "NAME");
    const QCommandLineOption speedOpt("speed", "Simulated time runs FACTOR times faster.", "FACTOR",
                                      "1");
    const QCommandLineOption recordOpt("record", "Pre-recorded memory of POINTS points.", "POINTS");
    const QCommandLineOption intervalOpt(
        "interval", "Record interval, 1 to 255 (seconds unless --minutes; default 10).", "SECONDS",
        "10");
    const QCommandLineOption minutesOpt("minutes", "The interval is in minutes.");
    const QCommandLineOption loopsOpt(
        "loops", "Pre-recorded loop memory wrapped N times (loop mode).", "N", "0");
    const QCommandLineOption loopModeOpt("loop-mode",
                                         "Loop record mode (pre-recorded memory and next start).");
    const QCommandLineOption startOpt(
        "start", "First record of the pre-recorded memory (yyyy-MM-ddThh:mm:ss).", "TIME");
    const QCommandLineOption runningOpt("recording", "The pre-recorded recording goes on.");
    const QCommandLineOption nameOpt("id", "Recognition name (4 characters).", "NAME");
    const QCommandLineOption batteryOpt("battery", "Battery reading (1023 = 3.2 V).", "RAW");
    const QCommandLineOption paceOpt("pace", "Answer at the 115200 baud wire rate.");
    const QCommandLineOption wakeOpt("wake-on-cbus",
                                     "Stay asleep after plug-in until a CBUS pulse.");
    const QCommandLineOption controlOpt("control", "Also read commands from this fifo.", "FIFO");
    const QCommandLineOption silenceOpt("silence", "Do not answer the first N commands.", "N");
    const QCommandLineOption errorsOpt("errors", "Answer ERR to the first N commands.", "N");
    const QCommandLineOption echoOpt("wrong-echo", "Wrong code in the first N answers.", "N");
    const QCommandLineOption splitOpt("split", "Write the first N answers in two pieces.", "N");
    const QCommandLineOption noiseOpt("noise", "Noise bytes before the first N answers.", "N");
    parser.addOptions({modelOpt,   busOpt,     serialOpt,   descOpt,    comOpt,   devNameOpt,
                       speedOpt,   recordOpt,  intervalOpt, minutesOpt, loopsOpt, loopModeOpt,
                       startOpt,   runningOpt, nameOpt,     batteryOpt, paceOpt,  wakeOpt,
                       controlOpt, silenceOpt, errorsOpt,   echoOpt,    splitOpt, noiseOpt});
    parser.process(app);

    // An unknown model ends the program and lists the valid names.
    const auto model = SimModelTable::fromName(parser.value(modelOpt));
    if (!model) {
        fail(QString("unknown model \"%1\"; models: %2")
                 .arg(parser.value(modelOpt), SimModelTable::names().join(", ")));
    }
    // Base 0, so "--interval 0x10" gives 16; options with a default parse that default when they
    // are not given, and any value that does not parse ends the program.
    const auto intValue = [&parser](const QCommandLineOption& opt) {
        bool ok = false;
        const int v = parser.value(opt).toInt(&ok, 0);
        if (!ok) fail(QString("--%1 needs a number").arg(opt.names().first()));
        return v;
    };

    LoggerSimulator sim(*model);
    // The port is opened first because portPath is printed later, and a failure ends the program.
    if (!sim.open()) fail(sim.errorString());

    bool ok = false;
    // Rejects zero, negative and non-numeric factors, for example "--speed 0" or "--speed x".
    const double speed = parser.value(speedOpt).toDouble(&ok);
    if (!ok || speed <= 0) fail("--speed needs a positive number");
    sim.setSpeed(speed);
    const int interval = intValue(intervalOpt);
    if (interval < 1 || interval > 255) fail("--interval must be 1 to 255");
    sim.setIntervalSetting(interval, parser.isSet(minutesOpt));
    if (parser.isSet(nameOpt)) {
        // The recognition name is passed on as CP932 bytes, not as a QString.
        QStringEncoder encoder("CP932");
        sim.setRecognitionName(encoder(parser.value(nameOpt)));
    }
    if (parser.isSet(batteryOpt)) sim.setBatteryRaw(intValue(batteryOpt));
    // "--recording" without "--record" gives a running recording of 0 points; "--loops 2" alone
    // turns loop mode on for the recording.
    if (parser.isSet(recordOpt) || parser.isSet(runningOpt)) {
        LoggerSimulator::Recording r;
        r.points = parser.isSet(recordOpt) ? intValue(recordOpt) : 0;
        r.interval = interval;
        r.minutes = parser.isSet(minutesOpt);
        r.loops = intValue(loopsOpt);
        r.loop = r.loops > 0 || parser.isSet(loopModeOpt);
        r.running = parser.isSet(runningOpt);
        if (parser.isSet(startOpt)) {
            r.start = QDateTime::fromString(parser.value(startOpt), Qt::ISODate);
            if (!r.start.isValid()) fail("--start needs yyyy-MM-ddThh:mm:ss");
        }
        // fillMemory returning false is reported as a point count outside 0 to the model's
        // maxPoints.
        if (!sim.fillMemory(r))
            fail(QString("--record must be 0 to %1 points").arg(sim.model().maxPoints));
    }
    // The loop setting for the next start is set only by "--loop-mode"; "--loops" alone affects
    // just the pre-recorded memory.
    if (parser.isSet(loopModeOpt)) sim.setRecordModeSettingLoop(true);
    sim.setPacing(parser.isSet(paceOpt));
    if (parser.isSet(silenceOpt)) sim.silenceNext(intValue(silenceOpt));
    if (parser.isSet(errorsOpt)) sim.errorNext(intValue(errorsOpt));
    if (parser.isSet(echoOpt)) sim.wrongEchoNext(intValue(echoOpt));
    if (parser.isSet(splitOpt)) sim.splitNext(intValue(splitOpt));
    if (parser.isSet(noiseOpt)) sim.noiseNext(intValue(noiseOpt));

    // Printed before the bus entry is written and before commands are read, so it is the first
    // line on standard output; errors go to standard error.
    say(sim.portPath());

    // A given "--bus" overrides the environment, and "--bus=" with an empty value means pty only.
    const QString bus =
        parser.isSet(busOpt) ? parser.value(busOpt) : SimulatedUsbBus::folderFromEnvironment();
    if (!bus.isEmpty()) {
        // Identity and the wake setting are set before attachToBus is called; an empty description
        // or device name is passed through as it is.
        LoggerSimulator::BusIdentity identity;
        identity.serial = parser.value(serialOpt);
        identity.description = parser.value(descOpt);
        identity.com = intValue(comOpt);
        identity.name = parser.value(devNameOpt);
        sim.setBusIdentity(identity);
        sim.setWakeOnCbusPulse(parser.isSet(wakeOpt));
        if (!sim.attachToBus(bus)) fail("cannot write the bus entry in " + bus);
    }

    // Close-on-exec keeps both ends of the pair out of child processes.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        fail("socketpair failed");
    // sa_flags stays zero, so SA_RESTART is not set; SIGPIPE is ignored so that a write to a
    // closed peer fails with an error instead of killing the process.
    struct sigaction action {};
    action.sa_handler = onSignal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    // This notifier lives on main's stack for as long as exec runs.
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        app.quit();
    });

    SimConsole console(sim);
    QObject commandOwner;
    struct stat in {};
    // Standard input is read only when it is a terminal or a FIFO; a regular file or /dev/null on
    // standard input is not read.
    if (::isatty(STDIN_FILENO) || (::fstat(STDIN_FILENO, &in) == 0 && S_ISFIFO(in.st_mode)))
        readCommands(STDIN_FILENO, console, app, &commandOwner);
    if (parser.isSet(controlOpt)) {
        const QByteArray fifo = QFile::encodeName(parser.value(controlOpt));
        struct stat st {};
        // A path that already exists, of any type, is used as it is; mkfifo is called only when
        // stat fails.
        if (::stat(fifo.constData(), &st) != 0 && ::mkfifo(fifo.constData(), 0600) != 0)
            fail("cannot create the fifo " + parser.value(controlOpt));
        // Opened for writing as well, so the fifo never reports end of file
        // when a writer goes away.
        const int fd = ::open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        // Commands from the fifo and from standard input go to the same console, one line at a
        // time, in the order each source delivers them.
        if (fd < 0) fail("cannot open the fifo " + parser.value(controlOpt));
        readCommands(fd, console, app, &commandOwner);
    }

    // Returns when app.quit is called from a signal or from a "quit" command.
    return app.exec();
}
