#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "LoggerSimulator.h"
#include "SimulatedBusSetup.h"
#include "SimulatedUsbBus.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "data/HumiditySensor.h"
#include "data/LoggerStatus.h"
#include "link/JobRunner.h"
#include "link/LoggerConnection.h"
#include "link/SerialTransport.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "platform/Platform.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"
#include "support/ForwardingFtdiDriver.h"
#include "support/TestPlatform.h"

namespace {

const QString kLogger = QStringLiteral("logger");
const QString kOther = QStringLiteral("a-other");
const QString kMissingPort = QStringLiteral("/nonexistent/tarvik-test-tty");

// The simulated bus, with the bridges' device nodes shut to this user.
struct ShutBridgeDriver : ForwardingFtdiDriver {
    using ForwardingFtdiDriver::ForwardingFtdiDriver;
    CbusResult setCbusBits(int, std::uint8_t, const QByteArray&) override {
        ++writes;
        return CbusResult::NoPermission;
    }
    int writes = 0;
};

// The simulated bus, with the devices' own files out of reach.
struct UnreachableNodeDriver : ForwardingFtdiDriver {
    using ForwardingFtdiDriver::ForwardingFtdiDriver;
    QString deviceNode(int) override { return QStringLiteral("/nonexistent/tarvik-test-node"); }
};

// Supervision against a simulated USB bus in a temporary folder, with the
// simulated logger on a real pseudo-terminal answering in the same event loop,
// the real transport and job runner, and the real panel.
class LoggerConnectionTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Every silent poll counts as a time-out tick; waits pass in a few reads.
        clock.step = 16;
        ASSERT_TRUE(bus.isValid());
        driver = std::make_unique<SimulatedFtdiDriver>(bus.path());
        installSimulatedBus(*driver, port);
        panel = std::make_unique<LoggerPanel>();
        Wiring::connectPanel(*panel, realTime);
        panel->updateTarvikInformation();
    }

    void TearDown() override {
        JobRunner::resetState();
        panel.reset();
        sim.reset();
        second.reset();
        removeSimulatedBus();
        PlatformTest::TearDown();
    }

    // A logger on the bus under `kLogger`, answering on its pty.
    LoggerSimulator& addLogger(SimLoggerModel model = SimLoggerModel::QM630_TH, int com = 3) {
        sim = std::make_unique<LoggerSimulator>(model);
        EXPECT_TRUE(sim->open()) << sim->errorString().toStdString();
        LoggerSimulator::BusIdentity id;
        id.name = kLogger;
        id.serial = QStringLiteral("KTW0001234");
        id.com = com;
        sim->setBusIdentity(id);
        EXPECT_TRUE(sim->attachToBus(bus.path()));
        return *sim;
    }

    // A logger whose bus entry reports `com` on a path that answers nothing.
    LoggerSimulator& addLoggerBehindPort(int com, const QString& path) {
        sim = std::make_unique<LoggerSimulator>(SimLoggerModel::QM630_TH);
        EXPECT_TRUE(sim->open()) << sim->errorString().toStdString();
        SimulatedUsbBus::Device d;
        d.serial = QStringLiteral("KTW0009999");
        d.description = QStringLiteral("Tarvik QM630-TH");
        d.com = com;
        d.path = path;
        EXPECT_TRUE(SimulatedUsbBus::plug(bus.path(), kLogger, d));
        return *sim;
    }

    void addOtherDevice(int com = 7) {
        SimulatedUsbBus::Device d;
        d.serial = QStringLiteral("A50285BI");
        d.description = QStringLiteral("FT232R USB UART");
        d.com = com;
        d.path = kMissingPort;
        ASSERT_TRUE(LoggerSimulator::plugOtherDevice(bus.path(), kOther, d));
    }

    // Supervision ticks with event processing between them, as the main
    // window's timer gives them, until `done` holds.
    bool supervise(const std::function<bool()>& done, int limitMs = 4000) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < limitMs) {
            LoggerConnection::superviseConnection();
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
            if (done()) return true;
        }
        return false;
    }
    void superviseTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            LoggerConnection::superviseConnection();
            for (int k = 0; k < 4; ++k) QCoreApplication::processEvents();
        }
    }
    // Events only, no supervision step.
    void runEvents(int ms) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < ms) QCoreApplication::processEvents();
    }

    bool transportIdle() {
        return JobRunner::transport().numberOfRemainder() == 0 &&
               !JobRunner::transport().comEndTimer.isActive() &&
               !JobRunner::transport().inputTimer.isActive();
    }

    QStringList printed() const {
        QStringList texts;
        for (const PictureBox::PrintedText& t : panel->tarvikStatusPicture->printed())
            texts << t.text;
        return texts;
    }
    bool panelShows(const QString& text) const { return printed().contains(text); }
    bool statusReadDone() {
        return panelShows(QStringLiteral("QM630-TH")) && transportIdle() && panel->isEnabled();
    }
    QList<int> cbusWrites(const QString& name = kLogger) const {
        return SimulatedUsbBus::cbusWrites(bus.path(), name);
    }
    int identifyCount() const {
        int n = 0;
        for (const QString& line : sim->receivedCommands())
            if (line.trimmed() == u"00") ++n;
        return n;
    }
    QString retryQuestion() const {
        return catalogue().LANG_0107() + QStringLiteral("\r\n") + catalogue().LANG_0087();
    }

    QTemporaryDir bus;
    std::unique_ptr<SimulatedFtdiDriver> driver;
    QtSerialPort port;
    std::unique_ptr<LoggerSimulator> sim;
    // A second logger on the same bus.
    std::unique_ptr<LoggerSimulator> second;
    RealTimeMeasurement realTime;
    std::unique_ptr<LoggerPanel> panel;
};

