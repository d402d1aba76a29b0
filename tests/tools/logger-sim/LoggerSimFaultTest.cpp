/*
 * Checks the faults the logger simulator can inject on its terminal: silence, ERR, a wrong echoed
 * code, answers split into pieces, leading noise, delays, pacing at wire rate, and a device that
 * disappears. Each fault is armed for a number of following commands through a ...Next call, and
 * the tests show that it runs out by asking again and getting the normal answer. The fixture
 * starts a simulator and a test peer on its port, and a test can call start again to switch to
 * another model.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>

#include "LoggerSimulator.h"
#include "support/LoggerSimTestPeer.h"

namespace {

// How long a test listens before it calls the logger silent.
constexpr int kQuietMs = 150;

class LoggerSimFaultTest : public ::testing::Test {
  protected:
    void SetUp() override { start(SimLoggerModel::QM630_TH); }
    void start(SimLoggerModel model) {
        // The old peer is closed before the old simulator is replaced.
        peer.reset();
        sim = std::make_unique<LoggerSimulator>(model);
        ASSERT_TRUE(sim->open()) << sim->errorString().toStdString();
        peer = std::make_unique<LoggerSimTestPeer>(sim->portPath());
        ASSERT_TRUE(peer->isOpen());
    }
    QByteArray ask(const QByteArray& code, const QByteArray& param = {}) {
        return peer->ask(code, param);
    }
    // Listens only kQuietMs, for commands that are expected to stay unanswered.
    QByteArray askQuietly(const QByteArray& code, const QByteArray& param = {}) {
        return peer->ask(code, param, kQuietMs);
    }

    std::unique_ptr<LoggerSimulator> sim;
    std::unique_ptr<LoggerSimTestPeer> peer;
};

TEST_F(LoggerSimFaultTest, SilencedCommandsAreNeitherAnsweredNorCarriedOut) {
    sim->silenceNext(2);
    EXPECT_EQ(askQuietly("00"), "");
    EXPECT_EQ(askQuietly("43", "01"), "");
    EXPECT_EQ(ask("50"), "50 00\r");
    // Silenced commands are still logged as received, together with their parameters.
    EXPECT_EQ(sim->receivedCommands(), QStringList({"00", "43 01", "50"}));
}

TEST_F(LoggerSimFaultTest, RefusedCommandsAnswerErrAndAreNotCarriedOut) {
    sim->errorNext(2);
    EXPECT_EQ(ask("43", "01"), "ERR\r");
    EXPECT_EQ(ask("43", "01"), "ERR\r");
    // Both refused 43 01 commands leave loop mode off; the third one comes after the fault has run
    // out, so it is carried out, as 50 confirms.
    EXPECT_EQ(sim->recordModeSettingLoop(), false);
    EXPECT_EQ(ask("43", "01"), "43\r");
    EXPECT_EQ(ask("50"), "50 01\r");
}

TEST_F(LoggerSimFaultTest, WrongEchoAnswersCarryAnotherCode) {
    struct Case {
        QByteArray code, param, right;
    };
    const Case cases[] = {
        {"00", "", "00 QM630-TH15\r"},
        {"42", "", "42 00\r"},
        {"43", "00", "43\r"},
        {"1A", "", "1A 0000\r"},
    };
    for (const Case& c : cases) {
        sim->wrongEchoNext(1);
        const QByteArray wrong = ask(c.code, c.param);
        EXPECT_TRUE(wrong.endsWith('\r')) << wrong.constData();
        // The wrong answer must not contain the asked code followed by a space or a carriage
        // return.
        EXPECT_FALSE(wrong.contains(c.code + ' ') || wrong.contains(c.code + '\r'))
            << wrong.constData();
        EXPECT_EQ(ask(c.code, c.param), c.right);
    }
}

TEST_F(LoggerSimFaultTest, SplitAnswerArrivesInPiecesWithTheCodeFirst) {
    sim->splitNext(1, 3, 20);
    EXPECT_EQ(ask("13"), "13 000000000000\r");
    // The peer keeps each read as a chunk; the split answer arrives in at least 3 of them and
    // begins with the echoed code and a space, while the next answer comes whole.
    ASSERT_GE(peer->chunks.size(), 3);
    EXPECT_EQ(peer->chunks.front(), "13 ");
    EXPECT_EQ(ask("13"), "13 000000000000\r");
    EXPECT_EQ(peer->chunks.size(), 1);
}

TEST_F(LoggerSimFaultTest, NoiseComesBeforeTheAnswer) {
    sim->noiseNext(1, "#@!");
    EXPECT_EQ(ask("42"), "#@!42 00\r");
    EXPECT_EQ(ask("42"), "42 00\r");
}

TEST_F(LoggerSimFaultTest, DelayedAnswerComesLateButWhole) {
    sim->delayNext(1, 120);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(ask("42"), "42 00\r");
    // Checked against 110 rather than 120 ms, which leaves room for timer coarseness.
    EXPECT_GE(timer.elapsed(), 110);
    EXPECT_EQ(ask("42"), "42 00\r");
}

TEST_F(LoggerSimFaultTest, LineNoiseWithoutCarriageReturnIsForgotten) {
    // 300 bytes without a carriage return are dropped with no answer, and the next command is read
    // from a clean start.
    peer->send(QByteArray(300, 'x'));
    EXPECT_EQ(peer->collect(50), "");
    EXPECT_EQ(ask("42"), "42 00\r");
}

TEST_F(LoggerSimFaultTest, FaultsCanBeCleared) {
    sim->silenceNext(5);
    sim->errorNext(5);
    sim->noiseNext(5);
    // clearFaults drops every armed count at once.
    sim->clearFaults();
    EXPECT_EQ(ask("49"), "49 00\r");
}

TEST_F(LoggerSimFaultTest, WireRatePacingSpreadsAnAnswerOverTime) {
    LoggerSimulator::Recording r;
    r.points = 100;
    ASSERT_TRUE(sim->fillMemory(r));
    sim->setPacing(true);
    QElapsedTimer timer;
    timer.start();
    const QByteArray answer = ask("21", "00010064");
    const qint64 elapsed = timer.elapsed();
    // The answer is the 3-byte echo, then 100 items of 8 hex digits and a comma each, then the
    // closing carriage return: 904 bytes.
    ASSERT_EQ(answer.size(), 3 + 100 * 9 + 1);
    // 904 bytes at 11.52 bytes per ms cannot arrive in less than about 78 ms.
    EXPECT_GE(elapsed, 70);
    // More than 5 chunks show that the bytes arrived over time rather than in one read.
    EXPECT_GT(peer->chunks.size(), 5);
}

TEST_F(LoggerSimFaultTest, WholeMemoryInOneAnswerArrivesIntact) {
    start(SimLoggerModel::QM610_V);
    LoggerSimulator::Recording r;
    r.points = 30000;
    r.interval = 1;
    ASSERT_TRUE(sim->fillMemory(r));
    // Slots 0001 to 7530, that is 1 to 30000, span the whole memory of this model.
    const QByteArray answer = ask("21", "00017530");
    ASSERT_EQ(answer.size(), 3 + 30000 * 5 + 1);
    // The last item starts after the echo and 29999 items of 4 digits plus a comma each.
    EXPECT_EQ(answer.mid(3 + 29999 * 5, 4), sim->memoryItemText(30000).toLatin1());
}

// Whether the freed terminal path can be opened again is not checked: another
// test running at the same time may already have been given that number.
TEST_F(LoggerSimFaultTest, VanishedDeviceHangsUp) {
    EXPECT_EQ(ask("42"), "42 00\r");
    sim->vanish();
    EXPECT_FALSE(sim->isOpen());
    EXPECT_EQ(askQuietly("42"), "");
    // Once the simulator's side is closed, the peer's read or write fails with EIO.
    EXPECT_TRUE(peer->lastReadErrno == EIO || peer->lastWriteErrno == EIO);
}

TEST_F(LoggerSimFaultTest, DeviceCanVanishWhileACommandArrives) {
    // The simulator vanishes from inside its own commandReceived signal, while it is still
    // handling the command, so no answer follows.
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, sim.get(),
                     [this] { sim->vanish(); });
    EXPECT_EQ(askQuietly("42"), "");
    EXPECT_FALSE(sim->isOpen());
}

}  // namespace
