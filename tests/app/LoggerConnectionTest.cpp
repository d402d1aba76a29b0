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
#include "app/LoggerConnection.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "data/HumiditySensor.h"
#include "data/LoggerStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "platform/Platform.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"
#include "support/TestPlatform.h"

namespace {

const QString kLogger = QStringLiteral("logger");
const QString kOther = QStringLiteral("a-other");
const QString kMissingPort = QStringLiteral("/nonexistent/tarvik-test-tty");

// The simulated bus, with the bridges' device nodes shut to this user.
struct ShutBridgeDriver : FtdiDriver {
    explicit ShutBridgeDriver(FtdiDriver& bus) : bus(bus) {}
    std::uint32_t DeviceCount() override { return bus.DeviceCount(); }
    QByteArray DeviceSerialNumber(int index) override { return bus.DeviceSerialNumber(index); }
    QByteArray DeviceDescription(int index) override { return bus.DeviceDescription(index); }
    std::int32_t DeviceComPort(int index) override { return bus.DeviceComPort(index); }
    CbusResult SetCbusBits(int, std::uint8_t, const QByteArray&) override {
        ++writes;
        return CbusResult::NoPermission;
    }
    FtdiDriver& bus;
    int writes = 0;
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
        InstallSimulatedBus(*driver, port);
        panel = std::make_unique<LoggerPanel>();
        Wiring::ConnectPanel(*panel, realTime);
        panel->UpdateTarvikInfomation();
    }

    void TearDown() override {
        JobRunner::ResetState();
        panel.reset();
        sim.reset();
        RemoveSimulatedBus();
        PlatformTest::TearDown();
    }

    // A logger on the bus under `kLogger`, answering on its pty.
    LoggerSimulator& AddLogger(SimLoggerModel model = SimLoggerModel::QM630_TH, int com = 3) {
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
    LoggerSimulator& AddLoggerBehindPort(int com, const QString& path) {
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

    void AddOtherDevice(int com = 7) {
        SimulatedUsbBus::Device d;
        d.serial = QStringLiteral("A50285BI");
        d.description = QStringLiteral("FT232R USB UART");
        d.com = com;
        d.path = kMissingPort;
        ASSERT_TRUE(LoggerSimulator::plugOtherDevice(bus.path(), kOther, d));
    }

    // Supervision ticks with event processing between them, as the main
    // window's timer gives them, until `done` holds.
    bool Supervise(const std::function<bool()>& done, int limitMs = 4000) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < limitMs) {
            LoggerConnection::SuperviseConnection();
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
            if (done()) return true;
        }
        return false;
    }
    void SuperviseTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            LoggerConnection::SuperviseConnection();
            for (int k = 0; k < 4; ++k) QCoreApplication::processEvents();
        }
    }
    // Events only, no supervision step.
    void RunEvents(int ms) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < ms) QCoreApplication::processEvents();
    }

    bool TransportIdle() {
        return JobRunner::Transport().NumberOfRemainder() == 0 &&
               !JobRunner::Transport().ComEndTimer.isActive() &&
               !JobRunner::Transport().InputTimer.isActive();
    }

    QStringList Printed() const {
        QStringList texts;
        for (const PictureBox::PrintedText& t : panel->TarvikStatusPicture->printed())
            texts << t.text;
        return texts;
    }
    bool PanelShows(const QString& text) const { return Printed().contains(text); }
    bool StatusReadDone() {
        return PanelShows(QStringLiteral("QM630-TH")) && TransportIdle() && panel->isEnabled();
    }
    QList<int> CbusWrites(const QString& name = kLogger) const {
        return SimulatedUsbBus::cbusWrites(bus.path(), name);
    }
    int IdentifyCount() const {
        int n = 0;
        for (const QString& line : sim->receivedCommands())
            if (line.trimmed() == u"00") ++n;
        return n;
    }
    QString RetryQuestion() const {
        return Langage().LANG_0107() + QStringLiteral("\r\n") + Langage().LANG_0087();
    }

    QTemporaryDir bus;
    std::unique_ptr<SimulatedFtdiDriver> driver;
    QtSerialPort port;
    std::unique_ptr<LoggerSimulator> sim;
    RealTimeMeasurement realTime;
    std::unique_ptr<LoggerPanel> panel;
};

TEST_F(LoggerConnectionTest, NoDeviceLeavesTheStateWithoutLogger) {
    SuperviseTicks(5);
    EXPECT_EQ(LoggerConnection::ScanForLogger(), 0);
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 0);
    EXPECT_EQ(Printed(), QStringList{Langage().LANG_0116()});
    EXPECT_FALSE(panel->LogCommand[0]->isEnabled());
    EXPECT_FALSE(panel->RealCommand->isEnabled());
}