TEST_F(LoggerConnectionTest, NoDeviceLeavesTheStateWithoutLogger) {
    superviseTicks(5);
    EXPECT_EQ(LoggerConnection::scanForLogger(), 0);
    EXPECT_EQ(ApplicationStatus::loggerConnected, 0);
    EXPECT_EQ(printed(), QStringList{catalogue().LANG_0116()});
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_FALSE(panel->realCommand->isEnabled());
}

TEST_F(LoggerConnectionTest, PluggedLoggerIsWokenIdentifiedAndShownOnThePanel) {
    LoggerSimulator& logger = addLogger();
    logger.setVersion(1, 2);
    logger.setBatteryRaw(1023);
    logger.setRecognitionName("ABCD");
    logger.setRecordModeSettingLoop(false);
    logger.setAlarmRaw(0x8000 | int(std::lround(HumiditySensor::shtCelsiusToRaw(30))), 0);
    LoggerSimulator::Recording rec;
    rec.points = 2000;
    rec.start = QDateTime(QDate(2026, 12, 1), QTime(10, 0, 0));
    rec.interval = 10;
    ASSERT_TRUE(logger.fillMemory(rec));

    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));

    EXPECT_EQ(ApplicationStatus::loggerConnected, 1);
    EXPECT_EQ(ApplicationStatus::connectedDevice.serialNumber, QStringLiteral("KTW0001234"));
    EXPECT_EQ(ApplicationStatus::connectedDevice.deviceIndex, 0);
    EXPECT_EQ(ApplicationStatus::connectedDevice.comPortNumber, 3);
    EXPECT_EQ(ApplicationStatus::portNumber, 3);
    // One pulse: all CBUS pins high, then low; then "00" once before the status read.
    EXPECT_EQ(cbusWrites(), (QList<int>{0xFF, 0xF0}));
    EXPECT_EQ(identifyCount(), 2);  // the identify try and the first command of the status read
    ASSERT_FALSE(logger.receivedCommands().isEmpty());
    EXPECT_EQ(logger.receivedCommands().first().trimmed(), QStringLiteral("00"));

    const Catalogue& l = catalogue();
    const QStringList expected = {
        l.INFOMATION_NAME(),
        QStringLiteral("QM630-TH"),
        l.INFOMATION_VERSION(),
        QStringLiteral("v1.02"),
        l.INFOMATION_VOLTAGE_OF_BATTERY(),
        QStringLiteral("3.2V"),
        l.INFOMATION_STATE_OF_OPERATION(),
        l.Lang_REC_STOP(),
        l.INFOMATION_RECOGNITION_NAME(),
        QStringLiteral("ABCD"),
        l.INFOMATION_ALARM_UPPER_BOUND(),
        QStringLiteral("30") + l.LANG_0015(),
        l.INFOMATION_ALARM_LOWER_BOUND(),
        l.Lang_OFF(),
        l.INFOMATION_REC_MODE_NOW_SETTING(),
        l.Lang_ONE_TIME(),
        l.INFOMATION_REC_INTERVAL(),
        QStringLiteral("10") + l.Lang_SECOND(),
        l.INFOMATION_REC_POINT(),
        QStringLiteral("2000") + l.Lang_POINT(),
        l.INFOMATION_REC_START_DATE(),
        QStringLiteral("2026/12/01 10:00:00"),
        l.INFOMATION_REC_END_DATE(),
        QStringLiteral("2026/12/01 15:33:10"),
    };
    EXPECT_EQ(printed(), expected);

    // Stopped: record start, download and real time are offered.
    EXPECT_TRUE(panel->logCommand[0]->isEnabled());
    EXPECT_TRUE(panel->logCommand[1]->isEnabled());
    EXPECT_EQ(panel->logCommand[1]->text(), l.LANG_0042());
    EXPECT_TRUE(panel->realCommand->isEnabled());
    EXPECT_TRUE(panel->settingCommand->isEnabled());
    EXPECT_TRUE(panel->tarvikInfoCommand->isEnabled());

    // Recording: the update button reads the status again and the buttons follow.
    logger.setStateFlagsOverride(0x01);
    panel->tarvikInfoCommand->click();
    ASSERT_TRUE(supervise(
        [&] { return panelShows(l.Lang_RECODING()) && transportIdle() && panel->isEnabled(); }));
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_TRUE(panel->logCommand[1]->isEnabled());
    EXPECT_EQ(panel->logCommand[1]->text(), l.LANG_0080());
    EXPECT_FALSE(panel->realCommand->isEnabled());
    EXPECT_FALSE(panel->settingCommand->isEnabled());
    EXPECT_TRUE(panel->settingCollapsed());
}

