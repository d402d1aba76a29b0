#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>

#include "core/DateTimeSerial.h"
#include "core/Twips.h"
#include "data/DataSet.h"
#include "data/Series.h"
#include "display_controls/PointList.h"
#include "support/TestPlatform.h"

namespace {

class PointListTest : public PlatformTest {};

// 2016/03/05 14:07:09 (a function: the day count needs the date helper's own
// constants, which a namespace-scope constant could run ahead of).
double Start() {
    return DateTimeSerial::Serial({2016, 3, 5, 14, 7, 9});
}

// A temperature/humidity set of `points` points, one per minute from Start()
// (or at the given times), with values i / 8 and 50 + i / 3.
std::shared_ptr<DataSet> Set(int points, std::function<double(int)> time = nullptr) {
    auto data = std::make_shared<DataSet>();
    auto t = std::make_shared<Series>();
    t->SUB_DATA_KIND.setValue_(11);
    auto h = std::make_shared<Series>();
    h->SUB_DATA_KIND.setValue_(13);
    for (int i = 1; i <= points; ++i) {
        const double at = time ? time(i) : Start() + (i - 1) * DateTimeSerial::ONE_MINUTE;
        data->RecDate->AddOneData(CellValue::FromDate(at));
        data->DataType->AddOneData(i == 1 ? 1 : 0);
        t->AddOneData(i / 8.0);
        h->AddOneData(50 + i / 3.0);
    }
    data->DataValueAdd(t);
    data->DataValueAdd(h);
    return data;
}

// One point at `time` for a real-time set of two channels.
std::unique_ptr<DataSet> OnePoint(double time, double value) {
    auto one = std::make_unique<DataSet>();
    one->RecDate->AddOneData(CellValue::FromDate(time));
    one->DataType->AddOneData(0);
    for (int code : {11, 13}) {
        auto s = std::make_shared<Series>();
        s->SUB_DATA_KIND.setValue_(code);
        s->AddOneData(value);
        one->DataValueAdd(s);
    }
    return one;
}

QString Cell(const PointList& list, int row, int column) {
    return list.model()->index(row, column).data().toString();
}

QStringList Column(const PointList& list, int column) {
    QStringList out;
    for (int r = 0; r < list.model()->rowCount(); ++r) out.append(Cell(list, r, column));
    return out;
}

TEST_F(PointListTest, ColumnsAndCellsOfEveryPoint) {
    auto data = Set(3);
    data->DataValue(1)->SetAlarmUpper(2);
    data->DataValue(2)->SetAlarmLower(2);
    data->DataValue(2)->SetAlarmUpper(3);
    PointList list;
    list.SetData(data);

    const QAbstractItemModel& m = *list.model();
    ASSERT_EQ(m.columnCount(), 5);
    const char16_t* headers[] = {u"番号", u"日時", u"温度[℃]", u"湿度[%RH]", u"備考"};
    const double widths[] = {1000, 2000, 1000, 1000, 2000};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), QString::fromUtf16(headers[c]));
        // At least the designed width, and wide enough for the header.
        const int width = list.DataListView()->columnWidth(c);
        EXPECT_GE(width, Twips::ToPixelsX(widths[c]));
        const QFontMetrics header(list.DataListView()->horizontalHeader()->font());
        EXPECT_GT(width, header.horizontalAdvance(QString::fromUtf16(headers[c])));
    }
    ASSERT_EQ(m.rowCount(), 3);
    const QStringList row1 = {u"1"_qs, u"2016/03/05 14:07:09"_qs, u"0.13"_qs, u"50.33"_qs,
                              QString()};
    const QStringList row2 = {u"2"_qs, u"2016/03/05 14:08:09"_qs, u"0.25"_qs, u"50.67"_qs,
                              u"ｱﾗｰﾑ  温度[℃] 湿度[%RH] "_qs};
    const QStringList row3 = {u"3"_qs, u"2016/03/05 14:09:09"_qs, u"0.38"_qs, u"51.00"_qs,
                              u"ｱﾗｰﾑ  湿度[%RH] "_qs};
    // A time stamp is never cut.
    EXPECT_GT(list.DataListView()->columnWidth(1),
              QFontMetrics(list.DataListView()->font()).horizontalAdvance(row1[1]));
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(Cell(list, 0, c), row1[c]);
        EXPECT_EQ(Cell(list, 1, c), row2[c]);
        EXPECT_EQ(Cell(list, 2, c), row3[c]);
    }
    EXPECT_EQ(m.index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(list.DataListView()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(PointListTest, TheFillLetsTheUserInterfaceRunEveryThousandRows) {
    auto data = Set(2500);
    PointList list;
    EXPECT_EQ(list.DataSettingProgressRatio(), 0) << "no data set yet";

    // A call that posts itself again runs once per turn of the event loop.
    QList<double> ratios;
    std::function<void()> watch = [&] {
        ratios.append(list.DataSettingProgressRatio());
        if (ratios.size() < 10) QMetaObject::invokeMethod(&list, watch, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&list, watch, Qt::QueuedConnection);
    list.SetData(data);
    EXPECT_EQ(ratios, (QList<double>{40, 80}));
    EXPECT_EQ(list.DataSettingProgressRatio(), 100);
    EXPECT_EQ(list.RowCount(), 2500);
    QCoreApplication::processEvents();

    EXPECT_EQ(PointList::ProgressRatio(3000, 2500), 100);
    EXPECT_EQ(PointList::ProgressRatio(1, 3), 100.0 / 3);
    EXPECT_EQ(PointList::ProgressRatio(0, 0), 100);
}

TEST_F(PointListTest, OnlyTheNumberHeaderReversesTheOrder) {
    auto data = Set(4);
    PointList list;
    list.resize(800, 300);
    list.show();
    list.SetData(data);
    QHeaderView* header = list.DataListView()->horizontalHeader();
    auto click = [header](int section) {
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const QAbstractItemModel& m = *list.model();
    const QImage up =
        m.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_EQ(up.size(), QSize(8, 7));
    list.DataListView()->selectRow(1);  // point 2

    for (int section : {1, 2, 3, 4}) {
        click(section);
        EXPECT_FALSE(list.Descending()) << section;
        EXPECT_EQ(Column(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    }
    click(0);
    EXPECT_TRUE(list.Descending());
    EXPECT_EQ(Column(list, 0), (QStringList{u"4"_qs, u"3"_qs, u"2"_qs, u"1"_qs}));
    EXPECT_EQ(Cell(list, 0, 1), u"2016/03/05 14:10:09");
    const QImage down =
        m.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_NE(down, up);
    const QModelIndexList selected = list.DataListView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 2) << "the selection stays on point 2";

    click(0);
    EXPECT_FALSE(list.Descending());
    EXPECT_EQ(Column(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>().toImage(), up);
}

TEST_F(PointListTest, PointsAddedLaterAreAppendedOneRowAtATime) {
    auto data = Set(1);
    PointList list;
    list.SetData(data);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);

    const double minute = DateTimeSerial::ONE_MINUTE;
    data->DataAdd(*OnePoint(Start() + minute, 2));
    data->DataAdd(*OnePoint(Start() + 2 * minute, 3));
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    EXPECT_EQ(Column(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));

    // Reversed, a new point comes first.
    list.DataListView_ColumnClick(0);
    data->DataAdd(*OnePoint(Start() + 3 * minute, 4));
    EXPECT_EQ(inserted.last()[1].toInt(), 0);
    EXPECT_EQ(Column(list, 0), (QStringList{u"4"_qs, u"3"_qs, u"2"_qs, u"1"_qs}));
    EXPECT_EQ(Cell(list, 0, 2), u"4.00");

    // A point whose clock went back stands where its time belongs.
    list.DataListView_ColumnClick(0);
    data->DataAdd(*OnePoint(Start() + 1.5 * minute, 5));
    EXPECT_EQ(Column(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"5"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(reset.size(), 0) << "no rebuild";
    EXPECT_EQ(list.DataSettingProgressRatio(), 100);
}

TEST_F(PointListTest, RowsStandInTimeOrder) {
    const double minute = DateTimeSerial::ONE_MINUTE;
    const double times[] = {3, 1, 2, 1, 0};
    auto data = Set(5, [&](int i) { return Start() + times[i - 1] * minute; });
    PointList list;
    list.SetData(data);
    // Equal times keep the order of their points.
    EXPECT_EQ(Column(list, 0), (QStringList{u"5"_qs, u"2"_qs, u"4"_qs, u"3"_qs, u"1"_qs}));
    list.DataListView_ColumnClick(0);
    EXPECT_EQ(Column(list, 0), (QStringList{u"1"_qs, u"3"_qs, u"4"_qs, u"2"_qs, u"5"_qs}));
}

TEST_F(PointListTest, SeveralPointsAddedAtOnceAreSortedIn) {
    const double minute = DateTimeSerial::ONE_MINUTE;
    auto data = Set(2);
    PointList list;
    list.SetData(data);
    const double later[] = {5, 0.5, 3};
    data->DataAdd(*Set(3, [&](int i) { return Start() + later[i - 1] * minute; }));
    EXPECT_EQ(Column(list, 0), (QStringList{u"1"_qs, u"4"_qs, u"2"_qs, u"5"_qs, u"3"_qs}));
    // Times within the same second keep the order of their points.
    data->DataAdd(*OnePoint(Start() + 5 * minute - 0.4 * DateTimeSerial::ONE_SECOND, 1));
    EXPECT_EQ(Column(list, 0).last(), u"6");
}

TEST_F(PointListTest, AFillEndsQuietlyWhenItsListIsGoneOrGivenAnotherSet) {
    auto big = Set(3000);
    auto small = Set(2);
    {
        PointList list;
        bool once = false;
        QMetaObject::invokeMethod(
            &list,
            [&] {
                if (once) return;
                once = true;
                list.SetData(small);
            },
            Qt::QueuedConnection);
        list.SetData(big);
        EXPECT_EQ(list.RowCount(), 2);
        EXPECT_EQ(Column(list, 0), (QStringList{u"1"_qs, u"2"_qs}));
        EXPECT_EQ(list.DataSettingProgressRatio(), 100);
        // The first set no longer reaches the list.
        big->DataAdd(*OnePoint(Start() + 5000 * DateTimeSerial::ONE_MINUTE, 1));
        EXPECT_EQ(list.RowCount(), 2);
    }
    auto* list = new PointList;
    QMetaObject::invokeMethod(
        list, [list] { delete list; }, Qt::QueuedConnection);
    list->SetData(big);
    SUCCEED() << "no use of the deleted list";
}

TEST_F(PointListTest, EmptySetAndNoSet) {
    PointList list;
    list.SetData(std::make_shared<DataSet>());
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.model()->columnCount(), 3);
    EXPECT_EQ(list.DataSettingProgressRatio(), 100);
    list.SetData(nullptr);
    EXPECT_EQ(list.DataSettingProgressRatio(), 0);
    EXPECT_EQ(list.model()->columnCount(), 0);
    list.DataListView_ColumnClick(0);
    EXPECT_EQ(list.PointAt(0), 0);
}

}  // namespace