TEST_F(LoggerConnectionTest, PluggedLoggerIsWokenIdentifiedAndShownOnThePanel) {
    LoggerSimulator& logger = AddLogger();
    logger.setVersion(1, 2);
    logger.setBatteryRaw(1023);
    logger.setRecognitionName("ABCD");
    logger.setRecordModeSettingLoop(false);
    logger.setAlarmRaw(0x8000 | int(std::lround(HumiditySensor::ShtCelsiusToRaw(30))), 0);
    LoggerSimulator::Recording rec;
    rec.points = 2000;
    rec.start = QDateTime(QDate(2026, 12, 1), QTime(10, 0, 0));
    rec.interval = 10;
    ASSERT_TRUE(logger.fillMemory(rec));

    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));

    EXPECT_EQ(ApplicationStatus::LoggerConnected, 1);
    EXPECT_EQ(ApplicationStatus::ConnectedDevice.SerialNumber, QStringLiteral("KTW0001234"));
    EXPECT_EQ(ApplicationStatus::ConnectedDevice.DeviceIndex, 0);
    EXPECT_EQ(ApplicationStatus::ConnectedDevice.ComPortNumber, 3);
    EXPECT_EQ(ApplicationStatus::PortNumber, 3);
    // One pulse: all CBUS pins high, then low; then "00" once before the status read.
    EXPECT_EQ(CbusWrites(), (QList<int>{0xFF, 0xF0}));
    EXPECT_EQ(IdentifyCount(), 2);  // the identify try and the first command of the status read
    ASSERT_FALSE(logger.receivedCommands().isEmpty());
    EXPECT_EQ(logger.receivedCommands().first().trimmed(), QStringLiteral("00"));

    const Catalogue& l = Langage();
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
    EXPECT_EQ(Printed(), expected);

    // Stopped: record start, download and real time are offered.
    EXPECT_TRUE(panel->LogCommand[0]->isEnabled());
    EXPECT_TRUE(panel->LogCommand[1]->isEnabled());
    EXPECT_EQ(panel->LogCommand[1]->text(), l.LANG_0042());
    EXPECT_TRUE(panel->RealCommand->isEnabled());
    EXPECT_TRUE(panel->SettingCommand->isEnabled());
    EXPECT_TRUE(panel->TarvikInfoCommand->isEnabled());

    // Recording: the update button reads the status again and the buttons follow.
    logger.setStateFlagsOverride(0x01);
    panel->TarvikInfoCommand->click();
    ASSERT_TRUE(Supervise(
        [&] { return PanelShows(l.Lang_RECODING()) && TransportIdle() && panel->isEnabled(); }));
    EXPECT_FALSE(panel->LogCommand[0]->isEnabled());
    EXPECT_TRUE(panel->LogCommand[1]->isEnabled());
    EXPECT_EQ(panel->LogCommand[1]->text(), l.LANG_0080());
    EXPECT_FALSE(panel->RealCommand->isEnabled());
    EXPECT_FALSE(panel->SettingCommand->isEnabled());
    EXPECT_TRUE(panel->SettingCollapsed());
}