TEST_F(LoggerConnectionTest, UnpluggingReturnsToNotConnectedAndEndsThePort) {
    LoggerSimulator& logger = addLogger();
    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    ASSERT_TRUE(JobRunner::transport().portOpen());

    logger.unplug();
    ASSERT_TRUE(supervise([] { return ApplicationStatus::loggerConnected == 0; }));

    EXPECT_TRUE(ApplicationStatus::connectedDevice.serialNumber.isEmpty());
    EXPECT_EQ(ApplicationStatus::connectedComPort(), 0);
    EXPECT_FALSE(Platform::serialPort().isOpen());
    EXPECT_EQ(printed(), QStringList{catalogue().LANG_0116()});
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_FALSE(panel->logCommand[1]->isEnabled());
    EXPECT_FALSE(panel->tarvikInfoCommand->isEnabled());
    EXPECT_FALSE(panel->realCommand->isEnabled());

    // Plugged in again, it is found again.
    ASSERT_TRUE(logger.plug());
    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::loggerConnected, 1);
}

// The status read after a successful identification fails (silence or an "ERR"
// storm on one command): the message shows, the port is closed by the
// application's own connections, and the panel keeps a way to read again.
TEST_F(LoggerConnectionTest, FailedStatusReadLeavesThePortClosedAndUpdateReadsAgain) {
    const struct {
        const char* name;
        std::function<void(LoggerSimulator&)> fault;
        QString message;
    } cases[] = {
        // Five silent sends of "12" end in the transport's time-out.
        {"silence", [](LoggerSimulator& l) { l.silenceNext(6); },
         u"TimeOut\r\n"_qs + catalogue().LANG_0131()},
        // Every round of the job answered "ERR" until the third echo failure.
        {"ERR storm", [](LoggerSimulator& l) { l.errorNext(1000); }, catalogue().LANG_0123()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerSimulator& logger = addLogger();
        logger.setRecognitionName("ROOM");
        bool armed = false;
        QObject::connect(&logger, &LoggerSimulator::commandReceived, listeners.get(),
                         [&](const QString& line) {
                             // The third command of the status read ("12").
                             if (!armed && line.startsWith(u"12")) {
                                 armed = true;
                                 c.fault(logger);
                             }
                         });
        messages.expect(MessageAnswer::Ok);
        ASSERT_TRUE(supervise([&] { return !messages.shown.isEmpty() && transportIdle(); }, 8000));
        runEvents(50);
        EXPECT_EQ(messages.shown, QStringList{c.message});
        EXPECT_EQ(ApplicationStatus::loggerConnected, 1);
        EXPECT_FALSE(Platform::serialPort().isOpen());
        EXPECT_TRUE(panel->isEnabled());
        EXPECT_TRUE(panel->tarvikInfoCommand->isEnabled());
        EXPECT_TRUE(panelShows(u"QM630-TH"_qs)) << "what the identification found is shown";
        EXPECT_FALSE(panelShows(catalogue().LANG_0116()));

        logger.clearFaults();
        messages.shown.clear();
        panel->tarvikInfoCommand->click();
        ASSERT_TRUE(supervise([&] { return statusReadDone() && panelShows(u"ROOM"_qs); }));
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_FALSE(Platform::serialPort().isOpen());

        logger.unplug();
        ASSERT_TRUE(supervise([] { return ApplicationStatus::loggerConnected == 0; }));
        sim.reset();
        SimulatedUsbBus::unplug(bus.path(), kLogger);
    }
}

// Pulled out and put back between two looks at the bus, the logger is asleep
// again and the application cannot know: the next exchange goes unanswered.
// After that the update button wakes it and searches its port again rather
// than asking a sleeping logger for ever.
TEST_F(LoggerConnectionTest, UpdateAfterAnUnansweredReadWakesTheLoggerAgain) {
    LoggerSimulator& logger = addLogger();
    logger.setWakeOnCbusPulse(true);
    logger.setRecognitionName("ROOM");
    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    ASSERT_EQ(cbusWrites(), (QList<int>{0xFF, 0xF0}));

    logger.unplug();
    ASSERT_TRUE(logger.plug());
    ASSERT_FALSE(logger.isAwake());
    messages.expect(MessageAnswer::Ok);
    panel->tarvikInfoCommand->click();
    ASSERT_TRUE(supervise([&] { return !messages.shown.isEmpty() && transportIdle(); }, 8000));
    EXPECT_EQ(messages.shown, QStringList{u"TimeOut\r\n"_qs + catalogue().LANG_0131()});
    ASSERT_TRUE(panel->tarvikInfoCommand->isEnabled());

    messages.shown.clear();
    logger.clearReceivedCommands();
    panel->tarvikInfoCommand->click();
    ASSERT_TRUE(supervise([&] { return statusReadDone() && panelShows(u"ROOM"_qs); }));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(cbusWrites(), (QList<int>{0xFF, 0xF0, 0xFF, 0xF0}));
    EXPECT_TRUE(logger.receivedCommands().contains(u"49"_qs));

    // Read well, the next update reads at once, without a pulse.
    panel->tarvikInfoCommand->click();
    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    EXPECT_EQ(cbusWrites().size(), 4);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Pulled out during a read, the logger is put back while the port error is
// still on the screen; the application finds it again meanwhile. Closing the
// message ends the failed read only: the search and read of the logger found
// again go on to the end.
TEST_F(LoggerConnectionTest, LoggerPutBackWhileAnErrorIsOpenIsFoundAndRead) {
    LoggerSimulator& logger = addLogger();
    logger.setWakeOnCbusPulse(true);
    logger.setRecognitionName("ROOM");
    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));

    bool armed = true;
    QObject::connect(&logger, &LoggerSimulator::commandReceived, listeners.get(),
                     [&](const QString& line) {
                         if (armed && line.startsWith(u"12")) {
                             armed = false;
                             logger.unplug();
                         }
                     });
    bool searching = false;
    messages.fallback = [&](const QString&, MessageButtons) {
        // While the message is open the logger goes back in and is found.
        if (!logger.isPlugged()) {
            EXPECT_TRUE(logger.plug());
            // Its "00" heard: the search reached it (and may have gone on to
            // the read by the time one step of supervision is over).
            const int heard = identifyCount();
            searching = supervise([&] {
                const auto list = JobRunner::commandList();
                return ApplicationStatus::loggerConnected == 1 && list &&
                       (list->job == Job::Identify || list->job == Job::StatusRead) &&
                       identifyCount() > heard;
            });
        }
        return MessageAnswer::Ok;
    };
    panel->tarvikInfoCommand->click();
    ASSERT_TRUE(supervise([&] { return !messages.shown.isEmpty(); }));
    EXPECT_TRUE(searching) << "the logger was being searched for under the message";

    ASSERT_TRUE(supervise([&] { return statusReadDone() && panelShows(u"ROOM"_qs); }));
    EXPECT_EQ(messages.shown, QStringList{u"ComPortError\r\n"_qs + catalogue().LANG_0132()});
    EXPECT_FALSE(JobRunner::transport().mousePointerTimer.isActive());
}

