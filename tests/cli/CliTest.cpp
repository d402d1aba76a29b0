#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "LoggerSimulator.h"
#include "SimulatedUsbBus.h"
#include "catalogue/Catalogue.h"
#include "cli/LoggerSession.h"
#include "core/ApplicationEvents.h"
#include "core/DateTimeSerial.h"
#include "core/SystemCodePage.h"
#include "data/DataSet.h"
#include "files/DataFile.h"
#include "files_ui/DataFileCommands.h"
#include "link/LoggerConnection.h"
#include "link/SettingJobs.h"
#include "platform/DeviceLocks.h"
#include "support/SimulatedLinkTest.h"

namespace {

struct CliRun {
    int code = -1;
    QByteArray out;
    QString err;
};

// tarvik-cli as a user runs it, against the simulated logger of the fixture
// on a simulated USB bus: the logger answers on this test's event loop while
// the process runs. The process shares the test's runtime folder, where the
// loggers' locks are, and has settings of its own.
class CliTest : public SimulatedLinkTest {
  protected:
    void SetUp() override {
        SimulatedLinkTest::SetUp();
        ASSERT_TRUE(bus.isValid() && config.isValid());
        attach(*sim, u"KTW0001234"_qs, kCom);
    }

    void attach(LoggerSimulator& logger, const QString& serial, int com) {
        LoggerSimulator::BusIdentity identity;
        identity.serial = serial;
        identity.com = com;
        logger.setBusIdentity(identity);
        ASSERT_TRUE(logger.attachToBus(bus.path()));
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TARVIK_SIM_BUS"_qs, bus.path());
        env.insert(u"XDG_CONFIG_HOME"_qs, config.path());
        // The messages are compared with the Japanese catalogue's.
        env.insert(u"LANGUAGE"_qs, u"ja"_qs);
        return env;
    }

    void start(QProcess& process, const QStringList& arguments) const {
        start(process, arguments, environment());
    }

    static void start(QProcess& process, const QStringList& arguments,
                      const QProcessEnvironment& env) {
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(TARVIK_CLI_BINARY), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    // Runs the event loop until every process has ended.
    static void waitFor(const QList<QProcess*>& processes) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            for (QProcess* p : processes)
                if (p->state() != QProcess::NotRunning) return;
            loop.quit();
        });
        check.start(5);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    static CliRun result(QProcess& process) {
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }

    CliRun cli(const QStringList& arguments) { return cli(arguments, environment()); }

    static CliRun cli(const QStringList& arguments, const QProcessEnvironment& env) {
        QProcess process;
        start(process, arguments, env);
        waitFor({&process});
        return result(process);
    }

    static QJsonObject object(const QByteArray& json) {
        return QJsonDocument::fromJson(json).object();
    }

    // Frames the logger heard that begin with `code`.
    QStringList heard(const QString& code) const {
        QStringList frames;
        for (const QString& f : sim->receivedCommands())
            if (f.startsWith(code + u' ') || f == code) frames << f;
        return frames;
    }

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir bus;
    QTemporaryDir config;
    QTemporaryDir files;
};