TEST_F(LoggerConnectionTest, UnpluggingReturnsToNotConnectedAndEndsThePort) {
    LoggerSimulator& logger = AddLogger();
    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    ASSERT_TRUE(JobRunner::Transport().Port_Open());

    logger.unplug();
    ASSERT_TRUE(Supervise([] { return ApplicationStatus::LoggerConnected == 0; }));

    EXPECT_TRUE(ApplicationStatus::ConnectedDevice.SerialNumber.isEmpty());
    EXPECT_EQ(ApplicationStatus::ConnectedComPort(), 0);
    EXPECT_FALSE(Platform::serialPort().isOpen());
    EXPECT_EQ(Printed(), QStringList{Langage().LANG_0116()});
    EXPECT_FALSE(panel->LogCommand[0]->isEnabled());
    EXPECT_FALSE(panel->LogCommand[1]->isEnabled());
    EXPECT_FALSE(panel->TarvikInfoCommand->isEnabled());
    EXPECT_FALSE(panel->RealCommand->isEnabled());

    // Plugged in again, it is found again.
    ASSERT_TRUE(logger.plug());
    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 1);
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
         u"TimeOut\r\n"_qs + Langage().LANG_0131()},
        // Every round of the job answered "ERR" until the third echo failure.
        {"ERR storm", [](LoggerSimulator& l) { l.errorNext(1000); }, Langage().LANG_0123()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerSimulator& logger = AddLogger();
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
        ASSERT_TRUE(Supervise([&] { return !messages.shown.isEmpty() && TransportIdle(); }, 8000));
        RunEvents(50);
        EXPECT_EQ(messages.shown, QStringList{c.message});
        EXPECT_EQ(ApplicationStatus::LoggerConnected, 1);
        EXPECT_FALSE(Platform::serialPort().isOpen());
        EXPECT_TRUE(panel->isEnabled());
        EXPECT_TRUE(panel->TarvikInfoCommand->isEnabled());
        EXPECT_TRUE(PanelShows(u"QM630-TH"_qs)) << "what the identification found is shown";
        EXPECT_FALSE(PanelShows(Langage().LANG_0116()));

        logger.clearFaults();
        messages.shown.clear();
        panel->TarvikInfoCommand->click();
        ASSERT_TRUE(Supervise([&] { return StatusReadDone() && PanelShows(u"ROOM"_qs); }));
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_FALSE(Platform::serialPort().isOpen());

        logger.unplug();
        ASSERT_TRUE(Supervise([] { return ApplicationStatus::LoggerConnected == 0; }));
        sim.reset();
        SimulatedUsbBus::unplug(bus.path(), kLogger);
    }
}

// Pulled out and put back between two looks at the bus, the logger is asleep
// again and the application cannot know: the next exchange goes unanswered.
// After that the update button wakes it and searches its port again rather
// than asking a sleeping logger for ever.
TEST_F(LoggerConnectionTest, UpdateAfterAnUnansweredReadWakesTheLoggerAgain) {
    LoggerSimulator& logger = AddLogger();
    logger.setWakeOnCbusPulse(true);
    logger.setRecognitionName("ROOM");
    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    ASSERT_EQ(CbusWrites(), (QList<int>{0xFF, 0xF0}));

    logger.unplug();
    ASSERT_TRUE(logger.plug());
    ASSERT_FALSE(logger.isAwake());
    messages.expect(MessageAnswer::Ok);
    panel->TarvikInfoCommand->click();
    ASSERT_TRUE(Supervise([&] { return !messages.shown.isEmpty() && TransportIdle(); }, 8000));
    EXPECT_EQ(messages.shown, QStringList{u"TimeOut\r\n"_qs + Langage().LANG_0131()});
    ASSERT_TRUE(panel->TarvikInfoCommand->isEnabled());

    messages.shown.clear();
    logger.clearReceivedCommands();
    panel->TarvikInfoCommand->click();
    ASSERT_TRUE(Supervise([&] { return StatusReadDone() && PanelShows(u"ROOM"_qs); }));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(CbusWrites(), (QList<int>{0xFF, 0xF0, 0xFF, 0xF0}));
    EXPECT_TRUE(logger.receivedCommands().contains(u"49"_qs));

    // Read well, the next update reads at once, without a pulse.
    panel->TarvikInfoCommand->click();
    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    EXPECT_EQ(CbusWrites().size(), 4);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Pulled out during a read, the logger is put back while the port error is
// still on the screen; the application finds it again meanwhile. Closing the
// message ends the failed read only: the search and read of the logger found
// again go on to the end.
TEST_F(LoggerConnectionTest, LoggerPutBackWhileAnErrorIsOpenIsFoundAndRead) {
    LoggerSimulator& logger = AddLogger();
    logger.setWakeOnCbusPulse(true);
    logger.setRecognitionName("ROOM");
    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));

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
            searching = Supervise([] {
                const auto list = JobRunner::CommandList();
                return ApplicationStatus::LoggerConnected == 1 && list &&
                       list->job == Job::Identify && JobRunner::Transport().InputTimer.isActive();
            });
        }
        return MessageAnswer::Ok;
    };
    panel->TarvikInfoCommand->click();
    ASSERT_TRUE(Supervise([&] { return !messages.shown.isEmpty(); }));
    EXPECT_TRUE(searching) << "the logger was being searched for under the message";

    ASSERT_TRUE(Supervise([&] { return StatusReadDone() && PanelShows(u"ROOM"_qs); }));
    EXPECT_EQ(messages.shown, QStringList{u"ComPortError\r\n"_qs + Langage().LANG_0132()});
    EXPECT_FALSE(JobRunner::Transport().MousePointerTimer.isActive());
}