TEST_F(LoggerConnectionTest, DeviceWithoutKtwIsIgnored) {
    addOtherDevice();
    superviseTicks(10);
    EXPECT_EQ(LoggerConnection::scanForLogger(), 1);
    EXPECT_EQ(ApplicationStatus::loggerConnected, 0);
    EXPECT_TRUE(ApplicationStatus::connectedDevice.serialNumber.isEmpty());
    EXPECT_TRUE(cbusWrites(kOther).isEmpty());
    EXPECT_EQ(printed(), QStringList{catalogue().LANG_0116()});
}

// Another FTDI device on the bus is looked at every step, 100 ms after the
// step began; the thread sleeps through that wait in the event loop rather
// than polling it round after round.
TEST_F(LoggerConnectionTest, TheLookAtAnotherDeviceWaitsAsleepInTheEventLoop) {
    addOtherDevice();
    clock.step = 1;
    int rounds = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     listeners.get(), [&] { ++rounds; });
    const std::uint32_t before = clock.tick;
    LoggerConnection::superviseConnection();
    EXPECT_GE(clock.tick - before, 100u);
    EXPECT_EQ(clock.waits, 1);
    EXPECT_LE(rounds, 3);
    EXPECT_EQ(ApplicationStatus::loggerConnected, 0);
}

