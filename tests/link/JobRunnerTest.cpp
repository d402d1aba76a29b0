/*
 * Exercises the job runner: its frame, payload and echo helpers on their own, then whole jobs run
 * through the transport against the simulated logger of SimulatedLinkTest. A job starts with
 * runJob or runJobToEnd. Its builder fills the list returned by commandList(), the transport sends
 * each line and stores the answer in inCommandStr, and the job's completion decodes the answers
 * and closes the port. The run tests watch the fixture's panel enable list, redraw and busy
 * counters and shown messages to see how each failure path ends.
 */
#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"
#include "support/SimulatedLinkTest.h"

namespace {

using JobRunner::commandList;

class JobRunnerTest : public SimulatedLinkTest {
  protected:
    void TearDown() override {
        // Later tests register their own Identify completion and RealTime builder; passing nullptr
        // here drops them before the base teardown, so they do not reach the next test.
        JobRunner::registerCompletion(Job::Identify, nullptr);
        JobRunner::registerBuilder(Job::RealTime, nullptr);
        SimulatedLinkTest::TearDown();
    }

    QStringList received() const { return sim->receivedCommands(); }
};

TEST_F(JobRunnerTest, FramesAndCommandLists) {
    // A frame is the command number, one blank, the parameter and a carriage return; an empty
    // parameter still leaves the blank, as "00 \r" shows.
    EXPECT_EQ(JobRunner::buildFrame(u"48"_qs, u"01"_qs), u"48 01\r");
    EXPECT_EQ(JobRunner::buildFrame(u"00"_qs, QString()), u"00 \r");

    JobCommands list;
    // An empty list reports -1, so lastIndex is the count minus one: three commands give 2.
    EXPECT_EQ(list.lastIndex(), -1);
    list.addOutCommand(u"00"_qs, u"00 \r"_qs, QString());
    list.addOutCommand(u"48"_qs, u"48 01\r"_qs, QString());
    list.addOutCommand(u"42"_qs, u"42 \r"_qs, QString());
    EXPECT_EQ(list.lastIndex(), 2);
    EXPECT_EQ(list.items(1).outComNumber, u"48");
    // outCommand hands the frame back as bytes, while the memo and the answer slot stay empty
    // until the transport fills inCommandStr.
    EXPECT_EQ(list.items(1).outCommand(), QByteArray("48 01\r"));
    EXPECT_TRUE(list.items(1).outComMemo.isEmpty());
    EXPECT_TRUE(list.items(1).inCommandStr.isEmpty());
}

TEST_F(JobRunnerTest, PayloadIsTheSecondPieceBetweenBlanks) {
    const struct {
        const char* response;
        const char* payload;
    } cases[] = {
        {"42 1E\r", "1E\r"},
        {"  00 QM630-TH15\r  ", "QM630-TH15\r"},
        {"#@!42 01\r", "01\r"},
        {"48\r", "48\r"},
        {"21 0001,0002, \r", "0001,0002,"},
        {"00  QM630-TH15\r", ""},
        {"", ""},
    };
    // The rows fix the splitting rules: blanks around the answer are ignored, and a single blank
    // splits the pieces, so a double blank yields an empty payload. Text with no blank comes back
    // whole. Junk stuck before the code stays in the first piece. Only the second piece is
    // returned, so the trailing "\r" in the 21 row is dropped with its own piece.
    for (const auto& c : cases)
        EXPECT_EQ(JobRunner::responsePayload(QString::fromLatin1(c.response)),
                  QString::fromLatin1(c.payload))
            << c.response;
}

TEST_F(JobRunnerTest, TransportFailuresAndEchoes) {
    // Transport failures are whole marker texts stored in place of an answer, not logger replies;
    // an empty string is not one.
    EXPECT_TRUE(JobRunner::isTransportFailure(u"TimeOut"_qs));
    EXPECT_TRUE(JobRunner::isTransportFailure(u"ComPortError"_qs));
    EXPECT_FALSE(JobRunner::isTransportFailure(u"42 01\r"_qs));
    EXPECT_FALSE(JobRunner::isTransportFailure(QString()));

    JobCommands list;
    list.addOutCommand(u"42"_qs, u"42 \r"_qs, QString());
    list.addOutCommand(u"17"_qs, u"17 \r"_qs, QString());
    list.items(0).inCommandStr = u"42 01\r"_qs;
    list.items(1).inCommandStr = u"17\r"_qs;
    // An echo passes when the answer opens with its command's number followed by a blank or a
    // carriage return; "ERR" fails, and so does "1717", which starts with 17 but runs on into more
    // digits.
    EXPECT_TRUE(JobRunner::verifyEchoes(list));
    list.items(1).inCommandStr = u"ERR\r"_qs;
    EXPECT_FALSE(JobRunner::verifyEchoes(list));
    list.items(1).inCommandStr = u"1717"_qs;
    EXPECT_FALSE(JobRunner::verifyEchoes(list));

    // No decoder is registered for 17, so decodeResponse reports false.
    EXPECT_FALSE(JobRunner::decodeResponse(u"17"_qs, u"17\r"_qs)) << "no decoder";
}

TEST_F(JobRunnerTest, StatusReadSendsItsListOnceAndMakesTheStatusCurrent) {
    ASSERT_TRUE(identify());
    sim->clearReceivedCommands();
    panel.clear();
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    // The status read sends its fourteen commands once, in this order, starting with the model
    // read 00, whose decoder sets the model status that later decoders consult, and ending with
    // the alarm reads 1A and 1B.
    EXPECT_EQ(received(),
              QStringList({u"00"_qs, u"02"_qs, u"12"_qs, u"13"_qs, u"15"_qs, u"23"_qs, u"42"_qs,
                           u"44"_qs, u"45"_qs, u"47"_qs, u"49"_qs, u"50"_qs, u"1A"_qs, u"1B"_qs}));
    EXPECT_EQ(commandList()->job, Job::StatusRead);
    // The panel is disabled when the job starts and enabled once it ends, with a single redraw for
    // the new current status; endBusy stays 0 on success.
    EXPECT_EQ(panel, QList<bool>({false, true}));
    EXPECT_EQ(panelRedraws, 1);
    EXPECT_EQ(ApplicationStatus::currentStatus().model.model(), 3);
    EXPECT_FALSE(port.isOpen()) << "the completion closes the port";
    EXPECT_EQ(JobRunner::echoFailures(), 0);
    EXPECT_EQ(endBusy, 0);
}

TEST_F(JobRunnerTest, SplitAndNoisyAnswersReadAsCleanOnes) {
    ASSERT_TRUE(identify());
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    const LoggerStatus clean = ApplicationStatus::currentStatus();

    // The simulator splits and prefixes its next answers; the list must still go out once, and
    // every decoded field must match the clean read.
    sim->splitNext(14, 3, 5);
    sim->noiseNext(14, "#@!");
    sim->clearReceivedCommands();
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    EXPECT_EQ(sim->receivedCommands().size(), 14) << "nothing repeated";
    // Index 6 of the status list is the 42 query, so its stored answer keeps the noise;
    // responsePayload takes the piece after the first blank, so the decoded state is unaffected.
    EXPECT_TRUE(commandList()->items(6).inCommandStr.startsWith(u"#@!42 "));
    const LoggerStatus noisy = ApplicationStatus::currentStatus();
    EXPECT_EQ(noisy.model.model(), clean.model.model());
    EXPECT_EQ(noisy.firmwareVersion, clean.firmwareVersion);
    EXPECT_EQ(noisy.loggerClock, clean.loggerClock);
    EXPECT_EQ(noisy.operation, clean.operation);
    EXPECT_EQ(noisy.batteryVoltage, clean.batteryVoltage);
    EXPECT_EQ(noisy.loggerName, clean.loggerName);
    EXPECT_EQ(noisy.upperAlarm, clean.upperAlarm);
    EXPECT_EQ(noisy.nextRecordMode, clean.nextRecordMode);
}

TEST_F(JobRunnerTest, ErrorAnswersAreAcceptedThenFailTheEchoCheckThreeTimes) {
    ASSERT_TRUE(identify());
    sim->clearReceivedCommands();
    // The logger refuses its model query, and only that.
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, [&](const QString& line) {
        // errorNext(1) spoils just the next answer, so every send of 00 gets an error.
        if (line == u"00") sim->errorNext(1);
    });
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    // Each run sends 00 twenty times and still carries the list to its end, as the three sends of
    // 50 show. Three failed echo checks end the job with the one communication error message,
    // reset the echo failure count and leave nothing in the transport.
    EXPECT_EQ(received().count(u"00"_qs), 60)
        << "20 sends of the first command in each of three runs";
    EXPECT_EQ(received().count(u"50"_qs), 3);
    EXPECT_EQ(messages.shown, QStringList({catalogue().LANG_0123()}));
    EXPECT_EQ(messages.shown.first(), u"通信エラー");
    EXPECT_EQ(JobRunner::echoFailures(), 0);
    EXPECT_EQ(panelRedraws, 0) << "nothing decoded";
    EXPECT_EQ(endBusy, 1);
    EXPECT_EQ(realEnd, 1);
    EXPECT_EQ(JobRunner::transport().numberOfRemainder(), 0);
    EXPECT_TRUE(panel.last());
}