TEST_F(CliTest, ListAndStatusReportTheLoggersOwnState) {
    sim->setRecognitionName("AB12");
    ASSERT_TRUE(sim->fillMemory({120, QDateTime(), 30, false, false, 0, false}));
    sim->setRecordModeSettingLoop(true);

    const CliRun list = cli({u"list"_qs, u"--json"_qs});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    const QJsonArray loggers = QJsonDocument::fromJson(list.out).array();
    ASSERT_EQ(loggers.size(), 1);
    const QJsonObject listed = loggers[0].toObject();
    EXPECT_EQ(listed[u"serial"].toString(), u"KTW0001234");
    EXPECT_EQ(listed[u"com"].toInt(), kCom);
    EXPECT_EQ(listed[u"device"].toString(), sim->portPath());
    EXPECT_EQ(listed[u"model"].toString(), u"QM630-TH");
    EXPECT_FALSE(listed[u"inUse"].toBool());

    const CliRun status = cli({u"status"_qs, u"--json"_qs});
    ASSERT_EQ(status.code, 0) << status.err.toStdString();
    const QJsonObject s = object(status.out);
    EXPECT_EQ(s[u"model"].toString(), u"QM630-TH");
    EXPECT_EQ(s[u"name"].toString(), u"AB12");
    EXPECT_EQ(s[u"state"].toString(), u"stopped");
    EXPECT_EQ(s[u"points"].toInt(), 120);
    EXPECT_EQ(s[u"interval"].toObject()[u"value"].toInt(), 30);
    EXPECT_EQ(s[u"interval"].toObject()[u"unit"].toString(), u"s");
    EXPECT_EQ(s[u"nextRecordMode"].toString(), u"loop");
    EXPECT_EQ(s[u"download"].toString(), u"not-downloaded");
    EXPECT_EQ(s[u"reservation"].toObject()[u"state"].toString(), u"none");
    EXPECT_EQ(s[u"alarms"].toObject()[u"unit"].toString(), u"C");
    // The newest point is one interval before the logger's clock.
    const QDateTime last = QDateTime::fromString(s[u"lastRecord"].toString(), Qt::ISODate);
    EXPECT_EQ(last.toLocalTime(), sim->loggerClock().addSecs(-30));

    // 35 °C, the logger's upper limit, in the unit asked for.
    const QJsonObject f = object(cli({u"status"_qs, u"--json"_qs, u"--unit"_qs, u"F"_qs}).out);
    EXPECT_EQ(f[u"alarms"].toObject()[u"unit"].toString(), u"F");
    EXPECT_EQ(f[u"alarms"].toObject()[u"upper"].toObject()[u"limit"].toDouble(),
              s[u"alarms"].toObject()[u"upper"].toObject()[u"limit"].toDouble() * 1.8 + 32);

    // The unit of the run is the run's: the window's settings stay untouched.
    EXPECT_TRUE(QDir(config.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    const CliRun text = cli({u"status"_qs});
    EXPECT_EQ(text.code, 0);
    EXPECT_TRUE(text.out.contains("AB12"));
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(catalogue().INFOMATION_REC_POINT()));
}

TEST_F(CliTest, SettingCommandsSendTheFramesOfTheWindowsSettings) {
    QString name = u"T01"_qs;
    const QString nameFrame = u"46 "_qs + SettingJobs::nameParameter(name);
    const struct {
        QStringList arguments;
        QString frame;
    } cases[] = {
        {{u"set-name"_qs, u"T01"_qs}, nameFrame},
        {{u"set-mode"_qs, u"loop"_qs}, u"43 01"_qs},
        {{u"set-mode"_qs, u"one-time"_qs}, u"43 00"_qs},
    };
    for (const auto& c : cases) {
        sim->clearReceivedCommands();
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.code, 0) << c.arguments.join(u' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(heard(c.frame.left(2)), QStringList{c.frame});
        EXPECT_TRUE(run.err.contains(catalogue().LANG_0101()));
    }
    EXPECT_EQ(sim->recognitionName(), "T01 ");
    EXPECT_FALSE(sim->recordModeSettingLoop());

    sim->clearReceivedCommands();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(cli({u"set-clock"_qs, u"--quiet"_qs}).code, 0);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    ASSERT_EQ(heard(u"01"_qs).size(), 1);
    const QString p = heard(u"01"_qs)[0].mid(3);
    const QDateTime set(QDate(2000 + p.mid(0, 2).toInt(nullptr, 16), p.mid(2, 2).toInt(nullptr, 16),
                              p.mid(4, 2).toInt(nullptr, 16)),
                        QTime(p.mid(6, 2).toInt(nullptr, 16), p.mid(8, 2).toInt(nullptr, 16),
                              p.mid(10, 2).toInt(nullptr, 16)));
    EXPECT_GE(set, before.addMSecs(-before.time().msec()));
    EXPECT_LE(set, after);
}

TEST_F(CliTest, StartReserveStopAndCancelAsThePanelDoes) {
    const CliRun started =
        cli({u"start"_qs, u"--interval"_qs, u"5m"_qs, u"--name"_qs, u"RUN1"_qs, u"--mode"_qs,
             u"loop"_qs, u"--alarm-upper"_qs, u"30"_qs, u"--alarm-lower"_qs, u"10"_qs});
    ASSERT_EQ(started.code, 0) << started.err.toStdString();
    EXPECT_TRUE(sim->isRecording());
    EXPECT_EQ(heard(u"11"_qs), QStringList{u"11 0105"_qs});
    EXPECT_EQ(heard(u"43"_qs), QStringList{u"43 01"_qs});
    EXPECT_EQ(sim->recognitionName(), "RUN1");
    // Bit 15 switches each alarm on; the limits are the sensor's raw units.
    EXPECT_TRUE(sim->upperAlarmRaw() & 0x8000);
    EXPECT_TRUE(sim->lowerAlarmRaw() & 0x8000);
    EXPECT_EQ(heard(u"18"_qs),
              QStringList{u"18 "_qs + SettingJobs::alarmParameter(AlarmSwitch::On, 30)});

    EXPECT_EQ(cli({u"start"_qs}).code, 2) << "a second start while recording";
    EXPECT_EQ(cli({u"stop"_qs}).code, 0);
    EXPECT_FALSE(sim->isRecording());

    const QString at = QDateTime::currentDateTime().addSecs(3600).toString(u"yyyy-MM-dd hh:mm"_qs);
    const CliRun reserved = cli({u"start"_qs, u"--force"_qs, u"--at"_qs, at});
    ASSERT_EQ(reserved.code, 0) << reserved.err.toStdString();
    EXPECT_TRUE(sim->reservationRegistered());
    EXPECT_EQ(heard(u"14"_qs).size(), 1);
    EXPECT_EQ(cli({u"cancel-reservation"_qs}).code, 0);
    EXPECT_FALSE(sim->reservationRegistered());
}

// A name that a logger already holds, set by another program, may carry what
// a terminal obeys: status shows it escaped.
TEST_F(CliTest, StatusShowsTheLoggersNameEscaped) {
    sim->setRecognitionName("\x1b[2J");
    const CliRun status = cli({u"status"_qs});
    ASSERT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_FALSE(status.out.contains('\x1b')) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains(": \\x1b[2J")) << status.out.toStdString();
    const CliRun json = cli({u"status"_qs, u"--json"_qs});
    EXPECT_EQ(object(json.out)[u"name"].toString(), u"\x1b[2J") << "JSON keeps it as it is";
}