TEST_F(LoggerConnectionTest, LoggerSecondOnTheBusIsFoundAtItsIndex) {
    addOtherDevice();
    addLogger();
    const std::uint32_t before = clock.tick;
    EXPECT_EQ(LoggerConnection::scanForLogger(), 2);
    // A wait of 100 ms before each of the two devices.
    EXPECT_GE(clock.tick - before, 200u);
    ApplicationStatus::resetConnectedDevice();

    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::connectedDevice.deviceIndex, 1);
    EXPECT_EQ(ApplicationStatus::connectedDevice.description, QStringLiteral("Tarvik QM630-TH"));
    EXPECT_EQ(cbusWrites(), (QList<int>{0xFF, 0xF0}));
    EXPECT_TRUE(cbusWrites(kOther).isEmpty());
}

TEST_F(LoggerConnectionTest, LoggerAnsweringOnALowerPortIsFoundThere) {
    LoggerSimulator& logger = addLoggerBehindPort(5, kMissingPort);
    SerialPortResolver::registerPath(4, kMissingPort);
    SerialPortResolver::registerPath(3, logger.portPath());

    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::connectedComPort(), 5);
    EXPECT_EQ(ApplicationStatus::portNumber, 3);
    EXPECT_EQ(cbusWrites(), (QList<int>{0xFF, 0xF0}));
}

TEST_F(LoggerConnectionTest, ReportedPortAbove16AsksForAPortAndSendsNothing) {
    LoggerSimulator& logger = addLoggerBehindPort(20, QString());
    messages.expect(MessageAnswer::Ok);

    superviseTicks(20);
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0061()});
    EXPECT_EQ(ApplicationStatus::loggerConnected, 1);
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
    EXPECT_TRUE(cbusWrites().isEmpty());
    EXPECT_FALSE(panel->isEnabled());

    SimulatedUsbBus::unplug(bus.path(), kLogger);
    ASSERT_TRUE(supervise([] { return ApplicationStatus::loggerConnected == 0; }));
    EXPECT_EQ(printed(), QStringList{catalogue().LANG_0116()});
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(LoggerConnectionTest, NoPortReportedSearchesFrom16Down) {
    addLoggerBehindPort(-1, kMissingPort);
    SerialPortResolver::registerPath(2, sim->portPath());
    for (int com = 3; com <= 16; ++com) SerialPortResolver::registerPath(com, kMissingPort);

    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::portNumber, 2);
}

