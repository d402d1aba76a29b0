#pragma once

#include <QList>
#include <memory>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "support/SimulatedLinkTest.h"

// The setting, stop and download jobs against the simulated logger: the
// computer's clock (the fake clock) stands where the logger's time source
// stands, and what the jobs ask of the windows (data windows, busy state) is
// recorded.
class LoggerJobsTest : public SimulatedLinkTest {
  protected:
    void SetUp() override {
        SimulatedLinkTest::SetUp();
        setComputerClock(now);
        ApplicationEvents& events = ApplicationStatus::events();
        QObject* context = listeners.get();
        QObject::connect(&events, &ApplicationEvents::openDataWindow, context,
                         [this](std::shared_ptr<DataSet> data) { opened.append(data); });
        QObject::connect(&events, &ApplicationEvents::beginBusy, context,
                         [this](int mode) { beginBusy.append(mode); });
    }

    // The computer's local time, a fifth of a second past `time`.
    void setComputerClock(const QDateTime& time) {
        clock.now_ = DateTimeSerial::fromQDateTime(time) + 0.2 / 86400.0;
    }

    // Moves the logger's world and the computer's clock on together.
    void advance(int seconds) {
        now = now.addSecs(seconds);
        setComputerClock(now);
    }

    // The logger identified and its status read and made current.
    void readStatus() {
        ASSERT_TRUE(identify());
        ASSERT_TRUE(runJobToEnd(Job::StatusRead));
    }

    // The request lines the logger heard since the last call.
    QStringList heard() {
        const QStringList lines = sim->receivedCommands();
        sim->clearReceivedCommands();
        return lines;
    }

    // The status read list for a temperature/humidity logger.
    static QStringList statusReadLines(bool alarms = true) {
        QStringList lines = {u"00"_qs, u"02"_qs, u"12"_qs, u"13"_qs, u"15"_qs, u"23"_qs,
                             u"42"_qs, u"44"_qs, u"45"_qs, u"47"_qs, u"49"_qs, u"50"_qs};
        if (alarms) lines << u"1A"_qs << u"1B"_qs;
        return lines;
    }

    QList<std::shared_ptr<DataSet>> opened;
    QList<int> beginBusy;
};