TEST_F(CliTest, RefusalsUseTheWindowsWordsSendNothingAndSayWhy) {
    ASSERT_TRUE(sim->fillMemory({50, QDateTime(), 10, false, false, 0, false}));
    const Catalogue& l = catalogue();
    const struct {
        QStringList arguments;
        int code;
        QString says;
    } cases[] = {
        {{u"start"_qs}, 2, l.LANG_0069()},
        {{u"start"_qs, u"--force"_qs, u"--interval"_qs, u"61s"_qs}, 2, l.LANG_0163()},
        {{u"start"_qs, u"--force"_qs, u"--interval"_qs, u"1s"_qs}, 2, l.LANG_0163()},
        {{u"start"_qs, u"--force"_qs, u"--alarm-upper"_qs, u"30"_qs, u"--alarm-lower"_qs, u"30"_qs},
         2,
         l.LANG_0165()},
        {{u"start"_qs, u"--force"_qs, u"--alarm-upper"_qs, u"500"_qs}, 2, l.LANG_0164()},
        {{u"start"_qs, u"--force"_qs, u"--at"_qs, u"2000-01-01 10:00"_qs}, 2, l.LANG_0119()},
        {{u"set-name"_qs, u"A/B"_qs}, 2, l.LANG_0110()},
        {{u"set-name"_qs, u"ABCDE"_qs}, 2, l.LANG_0168()},
        {{u"set-name"_qs, u"Aµ"_qs}, 2, u"tarvik-cli: µ\n"_qs},
        {{u"set-name"_qs, u"\x1b[2J"_qs}, 2, u"tarvik-cli: U+001B\n"_qs},
        {{u"start"_qs, u"--force"_qs, u"--name"_qs, u"ａ"_qs}, 2, l.LANG_0110()},
        {{u"set-mode"_qs, u"twice"_qs}, 2, u"one-time or loop"_qs},
        {{u"stop"_qs}, 2, l.LANG_0169()},
        {{u"cancel-reservation"_qs}, 2, l.LANG_0170()},
        {{u"download"_qs}, 2, u"-o FILE"_qs},
        {{u"status"_qs, u"--interval"_qs, u"5m"_qs}, 2, u"no option --interval"_qs},
        {{u"frobnicate"_qs}, 2, u"unknown command"_qs},
        {{u"--serial"_qs, u"KTW9999999"_qs, u"status"_qs}, 3, l.LANG_0162()},
        {{u"download"_qs, u"-o"_qs, QDir::tempPath()}, 10, l.LANG_0058()},
    };
    for (const auto& c : cases) {
        sim->clearReceivedCommands();
        const CliRun run = cli(c.arguments);
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.code, c.code) << what << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << what << run.err.toStdString();
        for (const char* code : {"46", "43", "11", "14", "16", "17", "18", "19", "21", "48"})
            EXPECT_TRUE(heard(QString::fromLatin1(code)).isEmpty()) << what << " sent " << code;
    }
    sim->setBatteryLow(true);
    const CliRun low = cli({u"start"_qs, u"--force"_qs});
    EXPECT_EQ(low.code, 2);
    EXPECT_TRUE(low.err.contains(l.LANG_0108()));
}

