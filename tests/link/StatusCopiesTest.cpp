/*
 * Checks the status copies that ApplicationStatus keeps. The current status is stored as a copy
 * and redraws the panel through updateTarvikInformation. The pending status is a copy that redraws
 * nothing. The working status is handed out by reference for decoders to fill, and the model
 * status is optional. Also checks the interval texts offered for the current model and how
 * fillIntervalList puts them into a combo box.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/LoggerStatus.h"
#include "link/StatusCopies.h"
#include "support/TestPlatform.h"
#include "windows/WindowHelpers.h"

using namespace ApplicationStatus;

namespace {

class StatusCopiesTest : public PlatformTest {
  protected:
    // The handler is connected with listeners as context, so it goes with the fixture.
    void onRedraw(std::function<void()> f) {
        QObject::connect(&events(), &ApplicationEvents::updateTarvikInformation, listeners.get(),
                         std::move(f));
    }
};

TEST_F(StatusCopiesTest, CurrentStatusBeforeAnyWasSetIsANewRecord) {
    const LoggerStatus s = currentStatus();
    // Before anything is set, the current status is a new record: model 3, upper alarm off at 35
    // °C, and no operation, interval or model status.
    EXPECT_EQ(s.model.model(), 3);
    EXPECT_EQ(s.upperAlarm, AlarmSwitch::Off);
    EXPECT_EQ(s.upperAlarmCelsius, 35.0);
    EXPECT_FALSE(s.operation);
    EXPECT_FALSE(pendingStatus().interval);
    EXPECT_FALSE(modelStatus());
}

TEST_F(StatusCopiesTest, SetCurrentStatusStoresACopyThenRedrawsThePanel) {
    int redraws = 0;
    std::optional<int> seenPointer;
    onRedraw([&] {
        ++redraws;
        // The handler reads the stored status, which proves the copy is stored before the redraw
        // is emitted.
        seenPointer = currentStatus().memoryPointer;
    });
    LoggerStatus s;
    s.memoryPointer = 250;
    s.model.setModel(5);
    setCurrentStatus(s);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(seenPointer, 250) << "the panel reads the new status";

    s.memoryPointer = 1;
    s.model.setModel(0);
    LoggerStatus handedOut = currentStatus();
    // Changing either the argument after the call or the copy handed out leaves the stored status
    // as it was.
    handedOut.memoryPointer = 2;
    EXPECT_EQ(currentStatus().memoryPointer, 250);
    EXPECT_EQ(currentStatus().model.model(), 5);
}

TEST_F(StatusCopiesTest, PendingStatusIsACopyAndRedrawsNothing) {
    int redraws = 0;
    onRedraw([&] { ++redraws; });
    LoggerStatus s;
    s.interval = 30;
    setPendingStatus(s);
    s.interval = 1;
    EXPECT_EQ(pendingStatus().interval, 30);
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(currentStatus().interval);
}

TEST_F(StatusCopiesTest, WorkingAndModelStatus) {
    workingStatus().model.setModel(6);
    workingStatus().loopCount = 2;
    EXPECT_EQ(workingStatus().loopCount, 2);
    // setModelStatus keeps its own copy, so the working status can be renewed without losing it;
    // newWorkingStatus brings back model 3 and no loop count.
    setModelStatus(workingStatus());
    newWorkingStatus();
    EXPECT_FALSE(workingStatus().loopCount);
    EXPECT_EQ(workingStatus().model.model(), 3);
    ASSERT_TRUE(modelStatus());
    EXPECT_EQ(modelStatus()->model.model(), 6);

    setCurrentStatus(workingStatus());
    setPendingStatus(workingStatus());
    // resetStatusCopies clears the model status and the working status.
    resetStatusCopies();
    EXPECT_FALSE(modelStatus());
    EXPECT_FALSE(workingStatus().loopCount);
}

TEST_F(StatusCopiesTest, IntervalListFollowsTheCurrentModel) {
    const struct {
        int model;
        QString first;
        qsizetype count;
    } cases[] = {{3, u"2秒"_qs, 58}, {5, u"5秒"_qs, 55}, {0, u"1秒"_qs, 59}};
    for (const auto& c : cases) {
        LoggerStatus s;
        s.model.setModel(c.model);
        setCurrentStatus(s);
        const QStringList texts = intervalListTexts(IntervalUnit::Seconds);
        ASSERT_EQ(texts.size(), c.count) << c.model;
        EXPECT_EQ(texts.first(), c.first);
        EXPECT_EQ(texts.last(), u"59秒");
    }
    // Minutes do not depend on the model: 1 to 240.
    const QStringList minutes = intervalListTexts(IntervalUnit::Minutes);
    ASSERT_EQ(minutes.size(), 240);
    EXPECT_EQ(minutes.first(), u"1分");
    EXPECT_EQ(minutes.at(9), u"10分");
    EXPECT_EQ(minutes.last(), u"240分");
    // Unit values outside the two known ones give an empty list.
    EXPECT_TRUE(intervalListTexts(static_cast<IntervalUnit>(2)).isEmpty());
    EXPECT_TRUE(intervalListTexts(static_cast<IntervalUnit>(-1)).isEmpty());
}

TEST_F(StatusCopiesTest, FillIntervalListReplacesTheItems) {
    QComboBox list;
    list.addItems({u"old"_qs, u"items"_qs});
    // The old items are removed before the new texts are added, so the count is exactly the list
    // size.
    WindowHelpers::fillIntervalList(&list, IntervalUnit::Seconds);
    ASSERT_EQ(list.count(), 58);
    EXPECT_EQ(list.itemText(0), u"2秒");
    WindowHelpers::fillIntervalList(&list, IntervalUnit::Minutes);
    ASSERT_EQ(list.count(), 240);
    EXPECT_EQ(list.itemText(239), u"240分");
    // An unknown unit leaves the box empty.
    WindowHelpers::fillIntervalList(&list, static_cast<IntervalUnit>(7));
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
