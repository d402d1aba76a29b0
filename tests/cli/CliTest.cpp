/*
 * End-to-end tests of the command-line program: each test starts the built binary as a child
 * process against a simulated logger on a simulated USB bus, then checks the exit code, standard
 * output, standard error and the frames the logger heard. CliTest, built on SimulatedLinkTest,
 * attaches the fixture's simulator under a serial and a COM number, and gives every run an
 * environment that points at the bus folder and a private settings folder and selects the Japanese
 * catalogue. The logger answers on the test's own event loop, so waitFor and waitUntil spin that
 * loop while a process runs instead of blocking it. CliFileTest runs in English so that errors can
 * be compared with the C library's strerror texts. Free helpers cover FIFOs, /proc inspection,
 * file types and the examples of the help, the manual page and the README.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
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
#include "support/LoggerSimTestPeer.h"
#include "support/SimulatedLinkTest.h"

namespace {

// code is the exit code, or -1 when the process did not exit normally; out keeps the raw bytes,
// and err is decoded as UTF-8.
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
        // config receives the run's settings and bus the simulated devices; both must exist before
        // anything is attached.
        ASSERT_TRUE(bus.isValid() && config.isValid());
        // kCom is the COM number under which the fixture's logger is listed; the list test
        // compares against it.
        attach(*sim, u"KTW0001234"_qs, kCom);
    }

    void attach(LoggerSimulator& logger, const QString& serial, int com) {
        LoggerSimulator::BusIdentity identity;
        identity.serial = serial;
        identity.com = com;
        logger.setBusIdentity(identity);
        // The identity is set first, and the logger is then attached under it to the bus folder
        // that the runs are pointed at.
        ASSERT_TRUE(logger.attachToBus(bus.path()));
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // TARVIK_SIM_BUS points the child at this test's bus, and XDG_CONFIG_HOME keeps its
        // settings in a folder of this test.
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
        // Only the launch is awaited here; the run itself needs the event loop, which waitFor
        // provides.
        ASSERT_TRUE(process.waitForStarted());
    }

    // Runs the event loop until every process has ended.
    static void waitFor(const QList<QProcess*>& processes) {
        QEventLoop loop;
        QTimer check;
        // Checked every 5 ms; the loop quits once every process is NotRunning, or after 60 s
        // whatever their state, which ends the wait but not a hung child.
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            for (QProcess* p : processes)
                if (p->state() != QProcess::NotRunning) return;
            loop.quit();
        });
        check.start(5);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        // exec, not waitForFinished, keeps the simulated logger answering on this thread while the
        // children run.
        loop.exec();
    }

    static CliRun result(QProcess& process) {
        // A process that crashed or was killed reports -1 instead of an exit code.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }

    CliRun cli(const QStringList& arguments) { return cli(arguments, environment()); }

    // Starts the binary, waits on the event loop and collects the result in one call; output is
    // read only after the process has ended.
    static CliRun cli(const QStringList& arguments, const QProcessEnvironment& env) {
        QProcess process;
        start(process, arguments, env);
        waitFor({&process});
        return result(process);
    }

    static QJsonObject object(const QByteArray& json) {
        // Malformed or non-object JSON gives an empty object, so later key checks fail instead of
        // crashing.
        return QJsonDocument::fromJson(json).object();
    }

    // Frames the logger heard that begin with `code`.
    QStringList heard(const QString& code) const {
        // A frame matches when it is exactly code or begins with code followed by a space, so "1"
        // does not match "11 0105", while "43 01" matches "43".
        QStringList frames;
        for (const QString& f : sim->receivedCommands())
            if (f.startsWith(code + u' ') || f == code) frames << f;
        return frames;
    }

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        // A missing or unreadable file yields empty bytes, so it compares equal to an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir bus;
    QTemporaryDir config;
    QTemporaryDir files;
};

TEST_F(CliTest, ListAndStatusReportTheLoggersOwnState) {
    sim->setRecognitionName("AB12");
    // 120 points, where the third field, 30, is the interval that status later reports as 30 s.
    ASSERT_TRUE(sim->fillMemory({120, QDateTime(), 30, false, false, 0, false}));
    // Loop mode for the next recording must come back as nextRecordMode "loop".
    sim->setRecordModeSettingLoop(true);

    const CliRun list = cli({u"list"_qs, u"--json"_qs});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    // list --json prints one array element per attached logger, and one is attached.
    const QJsonArray loggers = QJsonDocument::fromJson(list.out).array();
    ASSERT_EQ(loggers.size(), 1);
    const QJsonObject listed = loggers[0].toObject();
    EXPECT_EQ(listed[u"serial"].toString(), u"KTW0001234");
    EXPECT_EQ(listed[u"com"].toInt(), kCom);
    EXPECT_EQ(listed[u"device"].toString(), sim->portPath());
    EXPECT_EQ(listed[u"model"].toString(), u"QM630-TH");
    // inUse is false because nothing holds the logger's lock.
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
    // The JSON time carries an offset; converting it to local time makes it comparable with the
    // simulator's local clock.
    EXPECT_EQ(last.toLocalTime(), sim->loggerClock().addSecs(-30));

    // 35 °C, the logger's upper limit, in the unit asked for.
    const QJsonObject f = object(cli({u"status"_qs, u"--json"_qs, u"--unit"_qs, u"F"_qs}).out);
    EXPECT_EQ(f[u"alarms"].toObject()[u"unit"].toString(), u"F");
    // Fahrenheit is Celsius × 1.8 + 32, so 35 gives 95.
    EXPECT_EQ(f[u"alarms"].toObject()[u"upper"].toObject()[u"limit"].toDouble(),
              s[u"alarms"].toObject()[u"upper"].toObject()[u"limit"].toDouble() * 1.8 + 32);

    // The unit of the run is the run's: the window's settings stay untouched.
    EXPECT_TRUE(QDir(config.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    const CliRun text = cli({u"status"_qs});
    EXPECT_EQ(text.code, 0);
    EXPECT_TRUE(text.out.contains("AB12"));
    // The text output uses the catalogue's label for recorded points, in Japanese because the
    // environment asks for it.
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(catalogue().INFOMATION_REC_POINT()));
}

TEST_F(CliTest, SettingCommandsSendTheFramesOfTheWindowsSettings) {
    QString name = u"T01"_qs;
    // The expected name frame is built with the same SettingJobs function the window uses, so the
    // two cannot disagree on its parameter.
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
        // Frames are picked by their two-character code; exactly one must have been heard, equal
        // to the expected frame.
        EXPECT_EQ(heard(c.frame.left(2)), QStringList{c.frame});
        // Done: the exit status tells, the window's "Done." is not printed.
        EXPECT_EQ(run.err, QString());
    }
    // The name set as T01 reads back padded with a space to four characters.
    EXPECT_EQ(sim->recognitionName(), "T01 ");
    // The last case set one-time mode, so loop is off.
    EXPECT_FALSE(sim->recordModeSettingLoop());

    sim->clearReceivedCommands();
    // One second on either side of the run bounds the clock value that set-clock sends.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(cli({u"set-clock"_qs, u"--quiet"_qs}).code, 0);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    ASSERT_EQ(heard(u"01"_qs).size(), 1);
    // mid(3) skips the two-character code and its space.
    const QString p = heard(u"01"_qs)[0].mid(3);
    // The parameter is six two-digit hexadecimal fields: year after 2000, month, day, hour, minute
    // and second; for example, "0C" as the month gives 12.
    const QDateTime set(QDate(2000 + p.mid(0, 2).toInt(nullptr, 16), p.mid(2, 2).toInt(nullptr, 16),
                              p.mid(4, 2).toInt(nullptr, 16)),
                        QTime(p.mid(6, 2).toInt(nullptr, 16), p.mid(8, 2).toInt(nullptr, 16),
                              p.mid(10, 2).toInt(nullptr, 16)));
    // The time sent has no milliseconds, so the lower bound drops them from before.
    EXPECT_GE(set, before.addMSecs(-before.time().msec()));
    EXPECT_LE(set, after);
}

TEST_F(CliTest, StartReserveStopAndCancelAsThePanelDoes) {
    const CliRun started =
        cli({u"start"_qs, u"--interval"_qs, u"5m"_qs, u"--name"_qs, u"RUN1"_qs, u"--mode"_qs,
             u"loop"_qs, u"--alarm-upper"_qs, u"30"_qs, u"--alarm-lower"_qs, u"10"_qs});
    ASSERT_EQ(started.code, 0) << started.err.toStdString();
    EXPECT_TRUE(sim->isRecording());
    // An interval of 5m goes out as the single frame "11 0105".
    EXPECT_EQ(heard(u"11"_qs), QStringList{u"11 0105"_qs});
    EXPECT_EQ(heard(u"43"_qs), QStringList{u"43 01"_qs});
    EXPECT_EQ(sim->recognitionName(), "RUN1");
    // Bit 15 switches each alarm on; the limits are the sensor's raw units.
    EXPECT_TRUE(sim->upperAlarmRaw() & 0x8000);
    EXPECT_TRUE(sim->lowerAlarmRaw() & 0x8000);
    // The frame's parameter must equal SettingJobs::alarmParameter for 30 switched on, as the
    // window would build it.
    EXPECT_EQ(heard(u"18"_qs),
              QStringList{u"18 "_qs + SettingJobs::alarmParameter(AlarmSwitch::On, 30)});

    // Exit code 2 marks a refusal, here because the logger already records.
    EXPECT_EQ(cli({u"start"_qs}).code, 2) << "a second start while recording";
    EXPECT_EQ(cli({u"stop"_qs}).code, 0);
    EXPECT_FALSE(sim->isRecording());

    // One hour ahead, to the minute, in the form --at takes.
    const QString at = QDateTime::currentDateTime().addSecs(3600).toString(u"yyyy-MM-dd hh:mm"_qs);
    const CliRun reserved = cli({u"start"_qs, u"--force"_qs, u"--at"_qs, at});
    ASSERT_EQ(reserved.code, 0) << reserved.err.toStdString();
    EXPECT_TRUE(sim->reservationRegistered());
    // Registering the reservation sends exactly one frame starting 14.
    EXPECT_EQ(heard(u"14"_qs).size(), 1);
    EXPECT_EQ(cli({u"cancel-reservation"_qs}).code, 0);
    EXPECT_FALSE(sim->reservationRegistered());
}

// A name that a logger already holds, set by another program, may carry what
// a terminal obeys: status shows it escaped.
TEST_F(CliTest, StatusShowsTheLoggersNameEscaped) {
    // The name is an escape sequence written straight into the simulator, so it never went through
    // set-name's checks.
    sim->setRecognitionName("\x1b[2J");
    const CliRun status = cli({u"status"_qs});
    ASSERT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_FALSE(status.out.contains('\x1b')) << status.out.toStdString();
    // The escape byte appears as the four characters \x1b after the label's colon and space.
    EXPECT_TRUE(status.out.contains(": \\x1b[2J")) << status.out.toStdString();
    const CliRun json = cli({u"status"_qs, u"--json"_qs});
    // JSON output keeps the raw character, leaving the escaping to the JSON encoding.
    EXPECT_EQ(object(json.out)[u"name"].toString(), u"\x1b[2J") << "JSON keeps it as it is";
}

TEST_F(CliTest, RefusalsUseTheWindowsWordsSendNothingAndSayWhy) {
    // With 50 points in memory, a plain start is refused, as the first case expects.
    ASSERT_TRUE(sim->fillMemory({50, QDateTime(), 10, false, false, 0, false}));
    const Catalogue& l = catalogue();
    // Exit codes: 2 for a refused value or command, 3 when no logger has the serial given, and 10
    // when the output cannot be written; for example, -o naming the temporary folder, a directory,
    // gives 10.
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
    // The simulator's log is cleared before each case, so each case sees only the frames its own
    // run sent.
    for (const auto& c : cases) {
        sim->clearReceivedCommands();
        const CliRun run = cli(c.arguments);
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.code, c.code) << what << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << what << run.err.toStdString();
        // None of these codes may be heard; codes not in the list, such as 01, which set-clock
        // sends, are not checked.
        for (const char* code : {"46", "43", "11", "14", "16", "17", "18", "19", "21", "48"})
            EXPECT_TRUE(heard(QString::fromLatin1(code)).isEmpty()) << what << " sent " << code;
    }
    // A low battery refuses a forced start too, with its own message.
    sim->setBatteryLow(true);
    const CliRun low = cli({u"start"_qs, u"--force"_qs});
    EXPECT_EQ(low.code, 2);
    EXPECT_TRUE(low.err.contains(l.LANG_0108()));
}

TEST_F(CliTest, DownloadWritesTheDataWindowsFileAndMarksTheMemoryOnlyOnceItIsWritten) {
    // Two blocks of a recording still running: the download stops it first.
    ASSERT_TRUE(sim->fillMemory({1500, QDateTime(), 10, false, false, 0, true}));
    const QString cliFile = files.filePath(u"cli.csv"_qs);
    // --keep-flag leaves the downloaded flag unset, as the check below shows.
    const CliRun kept = cli({u"download"_qs, u"-o"_qs, cliFile, u"--keep-flag"_qs});
    ASSERT_EQ(kept.code, 0) << kept.err.toStdString();
    EXPECT_FALSE(sim->isRecording());
    EXPECT_FALSE(sim->downloaded());
    // Two frames starting 21 were heard, matching the two blocks.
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
    // The fake file dialog answers with windowFile, so saveData writes there without a real
    // dialog.
    fileDialogs.answers = QStringList{windowFile};
    ASSERT_TRUE(DataFileCommands::saveData(*windowData));
    // The bytes are compared, so the command line's file has to match exactly what the window's
    // save writes.
    EXPECT_EQ(fileBytes(cliFile), fileBytes(windowFile));
    EXPECT_GE(windowData->size(), 1500);

    // Cleared so that the check after the piped run shows that this run set the flag.
    sim->setDownloaded(false);
    QProcess toStdout;
    // -o - writes the file to standard output; the bytes must equal the window's file.
    start(toStdout, {u"download"_qs, u"-o"_qs, u"-"_qs});
    waitFor({&toStdout});
    const CliRun piped = result(toStdout);
    EXPECT_EQ(piped.code, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.out, fileBytes(windowFile));
    // Without --keep-flag, the run marks the memory as downloaded.
    EXPECT_TRUE(sim->downloaded());

    sim->eraseMemory();
    const CliRun empty = cli({u"download"_qs, u"-o"_qs, files.filePath(u"none.csv"_qs)});
    // An empty memory ends with code 11, and no file is created.
    EXPECT_EQ(empty.code, 11);
    EXPECT_TRUE(empty.err.contains(catalogue().LANG_0044()));
    EXPECT_FALSE(QFile::exists(files.filePath(u"none.csv"_qs)));
}

TEST_F(CliTest, SeveralLoggersNeedASerialAndWorkSideBySide) {
    LoggerSimulator second(SimLoggerModel::QM630_TH);
    ASSERT_TRUE(second.open());
    attach(second, u"KTW0005678"_qs, 4);
    // Registers the second simulator's port path under COM 4.
    SerialPortResolver::registerPath(4, second.portPath());
    second.setRecognitionName("TWO ");

    const CliRun unchosen = cli({u"status"_qs});
    // With two loggers and no --serial, the run refuses with code 4 and names both serials.
    EXPECT_EQ(unchosen.code, 4);
    EXPECT_TRUE(unchosen.err.contains(catalogue().LANG_0161()));
    EXPECT_TRUE(unchosen.err.contains(u"KTW0001234"_qs) && unchosen.err.contains(u"KTW0005678"_qs));

    // Both runs go at the same time; waitFor spins the loop until both have ended, so each logger
    // answers its own run.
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
    // Plain list prints one line per logger, two here.
    EXPECT_EQ(list.out.count('\n'), 2);
}

TEST_F(CliTest, TheWindowAndTheCommandLineNeverShareALogger) {
    // The window holds the logger: the command line says so and leaves it.
    const QString node = SimulatedUsbBus::deviceFile(bus.path(), u"KTW0001234"_qs);
    // The test process takes the logger's lock itself, on the device file the bus gives for that
    // serial.
    ASSERT_EQ(Platform::deviceLocks().acquire(node), DeviceLocks::Outcome::Held);
    sim->clearReceivedCommands();
    const CliRun refused = cli({u"status"_qs});
    // A locked logger gives code 5, and nothing at all reaches it.
    EXPECT_EQ(refused.code, 5);
    EXPECT_TRUE(refused.err.contains(catalogue().LANG_0159()));
    EXPECT_TRUE(sim->receivedCommands().isEmpty());
    const CliRun listed = cli({u"list"_qs, u"--json"_qs});
    // list still works on a locked logger and reports it as in use.
    EXPECT_TRUE(QJsonDocument::fromJson(listed.out).array()[0].toObject()[u"inUse"].toBool());
    Platform::deviceLocks().release(node);

    // A measurement from the command line holds it: the window's supervision
    // tells once and does not connect while it runs.
    QProcess measuring;
    start(measuring, {u"realtime"_qs, u"--interval"_qs, u"2s"_qs, u"--count"_qs, u"2"_qs, u"-o"_qs,
                      files.filePath(u"rt.csv"_qs)});
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // The wait ends at the first frame starting 31, once the measurement is talking to the logger,
    // or after 20 s.
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, &loop, [&](const QString& line) {
        if (line.startsWith(u"31"_qs)) loop.quit();
    });
    loop.exec();
    // The measurement must still be running, holding the lock, while the scans below happen.
    ASSERT_EQ(measuring.state(), QProcess::Running);
    // The in-process driver is made on the same bus, so scanForLogger sees the same logger.
    SimulatedFtdiDriver driver(bus.path());
    Platform::setFtdi(&driver);
    // One Ok answer is queued for the message the scan is expected to show.
    messages.expect(MessageAnswer::Ok);
    // Both scans return 1 while the measurement holds the lock, and the scan after it has ended
    // returns 2.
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
    // The offscreen platform lets the window binary start without a display.
    desktop.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    QProcess window;
    window.setProcessEnvironment(desktop);
    // The window binary starts without arguments and finds the logger by itself.
    window.start(QString::fromUtf8(TARVIK_APP_BINARY), {});
    ASSERT_TRUE(window.waitForStarted());
    // The window holds the logger's lock before it sends it anything.
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, &loop, &QEventLoop::quit);
    loop.exec();
    // If no frame came within 20 s, the window's standard error is shown to explain why.
    ASSERT_FALSE(sim->receivedCommands().isEmpty()) << window.readAllStandardError().toStdString();

    QProcessEnvironment cron = environment();
    cron.remove(u"XDG_RUNTIME_DIR"_qs);
    // Both a read and a setting command must be refused with code 5.
    for (const char* command : {"status", "set-clock"}) {
        const CliRun refused = cli({u"--quiet"_qs, QString::fromLatin1(command)}, cron);
        EXPECT_EQ(refused.code, 5) << command << ": " << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(catalogue().LANG_0159())) << refused.err.toStdString();
    }

    // kill sends SIGKILL, so the window gets no chance to release its lock, and the next run must
    // still succeed.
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
    // attachedLoggers is called in process with the simulated driver installed only for this call.
    const QList<LoggerSession::Device> loggers = LoggerSession::attachedLoggers();
    Platform::setFtdi(nullptr);
    ASSERT_EQ(loggers.size(), 1);
    EXPECT_EQ(loggers[0].node, SimulatedUsbBus::deviceFile(bus.path(), u"KTW0001234"_qs));

    LoggerSession::Device device = loggers[0];
    // Only the node changes, to a path in the bus folder that nothing created, so the lock cannot
    // be taken.
    device.node = bus.filePath(u"unplugged.dev"_qs);
    sim->clearReceivedCommands();
    // gtest's stderr capture collects what session.open prints, so the message can be checked.
    testing::internal::CaptureStderr();
    LoggerSession session;
    const ExitCode opened = session.open(device);
    session.close();
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    // The message names the node, followed by a colon and a space, before the reason.
    EXPECT_EQ(opened, ExitCode::Failed);
    EXPECT_TRUE(said.contains(catalogue().LANG_0128())) << said.toStdString();
    EXPECT_TRUE(said.contains(u"tarvik-cli: "_qs + device.node + u": "_qs)) << said.toStdString();
    EXPECT_TRUE(sim->receivedCommands().isEmpty());
}

// Reading a FIFO in the place of the settings file would wait for ever: the
// run ignores it with one line and goes on.
TEST_F(CliTest, AFifoInThePlaceOfTheSettingsIsIgnored) {
    // The FIFO takes the settings file's name, inside the folder that XDG_CONFIG_HOME points the
    // run at.
    const QString file = config.filePath(u"Tarvik Control.ini"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    const CliRun status = cli({u"status"_qs, u"--json"_qs});
    EXPECT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_EQ(object(status.out)[u"serial"].toString(), u"KTW0001234");
    // All of standard error is this one line, with the path in it.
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
    // Timestamps are fractions of a day: their difference times 86400 gives seconds, so 2/86400 of
    // a day gives 2.0.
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
    // The loop ends at the second answer queued to a frame starting 31, or after 20 s.
    QObject::connect(sim.get(), &LoggerSimulator::answerQueued, &loop, [&] {
        if (sim->receivedCommands().last().startsWith(u"31"_qs) && ++polls == 2) loop.quit();
    });
    loop.exec();
    // terminate sends SIGTERM; the run must still exit with 0 and keep what it had measured.
    endless.terminate();
    waitFor({&endless});
    EXPECT_EQ(result(endless).code, 0);
    const std::shared_ptr<DataSet> kept = DataFile::readDataFile(interrupted);
    ASSERT_TRUE(kept);
    // At least one point was saved before the signal.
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
    // The UTF-8 file begins with the byte-order mark EF BB BF.
    ASSERT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    // Apart from the mark, the UTF-8 text equals the Shift-JIS file decoded by SystemCodePage.
    EXPECT_EQ(QString::fromUtf8(written.mid(3)), SystemCodePage::toText(fileBytes(sjis)));
    const std::shared_ptr<DataSet> original = DataFile::readDataFile(in);
    const std::shared_ptr<DataSet> again = DataFile::readDataFile(sjis);
    ASSERT_TRUE(original && again);
    ASSERT_EQ(again->size(), original->size());
    // Indices are 1-based; every value of channel 1 must survive the round trip.
    for (int i = 1; i <= original->size(); ++i)
        EXPECT_EQ(again->dataValue(1)->storedValue(i), original->dataValue(1)->storedValue(i));

    const CliRun missing = cli({u"convert"_qs, files.filePath(u"none.csv"_qs), u"-o"_qs, sjis});
    // A missing input ends with code 10 and the catalogue's read-error text.
    EXPECT_EQ(missing.code, 10);
    EXPECT_TRUE(missing.err.contains(catalogue().LANG_0057()));
}

// A temperature and a humidity channel, 10 s apart, the temperature above 30
// for two points in a row, written as the window's save writes it.
QString writeSummaryFile(const QString& path, DataFile::Encoding encoding,
                         std::initializer_list<int> codes = {11, 13}) {
    // codes gives each channel's kind code: the default makes two channels, a single code makes
    // one.
    DataSet data;
    for (const int code : codes) {
        auto channel = std::make_shared<Series>();
        channel->kind.setCode(code);
        data.dataValueAdd(channel);
    }
    const double temperatures[] = {20, 31, 32, 20, 25};
    const double start = DateTimeSerial::dateSerial(2024, 1, 1);
    for (int i = 0; i < 5; ++i) {
        // Points are 10 s apart from the start, so the fourth point lies at 30 s.
        data.recDate->addOneData(CellValue::fromDate(start + 10 * i * DateTimeSerial::ONE_SECOND));
        data.dataType->addOneData(i == 0 ? 1 : 0);
        data.dataValue(1)->addOneData(temperatures[i]);
        // Channels after the first get 50 + i, so the third point holds 52.
        for (int c = 2; c <= data.dataValueCount(); ++c) data.dataValue(c)->addOneData(50 + i);
    }
    data.setDataWindowType(1);
    // An empty string tells the caller that the save failed.
    return DataFile::saveDataFile(path, data, nullptr, encoding) ? path : QString();
}

TEST_F(CliTest, SummaryPrintsEachChannelsFiguresAsATableOrJson) {
    const Catalogue& l = catalogue();
    for (const DataFile::Encoding encoding :
         {DataFile::Encoding::ShiftJis, DataFile::Encoding::Utf8}) {
        const QString path = writeSummaryFile(files.filePath(u"fridge.csv"_qs), encoding);
        ASSERT_FALSE(path.isEmpty());
        // --upper 30 puts 31 and 32, two points in a row, above the limit.
        const CliRun table = cli({u"summary"_qs, path, u"--upper"_qs, u"30"_qs});
        ASSERT_EQ(table.code, 0) << table.err.toStdString();
        const QString text = QString::fromUtf8(table.out);
        const QStringList lines = text.split(u'\n');
        EXPECT_TRUE(lines.first().contains(u"fridge.csv"_qs)) << text.toStdString();
        const QStringList points = lines.filter(l.INFOMATION_REC_POINT());
        ASSERT_EQ(points.size(), 1) << text.toStdString();
        // simplified collapses the column padding; the row ends with 5 for each of the two
        // channels.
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
        // The row for time beyond the limit ends with 00:00:20: the two points above 30 count 10 s
        // each.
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
        // count counts runs of consecutive points: 31 and 32 form one run above 30, while the two
        // 20s below 21 lie apart and make two runs.
        EXPECT_EQ(t.value(u"above"_qs).toObject().value(u"count"_qs), QJsonValue(1));
        EXPECT_EQ(t.value(u"above"_qs).toObject().value(u"seconds"_qs), QJsonValue(20));
        EXPECT_EQ(t.value(u"below"_qs).toObject().value(u"count"_qs), QJsonValue(2));
        // mkt is a number for the first channel and null for the second.
        EXPECT_TRUE(t.value(u"mkt"_qs).isDouble());
        EXPECT_TRUE(
            root.value(u"channels"_qs).toArray().at(1).toObject().value(u"mkt"_qs).isNull());
    }

    // Limits on another channel.
    const QString path = files.filePath(u"fridge.csv"_qs);
    // --channel 2 moves the limits to the second channel, whose values 50 to 54 exceed 52 only at
    // 53 and 54, one run.
    const CliRun other =
        cli({u"summary"_qs, path, u"--json"_qs, u"--channel"_qs, u"2"_qs, u"--upper"_qs, u"52"_qs});
    ASSERT_EQ(other.code, 0) << other.err.toStdString();
    const QJsonArray channels = object(other.out).value(u"channels"_qs).toArray();
    // The first channel has no limits now, so its above is null.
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
    // Each row is refused with code 2, names the offending option on standard error and prints
    // nothing: channel 3 is beyond the two channels, an upper below the lower is refused, and
    // --output is no option of summary.
    for (const auto& row : rows) {
        const CliRun run = cli(QStringList{u"summary"_qs, path} + row.arguments);
        EXPECT_EQ(run.code, row.code) << row.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(row.said)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The humidity-only file refuses limits without --channel and accepts them with --channel=1.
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
    // A text file that is not a data file also ends with code 10.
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

// ---- files that are no regular files, signals, the targets of -o ---------------

// Runs the event loop until `done` holds; false when a minute passed first.
bool waitUntil(const std::function<bool()>& done) {
    // Checks once at the start, then every 5 ms; after 60 s, done() is asked once more, so a
    // condition met at the very end still counts.
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// What waits on `fd` (opened not to block), read.
void drain(int fd, QByteArray& into) {
    // Reads 64 KiB at a time until read returns 0 or -1; on a non-blocking descriptor, -1 with
    // EAGAIN means nothing more is waiting for now.
    char buffer[65536];
    for (ssize_t n = ::read(fd, buffer, sizeof buffer); n > 0;
         n = ::read(fd, buffer, sizeof buffer))
        into.append(buffer, n);
}

QByteArray procText(qint64 pid, const char* entry) {
    // Reads /proc/<pid>/<entry>, trimmed; the result is empty when the file cannot be opened, as
    // after the process has exited.
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Whether process `pid` waits in the open of a FIFO for a reader.
bool waitsForAReader(qint64 pid) {
    const QByteArray channel = procText(pid, "wchan");
    // A named channel answers directly: wait_for_partner is where an open of a FIFO sleeps until
    // the other end opens.
    if (!channel.isEmpty() && channel != "0") return channel == "wait_for_partner";
    // Where the kernel hides its wait channels: asleep in openat.
    return procText(pid, "syscall").startsWith(QByteArray::number(SYS_openat) + ' ') &&
           procText(pid, "status").contains("State:\tS");
}

// The file type of `path`, the link followed or not; 0 when there is none.
mode_t typeOf(const QString& path, bool follow = true) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    // With follow false, lstat reports a symbolic link itself as S_IFLNK; a dangling link that is
    // followed gives 0.
    if ((follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return 0;
    // Only the file-type bits are kept, so the result compares with S_IFREG, S_IFIFO, S_IFLNK and
    // the rest.
    return info.st_mode & S_IFMT;
}

// The C library's own words for `error`, as a run in English prints them.
QString systemReason(int error) {
    // A C locale object makes strerror_l give the untranslated text whatever the test's locale;
    // the locale is freed after the text has been copied into a QString.
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    const QString text = QString::fromLocal8Bit(::strerror_l(error, c));
    ::freelocale(c);
    return text;
}

// Runs in English, so that the system's reasons can be compared with the C
// library's words.
class CliFileTest : public CliTest {
  protected:
    // Only LANGUAGE changes; the bus and settings folders stay as environment() sets them.
    QProcessEnvironment englishEnvironment() const {
        QProcessEnvironment env = environment();
        env.insert(u"LANGUAGE"_qs, u"en"_qs);
        return env;
    }

    CliRun english(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(englishEnvironment());
        process.start(QString::fromUtf8(TARVIK_CLI_BINARY), arguments);
        // EXPECT, not ASSERT, because gtest's ASSERT macros can be used only in functions
        // returning void.
        EXPECT_TRUE(process.waitForStarted());
        waitFor({&process});
        return result(process);
    }

    // English texts to compare with the output of english().
    const Catalogue words{Language::English};
};

const QString kVoltageFile =
    QStringLiteral(TEST_SOURCE_FOLDER "/../files/fixtures/converted-voltage.csv");

TEST_F(CliTest, AFileThatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    const QString fifo = files.filePath(u"pipe.csv"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = files.filePath(u"out.csv"_qs);
    for (const QStringList& arguments :
         {QStringList{u"summary"_qs, fifo}, QStringList{u"convert"_qs, fifo, u"-o"_qs, out}}) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.code, 10) << arguments.join(u' ').toStdString();
        // The message names the FIFO as not a regular file; the exit code is 10 and nothing is
        // printed.
        EXPECT_TRUE(run.err.contains(fifo + u": not a regular file"_qs)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The FIFO is left as it was and no output file was made, so the refusal came before the input
    // was opened.
    EXPECT_EQ(typeOf(fifo), S_IFIFO);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CliTest, ASignalEndsAnyCommandAtOnceWithOneLineAndTheShellsStatus) {
    // Two blocks of memory; the logger falls silent after the first.
    ASSERT_TRUE(sim->fillMemory({1500, QDateTime(), 10, false, false, 0, true}));
    const QString fifo = files.filePath(u"nobody-reads.csv"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString downloaded = files.filePath(u"downloaded.csv"_qs);
    // After the first answer starting 21, the simulator is silenced, so a download hangs after its
    // first block.
    QObject::connect(sim.get(), &LoggerSimulator::answerQueued, listeners.get(),
                     [this](const QByteArray& answer) {
                         if (answer.startsWith("21 ")) sim->silenceNext(1000);
                     });
    // Each ready condition takes the pid, so that waitsForAReader fits the same signature.
    const auto heardDownload = [this](qint64) { return !heard(u"21"_qs).isEmpty(); };
    const auto heardAnything = [this](qint64) { return !sim->receivedCommands().isEmpty(); };
    const struct {
        const char* what;
        QStringList arguments;
        std::function<void()> prepare;
        std::function<bool(qint64)> ready;
        int signal;
        // Shell-style status of 128 plus the signal number: SIGINT, 2, gives 130, and SIGTERM, 15,
        // gives 143.
        int code;
    } rows[] = {
        {"convert into a FIFO nobody reads",
         {u"convert"_qs, kVoltageFile, u"-o"_qs, fifo},
         [] {},
         waitsForAReader,
         SIGINT,
         130},
        {"convert into a FIFO nobody reads",
         {u"convert"_qs, kVoltageFile, u"-o"_qs, fifo},
         [] {},
         waitsForAReader,
         SIGTERM,
         143},
        {"download from a logger fallen silent",
         {u"download"_qs, u"-o"_qs, downloaded},
         [] {},
         heardDownload,
         SIGINT,
         130},
        {"status of a logger that does not answer",
         {u"status"_qs},
         [this] { sim->silenceNext(1000); },
         heardAnything,
         SIGTERM,
         143},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        sim->clearFaults();
        sim->clearReceivedCommands();
        row.prepare();
        QProcess process;
        start(process, row.arguments);
        const qint64 pid = process.processId();
        // Waits until the run reaches the point to interrupt, or has ended; the next assertion
        // rejects a run that ended early.
        ASSERT_TRUE(
            waitUntil([&] { return row.ready(pid) || process.state() != QProcess::Running; }));
        ASSERT_EQ(process.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(pid), row.signal);
        waitFor({&process});
        const CliRun run = result(process);
        EXPECT_EQ(run.code, row.code);
        const QString line = row.signal == SIGINT ? u"tarvik-cli: interrupted (SIGINT)\n"_qs
                                                  : u"tarvik-cli: interrupted (SIGTERM)\n"_qs;
        // Standard error must be exactly one line naming the signal.
        EXPECT_EQ(run.err, line);
    }
    sim->clearFaults();
    // The FIFO is untouched, the download left no partial file, and the memory is not marked as
    // downloaded.
    EXPECT_EQ(typeOf(fifo), S_IFIFO);
    EXPECT_FALSE(QFile::exists(downloaded));
    EXPECT_FALSE(sim->downloaded());
}

TEST_F(CliFileTest, OutputReplacesOnlyARegularFileAndIsWrittenIntoAnythingElse) {
    const QString made = files.filePath(u"made.csv"_qs);
    // A plain convert into a new file gives the bytes every row that writes is compared with.
    ASSERT_EQ(cli({u"convert"_qs, kVoltageFile, u"-o"_qs, made}).code, 0);
    const QByteArray expected = fileBytes(made);
    ASSERT_FALSE(expected.isEmpty());
    const auto path = [this](const char* name) {
        return files.filePath(QString::fromLatin1(name));
    };
    const auto regular = [](const QString& p, const QByteArray& bytes) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const auto fifo = [](const QString& p) {
        return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0;
    };
    const auto link = [](const QString& target, const QString& p) {
        return QFile::link(target, p);
    };
    // Devices of our own as root, so that a fault can replace no real one;
    // a user cannot replace /dev/null or /dev/full, so those are safe.
    QString nullDevice = u"/dev/null"_qs, fullDevice = u"/dev/full"_qs, noDevices;
    // As root, the device rows use nodes made in the temporary folder; if mknod fails, noDevices
    // holds the reason and those rows are skipped.
    if (::geteuid() == 0) {
        nullDevice = path("null");
        fullDevice = path("full");
        if (::mknod(QFile::encodeName(nullDevice).constData(), S_IFCHR | 0666, makedev(1, 3)) !=
                0 ||
            ::mknod(QFile::encodeName(fullDevice).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            noDevices = u"no device nodes can be made here: "_qs + systemReason(errno);
    }
    // A terminal, raw, so that the bytes pass as they are.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The master side is opened non-blocking so that drain can read it without hanging; the run is
    // given the slave's name from ptsname.
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const QString terminalPath = QString::fromLocal8Bit(::ptsname(terminal));
    // Holding the slave open keeps the terminal alive and lets it be switched to raw mode.
    const int terminalEnd = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminalEnd, 0);
    termios raw{};
    ::tcgetattr(terminalEnd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(terminalEnd, TCSANOW, &raw);

    // Replaced and Streamed rows exit with 0, Kept and Refused rows with 10; a Streamed row
    // compares the bytes read from the other end when there is one.
    enum class Ends { Replaced, Kept, Streamed, Refused };
    const struct {
        const char* what;
        std::function<bool()> make;
        QString target;
        QStringList options;
        Ends ends;
        QString says;
    } rows[] = {
        {"a new name", [] { return true; }, path("new.csv"), {}, Ends::Replaced, {}},
        {"a regular file",
         [&] { return regular(path("old.csv"), "old"); },
         path("old.csv"),
         {},
         Ends::Replaced,
         {}},
        {"a regular file kept by --no-clobber",
         [&] { return regular(path("kept.csv"), "old"); },
         path("kept.csv"),
         {u"--no-clobber"_qs},
         Ends::Kept,
         u"--no-clobber"_qs},
        {"a FIFO",
         [&] { return fifo(path("fifo.csv")); },
         path("fifo.csv"),
         {},
         Ends::Streamed,
         {}},
        {"a FIFO with --no-clobber",
         [&] { return fifo(path("fifo2.csv")); },
         path("fifo2.csv"),
         {u"--no-clobber"_qs},
         Ends::Streamed,
         {}},
        {"a link to a regular file",
         [&] {
             // Both the target and the link must be made for the row to run.
             return regular(path("aim.csv"), "old") && link(path("aim.csv"), path("to-aim.csv"));
         },
         path("to-aim.csv"),
         {},
         Ends::Replaced,
         {}},
        {"a link to nothing yet",
         [&] { return link(path("later.csv"), path("to-later.csv")); },
         path("to-later.csv"),
         {},
         Ends::Replaced,
         {}},
        {"a link to a FIFO",
         [&] { return fifo(path("fifo3.csv")) && link(path("fifo3.csv"), path("to-fifo.csv")); },
         path("to-fifo.csv"),
         {},
         Ends::Streamed,
         {}},
        {"the null device", [] { return true; }, nullDevice, {}, Ends::Streamed, {}},
        {"the full device",
         [] { return true; },
         fullDevice,
         {},
         Ends::Refused,
         systemReason(ENOSPC)},
        {"a terminal", [] { return true; }, terminalPath, {}, Ends::Streamed, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Device rows are skipped, with a printed reason, when their nodes could not be made.
        const bool device = row.target == nullDevice || row.target == fullDevice;
        if (device && !noDevices.isEmpty()) {
            std::printf("skipped %s: %s\n", row.what, qPrintable(noDevices));
            continue;
        }
        ASSERT_TRUE(row.make());
        // linked and type are taken before the run, so the checks afterwards compare with the
        // state before it.
        const bool linked = typeOf(row.target, false) == S_IFLNK;
        const mode_t type = typeOf(row.target);
        // For a link, aim is where it points, and the content checks read aim.
        const QString aim = linked ? QFileInfo(row.target).symLinkTarget() : row.target;
        // Only a regular file's old bytes are kept, for the Kept row.
        const QByteArray before = type == S_IFREG ? fileBytes(aim) : QByteArray();
        // The terminal is read through its master; any other target gets no reader unless it is a
        // FIFO.
        int reader = row.target == terminalPath ? terminal : -1;
        // The FIFO is opened for reading, non-blocking, before the run, so the writer's open can
        // complete without stalling the test.
        if (type == S_IFIFO)
            reader = ::open(QFile::encodeName(aim).constData(), O_RDONLY | O_NONBLOCK);
        QByteArray streamed;
        QProcess process;
        process.setProcessEnvironment(englishEnvironment());
        process.start(QString::fromUtf8(TARVIK_CLI_BINARY),
                      QStringList{u"convert"_qs, kVoltageFile, u"-o"_qs, row.target} + row.options);
        // Drains while the run lasts, so a FIFO or terminal never fills up and stalls the writer.
        waitUntil([&] {
            if (reader >= 0) drain(reader, streamed);
            return process.state() == QProcess::NotRunning;
        });
        // One more drain picks up bytes written just before the exit.
        if (reader >= 0) drain(reader, streamed);
        // The terminal's master stays open for the rows after this one.
        if (reader >= 0 && reader != terminal) ::close(reader);
        const CliRun run = result(process);
        EXPECT_EQ(run.code, row.ends == Ends::Kept || row.ends == Ends::Refused ? 10 : 0)
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(row.says)) << run.err.toStdString();
        // The target keeps its type: a link stays a link, and a name with no file before becomes a
        // regular file; for "a link to nothing yet", type is 0, so the link's aim must now be
        // S_IFREG.
        EXPECT_EQ(typeOf(row.target, false), linked ? S_IFLNK : type ? type : S_IFREG);
        EXPECT_EQ(typeOf(aim), type ? type : S_IFREG);
        switch (row.ends) {
            case Ends::Replaced:
                EXPECT_EQ(fileBytes(aim), expected);
                break;
            case Ends::Kept:
                EXPECT_EQ(fileBytes(aim), before);
                break;
            case Ends::Streamed:
                // Without a reader, as for the null device, there are no bytes to compare.
                if (reader >= 0) {
                    EXPECT_EQ(streamed, expected);
                }
                break;
            case Ends::Refused:
                EXPECT_TRUE(run.err.contains(row.target)) << run.err.toStdString();
                break;
        }
    }
    ::close(terminalEnd);
    ::close(terminal);
    // The real null and full devices are still character devices after every row.
    EXPECT_EQ(typeOf(u"/dev/null"_qs), S_IFCHR);
    EXPECT_EQ(typeOf(u"/dev/full"_qs), S_IFCHR);
    // Nothing was left beside the targets.
    for (const QString& name : QDir(files.path()).entryList(QDir::Hidden | QDir::Files))
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}

TEST_F(CliFileTest, DownloadIntoAFolderThatCannotTakeAFileIsRefusedWhileTheLoggerRecords) {
    ASSERT_TRUE(sim->fillMemory({1500, QDateTime(), 10, false, false, 0, true}));
    // A folder no user can write, root included: a read-only file system;
    // where nothing may be mounted, a folder without write permission, which
    // only stops a user.
    const QString folder = files.filePath(u"read-only"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray at = QFile::encodeName(folder);
    // Unmount detaches the mount when the test leaves, on any path, including the skip below.
    struct Unmount {
        QByteArray at;
        bool mounted = false;
        ~Unmount() {
            if (mounted) ::umount2(at.constData(), MNT_DETACH);
        }
    } unmount{at, ::mount("tarvik-test", at.constData(), "tmpfs", MS_RDONLY, nullptr) == 0};
    QString reason = systemReason(EROFS);
    if (!unmount.mounted) {
        // As root, a folder without write permission would not refuse, so the test is skipped.
        if (::geteuid() == 0) GTEST_SKIP() << "root may not mount a read-only file system here";
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        reason = systemReason(EACCES);
    }
    sim->clearReceivedCommands();
    const QString path = folder + u"/fridge.csv"_qs;
    const CliRun run = english({u"download"_qs, u"-o"_qs, path});
    EXPECT_EQ(run.code, 10);
    EXPECT_TRUE(run.err.contains(words.LANG_0058())) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(path + u": "_qs + reason)) << run.err.toStdString();
    // The refusal comes before any frame: the recording goes on and nothing is marked as
    // downloaded.
    EXPECT_TRUE(sim->receivedCommands().isEmpty())
        << sim->receivedCommands().join(u' ').toStdString();
    EXPECT_TRUE(sim->isRecording());
    EXPECT_FALSE(sim->downloaded());
}

TEST_F(CliFileTest, OptionValuesAreJudgedBeforeTheLoggerIsTouched) {
    ASSERT_TRUE(sim->fillMemory({50, QDateTime(), 10, false, false, 0, true}));
    const Catalogue& l = words;
    const QString out = files.filePath(u"rt.csv"_qs);
    const QString at = QDateTime::currentDateTime().addDays(1).toString(u"yyyy-MM-dd"_qs);
    const struct {
        QStringList arguments;
        int code;
        QString says;
    } untouched[] = {
        {{u"start"_qs, u"--interval"_qs, u"10x"_qs}, 2, u"--interval"_qs},
        {{u"start"_qs, u"--interval"_qs, u"0s"_qs}, 2, u"--interval"_qs},
        {{u"start"_qs, u"--mode"_qs, u"twice"_qs}, 2, u"one-time or loop"_qs},
        {{u"start"_qs, u"--name"_qs, u"ABCDE"_qs}, 2, l.LANG_0168()},
        {{u"start"_qs, u"--name"_qs, u"A/B"_qs}, 2, l.LANG_0110()},
        {{u"start"_qs, u"--alarm-upper"_qs, u"warm"_qs}, 2, u"--alarm-upper"_qs},
        {{u"start"_qs, u"--alarm-lower"_qs, u"1.5"_qs}, 2, u"--alarm-lower"_qs},
        {{u"start"_qs, u"--at"_qs, u"tomorrow"_qs}, 2, u"--at"_qs},
        {{u"start"_qs, u"--at"_qs, at + u" 25:00"_qs}, 2, u"--at"_qs},
        {{u"start"_qs, u"--at"_qs, u"2000-01-01 10:00"_qs}, 2, l.LANG_0119()},
        {{u"set-mode"_qs, u"twice"_qs}, 2, u"one-time or loop"_qs},
        {{u"set-name"_qs, u"ABCDE"_qs}, 2, l.LANG_0168()},
        {{u"realtime"_qs, u"--interval"_qs, u"fast"_qs, u"-o"_qs, out}, 2, u"--interval"_qs},
        {{u"realtime"_qs, u"--interval"_qs, u"2s"_qs, u"--count"_qs, u"0"_qs, u"-o"_qs, out},
         2,
         u"--count"_qs},
        {{u"realtime"_qs, u"--interval"_qs, u"2s"_qs, u"--for"_qs, u"ever"_qs, u"-o"_qs, out},
         2,
         u"--for"_qs},
        {{u"realtime"_qs, u"--interval"_qs, u"2s"_qs, u"--count"_qs, u"2"_qs, u"--for"_qs, u"1m"_qs,
          u"-o"_qs, out},
         2,
         u"not both"_qs},
        {{u"realtime"_qs, u"--interval"_qs, u"2s"_qs}, 2, u"-o FILE"_qs},
        {{u"download"_qs, u"-o"_qs, files.filePath(u"no-such-folder/x.csv"_qs)},
         10,
         systemReason(ENOENT)},
        {{u"download"_qs, u"-o"_qs, files.path()}, 10, systemReason(EISDIR)},
    };
    // Each value is refused before the program sends any frame, so receivedCommands must stay
    // empty.
    for (const auto& c : untouched) {
        const std::string what = c.arguments.join(u' ').toStdString();
        sim->clearReceivedCommands();
        const CliRun run = english(c.arguments);
        EXPECT_EQ(run.code, c.code) << what << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << what << run.err.toStdString();
        EXPECT_TRUE(sim->receivedCommands().isEmpty())
            << what << " woke the logger: " << sim->receivedCommands().join(u' ').toStdString();
    }
    // The memory was filled while recording, and none of these runs stopped it.
    EXPECT_TRUE(sim->isRecording());

    // What the model decides is judged once the logger has told it: the
    // status read is all the logger hears.
    ASSERT_EQ(cli({u"stop"_qs}).code, 0);
    const struct {
        QStringList arguments;
        QString says;
    } modelRefusals[] = {
        {{u"realtime"_qs, u"--interval"_qs, u"1s"_qs, u"-o"_qs, out}, l.LANG_0172()},
        {{u"start"_qs, u"--force"_qs, u"--interval"_qs, u"1s"_qs}, l.LANG_0163()},
        {{u"start"_qs, u"--force"_qs, u"--alarm-lower"_qs, u"-40"_qs}, l.LANG_0164()},
    };
    for (const auto& c : modelRefusals) {
        const std::string what = c.arguments.join(u' ').toStdString();
        sim->clearReceivedCommands();
        const CliRun run = english(c.arguments);
        EXPECT_EQ(run.code, 2) << what << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << what << run.err.toStdString();
        // Frames starting with any listed code must be absent; frames of other codes may be heard.
        for (const char* code :
             {"01", "11", "14", "16", "17", "18", "19", "21", "31", "43", "46", "48"})
            EXPECT_TRUE(heard(QString::fromLatin1(code)).isEmpty()) << what << " sent " << code;
    }
    // No realtime output file was created.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CliTest, StatusJsonGivesEveryTimeWithItsOffsetAndAReservationTheYearItHappensIn) {
    // The logger's clock just before the turn of the year, a reservation for
    // the first of the month at 00:10.
    now = QDateTime(QDate(2026, 12, 31), QTime(23, 50));
    // 120 points at an interval of 30, not recording.
    ASSERT_TRUE(sim->fillMemory({120, QDateTime(), 30, false, false, 0, false}));
    {
        // The peer talks to the simulator's port directly and sets up the reservation without the
        // program; each answer must begin with the code it answers.
        LoggerSimTestPeer peer(sim->portPath());
        ASSERT_TRUE(peer.isOpen());
        EXPECT_TRUE(peer.ask("14", "01000A").startsWith("14"));
        EXPECT_TRUE(peer.ask("16", "000A").startsWith("16"));
    }
    ASSERT_TRUE(sim->reservationRegistered());

    QProcessEnvironment env = environment();
    // TZ makes the program format its times in that zone, and the expected strings carry +01:00.
    env.insert(u"TZ"_qs, u"Europe/Berlin"_qs);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(TARVIK_CLI_BINARY), {u"status"_qs, u"--json"_qs});
    waitFor({&process});
    const CliRun status = result(process);
    ASSERT_EQ(status.code, 0) << status.err.toStdString();
    const QJsonObject s = object(status.out);
    const QJsonObject reservation = s[u"reservation"].toObject();
    EXPECT_EQ(reservation[u"state"].toString(), u"registered");
    EXPECT_EQ(reservation[u"start"].toString(), u"2027-01-01T00:10:00+01:00");
    EXPECT_EQ(s[u"loggerClock"].toString(), u"2026-12-31T23:50:00+01:00");
    // Every time must carry seconds and a signed offset in hours and minutes, such as
    // 10:00:00+01:00.
    static const QRegularExpression iso(
        u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}[+-]\\d{2}:\\d{2}$"_qs);
    for (const QString& key : {u"recordStart"_qs, u"firstRecord"_qs, u"lastRecord"_qs})
        EXPECT_TRUE(iso.match(s[key].toString()).hasMatch()) << s[key].toString().toStdString();

    // The summary's times too, in a zone whose offset is 0.
    const QString path = files.filePath(u"times.csv"_qs);
    QFile::copy(kVoltageFile, path);
    // With UTC every offset must read +00:00, not Z.
    env.insert(u"TZ"_qs, u"UTC"_qs);
    QProcess summary;
    summary.setProcessEnvironment(env);
    summary.start(QString::fromUtf8(TARVIK_CLI_BINARY), {u"summary"_qs, path, u"--json"_qs});
    waitFor({&summary});
    const CliRun figures = result(summary);
    ASSERT_EQ(figures.code, 0) << figures.err.toStdString();
    const QJsonObject channel = object(figures.out)[u"channels"].toArray().at(0).toObject();
    for (const QString& time : {channel[u"first"].toString(), channel[u"last"].toString(),
                                channel[u"min"].toObject()[u"time"].toString()}) {
        EXPECT_TRUE(iso.match(time).hasMatch()) << time.toStdString();
        EXPECT_TRUE(time.endsWith(u"+00:00"_qs)) << time.toStdString();
    }
}

TEST_F(CliTest, AReservedStartAtALocalTimeTheClocksSkipOrRepeatIsRefusedAsSuch) {
    // Berlin's next two clock changes: the hour before a change forward never
    // happens, the hour before a change back happens twice.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    QDateTime after = QDateTime::currentDateTimeUtc();
    QStringList skipped, repeated;
    for (int i = 0; i < 2; ++i) {
        // nextTransition from after gives the next change of offset; after then moves one second
        // past it for the next round.
        const QTimeZone::OffsetData change = berlin.nextTransition(after);
        ASSERT_TRUE(change.atUtc.isValid());
        // The offset one second before the change tells whether the clocks go forward.
        const int before = berlin.offsetFromUtc(change.atUtc.addSecs(-1));
        // The wall time of a change is its UTC instant plus the offset before it for a forward
        // change, or the offset after it for a backward one; half an hour on lands inside the
        // skipped or repeated hour. A forward change at 01:00 UTC from +1 h gives 02:30.
        const bool forward = change.offsetFromUtc > before;
        // The wall-clock time the change happens at, half an hour on.
        const QDateTime wall =
            change.atUtc.addSecs((forward ? before : change.offsetFromUtc) + 1800);
        (forward ? skipped : repeated) << wall.toString(u"yyyy-MM-dd hh:mm"_qs);
        after = change.atUtc.addSecs(1);
    }
    // Two changes in a row are one forward and one back, so each list holds one time.
    ASSERT_EQ(skipped.size(), 1);
    ASSERT_EQ(repeated.size(), 1);
    QProcessEnvironment env = environment();
    env.insert(u"TZ"_qs, u"Europe/Berlin"_qs);
    for (const auto& [time, says] : {std::pair{skipped[0], u"does not exist"_qs},
                                     std::pair{repeated[0], u"happens twice"_qs}}) {
        sim->clearReceivedCommands();
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(TARVIK_CLI_BINARY),
                      {u"start"_qs, u"--force"_qs, u"--at"_qs, time});
        waitFor({&process});
        const CliRun run = result(process);
        EXPECT_EQ(run.code, 2) << time.toStdString();
        EXPECT_TRUE(run.err.contains(says)) << time.toStdString() << run.err.toStdString();
        // The time is well formed, so the refusal must not be the format message.
        EXPECT_FALSE(run.err.contains(u"YYYY"_qs)) << "no format error";
        EXPECT_TRUE(sim->receivedCommands().isEmpty());
    }
}

TEST_F(CliTest, ACommandThatSucceedsPrintsWhatItIsForAndNothingElse) {
    ASSERT_TRUE(sim->fillMemory({50, QDateTime(), 10, false, false, 0, true}));
    const QString file = files.filePath(u"fridge.csv"_qs);
    const QString at = QDateTime::currentDateTime().addSecs(3600).toString(u"yyyy-MM-dd hh:mm"_qs);
    // Rows run in order and build on each other: summary and convert read the file that download
    // wrote, stop ends the start before it, and cancel-reservation removes the reservation made
    // just before.
    const struct {
        QStringList arguments;
        bool prints;
    } runs[] = {
        {{u"status"_qs}, true},
        {{u"list"_qs}, true},
        {{u"download"_qs, u"-o"_qs, file}, false},
        {{u"summary"_qs, file}, true},
        {{u"convert"_qs, file, u"-o"_qs, files.filePath(u"utf8.csv"_qs), u"--utf8"_qs}, false},
        {{u"set-clock"_qs}, false},
        {{u"set-name"_qs, u"T01"_qs}, false},
        {{u"set-mode"_qs, u"loop"_qs}, false},
        {{u"start"_qs, u"--interval"_qs, u"10s"_qs}, false},
        {{u"stop"_qs}, false},
        {{u"start"_qs, u"--force"_qs, u"--at"_qs, at}, false},
        {{u"cancel-reservation"_qs}, false},
    };
    // Success means code 0 and an empty standard error; only status, list and summary write to
    // standard output.
    for (const auto& r : runs) {
        const std::string what = r.arguments.join(u' ').toStdString();
        const CliRun run = cli(r.arguments);
        EXPECT_EQ(run.code, 0) << what << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << what;
        EXPECT_EQ(!run.out.isEmpty(), r.prints) << what;
    }
}

TEST_F(CliFileTest, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    const QString fifo = files.filePath(u"pipe.csv"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString notes = files.filePath(u"notes.csv"_qs);
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some notes\n");
    text.close();
    // A file no user may read, root included.
    const QString unreadable = u"/proc/sys/vm/drop_caches"_qs;
    const struct {
        QString path;
        QString reason;
    } rows[] = {
        {files.filePath(u"none.csv"_qs), systemReason(ENOENT)},
        {files.filePath(u"none/fridge.csv"_qs), systemReason(ENOENT)},
        {unreadable, systemReason(EACCES)},
        {files.path(), systemReason(EISDIR)},
        {fifo, u"not a regular file"_qs},
        {notes, u"not a data file"_qs},
    };
    const QString out = files.filePath(u"out.csv"_qs);
    for (const auto& row : rows) {
        // The row is skipped, with a printed note, where that /proc file does not exist.
        if (row.path == unreadable && !QFileInfo::exists(unreadable)) {
            std::printf("skipped %s: it is not there\n", qPrintable(unreadable));
            continue;
        }
        for (const QStringList& arguments : {QStringList{u"summary"_qs, row.path},
                                             QStringList{u"convert"_qs, row.path, u"-o"_qs, out}}) {
            const std::string what = arguments.join(u' ').toStdString();
            const CliRun run = english(arguments);
            EXPECT_EQ(run.code, 10) << what;
            EXPECT_TRUE(run.err.contains(words.LANG_0057())) << what;
            // The reason follows the path and a colon, such as ENOENT's text for a missing file.
            EXPECT_TRUE(run.err.contains(row.path + u": "_qs + row.reason))
                << what << run.err.toStdString();
        }
    }
    // No row produced an output file.
    EXPECT_FALSE(QFile::exists(out));
}

// ---- the examples of the documentation ------------------------------------------

// The examples of --help: the lines under "Examples:".
QStringList helpExamples(const QString& help) {
    // With no Examples line, indexOf gives -1, so i starts at 0 and the i > 0 test ends the loop
    // at once; otherwise lines are collected up to the first blank one.
    const QStringList lines = help.split(u'\n');
    QStringList examples;
    for (qsizetype i = lines.indexOf(u"Examples:"_qs) + 1; i > 0 && i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) break;
        examples << lines[i].trimmed();
    }
    return examples;
}

// The examples of the manual page: each block of its EXAMPLES section, as a
// shell reads it once roff's escapes are undone.
QStringList manualExamples(const QString& manual) {
    // When the section is missing, from is -1, and the loop's from >= 0 test ends it before any
    // line is read.
    const qsizetype from = manual.indexOf(u"\n.SH EXAMPLES\n"_qs);
    const QStringList lines = manual.mid(from + 1).split(u'\n');
    QStringList examples;
    QStringList block;
    bool inBlock = false;
    // Starting at 1 skips the .SH line itself, and the loop stops at the next section heading.
    for (qsizetype i = 1; from >= 0 && i < lines.size() && !lines[i].startsWith(u".SH"_qs); ++i) {
        if (lines[i] == u".nf"_qs) {
            inBlock = true;
            block.clear();
        } else if (lines[i] == u".fi"_qs) {
            inBlock = false;
            examples << block.join(u'\n');
        } else if (inBlock && !lines[i].startsWith(u'.')) {
            QString line = lines[i];
            // For example, \-o becomes -o, and \e becomes a single backslash.
            block << line.replace(u"\\-"_qs, u"-"_qs).replace(u"\\e"_qs, u"\\"_qs);
        }
    }
    return examples;
}

// The command lines in the README's section on the command line.
QStringList readmeExamples(const QString& readme) {
    // The section runs up to the next level-two heading; with none, to is -1 and the negative
    // length makes mid take the rest.
    const qsizetype from = readme.indexOf(u"\n## The command line\n"_qs);
    const qsizetype to = readme.indexOf(u"\n## "_qs, from + 1);
    QStringList examples;
    bool inBlock = false;
    for (QString line : readme.mid(from, to - from).split(u'\n')) {
        if (line.startsWith(u"```"_qs)) {
            // Fence lines switch inBlock and are never examples themselves.
            inBlock = !inBlock;
            continue;
        }
        // A leading "$ " prompt is dropped before the line is matched.
        if (line.startsWith(u"$ "_qs)) line = line.mid(2);
        if (inBlock && line.startsWith(u"tarvik-cli "_qs)) examples << line;
    }
    return examples;
}

QString textOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each example as printed, one after the other in a folder of their own,
// against a logger set up as `make demo` sets up its first: a QM630-TH
// holding 2000 points at 10 s, never downloaded, woken by its bridge.
TEST_F(CliTest, TheExamplesOfTheHelpTheManualAndTheReadmeWorkAsPrinted) {
    QProcess help;
    start(help, {u"--help"_qs});
    waitFor({&help});
    // The manual page and the README are read from the source tree, two levels above the tests'
    // folder.
    const QString source = QStringLiteral(TEST_SOURCE_FOLDER "/../../");
    const struct {
        const char* where;
        QStringList examples;
    } documents[] = {
        {"--help", helpExamples(QString::fromUtf8(help.readAllStandardOutput()))},
        {"tarvik-cli.1", manualExamples(textOf(source + u"docs/tarvik-cli.1"_qs))},
        {"README.md", readmeExamples(textOf(source + u"README.md"_qs))},
    };
    // Examples that use jq are skipped when jq is not on PATH.
    const bool jq = !QStandardPaths::findExecutable(u"jq"_qs).isEmpty();
    const QString binary = QString::fromUtf8(TARVIK_CLI_BINARY);
    // A crontab line's five time fields.
    static const QRegularExpression cron(u"^(?:[\\d*/,-]+\\s+){5}"_qs);
    // Any of these characters means the line needs a shell: variables, pipes, separators, quotes,
    // redirections, subshells or a newline.
    static const QRegularExpression shell(u"[$|;&\"'`<>()\\n]"_qs);
    for (const auto& document : documents) {
        SCOPED_TRACE(document.where);
        EXPECT_GE(document.examples.size(), 3);
        // Each document starts from a fresh simulator set up as the examples expect, so one
        // document's runs cannot leave state for the next.
        plug(SimLoggerModel::QM630_TH);
        // The logger's clock follows the real clock, so times the examples give relative to now
        // hold.
        sim->setTimeSource([] { return QDateTime::currentDateTime(); });
        ASSERT_TRUE(sim->fillMemory({2000, QDateTime(), 10, false, false, 0, false}));
        sim->setWakeOnCbusPulse(true);
        attach(*sim, u"KTW0001234"_qs, kCom);
        QTemporaryDir folder;
        ASSERT_TRUE(QDir(folder.path()).mkpath(u"home/records"_qs));
        QProcessEnvironment env = environment();
        // The binary's folder goes first on PATH, so examples run through a shell find this build
        // by name.
        env.insert(u"PATH"_qs, QFileInfo(binary).absolutePath() + u':' + env.value(u"PATH"_qs));
        // HOME points into the temporary folder, where home/records exists for examples that write
        // there.
        env.insert(u"HOME"_qs, folder.filePath(u"home"_qs));
        for (QString example : document.examples) {
            SCOPED_TRACE(example.toStdString());
            // The five time fields of a crontab line are removed, leaving the command.
            example.remove(cron);
            if (example.contains(u"jq "_qs) && !jq) {
                std::printf("skipped, jq is not installed: %s\n", qPrintable(example));
                continue;
            }
            QProcess process;
            process.setProcessEnvironment(env);
            process.setWorkingDirectory(folder.path());
            // Text after " #" is a comment and is dropped for the direct run; the shell gets the
            // whole example.
            const QString line = example.section(u" #"_qs, 0, 0).trimmed();
            QStringList words = QProcess::splitCommand(line);
            // Only a plain command with no shell characters is run directly; everything else goes
            // through sh -c.
            const bool direct = !line.contains(shell) && words.value(0) == u"tarvik-cli"_qs;
            if (direct) {
                words.removeFirst();
                process.start(binary, words);
            } else {
                process.start(u"sh"_qs, {u"-c"_qs, example});
            }
            ASSERT_TRUE(process.waitForStarted());
            // A measurement without a count runs until Ctrl+C, as its
            // comment says: it ends once two points are in.
            if (direct && words.contains(u"realtime"_qs) && !words.contains(u"--count"_qs)) {
                // Clearing first makes only this run's frames count.
                sim->clearReceivedCommands();
                EXPECT_TRUE(waitUntil([&] {
                    return heard(u"31"_qs).size() >= 3 || process.state() != QProcess::Running;
                }));
                ::kill(static_cast<pid_t>(process.processId()), SIGINT);
            }
            waitFor({&process});
            const CliRun run = result(process);
            EXPECT_EQ(run.code, 0) << run.err.toStdString();
            // Success also requires that no line on standard error carries the program's error
            // prefix.
            EXPECT_FALSE(run.err.contains(u"tarvik-cli:"_qs)) << run.err.toStdString();
        }
    }
}