TEST_F(CliTest, DownloadWritesTheDataWindowsFileAndMarksTheMemoryOnlyOnceItIsWritten) {
    // Two blocks of a recording still running: the download stops it first.
    ASSERT_TRUE(sim->fillMemory({1500, QDateTime(), 10, false, false, 0, true}));
    const QString cliFile = files.filePath(u"cli.csv"_qs);
    const CliRun kept = cli({u"download"_qs, u"-o"_qs, cliFile, u"--keep-flag"_qs});
    ASSERT_EQ(kept.code, 0) << kept.err.toStdString();
    EXPECT_FALSE(sim->isRecording());
    EXPECT_FALSE(sim->downloaded());
    EXPECT_EQ(heard(u"21"_qs).size(), 2);

    // The window's download of the same memory, saved as its save button does.
    ASSERT_TRUE(identify());
    std::shared_ptr<DataSet> windowData;
    QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::openDataWindow,
                     listeners.get(), [&](std::shared_ptr<DataSet> d) { windowData = d; });
    ASSERT_TRUE(runJobToEnd(Job::StopAndDownload));
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(windowData);
    const QString windowFile = files.filePath(u"window.csv"_qs);
    fileDialogs.answers = QStringList{windowFile};
    ASSERT_TRUE(DataFileCommands::saveData(*windowData));
    EXPECT_EQ(fileBytes(cliFile), fileBytes(windowFile));
    EXPECT_GE(windowData->size(), 1500);

    sim->setDownloaded(false);
    QProcess toStdout;
    start(toStdout, {u"download"_qs, u"-o"_qs, u"-"_qs});
    waitFor({&toStdout});
    const CliRun piped = result(toStdout);
    EXPECT_EQ(piped.code, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.out, fileBytes(windowFile));
    EXPECT_TRUE(sim->downloaded());

    sim->eraseMemory();
    const CliRun empty = cli({u"download"_qs, u"-o"_qs, files.filePath(u"none.csv"_qs)});
    EXPECT_EQ(empty.code, 11);
    EXPECT_TRUE(empty.err.contains(catalogue().LANG_0044()));
    EXPECT_FALSE(QFile::exists(files.filePath(u"none.csv"_qs)));
}

TEST_F(CliTest, SeveralLoggersNeedASerialAndWorkSideBySide) {
    LoggerSimulator second(SimLoggerModel::QM630_TH);
    ASSERT_TRUE(second.open());
    attach(second, u"KTW0005678"_qs, 4);
    SerialPortResolver::registerPath(4, second.portPath());
    second.setRecognitionName("TWO ");

    const CliRun unchosen = cli({u"status"_qs});
    EXPECT_EQ(unchosen.code, 4);
    EXPECT_TRUE(unchosen.err.contains(catalogue().LANG_0161()));
    EXPECT_TRUE(unchosen.err.contains(u"KTW0001234"_qs) && unchosen.err.contains(u"KTW0005678"_qs));

    QProcess one, two;
    start(one, {u"--serial"_qs, u"KTW0001234"_qs, u"status"_qs, u"--json"_qs});
    start(two, {u"--serial"_qs, u"KTW0005678"_qs, u"status"_qs, u"--json"_qs});
    waitFor({&one, &two});
    const CliRun first = result(one), other = result(two);
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    ASSERT_EQ(other.code, 0) << other.err.toStdString();
    EXPECT_EQ(object(first.out)[u"serial"].toString(), u"KTW0001234");
    EXPECT_EQ(object(other.out)[u"name"].toString(), u"TWO ");
    EXPECT_EQ(object(other.out)[u"device"].toString(), second.portPath());

    const CliRun list = cli({u"list"_qs});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out.count('\n'), 2);
}

TEST_F(CliTest, TheWindowAndTheCommandLineNeverShareALogger) {
    // The window holds the logger: the command line says so and leaves it.
    const QString node = SimulatedUsbBus::deviceFile(bus.path(), u"KTW0001234"_qs);
    ASSERT_EQ(Platform::deviceLocks().acquire(node), DeviceLocks::Outcome::Held);
    sim->clearReceivedCommands();
    const CliRun refused = cli({u"status"_qs});
    EXPECT_EQ(refused.code, 5);
    EXPECT_TRUE(refused.err.contains(catalogue().LANG_0159()));
    EXPECT_TRUE(sim->receivedCommands().isEmpty());
    const CliRun listed = cli({u"list"_qs, u"--json"_qs});
    EXPECT_TRUE(QJsonDocument::fromJson(listed.out).array()[0].toObject()[u"inUse"].toBool());
    Platform::deviceLocks().release(node);

    // A measurement from the command line holds it: the window's supervision
    // tells once and does not connect while it runs.
    QProcess measuring;
    start(measuring, {u"realtime"_qs, u"--interval"_qs, u"2s"_qs, u"--count"_qs, u"2"_qs, u"-o"_qs,
                      files.filePath(u"rt.csv"_qs)});
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, &loop, [&](const QString& line) {
        if (line.startsWith(u"31"_qs)) loop.quit();
    });
    loop.exec();
    ASSERT_EQ(measuring.state(), QProcess::Running);
    SimulatedFtdiDriver driver(bus.path());
    Platform::setFtdi(&driver);
    messages.expect(MessageAnswer::Ok);
    EXPECT_EQ(LoggerConnection::scanForLogger(), 1);
    EXPECT_EQ(LoggerConnection::scanForLogger(), 1);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.value(0).contains(catalogue().LANG_0159()));
    waitFor({&measuring});
    EXPECT_EQ(result(measuring).code, 0);
    EXPECT_EQ(LoggerConnection::scanForLogger(), 2) << "free again once the run ended";
    Platform::deviceLocks().release(node);
    Platform::setFtdi(nullptr);
}

