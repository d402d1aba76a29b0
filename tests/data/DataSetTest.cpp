/*
 * Checks DataSet, the container that holds the record-date and data-type series plus channel
 * series numbered from 1. The tests cover a new set's defaults and appending one set to another,
 * which raises dataAdded after every series has grown. They also cover how the window type decides
 * flags, names and captions, and the alarm reference text for a point. Channels are held as shared
 * pointers, so one series can belong to two sets.
 */
#include <gtest/gtest.h>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "support/TestPlatform.h"

namespace {

class DataSetTest : public PlatformTest {};

// The channel's kind is set before any value is added.
std::shared_ptr<Series> channel(int code, std::initializer_list<double> values = {}) {
    auto s = std::make_shared<Series>();
    s->kind.setCode(code);
    for (double v : values) s->addOneData(v);
    return s;
}

// A set of `points` points with the given channel kinds, dated a second apart.
std::shared_ptr<DataSet> set(std::initializer_list<int> codes, int points) {
    // The first point's data type is 1, marking the start of a recording. Every channel gets i +
    // 0.5 at point i (counted from 0), on dates starting at serial 45000.
    auto d = std::make_shared<DataSet>();
    for (int code : codes) d->dataValueAdd(channel(code));
    for (int i = 0; i < points; ++i) {
        d->recDate->addOneData(CellValue::fromDate(45000 + i * DateTimeSerial::ONE_SECOND));
        d->dataType->addOneData(i == 0 ? 1 : 0);
        for (int c = 1; c <= d->dataValueCount(); ++c) d->dataValue(c)->addOneData(i + 0.5);
    }
    return d;
}

// A new set has its date series (code 1) and type series (code 2), an allocated logger status and
// no channels, so channel 1 is null.
TEST_F(DataSetTest, NewSetIsEmpty) {
    DataSet d;
    EXPECT_EQ(d.size(), 0);
    EXPECT_EQ(d.dataValueCount(), 0);
    EXPECT_EQ(d.dataWindowType(), 0);
    EXPECT_FALSE(d.fileSaveFlag);
    ASSERT_TRUE(d.hardStatus);
    EXPECT_EQ(d.recDate->kind.code(), 1);
    EXPECT_EQ(d.dataType->kind.code(), 2);
    EXPECT_FALSE(d.dataValue(1));
    EXPECT_EQ(d.recordedPointsText(), u"0点");
}

// The handler checks the sizes while the signal is raised, so it proves that every series has been
// appended before dataAdded fires.
TEST_F(DataSetTest, DataAddAppendsEverySeriesThenRaisesDataAddedOnce) {
    auto target = set({11, 13}, 2);
    auto more = set({11, 13, 14}, 3);
    // The 99 at the third point of `more` lands at point 2 + 3 = 5 of the target.
    more->dataValue(1)->changeBaseValue(3, 99.0);
    int raised = 0;
    QObject::connect(target.get(), &DataSet::dataAdded, [&](const DataSet& added) {
        ++raised;
        EXPECT_EQ(&added, more.get());
        EXPECT_EQ(target->size(), 5);
        EXPECT_EQ(target->dataValue(2)->size(), 5);
    });
    EXPECT_TRUE(target->appendData(*more));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(target->dataType->size(), 5);
    // Point 3 overall is the first point of `more`, so its start mark of 1 is kept.
    EXPECT_EQ(target->dataType->baseValue(3), CellValue(1));
    // Only the target's two channels are extended; `more`'s third channel is not added.
    EXPECT_EQ(target->dataValueCount(), 2);
    EXPECT_EQ(target->dataValue(1)->maxIndex(), 5);
    EXPECT_EQ(target->dataValue(1)->baseMaxValue().toDouble(), 99.0);
    EXPECT_EQ(target->recDate->baseMaxValue(), more->recDate->baseMaxValue());
}

// A set with fewer channels than the target is refused: nothing is appended and no signal is
// raised.
TEST_F(DataSetTest, DataAddRefusesASetWithFewerChannels) {
    auto target = set({11, 13}, 2);
    auto shorter = set({11}, 1);
    int raised = 0;
    QObject::connect(target.get(), &DataSet::dataAdded, [&] { ++raised; });
    EXPECT_FALSE(target->appendData(*shorter));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(target->size(), 2);
    EXPECT_EQ(target->dataValue(1)->size(), 2);
}

// Types 0, 1 and 2 are download, real-time and file data. Type 0 and type 1 clear fileSaveFlag,
// and type 2 sets it. Unknown types keep whatever the flag was, get no name and have every other
// flag off.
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
            d.fileSaveFlag = before;
            d.setDataWindowType(c.type);
            EXPECT_EQ(d.dataWindowType(), c.type);
            EXPECT_EQ(d.dataWindowName(), QString::fromUtf16(c.name)) << c.type;
            EXPECT_EQ(d.realTimeEnabled(), c.realTime) << c.type;
            EXPECT_EQ(d.initDispChangeEnable(), c.initDispChange) << c.type;
            EXPECT_EQ(d.initFileSave(), c.initFileSave) << c.type;
            EXPECT_EQ(d.fileSaveFlag, before ? c.saveFlagFromTrue : c.saveFlagFromFalse) << c.type;
        }
    }
}