TEST_F(LoggerConnectionTest, SilentLoggerGetsThreeRoundsThenTheRetryQuestionAndYesStartsOver) {
    LoggerSimulator& logger = addLogger(SimLoggerModel::QM630_TH, 2);
    SerialPortResolver::registerPath(1, kMissingPort);
    // Silent for the three rounds of the first attempt: five sends on COM 2 each.
    logger.silenceNext(15);
    messages.expect(MessageAnswer::Yes);

    ASSERT_TRUE(supervise([&] { return statusReadDone(); }, 8000));
    EXPECT_EQ(messages.shown, QStringList{retryQuestion()});
    // Three pulses before the question, one more for the round that succeeded.
    EXPECT_EQ(cbusWrites(), (QList<int>{0xFF, 0xF0, 0xFF, 0xF0, 0xFF, 0xF0, 0xFF, 0xF0}));
    EXPECT_EQ(ApplicationStatus::portNumber, 2);
}

TEST_F(LoggerConnectionTest, NoToTheRetryQuestionEndsTheAttempt) {
    addLoggerBehindPort(2, kMissingPort);
    SerialPortResolver::registerPath(1, kMissingPort);
    messages.expect(MessageAnswer::Yes);
    messages.expect(MessageAnswer::No);

    ASSERT_TRUE(supervise([&] { return messages.shown.size() == 2 && transportIdle(); }));
    superviseTicks(20);
    EXPECT_EQ(messages.shown, (QStringList{retryQuestion(), retryQuestion()}));
    EXPECT_EQ(cbusWrites().size(), 12);  // two attempts of three rounds
    // Given up: still connected, nothing more happens until the logger is unplugged.
    EXPECT_EQ(ApplicationStatus::loggerConnected, 1);
    EXPECT_EQ(cbusWrites().size(), 12);
}

// Another FTDI device staying on the bus does not keep a logger that was
// pulled out connected: the logger's own serial number is looked for.
TEST_F(LoggerConnectionTest, TheLoggerInUsePulledOutBesideAnotherDeviceIsNoticed) {
    addOtherDevice();
    LoggerSimulator& logger = addLogger();
    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    superviseTicks(5);
    EXPECT_EQ(ApplicationStatus::loggerConnected, 1) << "both still there: nothing changes";

    logger.unplug();
    ASSERT_TRUE(supervise([] { return ApplicationStatus::loggerConnected == 0; }));
    EXPECT_EQ(printed(), QStringList{catalogue().LANG_0116()});
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_FALSE(panel->tarvikInfoCommand->isEnabled());
    superviseTicks(5);
    EXPECT_EQ(ApplicationStatus::loggerConnected, 0);
    EXPECT_TRUE(cbusWrites(kOther).isEmpty());
}

// Two loggers on the bus, as the demo has them: pulling out the one in use
// empties the panel, and the other is then found and read as usual.
TEST_F(LoggerConnectionTest, TheLoggerInUsePulledOutBesideAnotherLoggerIsNoticedAndTheOtherFound) {
    LoggerSimulator& logger = addLogger();
    logger.setRecognitionName("ROOM");
    second = std::make_unique<LoggerSimulator>(SimLoggerModel::QM610_V);
    ASSERT_TRUE(second->open()) << second->errorString().toStdString();
    second->setRecognitionName("CELL");
    LoggerSimulator::BusIdentity id;
    id.name = QStringLiteral("z-second");  // listed after the first
    id.serial = QStringLiteral("KTW0005678");
    id.com = 4;
    second->setBusIdentity(id);
    ASSERT_TRUE(second->attachToBus(bus.path()));

    ASSERT_TRUE(supervise([&] { return statusReadDone() && panelShows(u"ROOM"_qs); }));
    ASSERT_EQ(ApplicationStatus::connectedDevice.serialNumber, QStringLiteral("KTW0001234"));

    logger.unplug();
    ASSERT_TRUE(supervise([] { return ApplicationStatus::loggerConnected == 0; }));
    EXPECT_EQ(printed(), QStringList{catalogue().LANG_0116()});
    EXPECT_FALSE(panel->logCommand[0]->isEnabled());
    EXPECT_FALSE(panel->logCommand[1]->isEnabled());
    EXPECT_FALSE(panel->tarvikInfoCommand->isEnabled());
    EXPECT_FALSE(panel->realCommand->isEnabled());

    ASSERT_TRUE(supervise([&] {
        return panelShows(u"QM610-V"_qs) && panelShows(u"CELL"_qs) && transportIdle() &&
               panel->isEnabled();
    }));
    EXPECT_EQ(ApplicationStatus::connectedDevice.serialNumber, QStringLiteral("KTW0005678"));
    EXPECT_EQ(ApplicationStatus::portNumber, 4);
    EXPECT_TRUE(panel->tarvikInfoCommand->isEnabled());
}