// The window, started in a desktop session, and a command-line run from
// cron, without a runtime folder, see each other's hold on a logger: the lock
// lies on the logger's device itself. A killed holder leaves none behind, and
// a quiet run that succeeds prints nothing at all.
TEST_F(CliTest, EveryProcessSeesTheLoggersLockWhateverItsEnvironment) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment desktop = environment();
    desktop.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    desktop.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    QProcess window;
    window.setProcessEnvironment(desktop);
    window.start(QString::fromUtf8(TARVIK_APP_BINARY), {});
    ASSERT_TRUE(window.waitForStarted());
    // The window holds the logger's lock before it sends it anything.
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_FALSE(sim->receivedCommands().isEmpty()) << window.readAllStandardError().toStdString();

    QProcessEnvironment cron = environment();
    cron.remove(u"XDG_RUNTIME_DIR"_qs);
    for (const char* command : {"status", "set-clock"}) {
        const CliRun refused = cli({u"--quiet"_qs, QString::fromLatin1(command)}, cron);
        EXPECT_EQ(refused.code, 5) << command << ": " << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(catalogue().LANG_0159())) << refused.err.toStdString();
    }

    window.kill();
    ASSERT_TRUE(window.waitForFinished());
    const CliRun quiet = cli({u"--quiet"_qs, u"set-clock"_qs}, cron);
    EXPECT_EQ(quiet.code, 0) << quiet.err.toStdString();
    EXPECT_TRUE(quiet.out.isEmpty()) << quiet.out.toStdString();
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();
}

// A logger whose device's file cannot be opened cannot be locked: the run
// names the file and the reason and leaves the logger alone, for another
// program could be talking to it.
TEST_F(CliTest, ALoggerThatCannotBeLockedIsLeftAlone) {
    SimulatedFtdiDriver driver(bus.path());
    Platform::setFtdi(&driver);
    const QList<LoggerSession::Device> loggers = LoggerSession::attachedLoggers();
    Platform::setFtdi(nullptr);
    ASSERT_EQ(loggers.size(), 1);
    EXPECT_EQ(loggers[0].node, SimulatedUsbBus::deviceFile(bus.path(), u"KTW0001234"_qs));

    LoggerSession::Device device = loggers[0];
    device.node = bus.filePath(u"unplugged.dev"_qs);
    sim->clearReceivedCommands();
    testing::internal::CaptureStderr();
    LoggerSession session;
    const ExitCode opened = session.open(device);
    session.close();
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(opened, ExitCode::Failed);
    EXPECT_TRUE(said.contains(catalogue().LANG_0128())) << said.toStdString();
    EXPECT_TRUE(said.contains(u"tarvik-cli: "_qs + device.node + u": "_qs)) << said.toStdString();
    EXPECT_TRUE(sim->receivedCommands().isEmpty());
}

// Reading a FIFO in the place of the settings file would wait for ever: the
// run ignores it with one line and goes on.
TEST_F(CliTest, AFifoInThePlaceOfTheSettingsIsIgnored) {
    const QString file = config.filePath(u"Tarvik Control.ini"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    const CliRun status = cli({u"status"_qs, u"--json"_qs});
    EXPECT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_EQ(object(status.out)[u"serial"].toString(), u"KTW0001234");
    EXPECT_EQ(status.err,
              u"tarvik-cli: "_qs + file + u" is not a regular file; the settings ignore it\n"_qs);
}

TEST_F(CliTest, RealTimeKeepsTheWindowsScheduleAndAnInterruptStillSaves) {
    const QString path = files.filePath(u"rt.csv"_qs);
    const CliRun counted =
        cli({u"realtime"_qs, u"--interval"_qs, u"2s"_qs, u"--count"_qs, u"2"_qs, u"-o"_qs, path});
    ASSERT_EQ(counted.code, 0) << counted.err.toStdString();
    const std::shared_ptr<DataSet> data = DataFile::readDataFile(path);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 2);
    const double step =
        data->recDate->storedValue(2).toDouble() - data->recDate->storedValue(1).toDouble();
    // Stamped on the schedule, not when the answers came.
    EXPECT_NEAR(step * 86400, 2.0, 1e-3);

    QProcess endless;
    const QString interrupted = files.filePath(u"interrupted.csv"_qs);
    start(endless, {u"realtime"_qs, u"--interval"_qs, u"2s"_qs, u"--for"_qs, u"1h"_qs, u"-o"_qs,
                    interrupted});
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    int polls = 0;
    QObject::connect(sim.get(), &LoggerSimulator::answerQueued, &loop, [&] {
        if (sim->receivedCommands().last().startsWith(u"31"_qs) && ++polls == 2) loop.quit();
    });
    loop.exec();
    endless.terminate();
    waitFor({&endless});
    EXPECT_EQ(result(endless).code, 0);
    const std::shared_ptr<DataSet> kept = DataFile::readDataFile(interrupted);
    ASSERT_TRUE(kept);
    EXPECT_GE(kept->size(), 1);
}