TEST_F(LoggerConnectionTest, DeviceWithoutKtwIsIgnored) {
    AddOtherDevice();
    SuperviseTicks(10);
    EXPECT_EQ(LoggerConnection::ScanForLogger(), 1);
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 0);
    EXPECT_TRUE(ApplicationStatus::ConnectedDevice.SerialNumber.isEmpty());
    EXPECT_TRUE(CbusWrites(kOther).isEmpty());
    EXPECT_EQ(Printed(), QStringList{Langage().LANG_0116()});
}

// Another FTDI device on the bus is looked at every step, 100 ms after the
// step began; the thread sleeps through that wait in the event loop rather
// than polling it round after round.
TEST_F(LoggerConnectionTest, TheLookAtAnotherDeviceWaitsAsleepInTheEventLoop) {
    AddOtherDevice();
    clock.step = 1;
    int rounds = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     listeners.get(), [&] { ++rounds; });
    const std::uint32_t before = clock.tick;
    LoggerConnection::SuperviseConnection();
    EXPECT_GE(clock.tick - before, 100u);
    EXPECT_EQ(clock.waits, 1);
    EXPECT_LE(rounds, 3);
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 0);
}

TEST_F(LoggerConnectionTest, LoggerSecondOnTheBusIsFoundAtItsIndex) {
    AddOtherDevice();
    AddLogger();
    const std::uint32_t before = clock.tick;
    EXPECT_EQ(LoggerConnection::ScanForLogger(), 2);
    // A wait of 100 ms before each of the two devices.
    EXPECT_GE(clock.tick - before, 200u);
    ApplicationStatus::ResetConnectedDevice();

    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::ConnectedDevice.DeviceIndex, 1);
    EXPECT_EQ(ApplicationStatus::ConnectedDevice.Description, QStringLiteral("Tarvik QM630-TH"));
    EXPECT_EQ(CbusWrites(), (QList<int>{0xFF, 0xF0}));
    EXPECT_TRUE(CbusWrites(kOther).isEmpty());
}

TEST_F(LoggerConnectionTest, LoggerAnsweringOnALowerPortIsFoundThere) {
    LoggerSimulator& logger = AddLoggerBehindPort(5, kMissingPort);
    SerialPortResolver::registerPath(4, kMissingPort);
    SerialPortResolver::registerPath(3, logger.portPath());

    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::ConnectedComPort(), 5);
    EXPECT_EQ(ApplicationStatus::PortNumber, 3);
    EXPECT_EQ(CbusWrites(), (QList<int>{0xFF, 0xF0}));
}

TEST_F(LoggerConnectionTest, ReportedPortAbove16AsksForAPortAndSendsNothing) {
    LoggerSimulator& logger = AddLoggerBehindPort(20, QString());
    messages.expect(MessageAnswer::Ok);

    SuperviseTicks(20);
    EXPECT_EQ(messages.shown, QStringList{Langage().LANG_0061()});
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 1);
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
    EXPECT_TRUE(CbusWrites().isEmpty());
    EXPECT_FALSE(panel->isEnabled());

    SimulatedUsbBus::unplug(bus.path(), kLogger);
    ASSERT_TRUE(Supervise([] { return ApplicationStatus::LoggerConnected == 0; }));
    EXPECT_EQ(Printed(), QStringList{Langage().LANG_0116()});
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(LoggerConnectionTest, NoPortReportedSearchesFrom16Down) {
    AddLoggerBehindPort(-1, kMissingPort);
    SerialPortResolver::registerPath(2, sim->portPath());
    for (int com = 3; com <= 16; ++com) SerialPortResolver::registerPath(com, kMissingPort);

    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    EXPECT_EQ(ApplicationStatus::PortNumber, 2);
}

TEST_F(LoggerConnectionTest, SilentLoggerGetsThreeRoundsThenTheRetryQuestionAndYesStartsOver) {
    LoggerSimulator& logger = AddLogger(SimLoggerModel::QM630_TH, 2);
    SerialPortResolver::registerPath(1, kMissingPort);
    // Silent for the three rounds of the first attempt: five sends on COM 2 each.
    logger.silenceNext(15);
    messages.expect(MessageAnswer::Yes);

    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }, 8000));
    EXPECT_EQ(messages.shown, QStringList{RetryQuestion()});
    // Three pulses before the question, one more for the round that succeeded.
    EXPECT_EQ(CbusWrites(), (QList<int>{0xFF, 0xF0, 0xFF, 0xF0, 0xFF, 0xF0, 0xFF, 0xF0}));
    EXPECT_EQ(ApplicationStatus::PortNumber, 2);
}