TEST_F(LoggerConnectionTest, UnpluggedWhileSearchingStopsTheSearchWithoutAsking) {
    LoggerSimulator& logger = addLogger(SimLoggerModel::QM630_TH, 1);
    logger.silenceNext(1000);
    ASSERT_TRUE(supervise([&] { return identifyCount() >= 1; }));

    logger.unplug();
    ASSERT_TRUE(supervise([] { return ApplicationStatus::loggerConnected == 0; }));
    ASSERT_TRUE(supervise([&] { return transportIdle(); }));
    superviseTicks(20);
    runEvents(100);
    // No further round, no question (an unexpected box fails the test).
    EXPECT_EQ(cbusWrites(), (QList<int>{0xFF, 0xF0}));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(ApplicationStatus::loggerConnected, 0);
}

TEST_F(LoggerConnectionTest, NoAccessToTheBridgeIsToldOncePerConnectionAndTheSearchGoesOn) {
    ShutBridgeDriver shut(*driver);
    Platform::setFtdi(&shut);
    LoggerSimulator& logger = addLogger(SimLoggerModel::QM630_TH, 1);
    logger.silenceNext(5);  // the first round goes unanswered
    messages.expect(MessageAnswer::Ok);

    ASSERT_TRUE(supervise([&] { return statusReadDone(); }, 8000));
    EXPECT_EQ(shut.writes, 4);  // two rounds of two writes
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0128()});

    // Plugged in again: a new connection, told again.
    logger.unplug();
    ASSERT_TRUE(supervise([] { return ApplicationStatus::loggerConnected == 0; }));
    ASSERT_TRUE(logger.plug());
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(supervise([&] { return statusReadDone(); }));
    EXPECT_EQ(messages.shown, (QStringList{catalogue().LANG_0128(), catalogue().LANG_0128()}));
}

// Without the lock on the logger's device nobody can tell whether another
// program talks to it: the logger is left alone, and the user told once,
// with the device's file and the reason.
TEST_F(LoggerConnectionTest, ALoggerThatCannotBeLockedIsLeftAloneAndToldOnce) {
    UnreachableNodeDriver unreachable(*driver);
    Platform::setFtdi(&unreachable);
    LoggerSimulator& logger = addLogger();
    messages.expect(MessageAnswer::Ok);
    EXPECT_EQ(LoggerConnection::scanForLogger(), 1);
    EXPECT_EQ(LoggerConnection::scanForLogger(), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(catalogue().LANG_0128() +
                                             u"\r\n/nonexistent/tarvik-test-node: "_qs))
        << messages.shown[0].toStdString();
    EXPECT_EQ(ApplicationStatus::loggerConnected, 0);
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
    EXPECT_TRUE(cbusWrites().isEmpty());
}

// The pulse addresses the logger by its index, read anew at each write; a
// bridge plugged in since the scan may have taken that index.
TEST_F(LoggerConnectionTest, PulseIsRefusedWhenAnotherBridgeNowHoldsTheLoggersIndex) {
    addLogger();
    ASSERT_EQ(LoggerConnection::scanForLogger(), 2);
    ASSERT_EQ(ApplicationStatus::connectedDevice.deviceIndex, 0);
    addOtherDevice();  // listed before the logger from now on

    LoggerConnection::pulseCbusPins();
    EXPECT_TRUE(cbusWrites(kOther).isEmpty());
    EXPECT_TRUE(cbusWrites().isEmpty());
}

TEST_F(LoggerConnectionTest, SupervisionStepDoesNotReenterWhileWaiting) {
    addOtherDevice();
    int nested = 0;
    // A step started from inside the scan's wait returns at once.
    QTimer inner;
    inner.setInterval(0);
    QObject::connect(&inner, &QTimer::timeout, [&] {
        const std::uint32_t before = clock.tick;
        LoggerConnection::superviseConnection();
        if (clock.tick - before < 50) ++nested;
    });
    inner.start();
    LoggerConnection::superviseConnection();
    inner.stop();
    EXPECT_GT(nested, 0);
}

}  // namespace