TEST_F(CliTest, ConvertWritesAnyReadableFileAgainInShiftJisOrUtf8) {
    const QString in =
        QStringLiteral(TEST_SOURCE_FOLDER "/../files/fixtures/converted-voltage.csv");
    const QString sjis = files.filePath(u"sjis.csv"_qs);
    const QString utf8 = files.filePath(u"utf8.csv"_qs);
    ASSERT_EQ(cli({u"convert"_qs, in, u"-o"_qs, sjis}).code, 0);
    ASSERT_EQ(cli({u"convert"_qs, in, u"-o"_qs, utf8, u"--utf8"_qs}).code, 0);
    const QByteArray written = fileBytes(utf8);
    ASSERT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(written.mid(3)), SystemCodePage::toText(fileBytes(sjis)));
    const std::shared_ptr<DataSet> original = DataFile::readDataFile(in);
    const std::shared_ptr<DataSet> again = DataFile::readDataFile(sjis);
    ASSERT_TRUE(original && again);
    ASSERT_EQ(again->size(), original->size());
    for (int i = 1; i <= original->size(); ++i)
        EXPECT_EQ(again->dataValue(1)->storedValue(i), original->dataValue(1)->storedValue(i));

    const CliRun missing = cli({u"convert"_qs, files.filePath(u"none.csv"_qs), u"-o"_qs, sjis});
    EXPECT_EQ(missing.code, 10);
    EXPECT_TRUE(missing.err.contains(catalogue().LANG_0057()));
}

// A temperature and a humidity channel, 10 s apart, the temperature above 30
// for two points in a row, written as the window's save writes it.
QString writeSummaryFile(const QString& path, DataFile::Encoding encoding,
                         std::initializer_list<int> codes = {11, 13}) {
    DataSet data;
    for (const int code : codes) {
        auto channel = std::make_shared<Series>();
        channel->kind.setCode(code);
        data.dataValueAdd(channel);
    }
    const double temperatures[] = {20, 31, 32, 20, 25};
    const double start = DateTimeSerial::dateSerial(2024, 1, 1);
    for (int i = 0; i < 5; ++i) {
        data.recDate->addOneData(CellValue::fromDate(start + 10 * i * DateTimeSerial::ONE_SECOND));
        data.dataType->addOneData(i == 0 ? 1 : 0);
        data.dataValue(1)->addOneData(temperatures[i]);
        for (int c = 2; c <= data.dataValueCount(); ++c) data.dataValue(c)->addOneData(50 + i);
    }
    data.setDataWindowType(1);
    return DataFile::saveDataFile(path, data, nullptr, encoding) ? path : QString();
}