TEST_F(JobRunnerTest, AMissingEchoOnceRebuildsAndResendsTheJob) {
    ASSERT_TRUE(identify());
    sim->clearReceivedCommands();
    // Only one answer has a wrong echo, so one rebuild and resend of the whole list is enough: the
    // first and last commands each go out twice and no message is shown.
    sim->wrongEchoNext(1);
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    EXPECT_EQ(received().count(u"00"_qs), 2);
    EXPECT_EQ(received().count(u"1B"_qs), 2);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(JobRunner::echoFailures(), 0);
    EXPECT_EQ(panelRedraws, 1);
}

TEST_F(JobRunnerTest, ASilentSecondCommandShowsTimeOutOnceAndDecodesNothing) {
    clock.step = 16;
    ASSERT_TRUE(identify());
    sim->clearReceivedCommands();
    bool silenced = false;
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, [&](const QString& line) {
        // The silenced flag arms silenceNext on the first 02 only; without it, each resend of 02
        // would silence again.
        if (line == u"02" && !silenced) {
            silenced = true;
            sim->silenceNext(5);
        }
    });
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    // Five unanswered sends of 02 end the job with TimeOut; no later command is sent and nothing
    // is decoded.
    EXPECT_EQ(received(),
              QStringList({u"00"_qs, u"02"_qs, u"02"_qs, u"02"_qs, u"02"_qs, u"02"_qs}));
    EXPECT_EQ(messages.shown, QStringList({u"TimeOut\r\n"_qs + catalogue().LANG_0131()}));
    EXPECT_EQ(panelRedraws, 0);
    EXPECT_EQ(endBusy, 1);
    EXPECT_EQ(realEnd, 1);
    EXPECT_TRUE(panel.last());
}

