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
    void OnRedraw(std::function<void()> f) {
        QObject::connect(&Events(), &ApplicationEvents::UpdateTarvikInfomation, listeners.get(),
                         std::move(f));
    }
};

TEST_F(StatusCopiesTest, CurrentStatusBeforeAnyWasSetIsANewRecord) {
    const LoggerStatus s = GetCurrentStatus();
    EXPECT_EQ(s.model.Model(), 3);
    EXPECT_EQ(s.upperAlarm, AlarmSwitch::Off);
    EXPECT_EQ(s.upperAlarmCelsius, 35.0);
    EXPECT_FALSE(s.operation);
    EXPECT_FALSE(GetPendingStatus().interval);
    EXPECT_FALSE(ModelStatus());
}

TEST_F(StatusCopiesTest, SetCurrentStatusStoresACopyThenRedrawsThePanel) {
    int redraws = 0;
    std::optional<int> seenPointer;
    OnRedraw([&] {
        ++redraws;
        seenPointer = GetCurrentStatus().memoryPointer;
    });
    LoggerStatus s;
    s.memoryPointer = 250;
    s.model.setModel(5);
    SetCurrentStatus(s);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(seenPointer, 250) << "the panel reads the new status";

    s.memoryPointer = 1;
    s.model.setModel(0);
    LoggerStatus handedOut = GetCurrentStatus();
    handedOut.memoryPointer = 2;
    EXPECT_EQ(GetCurrentStatus().memoryPointer, 250);
    EXPECT_EQ(GetCurrentStatus().model.Model(), 5);
}

TEST_F(StatusCopiesTest, PendingStatusIsACopyAndRedrawsNothing) {
    int redraws = 0;
    OnRedraw([&] { ++redraws; });
    LoggerStatus s;
    s.interval = 30;
    SetPendingStatus(s);
    s.interval = 1;
    EXPECT_EQ(GetPendingStatus().interval, 30);
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(GetCurrentStatus().interval);
}

TEST_F(StatusCopiesTest, WorkingAndModelStatus) {
    WorkingStatus().model.setModel(6);
    WorkingStatus().loopCount = 2;
    EXPECT_EQ(WorkingStatus().loopCount, 2);
    SetModelStatus(WorkingStatus());
    NewWorkingStatus();
    EXPECT_FALSE(WorkingStatus().loopCount);
    EXPECT_EQ(WorkingStatus().model.Model(), 3);
    ASSERT_TRUE(ModelStatus());
    EXPECT_EQ(ModelStatus()->model.Model(), 6);

    SetCurrentStatus(WorkingStatus());
    SetPendingStatus(WorkingStatus());
    ResetStatusCopies();
    EXPECT_FALSE(ModelStatus());
    EXPECT_FALSE(WorkingStatus().loopCount);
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
        SetCurrentStatus(s);
        const QStringList texts = IntervalListTexts(IntervalUnit::Seconds);
        ASSERT_EQ(texts.size(), c.count) << c.model;
        EXPECT_EQ(texts.first(), c.first);
        EXPECT_EQ(texts.last(), u"59秒");
    }
    const QStringList minutes = IntervalListTexts(IntervalUnit::Minutes);
    ASSERT_EQ(minutes.size(), 240);
    EXPECT_EQ(minutes.first(), u"1分");
    EXPECT_EQ(minutes.at(9), u"10分");
    EXPECT_EQ(minutes.last(), u"240分");
    EXPECT_TRUE(IntervalListTexts(static_cast<IntervalUnit>(2)).isEmpty());
    EXPECT_TRUE(IntervalListTexts(static_cast<IntervalUnit>(-1)).isEmpty());
}

TEST_F(StatusCopiesTest, FillIntervalListReplacesTheItems) {
    QComboBox list;
    list.addItems({u"old"_qs, u"items"_qs});
    WindowHelpers::FillIntervalList(&list, IntervalUnit::Seconds);
    ASSERT_EQ(list.count(), 58);
    EXPECT_EQ(list.itemText(0), u"2秒");
    WindowHelpers::FillIntervalList(&list, IntervalUnit::Minutes);
    ASSERT_EQ(list.count(), 240);
    EXPECT_EQ(list.itemText(239), u"240分");
    WindowHelpers::FillIntervalList(&list, static_cast<IntervalUnit>(7));
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
