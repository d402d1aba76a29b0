#include <gtest/gtest.h>

#include <QComboBox>

#include "app/ApplicationEvents.h"
#include "app/ApplicationStatus.h"
#include "app/WindowHelpers.h"
#include "data/LoggerStatus.h"
#include "link/StatusCopies.h"
#include "support/TestPlatform.h"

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
    EXPECT_EQ(s.HARDSTAT_MODEL.Model(), 3);
    EXPECT_EQ(s.HARDSTAT_ALARM_UPPER_BOUND_STATUS, 3);
    EXPECT_EQ(s.HARDSTAT_ALARM_UPPER_BOUND_VAL_C, 35.0);
    EXPECT_FALSE(s.HARDSTAT_STATE_OF_OPERATION);
    EXPECT_FALSE(GetPendingStatus().HARDSTAT_REC_INTERVAL_VAL);
    EXPECT_FALSE(ModelStatus());
}

TEST_F(StatusCopiesTest, SetCurrentStatusStoresACopyThenRedrawsThePanel) {
    int redraws = 0;
    std::optional<int> seenPointer;
    OnRedraw([&] {
        ++redraws;
        seenPointer = GetCurrentStatus().HARDSTAT_REC_MEMORY_POINTER;
    });
    LoggerStatus s;
    s.HARDSTAT_REC_MEMORY_POINTER = 250;
    s.HARDSTAT_MODEL.setModel(5);
    SetCurrentStatus(s);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(seenPointer, 250) << "the panel reads the new status";

    s.HARDSTAT_REC_MEMORY_POINTER = 1;
    s.HARDSTAT_MODEL.setModel(0);
    LoggerStatus handedOut = GetCurrentStatus();
    handedOut.HARDSTAT_REC_MEMORY_POINTER = 2;
    EXPECT_EQ(GetCurrentStatus().HARDSTAT_REC_MEMORY_POINTER, 250);
    EXPECT_EQ(GetCurrentStatus().HARDSTAT_MODEL.Model(), 5);
}

TEST_F(StatusCopiesTest, PendingStatusIsACopyAndRedrawsNothing) {
    int redraws = 0;
    OnRedraw([&] { ++redraws; });
    LoggerStatus s;
    s.HARDSTAT_REC_INTERVAL_VAL = 30;
    SetPendingStatus(s);
    s.HARDSTAT_REC_INTERVAL_VAL = 1;
    EXPECT_EQ(GetPendingStatus().HARDSTAT_REC_INTERVAL_VAL, 30);
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(GetCurrentStatus().HARDSTAT_REC_INTERVAL_VAL);
}

TEST_F(StatusCopiesTest, WorkingAndModelStatus) {
    WorkingStatus().HARDSTAT_MODEL.setModel(6);
    WorkingStatus().HARDSTAT_LOOP_COUNT = 2;
    EXPECT_EQ(WorkingStatus().HARDSTAT_LOOP_COUNT, 2);
    SetModelStatus(WorkingStatus());
    NewWorkingStatus();
    EXPECT_FALSE(WorkingStatus().HARDSTAT_LOOP_COUNT);
    EXPECT_EQ(WorkingStatus().HARDSTAT_MODEL.Model(), 3);
    ASSERT_TRUE(ModelStatus());
    EXPECT_EQ(ModelStatus()->HARDSTAT_MODEL.Model(), 6);

    SetCurrentStatus(WorkingStatus());
    SetPendingStatus(WorkingStatus());
    ResetStatusCopies();
    EXPECT_FALSE(ModelStatus());
    EXPECT_FALSE(WorkingStatus().HARDSTAT_LOOP_COUNT);
}

TEST_F(StatusCopiesTest, IntervalListFollowsTheCurrentModel) {
    const struct {
        int model;
        QString first;
        qsizetype count;
    } cases[] = {{3, u"2秒"_qs, 58}, {5, u"5秒"_qs, 55}, {0, u"1秒"_qs, 59}};
    for (const auto& c : cases) {
        LoggerStatus s;
        s.HARDSTAT_MODEL.setModel(c.model);
        SetCurrentStatus(s);
        const QStringList texts = IntervalListTexts(0);
        ASSERT_EQ(texts.size(), c.count) << c.model;
        EXPECT_EQ(texts.first(), c.first);
        EXPECT_EQ(texts.last(), u"59秒");
    }
    const QStringList minutes = IntervalListTexts(1);
    ASSERT_EQ(minutes.size(), 240);
    EXPECT_EQ(minutes.first(), u"1分");
    EXPECT_EQ(minutes.at(9), u"10分");
    EXPECT_EQ(minutes.last(), u"240分");
    EXPECT_TRUE(IntervalListTexts(2).isEmpty());
    EXPECT_TRUE(IntervalListTexts(-1).isEmpty());
}

TEST_F(StatusCopiesTest, FillIntervalListReplacesTheItems) {
    QComboBox list;
    list.addItems({u"old"_qs, u"items"_qs});
    WindowHelpers::FillIntervalList(&list, 0);
    ASSERT_EQ(list.count(), 58);
    EXPECT_EQ(list.itemText(0), u"2秒");
    WindowHelpers::FillIntervalList(&list, 1);
    ASSERT_EQ(list.count(), 240);
    EXPECT_EQ(list.itemText(239), u"240分");
    WindowHelpers::FillIntervalList(&list, 7);
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