TEST_F(LoggerConnectionTest, NoToTheRetryQuestionEndsTheAttempt) {
    AddLoggerBehindPort(2, kMissingPort);
    SerialPortResolver::registerPath(1, kMissingPort);
    messages.expect(MessageAnswer::Yes);
    messages.expect(MessageAnswer::No);

    ASSERT_TRUE(Supervise([&] { return messages.shown.size() == 2 && TransportIdle(); }));
    SuperviseTicks(20);
    EXPECT_EQ(messages.shown, (QStringList{RetryQuestion(), RetryQuestion()}));
    EXPECT_EQ(CbusWrites().size(), 12);  // two attempts of three rounds
    // Given up: still connected, nothing more happens until the logger is unplugged.
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 1);
    EXPECT_EQ(CbusWrites().size(), 12);
}

TEST_F(LoggerConnectionTest, SecondFtdiDeviceKeepsTheConnectedState) {
    AddOtherDevice();
    LoggerSimulator& logger = AddLogger();
    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));

    logger.unplug();
    SuperviseTicks(20);
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 1);
    EXPECT_TRUE(PanelShows(QStringLiteral("QM630-TH")));

    SimulatedUsbBus::unplug(bus.path(), kOther);
    ASSERT_TRUE(Supervise([] { return ApplicationStatus::LoggerConnected == 0; }));
    EXPECT_EQ(Printed(), QStringList{Langage().LANG_0116()});
}

TEST_F(LoggerConnectionTest, UnpluggedWhileSearchingStopsTheSearchWithoutAsking) {
    LoggerSimulator& logger = AddLogger(SimLoggerModel::QM630_TH, 1);
    logger.silenceNext(1000);
    ASSERT_TRUE(Supervise([&] { return IdentifyCount() >= 1; }));

    logger.unplug();
    ASSERT_TRUE(Supervise([] { return ApplicationStatus::LoggerConnected == 0; }));
    ASSERT_TRUE(Supervise([&] { return TransportIdle(); }));
    SuperviseTicks(20);
    RunEvents(100);
    // No further round, no question (an unexpected box fails the test).
    EXPECT_EQ(CbusWrites(), (QList<int>{0xFF, 0xF0}));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(ApplicationStatus::LoggerConnected, 0);
}

TEST_F(LoggerConnectionTest, NoAccessToTheBridgeIsToldOncePerConnectionAndTheSearchGoesOn) {
    ShutBridgeDriver shut(*driver);
    Platform::setFtdi(&shut);
    LoggerSimulator& logger = AddLogger(SimLoggerModel::QM630_TH, 1);
    logger.silenceNext(5);  // the first round goes unanswered
    messages.expect(MessageAnswer::Ok);

    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }, 8000));
    EXPECT_EQ(shut.writes, 4);  // two rounds of two writes
    EXPECT_EQ(messages.shown, QStringList{Langage().LANG_0128()});

    // Plugged in again: a new connection, told again.
    logger.unplug();
    ASSERT_TRUE(Supervise([] { return ApplicationStatus::LoggerConnected == 0; }));
    ASSERT_TRUE(logger.plug());
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(Supervise([&] { return StatusReadDone(); }));
    EXPECT_EQ(messages.shown, (QStringList{Langage().LANG_0128(), Langage().LANG_0128()}));
}

// The pulse addresses the logger by its index, read anew at each write; a
// bridge plugged in since the scan may have taken that index.
TEST_F(LoggerConnectionTest, PulseIsRefusedWhenAnotherBridgeNowHoldsTheLoggersIndex) {
    AddLogger();
    ASSERT_EQ(LoggerConnection::ScanForLogger(), 2);
    ASSERT_EQ(ApplicationStatus::ConnectedDevice.DeviceIndex, 0);
    AddOtherDevice();  // listed before the logger from now on

    LoggerConnection::PulseCbusPins();
    EXPECT_TRUE(CbusWrites(kOther).isEmpty());
    EXPECT_TRUE(CbusWrites().isEmpty());
}

TEST_F(LoggerConnectionTest, SupervisionStepDoesNotReenterWhileWaiting) {
    AddOtherDevice();
    int nested = 0;
    // A step started from inside the scan's wait returns at once.
    QTimer inner;
    inner.setInterval(0);
    QObject::connect(&inner, &QTimer::timeout, [&] {
        const std::uint32_t before = clock.tick;
        LoggerConnection::SuperviseConnection();
        if (clock.tick - before < 50) ++nested;
    });
    inner.start();
    LoggerConnection::SuperviseConnection();
    inner.stop();
    EXPECT_GT(nested, 0);
}

}  // namespace