TEST_F(JobRunnerTest, AMissingPortShowsComPortErrorAndSendsNothing) {
    // Pointing kCom at a path that does not exist makes opening fail, so the first item holds
    // ComPortError, nothing reaches the simulator, and the rest of the list keeps empty answers.
    SerialPortResolver::registerPath(kCom, u"/dev/tarvik-no-such-port"_qs);
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    EXPECT_EQ(messages.shown, QStringList({u"ComPortError\r\n"_qs + catalogue().LANG_0132()}));
    EXPECT_TRUE(received().isEmpty());
    EXPECT_EQ(commandList()->items(0).inCommandStr, u"ComPortError");
    EXPECT_TRUE(commandList()->items(1).inCommandStr.isEmpty());
    EXPECT_EQ(endBusy, 1);
    EXPECT_EQ(panel, QList<bool>({false, true}));
}

TEST_F(JobRunnerTest, ARealTimeReadTimingOutAfterTheMeasurementStoppedEndsSilently) {
    clock.step = 16;
    // A stand-in for the real-time read: it uses the port as the last job left it.
    JobRunner::registerBuilder(Job::RealTime, [] {
        // This builder does not call portSetting, so the test opens the port itself before each
        // run.
        JobRunner::addCommand(u"31"_qs);
        JobRunner::transport().comStart(commandList());
    });
    JobRunner::transport().portSetting(ApplicationStatus::portNumber);

    sim->silenceNext(5);
    // realTimeStatus 0 marks the measurement as stopped, so the TimeOut left in item 0 ends the
    // job without a message.
    realTimeStatus = 0;
    ASSERT_TRUE(runJobToEnd(Job::RealTime));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(commandList()->items(0).inCommandStr, u"TimeOut");
    EXPECT_EQ(realEnd, 1);
    EXPECT_TRUE(panel.last());

    // While a measurement runs, the same time-out is reported.
    sim->silenceNext(5);
    realTimeStatus = 1;
    JobRunner::transport().portSetting(ApplicationStatus::portNumber);
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(runJobToEnd(Job::RealTime));
    EXPECT_EQ(messages.shown, QStringList({u"TimeOut\r\n"_qs + catalogue().LANG_0131()}));
}

TEST_F(JobRunnerTest, ThePanelIsEnabledWhileAChainedSingleCommandIsAwaited) {
    int completions = 0;
    // The first completion starts Identify again from inside itself, which is how one runJobToEnd
    // gives two runs and two completions.
    JobRunner::registerCompletion(Job::Identify, [&] {
        // As the port search does: try once more.
        if (++completions == 1) JobRunner::runJob(Job::Identify);
    });
    ASSERT_TRUE(runJobToEnd(Job::Identify));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(received(), QStringList({u"00"_qs, u"00"_qs}));
    // Both runs disable the panel before either enables it, because the second run starts inside
    // the first run's completion.
    EXPECT_EQ(panel, QList<bool>({false, false, true, true}));
    EXPECT_EQ(enabledWhileAwaiting, QList<bool>({true, false}));
}

TEST_F(JobRunnerTest, IdentifyRunsItsCompletionWithoutChecks) {
    QString seen;
    // The completion copies item 0's answer so the test can see what Identify passed on.
    JobRunner::registerCompletion(Job::Identify,
                                  [&] { seen = commandList()->items(0).inCommandStr; });
    clock.step = 16;
    sim->silenceNext(5);
    // Identify skips the echo and failure checks: even a TimeOut reaches its completion, no
    // message is shown, and endBusy stays 0.
    ASSERT_TRUE(runJobToEnd(Job::Identify));
    EXPECT_EQ(seen, u"TimeOut") << "no message: the port search decides";
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(endBusy, 0);
}

TEST_F(JobRunnerTest, AJobNobodyBuildsDoesNothing) {
    // No builder is registered for job 6, so runJob returns false without touching the panel or
    // creating a command list.
    EXPECT_FALSE(JobRunner::runJob(static_cast<Job>(6)));
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_EQ(commandList(), nullptr);
}

}  // namespace
