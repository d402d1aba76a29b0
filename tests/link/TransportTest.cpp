/*
 * These tests drive SerialTransport through the real QtSerialPort binding against a bare peer on a
 * pseudo-terminal. They check how answers are stored, how error markers and silence are retried,
 * time-outs, port failures, progress counters and how writes are paced. The fixture registers the
 * peer's path under a port number, installs the port as the platform serial port, builds the
 * transport and counts job ends through onJobFinished; TearDown undoes this in reverse. Most tests
 * call run, which pumps the Qt event loop until one end arrives. Tests set the inherited clock's
 * step to compress, freeze or measure the transport's tick-based waits.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <memory>

#include "link/SerialTransport.h"
#include "platform/Platform.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortResolver.h"
#include "support/TestPlatform.h"
#include "support/TestPtyPeer.h"

namespace {

// Each code serves as the command name and, with a space and carriage return appended, as the text
// sent; the third field is left empty. For example, "42" goes out as "42 \r", which the peer logs
// as the line "42 ".
std::shared_ptr<JobCommands> commands(std::initializer_list<const char*> codes) {
    auto list = std::make_shared<JobCommands>();
    for (const char* code : codes) {
        const QString c = QString::fromLatin1(code);
        list->addOutCommand(c, c + QStringLiteral(" \r"), QString());
    }
    return list;
}

// The transport on the real serial binding against a bare peer on a pseudo-terminal.
class TransportTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Every silent poll counts as a time-out tick, so a time-out costs
        // about 50 polls of wall time instead of 800.
        clock.step = 16;
        // SetUp stops here if the pseudo-terminal could not be made. portSetting comes last
        // because it resolves comNumber through the registration and applies it to the port
        // installed just before.
        ASSERT_TRUE(peer.ok());
        SerialPortResolver::registerPath(comNumber, peer.path());
        Platform::setSerialPort(&port);
        transport = std::make_unique<SerialTransport>();
        transport->onJobFinished = [this] { ++finished; };
        transport->portSetting(comNumber);
    }
    void TearDown() override {
        // The transport is destroyed first, while the platform port it uses is still installed;
        // only then is the port closed and unregistered.
        transport.reset();
        port.close();
        Platform::setSerialPort(nullptr);
        SerialPortResolver::clearRegistrations();
        PlatformTest::TearDown();
    }

    // Runs `list` to its end; false when the transport never finished.
    bool run(const std::shared_ptr<JobCommands>& list) {
        // Counting from the value before the start lets one fixture serve several runs in a test.
        // The extra event-loop turns after the first end let a duplicate end be counted, so run
        // returns true only for exactly one end.
        const int before = finished;
        transport->comStart(list);
        QElapsedTimer t;
        t.start();
        while (finished == before && t.elapsed() < 5000) QCoreApplication::processEvents();
        // A second end would come within a few turns of the event loop.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        return finished == before + 1;
    }

    // Tests re-register or re-apply this number to point the transport at another path.
    std::uint8_t comNumber = 9;
    TestPtyPeer peer;
    QtSerialPort port;
    std::unique_ptr<SerialTransport> transport;
    int finished = 0;
};

TEST_F(TransportTest, StoresEachResponseBesideItsCommand) {
    // The peer echoes the first two characters with " OK\r". The stored text keeps the carriage
    // return.
    peer.reply = [](const QByteArray& line) { return line.left(2) + " OK\r"; };
    auto list = commands({"00", "02", "12"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(peer.lines, QStringList({u"00 "_qs, u"02 "_qs, u"12 "_qs}));
    EXPECT_EQ(list->items(0).inCommandStr, u"00 OK\r");
    EXPECT_EQ(list->items(2).inCommandStr, u"12 OK\r");
    EXPECT_EQ(transport->numberOfRemainder(), 0);
    EXPECT_TRUE(port.isOpen()) << "the protocol closes the port, not the transport";
}

TEST_F(TransportTest, AResponseSplitOverTwoPollsIsStoredOnceAndWhole) {
    // Each line gets "42 " at once, and "1E\r" arrives on a later poll. The transport has to join
    // the parts and must not resend after the first part.
    peer.reply = [](const QByteArray&) { return QByteArray("42 "); };
    peer.delayedPart = "1E\r";
    auto list = commands({"42", "45"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(list->items(0).inCommandStr, u"42 1E\r");
    EXPECT_EQ(list->items(1).inCommandStr, u"42 1E\r") << "the peer answers every line alike";
    EXPECT_EQ(peer.lines.size(), 2) << "no command was repeated";
}

TEST_F(TransportTest, BytesBeforeTheResponseStayInTheStoredText) {
    // The leading bytes are not stripped, so the stored text is exactly what arrived.
    peer.reply = [](const QByteArray&) { return QByteArray("#@!42 01\r"); };
    auto list = commands({"42"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(list->items(0).inCommandStr, u"#@!42 01\r");
}

TEST_F(TransportTest, AnErrorMarkerIsRepeatedTwentyTimesThenAccepted) {
    // Each "ERR" reply causes a resend, and the twentieth "ERR" is stored as the answer.
    peer.reply = [](const QByteArray&) { return QByteArray("ERR\r"); };
    auto list = commands({"46"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(peer.lines.size(), 20);
    EXPECT_EQ(list->items(0).inCommandStr, u"ERR\r");
}

TEST_F(TransportTest, ErrorsToEarlierCommandsOfAJobCountTowardsTheTwenty) {
    int errorsLeftForFirst = 5;
    // The error count is shared across the job. Worked through: "00" gets 5 errors and then an
    // answer, which makes 6 sends. That leaves 15 of the 20 for "42", and its 15th "ERR" is
    // accepted.
    peer.reply = [&](const QByteArray& line) {
        if (line.startsWith("00") && errorsLeftForFirst-- > 0) return QByteArray("ERR\r");
        if (line.startsWith("00")) return QByteArray("00 QM630-TH12\r");
        return QByteArray("ERR\r");
    };
    auto list = commands({"00", "42"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(peer.lines.count(u"00 "_qs), 6);
    EXPECT_EQ(peer.lines.count(u"42 "_qs), 15);
    EXPECT_EQ(list->items(1).inCommandStr, u"ERR\r");

    // A new run starts counting afresh.
    peer.lines.clear();
    // A fresh list gets the full 20 sends again.
    auto again = commands({"42"});
    ASSERT_TRUE(run(again));
    EXPECT_EQ(peer.lines.size(), 20);
}

TEST_F(TransportTest, SilenceGivesFiveSendsThenTimeOutAndEndsTheJob) {
    // With no reply set, the peer stays silent.
    auto list = commands({"02", "12"});
    ASSERT_TRUE(run(list));
    // The first command goes out five times, then "TimeOut" is stored. The job ends without
    // sending the second command and without closing the port.
    EXPECT_EQ(peer.lines, QStringList(5, u"02 "_qs));
    EXPECT_EQ(list->items(0).inCommandStr, transport->COMMAND_MESSAGE_TIMEOUT());
    EXPECT_EQ(list->items(0).inCommandStr, u"TimeOut");
    EXPECT_TRUE(list->items(1).inCommandStr.isEmpty()) << "never sent";
    EXPECT_TRUE(port.isOpen());
}

TEST_F(TransportTest, TheTimeOutFollowsTheTickCounter) {
    // Several polls per tick of 16 ms: the time-out takes 50 ticks whatever
    // the poll rate, here with the counter moving 4 ms per read.
    clock.step = 4;
    // An empty reply keeps the peer silent, so each wait runs to its time-out.
    peer.reply = [](const QByteArray&) { return QByteArray(); };
    auto list = commands({"02"});
    const std::uint32_t start = clock.tick;
    transport->comStart(list);
    QElapsedTimer t;
    t.start();
    while (peer.lines.size() < 2 && t.elapsed() < 5000) QCoreApplication::processEvents();
    // The loop stops once the second send is seen, before the job ends.
    ASSERT_EQ(peer.lines.size(), 2);
    const std::uint32_t elapsed = clock.tick - start;
    // Two pauses of 50 ms, two three-byte writes, 50 ticks of 16 ms.
    EXPECT_GE(elapsed, 50u * 16u + 100u);
    EXPECT_LE(elapsed, 51u * 16u + 100u + 300u);
    // The job is still running here, so comEntryReset stops it before teardown.
    transport->comEntryReset();
}

TEST_F(TransportTest, AMissingPortGivesComPortErrorAndSendsNothing) {
    // Re-registering the same number and calling portSetting again points the transport at a path
    // that does not exist, so its open fails.
    SerialPortResolver::registerPath(comNumber, u"/dev/tarvik-no-such-port"_qs);
    transport->portSetting(comNumber);
    auto list = commands({"00", "02"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(list->items(0).inCommandStr, u"ComPortError");
    EXPECT_EQ(list->items(0).inCommandStr, transport->COMMAND_MESSAGE_COMPORT_ERROR());
    EXPECT_TRUE(list->items(1).inCommandStr.isEmpty());
    EXPECT_TRUE(peer.raw.isEmpty());
}

TEST_F(TransportTest, APortInUseGivesComPortErrorAndSendsNothing) {
    QtSerialPort other;
    other.applySettings(comNumber);
    // The port is already held by another open, so the transport's open fails and nothing reaches
    // the peer.
    ASSERT_TRUE(other.open());
    auto list = commands({"00"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(list->items(0).inCommandStr, u"ComPortError");
    EXPECT_TRUE(peer.raw.isEmpty());
}

TEST_F(TransportTest, AVanishingDeviceEndsTheJobWithComPortError) {
    // The device disappears when "02" arrives. Unlike a time-out, this stores ComPortError, stops
    // the job and leaves the port closed.
    peer.reply = [this](const QByteArray& line) {
        if (line.startsWith("02")) {
            peer.vanish();
            return QByteArray();
        }
        return line.left(2) + " OK\r";
    };
    auto list = commands({"00", "02", "12"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(list->items(0).inCommandStr, u"00 OK\r");
    EXPECT_EQ(list->items(1).inCommandStr, u"ComPortError");
    EXPECT_TRUE(list->items(2).inCommandStr.isEmpty());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TransportTest, ProgressRatioCountsCommandsDone) {
    QList<double> seen;
    // Sampling inside reply shows the ratio while each command is in flight. It is the percentage
    // of commands already done, so the fourth of ten sees 30.
    peer.reply = [&](const QByteArray& line) {
        seen.append(transport->inputProgressRatio());
        return line.left(2) + " \r";
    };
    auto ten = commands({"00", "02", "12", "13", "15", "23", "42", "44", "45", "47"});
    EXPECT_EQ(transport->inputProgressRatio(), 0) << "no list";
    ASSERT_TRUE(run(ten));
    EXPECT_EQ(seen, QList<double>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));

    seen.clear();
    auto one = commands({"00"});
    ASSERT_TRUE(run(one));
    // A one-command list sees 0 during its send, and the ratio is back to 0 after the job.
    EXPECT_EQ(seen, QList<double>({0}));
    EXPECT_EQ(transport->inputProgressRatio(), 0);
}

TEST_F(TransportTest, RemainderCountsCommandsAfterTheCurrentOne) {
    QList<int> seen;
    peer.reply = [&](const QByteArray& line) {
        // The sampled count is the commands after the current one: a list of three sees 2, 1 and
        // 0.
        seen.append(transport->numberOfRemainder());
        return line.left(2) + " \r";
    };
    EXPECT_EQ(transport->numberOfRemainder(), 0);
    ASSERT_TRUE(run(commands({"00", "02", "12"})));
    EXPECT_EQ(seen, QList<int>({2, 1, 0}));
    // comEntryReset also clears the position, which reads -1 afterwards.
    transport->comEntryReset();
    EXPECT_EQ(transport->numberOfRemainder(), 0);
    EXPECT_EQ(transport->currentIndex(), -1);
}

TEST_F(TransportTest, AnEmptyListEndsOnceWithNothingLeft) {
    auto empty = std::make_shared<JobCommands>();
    // Even with nothing to send, the job still ends exactly once.
    ASSERT_TRUE(run(empty));
    EXPECT_TRUE(peer.raw.isEmpty());
    EXPECT_EQ(transport->numberOfRemainder(), 0);
    EXPECT_EQ(transport->inputProgressRatio(), 0);
}

// A port that fails its first poll while a command is being written, slowly
// enough that the poll runs between two bytes.
class FailingWhileWritingPort : public SerialPort {
  public:
    // Called once at the first poll after any write, so the test can freeze the clock at that
    // moment.
    std::function<void()> onFailure;
    int writes = 0;  // every write asked for, also those refused on a closed port

    // Applying settings closes the port, so the transport's later open goes through open.
    void applySettings(int) override { close(); }
    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    std::int64_t bytesWaiting() override {
        // An open port reports 0 bytes until something has been written; a closed port reports -1.
        if (!open_ || writes == 0) return open_ ? 0 : -1;
        // std::exchange clears the hook before calling it, so the failure callback fires at most
        // once. The -1 that follows reports the port as failed.
        if (onFailure) std::exchange(onFailure, nullptr)();
        return -1;
    }
    bool readAll(QByteArray& out) override {
        out.clear();
        return open_;
    }
    bool write(const QByteArray&) override {
        ++writes;
        if (!open_) return false;
        // The 3 ms sleep per write gives the event loop time to poll between two bytes of one
        // command.
        QThread::msleep(3);
        return true;
    }
    bool discardInput() override { return open_; }
    void clearError() override {}
    QString devicePath() const override { return {}; }
    QString lastError() const override { return {}; }

  private:
    bool open_ = false;
};

TEST_F(TransportTest, APortFailingBetweenTwoWrittenBytesEndsTheJobOnce) {
    FailingWhileWritingPort failing;
    Platform::setSerialPort(&failing);
    // The clock stands still from the failure until the job has ended, so the
    // end comes while the failed send still waits after its byte; a completion
    // that leaves the list in place must not see a second end.
    int writesAtFailure = -1;
    // Moving the tick back 100 keeps the failed send's wait from expiring while the clock stands
    // still.
    failing.onFailure = [&] {
        writesAtFailure = failing.writes;
        clock.step = 0;
        clock.tick -= 100;
    };
    // Ending the job restarts the clock and jumps 200 ticks, so the waiting send resumes only
    // after the end. It must then neither write nor end the job again.
    transport->onJobFinished = [this] {
        ++finished;
        clock.step = 1;
        clock.advance(200);
    };
    auto list = commands({"00", "02"});
    transport->comStart(list);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failing.writes, writesAtFailure) << "nothing written after the failure";
    EXPECT_EQ(list->items(0).inCommandStr, u"ComPortError");
    EXPECT_FALSE(failing.isOpen());
    transport->comEntryReset();
    // The fixture's port is reinstalled before teardown because the local port goes out of scope.
    Platform::setSerialPort(&port);
}

TEST_F(TransportTest, PortSettingZeroSelectsComOne) {
    SerialPortResolver::registerPath(1, peer.path());
    std::uint8_t number = 0;
    // portSetting rewrites a zero argument in the caller's variable to 1 and resolves port 1.
    transport->portSetting(number);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(port.devicePath(), peer.path());
    SerialPortResolver::unregisterPath(1);
    transport->portSetting(number);
    // With no registration, port 1 resolves to /dev/ttyUSB0.
    EXPECT_EQ(port.devicePath(), u"/dev/ttyUSB0");
}

TEST_F(TransportTest, PortSettingClosesAnOpenPort) {
    ASSERT_TRUE(transport->portOpen());
    EXPECT_TRUE(port.isOpen());
    // Reapplying settings closes a port that portOpen had opened.
    transport->portSetting(comNumber);
    EXPECT_FALSE(port.isOpen());
    ASSERT_TRUE(transport->portOpen());
    transport->portClose();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TransportTest, AJobStartedFromTheEndOfTheLastReplacesItsList) {
    peer.reply = [](const QByteArray& line) { return line.left(2) + " \r"; };
    auto second = commands({"12"});
    // Calling comStart from inside the end callback replaces the finished list. The second job
    // then runs and ends on its own, giving two ends.
    transport->onJobFinished = [&] {
        ++finished;
        if (finished == 1) transport->comStart(second);
    };
    auto first = commands({"00"});
    transport->comStart(first);
    QElapsedTimer t;
    t.start();
    while (finished < 2 && t.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(peer.lines, QStringList({u"00 "_qs, u"12 "_qs}));
    EXPECT_EQ(second->items(0).inCommandStr, u"12 \r");
}

TEST_F(TransportTest, TheBusyPointerIsArmedForTheRunAndGoneAfterIt) {
    bool armedWhileRunning = false;
    peer.reply = [&](const QByteArray& line) {
        // The busy-pointer timer is sampled while the command is being answered.
        armedWhileRunning = transport->mousePointerTimer.isActive() &&
                            transport->mousePointerTimer.interval() == 1000;
        return line.left(2) + " \r";
    };
    ASSERT_TRUE(run(commands({"00"})));
    EXPECT_TRUE(armedWhileRunning);
    EXPECT_FALSE(transport->mousePointerTimer.isActive());
    EXPECT_FALSE(transport->inputTimer.isActive());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TransportTest, CommandsGoOutOneBytePerWriteAfterAPause) {
    peer.reply = [](const QByteArray& line) { return line.left(2) + " \r"; };
    auto list = std::make_shared<JobCommands>();
    list->addOutCommand(u"48"_qs, u"48 01\r"_qs, QString());
    // With a step of 1, each clock read moves the counter, so the elapsed ticks reflect the pause
    // and the per-byte waits.
    clock.step = 1;
    const std::uint32_t start = clock.tick;
    ASSERT_TRUE(run(list));
    // 50 ms before the command and at least 1 ms after each of its six bytes.
    EXPECT_GE(clock.tick - start, 56u);
    EXPECT_EQ(peer.raw, "48 01\r");
}

TEST_F(TransportTest, TheLongestAnswerArrivesWhole) {
    // A full memory block of two readings per record, in two parts.
    QByteArray block = "21 ";
    // The block is 3 + 1000 × 9 + 1 = 9004 bytes, sent as 5000 bytes and then the remaining 4004.
    for (int i = 0; i < 1000; ++i) block += "8123ABCD,";
    block += '\r';
    ASSERT_EQ(block.size(), SerialTransport::LONGEST_ANSWER);
    peer.reply = [&](const QByteArray&) { return block.left(5000); };
    peer.delayedPart = block.mid(5000);
    auto list = commands({"21"});
    ASSERT_TRUE(run(list));
    EXPECT_EQ(list->items(0).inCommandStr, QString::fromLatin1(block));
    EXPECT_EQ(peer.lines.size(), 1);
}

TEST_F(TransportTest, AnAnswerThatNeverEndsEndsTheCommandAsATimeOut) {
    // After the first command the peer writes 64 bytes of "A" every 10 ms of
    // the clock, never a carriage return.
    bool flooding = false;
    // The first reply only flags that the command arrived, which starts the flood below.
    peer.reply = [&](const QByteArray&) {
        flooding = true;
        return QByteArray();
    };
    auto list = commands({"00", "02"});
    const int before = finished;
    transport->comStart(list);
    std::uint32_t nextAt = clock.tick;
    qsizetype sent = 0;
    QElapsedTimer t;
    t.start();
    // Without a limit the job would never end; give up well past it.
    while (finished == before && sent < 4 * SerialTransport::ANSWER_LIMIT && t.elapsed() < 20000) {
        QCoreApplication::processEvents();
        // Until the command arrives, nextAt follows the clock, so the flood starts without a
        // backlog of packets.
        if (!flooding) {
            nextAt = clock.tick;
            continue;
        }
        // Taking the difference as a signed 32-bit value keeps the schedule right if the tick
        // counter wraps around.
        for (; static_cast<std::int32_t>(clock.tick - nextAt) >= 0; nextAt += 10) {
            peer.send(QByteArray(64, 'A'));
            sent += 64;
        }
    }
    flooding = false;
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(finished, before + 1) << sent << " bytes sent";
    EXPECT_GT(sent, SerialTransport::ANSWER_LIMIT);
    // The job has to end after the limit is passed but before twice the limit. Since the command
    // is not resent, the end is a time-out rather than a retry.
    EXPECT_LT(sent, 2 * SerialTransport::ANSWER_LIMIT) << "ended once past the limit";
    EXPECT_EQ(list->items(0).inCommandStr, u"TimeOut");
    EXPECT_TRUE(list->items(1).inCommandStr.isEmpty()) << "never sent";
    EXPECT_EQ(peer.lines, QStringList({u"00 "_qs})) << "not repeated";

    // What the peer sent on is dropped before the next command.
    peer.reply = [](const QByteArray& line) { return line.left(2) + " OK\r"; };
    // Bytes left over from the flood are dropped before this command is sent, so only the fresh
    // answer is stored.
    auto next = commands({"12"});
    ASSERT_TRUE(run(next));
    EXPECT_EQ(next->items(0).inCommandStr, u"12 OK\r");
}

}  // namespace
