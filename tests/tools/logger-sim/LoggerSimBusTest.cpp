/*
 * Checks how the logger simulator appears on a simulated USB bus, a temporary directory holding
 * one key=value file per plugged device, and how a console and the standalone tool drive it. The
 * fixture opens a simulator for one model, opens a test peer on its terminal, and builds the
 * device and CBUS file paths for the serial the logger carries unless told otherwise. Tests attach
 * the simulator to the bus, plug and unplug it, and check both the files and what the peer gets
 * back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "LoggerSimulator.h"
#include "SimConsole.h"
#include "SimulatedUsbBus.h"
#include "support/LoggerSimTestPeer.h"

namespace {

// Passed as the listening time to asks that are expected to stay unanswered.
constexpr int kQuietMs = 150;

// Gives an empty array both for a missing file and for an empty one, so a comparison against
// expected text also fails when the file is gone.
QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records one CBUS write as a newline-terminated line; a failing ASSERT_TRUE in this void helper
// only ends the helper, not the calling test.
void appendLine(const QString& path, const QByteArray& line) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(line + '\n');
}

// Processes events until the condition holds or two seconds have passed.
template <typename Condition>
bool eventually(Condition condition) {
    QElapsedTimer timer;
    timer.start();
    // Each round lets queued events run for up to 5 ms and then sleeps 2 ms before checking again.
    while (!condition() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    // Checked once more after the loop, so a condition that became true right at the two-second
    // limit still counts.
    return condition();
}

class LoggerSimBusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isValid());
        sim = std::make_unique<LoggerSimulator>(SimLoggerModel::QM630_TH);
        ASSERT_TRUE(sim->open());
        peer = std::make_unique<LoggerSimTestPeer>(sim->portPath());
        devFile = SimulatedUsbBus::deviceFile(bus.path(), "KTW0001234");
        cbusFile = SimulatedUsbBus::cbusFile(bus.path(), "KTW0001234");
    }

    QTemporaryDir bus;
    std::unique_ptr<LoggerSimulator> sim;
    std::unique_ptr<LoggerSimTestPeer> peer;
    QString devFile;
    QString cbusFile;
};

TEST_F(LoggerSimBusTest, PluggedLoggerAppearsOnTheBusAndLeavesItWhenUnplugged) {
    ASSERT_TRUE(sim->attachToBus(bus.path()));
    // The device file lists serial, description, COM number and port path, in this order, each on
    // its own line.
    EXPECT_EQ(fileText(devFile), "serial=KTW0001234\ndescription=Tarvik QM630-TH\ncom=3\npath=" +
                                     sim->portPath().toUtf8() + "\n");
    // Attaching writes only the logger's own file; no CBUS file exists yet.
    EXPECT_EQ(QDir(bus.path()).entryList(QDir::Files), QStringList({"KTW0001234.dev"}));

    sim->unplug();
    EXPECT_FALSE(QFile::exists(devFile));
    EXPECT_EQ(peer->ask("00", {}, kQuietMs), "");  // an unplugged logger does not answer

    ASSERT_TRUE(sim->plug());
    EXPECT_TRUE(QFile::exists(devFile));
    EXPECT_EQ(peer->ask("00"), "00 QM630-TH15\r");

    // Destroying the simulator also takes its file off the bus, without a call to unplug.
    sim.reset();
    EXPECT_FALSE(QFile::exists(devFile));
}

TEST_F(LoggerSimBusTest, IdentityAndOtherDevicesAreWrittenAsGiven) {
    LoggerSimulator::BusIdentity identity;
    identity.name = "logger-b";
    identity.serial = "XXKTW77";
    identity.description = "Dovra DN-630TH";
    // A COM number of -1 is stored and read back unchanged.
    identity.com = -1;
    sim->setBusIdentity(identity);
    ASSERT_TRUE(sim->attachToBus(bus.path()));
    SimulatedUsbBus::Device read;
    ASSERT_TRUE(SimulatedUsbBus::read(bus.path(), "logger-b", &read));
    EXPECT_EQ(read.serial, "XXKTW77");
    EXPECT_EQ(read.description, "Dovra DN-630TH");
    EXPECT_EQ(read.com, -1);
    EXPECT_EQ(read.path, sim->portPath());

    // Other devices are written to the same bus without a simulator, each under its own name, with
    // serial, description, COM number and path in that order.
    ASSERT_TRUE(LoggerSimulator::plugOtherDevice(bus.path(), "a-uart",
                                                 {"A50285BI", "FT232R USB UART", 5, "/dev/null"}));
    ASSERT_TRUE(SimulatedUsbBus::read(bus.path(), "a-uart", &read));
    EXPECT_EQ(read.serial, "A50285BI");
    EXPECT_EQ(read.com, 5);
    EXPECT_TRUE(SimulatedUsbBus::unplug(bus.path(), "a-uart"));
    EXPECT_FALSE(SimulatedUsbBus::isPlugged(bus.path(), "a-uart"));
}

TEST_F(LoggerSimBusTest, SleepingLoggerWakesOnlyAfterAFullCbusPulse) {
    sim->setWakeOnCbusPulse(true);
    ASSERT_TRUE(sim->attachToBus(bus.path()));
    EXPECT_EQ(peer->ask("00", {}, kQuietMs), "");
    appendLine(cbusFile, "mask=0xFF");
    // A mask of 0xFF alone does not wake the logger; only the 0xF0 that follows completes the
    // pulse.
    EXPECT_EQ(peer->ask("00", {}, kQuietMs), "");
    appendLine(cbusFile, "mask=0xF0");
    EXPECT_EQ(peer->ask("00"), "00 QM630-TH15\r");
    // The bus keeps every mask that was written, in order.
    EXPECT_EQ(SimulatedUsbBus::cbusWrites(bus.path(), "KTW0001234"), QList<int>({0xFF, 0xF0}));

    // Plugged in again, it sleeps until the next pulse; the old one does not count.
    sim->unplug();
    ASSERT_TRUE(sim->plug());
    EXPECT_EQ(peer->ask("00", {}, kQuietMs), "");
    appendLine(cbusFile, "mask=0xFF");
    appendLine(cbusFile, "mask=0xF0");
    EXPECT_EQ(peer->ask("00"), "00 QM630-TH15\r");
}

TEST_F(LoggerSimBusTest, ConsoleCommandsReachTheLogger) {
    ASSERT_TRUE(sim->attachToBus(bus.path()));
    // The console acts directly on the simulator; execute returns the reply text and sets quit
    // only for the quit command.
    SimConsole console(*sim);
    bool quit = false;
    EXPECT_TRUE(console.execute("status", &quit).contains("QM630-TH"));
    console.execute("errors 1", &quit);
    EXPECT_EQ(peer->ask("42"), "ERR\r");
    console.execute("record 100 2", &quit);
    // 100 points of 4 bytes each make 400 bytes, which is 0x190 as the memory pointer.
    EXPECT_EQ(peer->ask("23"), "23 0190\r");
    console.execute("battery 800", &quit);
    // A raw battery value of 800 reads back as 0x320.
    EXPECT_EQ(peer->ask("45"), "45 0320\r");
    console.execute("name AB", &quit);
    EXPECT_EQ(peer->ask("47"), "47 41422020\r");
    console.execute("unplug", &quit);
    EXPECT_FALSE(QFile::exists(devFile));
    console.execute("plug", &quit);
    EXPECT_TRUE(QFile::exists(devFile));
    // Unknown commands and invalid arguments both get a reply that starts with '?'.
    EXPECT_TRUE(console.execute("frobnicate", &quit).startsWith("?"));
    EXPECT_TRUE(console.execute("speed -1", &quit).startsWith("?"));
    EXPECT_FALSE(quit);
    console.execute("quit", &quit);
    EXPECT_TRUE(quit);
}

#ifdef LOGGER_SIM_BINARY
// Runs the built tool as a child process; it prints its terminal path as the first output line and
// then reads console commands from standard input.
TEST_F(LoggerSimBusTest, ToolPrintsItsPortAnswersAndCleansUpOnTerminate) {
    QProcess tool;
    tool.start(LOGGER_SIM_BINARY, {"--model", "QM610-A", "--bus", bus.path(), "--com", "7",
                                   "--record", "5", "--id", "AB"});
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(tool.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(tool.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith("/dev/pts/")) << path.toStdString();
    // The device file can appear after the path has been printed, so the test polls for it.
    ASSERT_TRUE(eventually([&] { return QFile::exists(devFile); }));
    SimulatedUsbBus::Device device;
    ASSERT_TRUE(SimulatedUsbBus::read(bus.path(), "KTW0001234", &device));
    EXPECT_EQ(device.com, 7);
    EXPECT_EQ(device.path, path);
    EXPECT_EQ(device.description, "Tarvik QM610-A");

    LoggerSimTestPeer toolPeer(path);
    ASSERT_TRUE(toolPeer.isOpen());
    EXPECT_EQ(toolPeer.ask("00"), "00 QM610-A11\r");
    // Five recorded points of 2 bytes give 0x000A, and the name given by --id comes back as it
    // does in the console test.
    EXPECT_EQ(toolPeer.ask("23"), "23 000A\r");
    EXPECT_EQ(toolPeer.ask("47"), "47 41422020\r");

    tool.write("unplug\n");
    EXPECT_TRUE(eventually([&] { return !QFile::exists(devFile); }));
    tool.write("plug\n");
    EXPECT_TRUE(eventually([&] { return QFile::exists(devFile); }));

    // terminate asks the tool to stop with a signal; it must exit normally with code 0 and remove
    // its device file first.
    tool.terminate();
    ASSERT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(devFile));
}
#endif

}  // namespace
