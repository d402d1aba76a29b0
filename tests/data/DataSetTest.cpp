#include <gtest/gtest.h>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "support/TestPlatform.h"

namespace {

class DataSetTest : public PlatformTest {};

std::shared_ptr<Series> Channel(int code, std::initializer_list<double> values = {}) {
    auto s = std::make_shared<Series>();
    s->SUB_DATA_KIND.setValue_(code);
    for (double v : values) s->AddOneData(v);
    return s;
}

// A set of `points` points with the given channel kinds, dated a second apart.
std::shared_ptr<DataSet> Set(std::initializer_list<int> codes, int points) {
    auto d = std::make_shared<DataSet>();
    for (int code : codes) d->DataValueAdd(Channel(code));
    for (int i = 0; i < points; ++i) {
        d->RecDate->AddOneData(CellValue::FromDate(45000 + i * DateTimeSerial::ONE_SECOND));
        d->DataType->AddOneData(i == 0 ? 1 : 0);
        for (int c = 1; c <= d->DataValueCount(); ++c) d->DataValue(c)->AddOneData(i + 0.5);
    }
    return d;
}

TEST_F(DataSetTest, NewSetIsEmpty) {
    DataSet d;
    EXPECT_EQ(d.size(), 0);
    EXPECT_EQ(d.DataValueCount(), 0);
    EXPECT_EQ(d.DataFormType(), 0);
    EXPECT_FALSE(d.FileSaveFlag);
    ASSERT_TRUE(d.HardStatus);
    EXPECT_EQ(d.RecDate->SUB_DATA_KIND.value_(), 1);
    EXPECT_EQ(d.DataType->SUB_DATA_KIND.value_(), 2);
    EXPECT_FALSE(d.DataValue(1));
    EXPECT_EQ(d.INFOMATION_REC_POINT(), u"0点");
}

TEST_F(DataSetTest, DataAddAppendsEverySeriesThenRaisesDataAddedOnce) {
    auto target = Set({11, 13}, 2);
    auto more = Set({11, 13, 14}, 3);
    more->DataValue(1)->ChangeBaseValue(3, 99.0);
    int raised = 0;
    QObject::connect(target.get(), &DataSet::DataAdded, [&](const DataSet& added) {
        ++raised;
        EXPECT_EQ(&added, more.get());
        EXPECT_EQ(target->size(), 5);
        EXPECT_EQ(target->DataValue(2)->size(), 5);
    });
    EXPECT_TRUE(target->DataAdd(*more));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(target->DataType->size(), 5);
    EXPECT_EQ(target->DataType->BaseValue(3), CellValue(1));
    EXPECT_EQ(target->DataValueCount(), 2);
    EXPECT_EQ(target->DataValue(1)->MaxIndex(), 5);
    EXPECT_EQ(target->DataValue(1)->BaseMaxValue().toDouble(), 99.0);
    EXPECT_EQ(target->RecDate->BaseMaxValue(), more->RecDate->BaseMaxValue());
}

TEST_F(DataSetTest, DataAddRefusesASetWithFewerChannels) {
    auto target = Set({11, 13}, 2);
    auto shorter = Set({11}, 1);
    int raised = 0;
    QObject::connect(target.get(), &DataSet::DataAdded, [&] { ++raised; });
    EXPECT_FALSE(target->DataAdd(*shorter));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(target->size(), 2);
    EXPECT_EQ(target->DataValue(1)->size(), 2);
}

TEST_F(DataSetTest, FormTypes) {
    const struct {
        int type;
        const char16_t* name;
        bool realTime;
        bool initDispChange;
        bool initFileSave;
        bool saveFlagFromFalse;
        bool saveFlagFromTrue;
    } cases[] = {
        {0, u"ダウンロードデータ", false, true, true, false, false},
        {1, u"リアルタイムデータ", true, false, false, false, false},
        {2, u"ファイルデータ", false, true, false, true, true},
        {5, u"", false, false, false, false, true},
        {-1, u"", false, false, false, false, true},
    };
    for (const auto& c : cases) {
        for (bool before : {false, true}) {
            DataSet d;
            d.FileSaveFlag = before;
            d.setDataFormType(c.type);
            EXPECT_EQ(d.DataFormType(), c.type);
            EXPECT_EQ(d.GetDataFormName(), QString::fromUtf16(c.name)) << c.type;
            EXPECT_EQ(d.RealTimeEnabled(), c.realTime) << c.type;
            EXPECT_EQ(d.InitDispChangeEnable(), c.initDispChange) << c.type;
            EXPECT_EQ(d.InitFileSave(), c.initFileSave) << c.type;
            EXPECT_EQ(d.FileSaveFlag, before ? c.saveFlagFromTrue : c.saveFlagFromFalse) << c.type;
        }
    }
}

TEST_F(DataSetTest, CaptionsAndDateTexts) {
    DataSet d;
    d.HardStatus->loggerName = QStringLiteral("ABCD");
    d.HardStatus->remark = QStringLiteral("/home/u/data 1.csv");
    const double head =
        DateTimeSerial::DateSerial(2017, 1, 25) + DateTimeSerial::TimeSerial(9, 30, 0);
    for (int i = 0; i < 3; ++i)
        d.RecDate->AddOneData(CellValue::FromDate(head + i * DateTimeSerial::ONE_MINUTE));
    EXPECT_EQ(d.INFOMATION_REC_HEAD_DATE(), u"2017/01/25 09:30:00");
    EXPECT_EQ(d.INFOMATION_REC_END_DATE(), u"2017/01/25 09:32:00");
    EXPECT_EQ(d.INFOMATION_REC_POINT(), u"3点");

    const struct {
        int type;
        const char16_t* caption;
    } cases[] = {
        {0, u"ダウンロードデータ - 認識名称:ABCD 先頭記録日時:2017/01/25 09:30:00"},
        {1, u"リアルタイムデータ - 認識名称:ABCD 先頭記録日時:2017/01/25 09:30:00"},
        {2, u"ファイルデータ - \"/home/u/data 1.csv\""},
        {3, u" - "},
    };
    for (const auto& c : cases) {
        d.setDataFormType(c.type);
        EXPECT_EQ(d.GetDataFormCaption(), QString::fromUtf16(c.caption)) << c.type;
    }
}

TEST_F(DataSetTest, ReferenceNamesTheChannelsInAlarm) {
    auto d = Set({11, 13, 14}, 3);
    d->DataValue(1)->SetAlarmUpper(2);
    d->DataValue(3)->SetAlarmLower(2);
    d->DataValue(2)->SetAlarmLower(3);
    EXPECT_EQ(d->Reference(1), u"");
    EXPECT_EQ(d->Reference(2), u"ｱﾗｰﾑ  温度[℃] 露点[℃] ");
    EXPECT_EQ(d->Reference(3), u"ｱﾗｰﾑ  湿度[%RH] ");
    EXPECT_EQ(d->Reference(4), u"");
}

TEST_F(DataSetTest, SeriesAreSharedByReference) {
    auto a = Set({11}, 1);
    DataSet b;
    b.DataValueAdd(a->DataValue(1));
    b.DataValue(1)->AddOneData(7.0);
    EXPECT_EQ(a->DataValue(1)->size(), 2);
}

}  // namespace