// The first and last times come from the first and last dates, formatted as yyyy/MM/dd HH:mm:ss,
// and the point count gets a 点 suffix.
TEST_F(DataSetTest, CaptionsAndDateTexts) {
    DataSet d;
    d.hardStatus->loggerName = QStringLiteral("ABCD");
    d.hardStatus->remark = QStringLiteral("/home/u/data 1.csv");
    const double head =
        DateTimeSerial::dateSerial(2017, 1, 25) + DateTimeSerial::timeSerial(9, 30, 0);
    for (int i = 0; i < 3; ++i)
        d.recDate->addOneData(CellValue::fromDate(head + i * DateTimeSerial::ONE_MINUTE));
    EXPECT_EQ(d.firstTimeText(), u"2017/01/25 09:30:00");
    EXPECT_EQ(d.lastTimeText(), u"2017/01/25 09:32:00");
    EXPECT_EQ(d.recordedPointsText(), u"3点");

    const struct {
        int type;
        const char16_t* caption;
    } cases[] = {
        {0, u"ダウンロードデータ - 認識名称:ABCD 先頭記録日時:2017/01/25 09:30:00"},
        {1, u"リアルタイムデータ - 認識名称:ABCD 先頭記録日時:2017/01/25 09:30:00"},
        {2, u"ファイルデータ - \"/home/u/data 1.csv\""},
        {3, u" - "},
    };
    // Download and real-time captions give the logger name and the first time. A file caption
    // quotes the remark, which here holds a path with a space. An unknown type leaves only the
    // separator.
    for (const auto& c : cases) {
        d.setDataWindowType(c.type);
        EXPECT_EQ(d.dataWindowCaption(), QString::fromUtf16(c.caption)) << c.type;
    }
}

// Each channel holds 0.5, 1.5 and 2.5 at points 1 to 3. The text lists the titles of the channels
// in alarm at that point and is empty when none are, including past the last point.
TEST_F(DataSetTest, ReferenceNamesTheChannelsInAlarm) {
    auto d = set({11, 13, 14}, 3);
    d->dataValue(1)->setAlarmUpper(2);
    d->dataValue(3)->setAlarmLower(2);
    d->dataValue(2)->setAlarmLower(3);
    EXPECT_EQ(d->reference(1), u"");
    EXPECT_EQ(d->reference(2), u"ｱﾗｰﾑ  温度[℃] 露点[℃] ");
    EXPECT_EQ(d->reference(3), u"ｱﾗｰﾑ  湿度[%RH] ");
    EXPECT_EQ(d->reference(4), u"");
}

// dataValueAdd keeps the same pointer, so a value added through b also grows a's series.
TEST_F(DataSetTest, SeriesAreSharedByReference) {
    auto a = set({11}, 1);
    DataSet b;
    b.dataValueAdd(a->dataValue(1));
    b.dataValue(1)->addOneData(7.0);
    EXPECT_EQ(a->dataValue(1)->size(), 2);
}

}  // namespace
