#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"
#include "support/SimulatedLinkTest.h"

namespace {

using JobRunner::CommandList;

class JobRunnerTest : public SimulatedLinkTest {
  protected:
    void TearDown() override {
        JobRunner::RegisterCompletion(Job::Identify, nullptr);
        JobRunner::RegisterBuilder(Job::RealTime, nullptr);
        SimulatedLinkTest::TearDown();
    }

    QStringList Received() const { return sim->receivedCommands(); }
};

TEST_F(JobRunnerTest, FramesAndCommandLists) {
    EXPECT_EQ(JobRunner::BuildFrame(u"48"_qs, u"01"_qs), u"48 01\r");
    EXPECT_EQ(JobRunner::BuildFrame(u"00"_qs, QString()), u"00 \r");

    JobCommands list;
    EXPECT_EQ(list.Count(), -1);
    list.Add_OutCommand(u"00"_qs, u"00 \r"_qs, QString());
    list.Add_OutCommand(u"48"_qs, u"48 01\r"_qs, QString());
    list.Add_OutCommand(u"42"_qs, u"42 \r"_qs, QString());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1).OutComNumber, u"48");
    EXPECT_EQ(list.Items(1).OutCommand(), QByteArray("48 01\r"));
    EXPECT_TRUE(list.Items(1).OutComMemo.isEmpty());
    EXPECT_TRUE(list.Items(1).InCommand_STR.isEmpty());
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
    for (const auto& c : cases)
        EXPECT_EQ(JobRunner::ResponsePayload(QString::fromLatin1(c.response)),
                  QString::fromLatin1(c.payload))
            << c.response;
}

TEST_F(JobRunnerTest, TransportFailuresAndEchoes) {
    EXPECT_TRUE(JobRunner::IsTransportFailure(u"TimeOut"_qs));
    EXPECT_TRUE(JobRunner::IsTransportFailure(u"ComPortError"_qs));
    EXPECT_FALSE(JobRunner::IsTransportFailure(u"42 01\r"_qs));
    EXPECT_FALSE(JobRunner::IsTransportFailure(QString()));

    JobCommands list;
    list.Add_OutCommand(u"42"_qs, u"42 \r"_qs, QString());
    list.Add_OutCommand(u"17"_qs, u"17 \r"_qs, QString());
    list.Items(0).InCommand_STR = u"42 01\r"_qs;
    list.Items(1).InCommand_STR = u"17\r"_qs;
    EXPECT_TRUE(JobRunner::VerifyEchoes(list));
    list.Items(1).InCommand_STR = u"ERR\r"_qs;
    EXPECT_FALSE(JobRunner::VerifyEchoes(list));
    list.Items(1).InCommand_STR = u"1717"_qs;
    EXPECT_FALSE(JobRunner::VerifyEchoes(list));

    EXPECT_FALSE(JobRunner::DecodeResponse(u"17"_qs, u"17\r"_qs)) << "no decoder";
}

TEST_F(JobRunnerTest, StatusReadSendsItsListOnceAndMakesTheStatusCurrent) {
    ASSERT_TRUE(Identify());
    sim->clearReceivedCommands();
    panel.clear();
    ASSERT_TRUE(RunJobToEnd(Job::StatusRead));
    EXPECT_EQ(Received(),
              QStringList({u"00"_qs, u"02"_qs, u"12"_qs, u"13"_qs, u"15"_qs, u"23"_qs, u"42"_qs,
                           u"44"_qs, u"45"_qs, u"47"_qs, u"49"_qs, u"50"_qs, u"1A"_qs, u"1B"_qs}));
    EXPECT_EQ(CommandList()->job, Job::StatusRead);
    EXPECT_EQ(panel, QList<bool>({false, true}));
    EXPECT_EQ(panelRedraws, 1);
    EXPECT_EQ(ApplicationStatus::GetCurrentStatus().model.Model(), 3);
    EXPECT_FALSE(port.isOpen()) << "the completion closes the port";
    EXPECT_EQ(JobRunner::EchoFailures(), 0);
    EXPECT_EQ(endBusy, 0);
}

TEST_F(JobRunnerTest, SplitAndNoisyAnswersReadAsCleanOnes) {
    ASSERT_TRUE(Identify());
    ASSERT_TRUE(RunJobToEnd(Job::StatusRead));
    const LoggerStatus clean = ApplicationStatus::GetCurrentStatus();

    sim->splitNext(14, 3, 5);
    sim->noiseNext(14, "#@!");
    sim->clearReceivedCommands();
    ASSERT_TRUE(RunJobToEnd(Job::StatusRead));
    EXPECT_EQ(sim->receivedCommands().size(), 14) << "nothing repeated";
    EXPECT_TRUE(CommandList()->Items(6).InCommand_STR.startsWith(u"#@!42 "));
    const LoggerStatus noisy = ApplicationStatus::GetCurrentStatus();
    EXPECT_EQ(noisy.model.Model(), clean.model.Model());
    EXPECT_EQ(noisy.firmwareVersion, clean.firmwareVersion);
    EXPECT_EQ(noisy.loggerClock, clean.loggerClock);
    EXPECT_EQ(noisy.operation, clean.operation);
    EXPECT_EQ(noisy.batteryVoltage, clean.batteryVoltage);
    EXPECT_EQ(noisy.loggerName, clean.loggerName);
    EXPECT_EQ(noisy.upperAlarm, clean.upperAlarm);
    EXPECT_EQ(noisy.nextRecordMode, clean.nextRecordMode);
}

