/*
 * Checks the summary report in its four forms: a table of text cells, CSV lines, print lines and
 * JSON, all built from a DataSummary of a small DataSet. The fixture fills channel 1 (code 11)
 * with 20, 31, 32 and 20 and channel 2 (code 13) with 50, at four points 10 s apart. It types an
 * upper limit of 30 for channel 1 and summarises once, and tests that change the data summarise
 * again themselves. Rows are found by their catalogue title through cells(), so the checks hold
 * whatever the row order.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <limits>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/SummaryReport.h"
#include "support/TestPlatform.h"

namespace {

using SummaryReport::Durations;

const double kStart = DateTimeSerial::dateSerial(2024, 1, 1);

double at(double seconds) {
    // Point times are date serials, so seconds are scaled by ONE_SECOND, and at(30) is 2024/01/01
    // 00:00:30.
    return kStart + seconds * DateTimeSerial::ONE_SECOND;
}

class SummaryReportTest : public PlatformTest {
  protected:
    // A file's temperature and humidity, 10 s apart, the temperature twice
    // above a typed upper limit of 30 for 20 s.
    void SetUp() override {
        PlatformTest::SetUp();
        const double temperatures[] = {20, 31, 32, 20};
        for (const int code : {11, 13}) {
            auto channel = std::make_shared<Series>();
            channel->kind.setCode(code);
            // Channels are numbered in the order they are added, so dataValue(1) has code 11 and
            // dataValue(2) has code 13.
            data.dataValueAdd(channel);
        }
        for (int i = 0; i < 4; ++i) {
            // Every point writes a time, a type and a value for each channel, so all series stay
            // the same length. Only the first point gets type 1.
            data.recDate->addOneData(CellValue::fromDate(at(10.0 * i)));
            data.dataType->addOneData(i == 0 ? 1 : 0);
            data.dataValue(1)->addOneData(temperatures[i]);
            data.dataValue(2)->addOneData(50);
        }
        data.hardStatus->interval = 10;
        data.hardStatus->remark = QStringLiteral("fridge \"B\", shelf 2");
        data.setDataWindowType(2);
        DataSummary::Options options;
        // Limits are keyed by channel number: an upper limit of 30 for channel 1 with no lower
        // limit, and nothing for channel 2.
        options.limits[1] = DataSummary::Limits{30.0, std::nullopt};
        summary = DataSummary::summarise(data, options);
    }

    // The cells of the row titled `title`, without the title.
    static QStringList cells(const SummaryReport::Table& table, const QString& title) {
        // Returns the cells of the first row whose first cell is the title. A missing row records
        // a failure and yields an empty list, so the caller's comparison fails as well.
        for (const QStringList& row : table.rows)
            if (row.first() == title) return row.mid(1);
        ADD_FAILURE() << "no row " << title.toStdString();
        return {};
    }

    DataSet data;
    DataSummary::Summary summary;
};

TEST_F(SummaryReportTest, TheTableHasARowPerFigureAndEmptyCellsWhereNoneApplies) {
    const Catalogue& l = catalogue();
    // The mean is (20 + 31 + 32 + 20) / 4 = 25.75. The deviations −5.75, 5.25, 6.25 and −5.75
    // square to a total of 132.75, and 132.75 / 4 = 33.1875 has the root 5.761, so the spread
    // divides by the count, not by count − 1.
    const SummaryReport::Table t = SummaryReport::table(summary, Durations::Text);
    EXPECT_EQ(t.columnTitles, (QStringList{l.LANG_0225(), data.dataValue(1)->kind.title(),
                                           data.dataValue(2)->kind.title()}));
    // Nine figures, seven per limit, MKT and its ΔH/R.
    ASSERT_EQ(t.rows.size(), 25u);
    // Every row holds a title and one cell per channel, with the cell left empty where the figure
    // does not apply.
    for (const QStringList& row : t.rows) EXPECT_EQ(row.size(), 3) << row.first().toStdString();
    const QString upper = l.LANG_0234();
    const QString lower = l.LANG_0235();
    // 31 and 32, at 10 s and 20 s, lie above 30. They form one run, timed from its first point
    // above the limit to the first point back below it, 00:00:10 to 00:00:30. The minimum 20 and
    // the constant 50 of channel 2 are dated at point 1, the first of the equal values.
    const struct {
        QString title;
        QStringList cells;
    } rows[] = {
        {l.INFOMATION_REC_POINT(), {u"4"_qs, u"4"_qs}},
        {l.LANG_0226(), {u"2024/01/01 00:00:00"_qs, u"2024/01/01 00:00:00"_qs}},
        {l.LANG_0227(), {u"2024/01/01 00:00:30"_qs, u"2024/01/01 00:00:30"_qs}},
        {l.LANG_0228(), {u"20.00"_qs, u"50.00"_qs}},
        {l.LANG_0229(), {u"2024/01/01 00:00:00"_qs, u"2024/01/01 00:00:00"_qs}},
        {l.LANG_0230(), {u"32.00"_qs, u"50.00"_qs}},
        {l.LANG_0231(), {u"2024/01/01 00:00:20"_qs, u"2024/01/01 00:00:00"_qs}},
        {l.LANG_0232(), {u"25.750"_qs, u"50.000"_qs}},
        {l.LANG_0233(), {u"5.761"_qs, u"0.000"_qs}},
        {upper, {u"30.00"_qs, QString()}},
        {l.LANG_0236().arg(upper), {u"00:00:20"_qs, QString()}},
        {l.LANG_0237().arg(upper), {u"1"_qs, QString()}},
        {l.LANG_0238().arg(upper), {u"2024/01/01 00:00:10"_qs, QString()}},
        {l.LANG_0239().arg(upper), {u"2024/01/01 00:00:30"_qs, QString()}},
        {l.LANG_0240().arg(upper), {u"00:00:20"_qs, QString()}},
        {l.LANG_0241().arg(upper), {u"32.00"_qs, QString()}},
        {lower, {QString(), QString()}},
        {l.LANG_0237().arg(lower), {QString(), QString()}},
        {l.LANG_0243(), {u"10000"_qs, QString()}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cells(t, row.title), row.cells) << row.title.toStdString();
    // The MKT row has a value for the temperature channel only.
    EXPECT_FALSE(cells(t, l.LANG_0242()).at(0).isEmpty());
    EXPECT_TRUE(cells(t, l.LANG_0242()).at(1).isEmpty());
    // Seconds for files and scripts.
    const SummaryReport::Table s = SummaryReport::table(summary, Durations::Seconds);
    EXPECT_EQ(cells(s, l.LANG_0236().arg(upper)), (QStringList{u"20"_qs, QString()}));

    // No temperature, no MKT rows.
    DataSummary::Summary noTemperature = summary;
    // Dropping the mean kinetic temperature removes both the MKT row and the ΔH/R row, so 25 − 2 =
    // 23.
    noTemperature.channels[0].meanKineticTemperature.reset();
    EXPECT_EQ(SummaryReport::table(noTemperature, Durations::Text).rows.size(), 23u);
}

TEST_F(SummaryReportTest, CsvStartsWithCaptionIntervalAndDeltaHOverRAndQuotesWhereNeeded) {
    const Catalogue& l = catalogue();
    const QStringList lines = SummaryReport::csvLines(data, summary);
    ASSERT_GE(lines.size(), 4);
    QString caption = data.dataWindowCaption();
    // CSV quoting wraps the field in quotes and doubles any quote inside it, so a caption
    // containing quotes stays one field.
    caption.replace(u"\""_qs, u"\"\""_qs);
    EXPECT_EQ(lines.at(0), u'"' + caption + u'"');
    // The interval comes from hardStatus, in seconds.
    EXPECT_EQ(lines.at(1), l.LANG_0244() + u",10"_qs);
    EXPECT_EQ(lines.at(2), l.LANG_0243() + u",10000"_qs);
    EXPECT_EQ(lines.at(3), l.LANG_0225() + u',' + data.dataValue(1)->kind.title() + u',' +
                               data.dataValue(2)->kind.title());
    // The table follows, with ΔH/R only above.
    EXPECT_EQ(lines.size(), 4 + 24);
    // Durations in the CSV are in seconds, and the empty channel 2 cell still keeps its separator,
    // hence the trailing comma.
    EXPECT_TRUE(lines.contains(l.LANG_0236().arg(l.LANG_0234()) + u",20,"_qs))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(l.LANG_0226() + u",2024/01/01 00:00:00,2024/01/01 00:00:00"_qs));
}

TEST_F(SummaryReportTest, PrintLinesGiveEachChannelItsFiguresAsText) {
    const Catalogue& l = catalogue();
    const QStringList lines = SummaryReport::printLines(summary);
    // The second channel's block starts at its title, and everything before the blank line above
    // it belongs to the first channel.
    const qsizetype second = lines.indexOf(data.dataValue(2)->kind.title());
    ASSERT_GT(second, 2);
    // Each channel block opens with an empty line followed by the channel's title.
    EXPECT_EQ(lines.at(0), QString());
    EXPECT_EQ(lines.at(1), data.dataValue(1)->kind.title());
    EXPECT_EQ(lines.at(second - 1), QString());
    const QStringList first = lines.mid(0, second - 1);
    const QStringList other = lines.mid(second);
    // Each figure is written as its title, two spaces, then its value.
    EXPECT_TRUE(first.contains(l.LANG_0232() + u"  25.750"_qs));
    EXPECT_TRUE(first.contains(l.LANG_0240().arg(l.LANG_0234()) + u"  00:00:20"_qs));
    // Figures that do not apply are left out.
    EXPECT_EQ(first.filter(l.LANG_0235()).size(), 0);
    EXPECT_EQ(other.filter(l.LANG_0234()).size(), 0);
    EXPECT_EQ(other.filter(l.LANG_0242()).size(), 0);
    EXPECT_TRUE(other.contains(l.LANG_0228() + u"  50.00"_qs));
}

// Points without a finite value are left out of every figure; the table
// (the page and the command line), its CSV, its print lines and the JSON say
// how many, a channel without any such point saying 0.
TEST_F(SummaryReportTest, PointsLeftOutAreToldInEveryForm) {
    const Catalogue& l = catalogue();
    const SummaryReport::Table plain = SummaryReport::table(summary, Durations::Text);
    // While every value is finite, the row for left-out points is absent altogether.
    EXPECT_TRUE(std::none_of(plain.rows.begin(), plain.rows.end(), [&](const QStringList& r) {
        return r.first() == l.LANG_0256();
    })) << "told only where there are any";
    int point = 4;
    for (const double v :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // This appends a NaN and an infinity to channel 1 at 40 s and 50 s, with an ordinary 50 on
        // channel 2 each time, so both series keep the same length.
        data.recDate->addOneData(CellValue::fromDate(at(10.0 * point++)));
        data.dataType->addOneData(0);
        data.dataValue(1)->addOneData(v);
        data.dataValue(2)->addOneData(50);
    }
    // No options are given this time, so no limits apply to the new summary.
    const DataSummary::Summary s = DataSummary::summarise(data);
    // count covers finite points only: six points in all, two of them left out.
    EXPECT_EQ(s.channels[0].count, 4);
    EXPECT_EQ(s.channels[0].skipped, 2);
    EXPECT_EQ(s.channels[1].skipped, 0);

    const SummaryReport::Table t = SummaryReport::table(s, Durations::Text);
    // The point count now differs by channel, and the mean is still that of the four finite
    // values.
    EXPECT_EQ(cells(t, l.INFOMATION_REC_POINT()), (QStringList{u"4"_qs, u"6"_qs}));
    EXPECT_EQ(cells(t, l.LANG_0256()), (QStringList{u"2"_qs, u"0"_qs}));
    EXPECT_EQ(cells(t, l.LANG_0232()), (QStringList{u"25.750"_qs, u"50.000"_qs}));
    EXPECT_TRUE(SummaryReport::csvLines(data, s).contains(l.LANG_0256() + u",2,0"_qs));
    EXPECT_TRUE(SummaryReport::printLines(s).contains(l.LANG_0256() + u"  2"_qs));
    // The JSON lists channels in channel order, each with its own count and skipped.
    const QJsonArray channels = QJsonDocument::fromJson(SummaryReport::json(data, s))
                                    .object()
                                    .value(u"channels"_qs)
                                    .toArray();
    ASSERT_EQ(channels.size(), 2);
    EXPECT_EQ(channels.at(0).toObject().value(u"skipped"_qs), QJsonValue(2));
    EXPECT_EQ(channels.at(0).toObject().value(u"count"_qs), QJsonValue(4));
    EXPECT_EQ(channels.at(1).toObject().value(u"skipped"_qs), QJsonValue(0));
}

TEST_F(SummaryReportTest, JsonHasStableKeysNumbersAsNumbersAndNullWhereAbsent) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(SummaryReport::json(data, summary), &error);
    // The parse error is checked first, so a malformed document fails here rather than on a
    // missing key.
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value(u"caption"_qs).toString(), data.dataWindowCaption());
    // Numbers are JSON numbers, not text: 4 points, a 10 s interval and a ΔH/R of 10000 K.
    EXPECT_EQ(root.value(u"points"_qs), QJsonValue(4));
    EXPECT_EQ(root.value(u"interval_s"_qs), QJsonValue(10));
    EXPECT_EQ(root.value(u"dh_r_K"_qs), QJsonValue(10000));
    const QJsonArray channels = root.value(u"channels"_qs).toArray();
    ASSERT_EQ(channels.size(), 2);

    const QJsonObject t = channels.at(0).toObject();
    EXPECT_EQ(t.value(u"channel"_qs), QJsonValue(1));
    EXPECT_EQ(t.value(u"title"_qs).toString(), data.dataValue(1)->kind.title());
    EXPECT_EQ(t.value(u"unit"_qs).toString(), data.dataValue(1)->kind.unit());
    EXPECT_EQ(t.value(u"count"_qs), QJsonValue(4));
    // Times are ISO text, unlike the table's slashed format.
    EXPECT_EQ(t.value(u"first"_qs).toString(), DateTimeSerial::isoText(at(0)));
    EXPECT_EQ(t.value(u"last"_qs).toString(), DateTimeSerial::isoText(at(30)));
    EXPECT_TRUE(t.value(u"first"_qs).toString().startsWith(u"2024-01-01T00:00:00"));
    EXPECT_EQ(t.value(u"min"_qs).toObject().value(u"value"_qs), QJsonValue(20));
    EXPECT_EQ(t.value(u"max"_qs).toObject().value(u"time"_qs).toString(),
              DateTimeSerial::isoText(at(20)));
    EXPECT_DOUBLE_EQ(t.value(u"mean"_qs).toDouble(), 25.75);
    // This is the same spread as the table's 5.761, the standard deviation of 20, 31, 32 and 20
    // taken over the count.
    EXPECT_NEAR(t.value(u"std"_qs).toDouble(), 5.76086, 1e-4);
    const QJsonObject limits = t.value(u"limits"_qs).toObject();
    EXPECT_EQ(limits.value(u"upper"_qs), QJsonValue(30));
    // An absent limit is JSON null, not a missing key or zero, and the typed limit reports its
    // source as user.
    EXPECT_TRUE(limits.value(u"lower"_qs).isNull());
    EXPECT_EQ(limits.value(u"source"_qs), QJsonValue(u"user"_qs));
    const QJsonObject above = t.value(u"above"_qs).toObject();
    // The excursion above 30 is one run of two points lasting 20 s and peaking at 32, and its
    // longest run spans 10 s to 30 s.
    EXPECT_EQ(above.value(u"count"_qs), QJsonValue(1));
    EXPECT_EQ(above.value(u"seconds"_qs), QJsonValue(20));
    const QJsonObject longest = above.value(u"longest"_qs).toObject();
    EXPECT_EQ(longest.value(u"start"_qs).toString(), DateTimeSerial::isoText(at(10)));
    EXPECT_EQ(longest.value(u"end"_qs).toString(), DateTimeSerial::isoText(at(30)));
    EXPECT_EQ(longest.value(u"seconds"_qs), QJsonValue(20));
    EXPECT_EQ(longest.value(u"extreme"_qs), QJsonValue(32));
    EXPECT_EQ(longest.value(u"points"_qs), QJsonValue(2));
    // With no lower limit, the whole below block is null.
    EXPECT_TRUE(t.value(u"below"_qs).isNull());
    EXPECT_TRUE(t.value(u"mkt"_qs).isDouble());

    const QJsonObject h = channels.at(1).toObject();
    // Channel 2 has null MKT, limits source and above, and reports temperature as false.
    EXPECT_TRUE(h.value(u"mkt"_qs).isNull());
    EXPECT_TRUE(h.value(u"above"_qs).isNull());
    EXPECT_TRUE(h.value(u"limits"_qs).toObject().value(u"source"_qs).isNull());
    EXPECT_EQ(h.value(u"temperature"_qs), QJsonValue(false));
}

}  // namespace