TEST(CliBuild, TheCommandLineLinksNoWindowSystem) {
    QProcess ldd;
    // ldd lists the shared libraries the binary loads: Qt Core must be among them, and no GUI or
    // display library.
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
        // Command lines are indented by two spaces; a third space marks a continuation line, which
        // is skipped, so "  status" counts and "    --json" does not.
        if (!lines[i].startsWith(u"  "_qs) || lines[i].at(2) == u' ') continue;
        const QString command = lines[i].mid(2).section(u' ', 0, 0);
        // A command counts as documented in any bold roff form, .BR, .B or .BI, quoted or not.
        EXPECT_TRUE(manual.contains(u".BR "_qs + command) || manual.contains(u".B "_qs + command) ||
                    manual.contains(u".BI \""_qs + command) ||
                    manual.contains(u".BI "_qs + command))
            << command.toStdString();
        ++seen;
    }
    // The help's command list must hold exactly 12 entries, so a missing or extra line fails.
    EXPECT_EQ(seen, 12);
    for (qsizetype i = codes + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QString code = lines[i].trimmed().section(u' ', 0, 0);
        // Each exit status must appear in the manual as a bold line of its own, such as ".B 10"
        // followed by a newline.
        EXPECT_TRUE(manual.contains(u".B "_qs + code + u'\n')) << code.toStdString();
    }
}

}  // namespace