TEST_F(JobRunnerTest, ErrorAnswersAreAcceptedThenFailTheEchoCheckThreeTimes) {
    ASSERT_TRUE(Identify());
    sim->clearReceivedCommands();
    // The logger refuses its model query, and only that.
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, [&](const QString& line) {
        if (line == u"00") sim->errorNext(1);
    });
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(RunJobToEnd(Job::StatusRead));
    EXPECT_EQ(Received().count(u"00"_qs), 60)
        << "20 sends of the first command in each of three runs";
    EXPECT_EQ(Received().count(u"50"_qs), 3);
    EXPECT_EQ(messages.shown, QStringList({Langage().LANG_0123()}));
    EXPECT_EQ(messages.shown.first(), u"通信エラー");
    EXPECT_EQ(JobRunner::EchoFailures(), 0);
    EXPECT_EQ(panelRedraws, 0) << "nothing decoded";
    EXPECT_EQ(endBusy, 1);
    EXPECT_EQ(realEnd, 1);
    EXPECT_EQ(JobRunner::Transport().NumberOfRemainder(), 0);
    EXPECT_TRUE(panel.last());
}

TEST_F(JobRunnerTest, AMissingEchoOnceRebuildsAndResendsTheJob) {
    ASSERT_TRUE(Identify());
    sim->clearReceivedCommands();
    sim->wrongEchoNext(1);
    ASSERT_TRUE(RunJobToEnd(Job::StatusRead));
    EXPECT_EQ(Received().count(u"00"_qs), 2);
    EXPECT_EQ(Received().count(u"1B"_qs), 2);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(JobRunner::EchoFailures(), 0);
    EXPECT_EQ(panelRedraws, 1);
}

TEST_F(JobRunnerTest, ASilentSecondCommandShowsTimeOutOnceAndDecodesNothing) {
    clock.step = 16;
    ASSERT_TRUE(Identify());
    sim->clearReceivedCommands();
    bool silenced = false;
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, [&](const QString& line) {
        if (line == u"02" && !silenced) {
            silenced = true;
            sim->silenceNext(5);
        }
    });
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(RunJobToEnd(Job::StatusRead));
    EXPECT_EQ(Received(),
              QStringList({u"00"_qs, u"02"_qs, u"02"_qs, u"02"_qs, u"02"_qs, u"02"_qs}));
    EXPECT_EQ(messages.shown, QStringList({u"TimeOut\r\n"_qs + Langage().LANG_0131()}));
    EXPECT_EQ(panelRedraws, 0);
    EXPECT_EQ(endBusy, 1);
    EXPECT_EQ(realEnd, 1);
    EXPECT_TRUE(panel.last());
}

TEST_F(JobRunnerTest, AMissingPortShowsComPortErrorAndSendsNothing) {
    SerialPortResolver::registerPath(kCom, u"/dev/tarvik-no-such-port"_qs);
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(RunJobToEnd(Job::StatusRead));
    EXPECT_EQ(messages.shown, QStringList({u"ComPortError\r\n"_qs + Langage().LANG_0132()}));
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(CommandList()->Items(0).InCommand_STR, u"ComPortError");
    EXPECT_TRUE(CommandList()->Items(1).InCommand_STR.isEmpty());
    EXPECT_EQ(endBusy, 1);
    EXPECT_EQ(panel, QList<bool>({false, true}));
}

TEST_F(JobRunnerTest, ARealTimeReadTimingOutAfterTheMeasurementStoppedEndsSilently) {
    clock.step = 16;
    // A stand-in for the real-time read: it uses the port as the last job left it.
    JobRunner::RegisterBuilder(Job::RealTime, [] {
        JobRunner::AddCommand(u"31"_qs);
        JobRunner::Transport().ComStart(CommandList());
    });
    JobRunner::Transport().Port_Setting(ApplicationStatus::PortNumber);

    sim->silenceNext(5);
    realTimeStatus = 0;
    ASSERT_TRUE(RunJobToEnd(Job::RealTime));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(CommandList()->Items(0).InCommand_STR, u"TimeOut");
    EXPECT_EQ(realEnd, 1);
    EXPECT_TRUE(panel.last());

    // While a measurement runs, the same time-out is reported.
    sim->silenceNext(5);
    realTimeStatus = 1;
    JobRunner::Transport().Port_Setting(ApplicationStatus::PortNumber);
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(RunJobToEnd(Job::RealTime));
    EXPECT_EQ(messages.shown, QStringList({u"TimeOut\r\n"_qs + Langage().LANG_0131()}));
}

TEST_F(JobRunnerTest, ThePanelIsEnabledWhileAChainedSingleCommandIsAwaited) {
    int completions = 0;
    JobRunner::RegisterCompletion(Job::Identify, [&] {
        // As the port search does: try once more.
        if (++completions == 1) JobRunner::RunJob(Job::Identify);
    });
    ASSERT_TRUE(RunJobToEnd(Job::Identify));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Received(), QStringList({u"00"_qs, u"00"_qs}));
    EXPECT_EQ(panel, QList<bool>({false, false, true, true}));
    EXPECT_EQ(enabledWhileAwaiting, QList<bool>({true, false}));
}

TEST_F(JobRunnerTest, IdentifyRunsItsCompletionWithoutChecks) {
    QString seen;
    JobRunner::RegisterCompletion(Job::Identify,
                                  [&] { seen = CommandList()->Items(0).InCommand_STR; });
    clock.step = 16;
    sim->silenceNext(5);
    ASSERT_TRUE(RunJobToEnd(Job::Identify));
    EXPECT_EQ(seen, u"TimeOut") << "no message: the port search decides";
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(endBusy, 0);
}

TEST_F(JobRunnerTest, AJobNobodyBuildsDoesNothing) {
    EXPECT_FALSE(JobRunner::RunJob(static_cast<Job>(6)));
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_EQ(CommandList(), nullptr);
}

}  // namespace