TEST_F(CliTest, SummaryPrintsEachChannelsFiguresAsATableOrJson) {
    const Catalogue& l = catalogue();
    for (const DataFile::Encoding encoding :
         {DataFile::Encoding::ShiftJis, DataFile::Encoding::Utf8}) {
        const QString path = writeSummaryFile(files.filePath(u"fridge.csv"_qs), encoding);
        ASSERT_FALSE(path.isEmpty());
        const CliRun table = cli({u"summary"_qs, path, u"--upper"_qs, u"30"_qs});
        ASSERT_EQ(table.code, 0) << table.err.toStdString();
        const QString text = QString::fromUtf8(table.out);
        const QStringList lines = text.split(u'\n');
        EXPECT_TRUE(lines.first().contains(u"fridge.csv"_qs)) << text.toStdString();
        const QStringList points = lines.filter(l.INFOMATION_REC_POINT());
        ASSERT_EQ(points.size(), 1) << text.toStdString();
        EXPECT_TRUE(points.first().simplified().endsWith(u" 5 5"_qs)) << text.toStdString();
        // Columns line up: two rows of titles as wide end at the same place.
        const QStringList first = lines.filter(l.LANG_0226());
        const QStringList last = lines.filter(l.LANG_0227());
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(last.size(), 1);
        EXPECT_EQ(first.first().size(), last.first().size());
        EXPECT_EQ(points.first().size() - l.INFOMATION_REC_POINT().size(),
                  first.first().size() - l.LANG_0226().size() + 2);
        const QStringList beyond = lines.filter(l.LANG_0240().arg(l.LANG_0234()));
        ASSERT_EQ(beyond.size(), 1);
        EXPECT_TRUE(beyond.first().endsWith(u"00:00:20"_qs)) << beyond.first().toStdString();
        EXPECT_EQ(lines.filter(l.LANG_0242()).size(), 1);

        const CliRun json = cli({u"summary"_qs, path, u"--json"_qs, u"--lower=21"_qs, u"--upper"_qs,
                                 u"30"_qs, u"--dh-r"_qs, u"12000"_qs});
        ASSERT_EQ(json.code, 0) << json.err.toStdString();
        const QJsonObject root = object(json.out);
        EXPECT_EQ(root.value(u"points"_qs), QJsonValue(5));
        EXPECT_EQ(root.value(u"interval_s"_qs), QJsonValue(10));
        EXPECT_EQ(root.value(u"dh_r_K"_qs), QJsonValue(12000));
        const QJsonObject t = root.value(u"channels"_qs).toArray().at(0).toObject();
        EXPECT_EQ(t.value(u"limits"_qs).toObject().value(u"source"_qs), QJsonValue(u"user"_qs));
        EXPECT_EQ(t.value(u"above"_qs).toObject().value(u"count"_qs), QJsonValue(1));
        EXPECT_EQ(t.value(u"above"_qs).toObject().value(u"seconds"_qs), QJsonValue(20));
        EXPECT_EQ(t.value(u"below"_qs).toObject().value(u"count"_qs), QJsonValue(2));
        EXPECT_TRUE(t.value(u"mkt"_qs).isDouble());
        EXPECT_TRUE(
            root.value(u"channels"_qs).toArray().at(1).toObject().value(u"mkt"_qs).isNull());
    }

    // Limits on another channel.
    const QString path = files.filePath(u"fridge.csv"_qs);
    const CliRun other =
        cli({u"summary"_qs, path, u"--json"_qs, u"--channel"_qs, u"2"_qs, u"--upper"_qs, u"52"_qs});
    ASSERT_EQ(other.code, 0) << other.err.toStdString();
    const QJsonArray channels = object(other.out).value(u"channels"_qs).toArray();
    EXPECT_TRUE(channels.at(0).toObject().value(u"above"_qs).isNull());
    EXPECT_EQ(channels.at(1).toObject().value(u"above"_qs).toObject().value(u"count"_qs),
              QJsonValue(1));
}

TEST_F(CliTest, SummaryRefusesWhatItCannotUseWithItsExitCodes) {
    const QString path =
        writeSummaryFile(files.filePath(u"fridge.csv"_qs), DataFile::Encoding::Utf8);
    const QString humidity =
        writeSummaryFile(files.filePath(u"humidity.csv"_qs), DataFile::Encoding::Utf8, {13});
    ASSERT_FALSE(path.isEmpty() || humidity.isEmpty());
    const struct {
        QStringList arguments;
        int code;
        QString said;
    } rows[] = {
        {{u"--channel"_qs, u"3"_qs}, 2, u"--channel"_qs},
        {{u"--channel"_qs, u"one"_qs}, 2, u"--channel"_qs},
        {{u"--upper"_qs, u"warm"_qs}, 2, u"--upper"_qs},
        {{u"--upper"_qs, u"10"_qs, u"--lower"_qs, u"20"_qs}, 2, u"--upper"_qs},
        {{u"--dh-r"_qs, u"0"_qs}, 2, u"--dh-r"_qs},
        {{u"--output"_qs, u"x.csv"_qs}, 2, u"--output"_qs},
    };
    for (const auto& row : rows) {
        const CliRun run = cli(QStringList{u"summary"_qs, path} + row.arguments);
        EXPECT_EQ(run.code, row.code) << row.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(row.said)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    const CliRun noTemperature = cli({u"summary"_qs, humidity, u"--upper"_qs, u"60"_qs});
    EXPECT_EQ(noTemperature.code, 2);
    EXPECT_TRUE(noTemperature.err.contains(u"--channel"_qs)) << noTemperature.err.toStdString();
    EXPECT_EQ(cli({u"summary"_qs, humidity, u"--channel=1"_qs, u"--upper"_qs, u"60"_qs}).code, 0);

    const QString missing = files.filePath(u"none.csv"_qs);
    const CliRun unreadable = cli({u"summary"_qs, missing});
    EXPECT_EQ(unreadable.code, 10);
    EXPECT_TRUE(unreadable.err.contains(catalogue().LANG_0057()));
    EXPECT_TRUE(unreadable.err.contains(missing)) << unreadable.err.toStdString();
    QFile notData(files.filePath(u"notes.csv"_qs));
    ASSERT_TRUE(notData.open(QIODevice::WriteOnly));
    notData.write("just some notes\n");
    notData.close();
    EXPECT_EQ(cli({u"summary"_qs, notData.fileName()}).code, 10);
}

TEST_F(CliTest, FailuresOfTheLinkEndWithTheirOwnExitCodes) {
    // The logger answers its identification, then falls silent or garbles.
    const auto afterIdentification = [this](const std::function<void()>& fault) {
        return QObject::connect(sim.get(), &LoggerSimulator::answerQueued, listeners.get(),
                                [fault](const QByteArray& answer) {
                                    if (answer.startsWith("00 ")) fault();
                                });
    };
    auto c = afterIdentification([this] { sim->silenceNext(1000); });
    const CliRun silent = cli({u"status"_qs});
    QObject::disconnect(c);
    sim->clearFaults();
    EXPECT_EQ(silent.code, 7);
    EXPECT_TRUE(silent.err.contains(u"TimeOut"_qs));

    c = afterIdentification([this] { sim->wrongEchoNext(1000); });
    const CliRun garbled = cli({u"status"_qs});
    QObject::disconnect(c);
    sim->clearFaults();
    EXPECT_EQ(garbled.code, 9);
    EXPECT_TRUE(garbled.err.contains(catalogue().LANG_0123()));

    sim->unplug();
    EXPECT_EQ(cli({u"status"_qs}).code, 3);
    EXPECT_EQ(cli({u"--help"_qs}).code, 0);
}

TEST_F(CliTest, TheLanguageFollowsTheDesktopUnlessTheUserChoseOne) {
    sim->unplug();
    QProcess english;
    QProcessEnvironment env = environment();
    env.insert(u"LANGUAGE"_qs, u"en"_qs);
    english.setProcessEnvironment(env);
    english.start(QString::fromUtf8(TARVIK_CLI_BINARY), {u"status"_qs});
    waitFor({&english});
    EXPECT_EQ(result(english).err.trimmed(),
              u"tarvik-cli: "_qs + catalogue(Language::English).LANG_0160());

    // The window's settings choose Japanese: the desktop's English gives way.
    QtSettingsStore stored(config.path());
    ASSERT_TRUE(stored.setValue(ApplicationStatus::appName(), ApplicationStatus::appName(),
                                u"Language"_qs, u"1"_qs));
    QProcess chosen;
    chosen.setProcessEnvironment(env);
    chosen.start(QString::fromUtf8(TARVIK_CLI_BINARY), {u"status"_qs});
    waitFor({&chosen});
    EXPECT_EQ(result(chosen).err.trimmed(),
              u"tarvik-cli: "_qs + catalogue(Language::Japanese).LANG_0160());
}

TEST(CliBuild, TheCommandLineLinksNoWindowSystem) {
    QProcess ldd;
    ldd.start(u"ldd"_qs, {QString::fromUtf8(TARVIK_CLI_BINARY)});
    ASSERT_TRUE(ldd.waitForFinished());
    const QByteArray libraries = ldd.readAllStandardOutput();
    ASSERT_TRUE(libraries.contains("libQt6Core")) << libraries.toStdString();
    for (const char* forbidden : {"libQt6Widgets", "libQt6Gui", "libX11", "libxcb", "libEGL"})
        EXPECT_FALSE(libraries.contains(forbidden)) << forbidden;
}

TEST(CliBuild, TheManualPageDocumentsEveryCommandAndExitStatusOfTheHelp) {
    QProcess help;
    help.start(QString::fromUtf8(TARVIK_CLI_BINARY), {u"--help"_qs});
    ASSERT_TRUE(help.waitForFinished());
    EXPECT_EQ(help.exitCode(), 0);
    const QString usage = QString::fromUtf8(help.readAllStandardOutput());
    QFile file(QStringLiteral(TEST_SOURCE_FOLDER "/../../docs/tarvik-cli.1"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    const QStringList lines = usage.split(u'\n');
    const qsizetype commands = lines.indexOf(u"Commands:"_qs);
    const qsizetype codes = lines.indexOf(u"Exit status:"_qs);
    ASSERT_GE(commands, 0);
    ASSERT_GE(codes, 0);
    int seen = 0;
    for (qsizetype i = commands + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        if (!lines[i].startsWith(u"  "_qs) || lines[i].at(2) == u' ') continue;
        const QString command = lines[i].mid(2).section(u' ', 0, 0);
        EXPECT_TRUE(manual.contains(u".BR "_qs + command) || manual.contains(u".B "_qs + command) ||
                    manual.contains(u".BI \""_qs + command) ||
                    manual.contains(u".BI "_qs + command))
            << command.toStdString();
        ++seen;
    }
    EXPECT_EQ(seen, 12);
    for (qsizetype i = codes + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QString code = lines[i].trimmed().section(u' ', 0, 0);
        EXPECT_TRUE(manual.contains(u".B "_qs + code + u'\n')) << code.toStdString();
    }
}

}  // namespace
