/*
 * Tests PointList, a table listing each point of a DataSet with its number, time stamp, one column
 * per series and an alarm remark. setData fills rows in chunks of a thousand, letting the event
 * loop run between chunks, and dataSettingProgressRatio reports the share done; a fill stops when
 * the list is deleted or handed another set. Points appended to the set later are inserted one row
 * at a time at their place in time order. Clicking the number header flips between ascending and
 * descending order, keeping the selection on the same points. Selected rows copy to the clipboard
 * as tab-separated text under a header line.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/Series.h"
#include "display_controls/PointList.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

class PointListTest : public PlatformTest {};

// 2016/03/05 14:07:09 (a function: the day count needs the date helper's own
// constants, which a namespace-scope constant could run ahead of).
double start() {
    return DateTimeSerial::serial({2016, 3, 5, 14, 7, 9});
}

// A temperature/humidity set of `points` points, one per minute from start()
// (or at the given times), with values i / 8 and 50 + i / 3.
std::shared_ptr<DataSet> set(int points, std::function<double(int)> time = nullptr) {
    auto data = std::make_shared<DataSet>();
    auto t = std::make_shared<Series>();
    t->kind.setCode(11);
    auto h = std::make_shared<Series>();
    h->kind.setCode(13);
    for (int i = 1; i <= points; ++i) {
        const double at = time ? time(i) : start() + (i - 1) * DateTimeSerial::ONE_MINUTE;
        data->recDate->addOneData(CellValue::fromDate(at));
        data->dataType->addOneData(i == 1 ? 1 : 0);
        // Values are shown rounded to two decimals: point 1 gives 0.125, shown "0.13", and
        // humidity 50.333…, shown "50.33".
        t->addOneData(i / 8.0);
        h->addOneData(50 + i / 3.0);
    }
    data->dataValueAdd(t);
    data->dataValueAdd(h);
    return data;
}

// One point at `time` for a real-time set of two channels.
std::unique_ptr<DataSet> onePoint(double time, double value) {
    // Both series get the same value, so the temperature column shows it directly.
    auto one = std::make_unique<DataSet>();
    one->recDate->addOneData(CellValue::fromDate(time));
    one->dataType->addOneData(0);
    for (int code : {11, 13}) {
        auto s = std::make_shared<Series>();
        s->kind.setCode(code);
        s->addOneData(value);
        one->dataValueAdd(s);
    }
    return one;
}

QString cell(const PointList& list, int row, int column) {
    // Reads the display text through the model, as the view would show it.
    return list.model()->index(row, column).data().toString();
}

QStringList columnTexts(const PointList& list, int column) {
    QStringList out;
    for (int r = 0; r < list.model()->rowCount(); ++r) out.append(cell(list, r, column));
    return out;
}

TEST_F(PointListTest, ColumnsAndCellsOfEveryPoint) {
    auto data = set(3);
    // The alarm setters mark points of each series: as the expected rows show, point 2 carries an
    // alarm for both series and point 3 for humidity only, and the remark lists the series names.
    data->dataValue(1)->setAlarmUpper(2);
    data->dataValue(2)->setAlarmLower(2);
    data->dataValue(2)->setAlarmUpper(3);
    PointList list;
    list.setData(data);

    const QAbstractItemModel& m = *list.model();
    ASSERT_EQ(m.columnCount(), 5);
    const char16_t* headers[] = {u"番号", u"日時", u"温度[℃]", u"湿度[%RH]", u"備考"};
    // Designed widths are in twips and compared after conversion to pixels.
    const double widths[] = {1000, 2000, 1000, 1000, 2000};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), QString::fromUtf16(headers[c]));
        // At least the designed width, and wide enough for the header.
        const int width = list.dataListView()->columnWidth(c);
        EXPECT_GE(width, Twips::toPixelsX(widths[c]));
        const QFontMetrics header(list.dataListView()->horizontalHeader()->font());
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
    EXPECT_GT(list.dataListView()->columnWidth(1),
              QFontMetrics(list.dataListView()->font()).horizontalAdvance(row1[1]));
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cell(list, 0, c), row1[c]);
        EXPECT_EQ(cell(list, 1, c), row2[c]);
        EXPECT_EQ(cell(list, 2, c), row3[c]);
    }
    // Value cells are right-aligned, and no cell is editable.
    EXPECT_EQ(m.index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(list.dataListView()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(PointListTest, TheFillLetsTheUserInterfaceRunEveryThousandRows) {
    auto data = set(2500);
    PointList list;
    EXPECT_EQ(list.dataSettingProgressRatio(), 0) << "no data set yet";

    // A call that posts itself again runs once per turn of the event loop.
    QList<double> ratios;
    // A call that re-posts itself records the progress once per turn of the event loop, so it sees
    // the list only between fill chunks.
    std::function<void()> watch = [&] {
        ratios.append(list.dataSettingProgressRatio());
        if (ratios.size() < 10) QMetaObject::invokeMethod(&list, watch, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&list, watch, Qt::QueuedConnection);
    list.setData(data);
    // Of 2500 rows, 1000 done is 40 and 2000 done is 80; the last 500 finish inside setData
    // without another turn.
    EXPECT_EQ(ratios, (QList<double>{40, 80}));
    EXPECT_EQ(list.dataSettingProgressRatio(), 100);
    EXPECT_EQ(list.rowCount(), 2500);
    QCoreApplication::processEvents();

    // progressRatio caps at 100, gives 100/3 for 1 of 3, and counts an empty total as complete.
    EXPECT_EQ(PointList::progressRatio(3000, 2500), 100);
    EXPECT_EQ(PointList::progressRatio(1, 3), 100.0 / 3);
    EXPECT_EQ(PointList::progressRatio(0, 0), 100);
}

TEST_F(PointListTest, OnlyTheNumberHeaderReversesTheOrder) {
    auto data = set(4);
    PointList list;
    list.resize(800, 300);
    list.show();
    list.setData(data);
    QHeaderView* header = list.dataListView()->horizontalHeader();
    auto click = [header](int section) {
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const QAbstractItemModel& m = *list.model();
    // The number header carries an 8×7 arrow picture that changes with the order.
    const QImage up =
        m.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_EQ(up.size(), QSize(8, 7));
    // Row 1 is point 2; after reversing four points it stands at row 2.
    list.dataListView()->selectRow(1);  // point 2

    // Clicks on any other header leave the order and the arrow unchanged.
    for (int section : {1, 2, 3, 4}) {
        click(section);
        EXPECT_FALSE(list.descending()) << section;
        EXPECT_EQ(columnTexts(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    }
    click(0);
    EXPECT_TRUE(list.descending());
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"4"_qs, u"3"_qs, u"2"_qs, u"1"_qs}));
    // The first row of the reversed list is point 4, three minutes after the start.
    EXPECT_EQ(cell(list, 0, 1), u"2016/03/05 14:10:09");
    const QImage down =
        m.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_NE(down, up);
    const QModelIndexList selected = list.dataListView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 2) << "the selection stays on point 2";

    click(0);
    EXPECT_FALSE(list.descending());
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>().toImage(), up);
}

TEST_F(PointListTest, PointsAddedLaterAreAppendedOneRowAtATime) {
    auto data = set(1);
    PointList list;
    list.setData(data);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);

    const double minute = DateTimeSerial::ONE_MINUTE;
    // rowsInserted carries parent, first and last row: each append inserts exactly one row at the
    // end.
    data->appendData(*onePoint(start() + minute, 2));
    data->appendData(*onePoint(start() + 2 * minute, 3));
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));

    // Reversed, a new point comes first.
    list.dataListViewColumnClick(0);
    data->appendData(*onePoint(start() + 3 * minute, 4));
    EXPECT_EQ(inserted.last()[1].toInt(), 0);
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"4"_qs, u"3"_qs, u"2"_qs, u"1"_qs}));
    EXPECT_EQ(cell(list, 0, 2), u"4.00");

    // A point whose clock went back stands where its time belongs.
    list.dataListViewColumnClick(0);
    // Point 5 at 1.5 minutes lands between point 2 at one minute and point 3 at two, and the list
    // is never reset.
    data->appendData(*onePoint(start() + 1.5 * minute, 5));
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"1"_qs, u"2"_qs, u"5"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(reset.size(), 0) << "no rebuild";
    EXPECT_EQ(list.dataSettingProgressRatio(), 100);
}

TEST_F(PointListTest, RowsStandInTimeOrder) {
    const double minute = DateTimeSerial::ONE_MINUTE;
    // Points 1 to 5 are placed at 3, 1, 2, 1 and 0 minutes, so ascending order is 5, 2, 4, 3, 1
    // with the tied points 2 and 4 in point order.
    const double times[] = {3, 1, 2, 1, 0};
    auto data = set(5, [&](int i) { return start() + times[i - 1] * minute; });
    PointList list;
    list.setData(data);
    // Equal times keep the order of their points.
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"5"_qs, u"2"_qs, u"4"_qs, u"3"_qs, u"1"_qs}));
    list.dataListViewColumnClick(0);
    // Descending is the exact reverse, so the tie comes out as 4 before 2.
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"1"_qs, u"3"_qs, u"4"_qs, u"2"_qs, u"5"_qs}));
}

TEST_F(PointListTest, SeveralPointsAddedAtOnceAreSortedIn) {
    const double minute = DateTimeSerial::ONE_MINUTE;
    auto data = set(2);
    PointList list;
    list.setData(data);
    const double later[] = {5, 0.5, 3};
    // The appended points 3, 4 and 5 at 5, 0.5 and 3 minutes are sorted in among points 1 and 2 at
    // 0 and 1 minute.
    data->appendData(*set(3, [&](int i) { return start() + later[i - 1] * minute; }));
    EXPECT_EQ(columnTexts(list, 0), (QStringList{u"1"_qs, u"4"_qs, u"2"_qs, u"5"_qs, u"3"_qs}));
    // Times within the same second keep the order of their points.
    data->appendData(*onePoint(start() + 5 * minute - 0.4 * DateTimeSerial::ONE_SECOND, 1));
    EXPECT_EQ(columnTexts(list, 0).last(), u"6");
}

TEST_F(PointListTest, AFillEndsQuietlyWhenItsListIsGoneOrGivenAnotherSet) {
    auto big = set(3000);
    auto small = set(2);
    {
        PointList list;
        bool once = false;
        // Queued once, this runs at the first yield of the big fill and hands the list the small
        // set; the big fill must then stop without adding rows.
        QMetaObject::invokeMethod(
            &list,
            [&] {
                if (once) return;
                once = true;
                list.setData(small);
            },
            Qt::QueuedConnection);
        list.setData(big);
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_EQ(columnTexts(list, 0), (QStringList{u"1"_qs, u"2"_qs}));
        EXPECT_EQ(list.dataSettingProgressRatio(), 100);
        // The first set no longer reaches the list.
        big->appendData(*onePoint(start() + 5000 * DateTimeSerial::ONE_MINUTE, 1));
        EXPECT_EQ(list.rowCount(), 2);
    }
    // The list is on the heap because it is deleted from inside its own fill, at the first yield;
    // setData must return without touching it.
    auto* list = new PointList;
    QMetaObject::invokeMethod(
        list, [list] { delete list; }, Qt::QueuedConnection);
    list->setData(big);
    SUCCEED() << "no use of the deleted list";
}

TEST_F(PointListTest, EmptySetAndNoSet) {
    PointList list;
    list.setData(std::make_shared<DataSet>());
    // An empty set has the number, time and remark columns only, and counts as fully loaded.
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.model()->columnCount(), 3);
    EXPECT_EQ(list.dataSettingProgressRatio(), 100);
    // No set empties the columns and sets the progress back to 0; a header toggle and pointAt on
    // the empty list still return normally.
    list.setData(nullptr);
    EXPECT_EQ(list.dataSettingProgressRatio(), 0);
    EXPECT_EQ(list.model()->columnCount(), 0);
    list.dataListViewColumnClick(0);
    EXPECT_EQ(list.pointAt(0), 0);
}

// A list of `data` on screen, 800 × 300, with the focus in its rows.
struct ShownList {
    // Showing and focusing the table lets mouse clicks and key presses reach it like a user's.
    explicit ShownList(std::shared_ptr<DataSet> data) {
        list.resize(800, 300);
        list.show();
        list.setData(std::move(data));
        list.dataListView()->setFocus();
    }
    QTableView* view() const { return list.dataListView(); }
    void click(int row, Qt::KeyboardModifiers modifiers = {}) const {
        // Clicks land in the centre of the time cell of the given row.
        const QRect cell = view()->visualRect(list.model()->index(row, 1));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(view(), key, modifiers);
    }
    PointList list;
};

TEST_F(PointListTest, SelectedRowsAreCopiedAsTabSeparatedTextInTheirListedOrder) {
    auto data = set(5);
    data->dataValue(1)->setAlarmUpper(4);
    ShownList shown(data);
    const QString header = u"番号\t日時\t温度[℃]\t湿度[%RH]\t備考\r\n"_qs;
    // Entry 0 is empty so row[n] is the text of point n.
    const QString row[] = {
        {},
        u"1\t2016/03/05 14:07:09\t0.13\t50.33\t\r\n"_qs,
        u"2\t2016/03/05 14:08:09\t0.25\t50.67\t\r\n"_qs,
        u"3\t2016/03/05 14:09:09\t0.38\t51.00\t\r\n"_qs,
        u"4\t2016/03/05 14:10:09\t0.50\t51.33\tｱﾗｰﾑ  温度[℃] \r\n"_qs,
        u"5\t2016/03/05 14:11:09\t0.63\t51.67\t\r\n"_qs,
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Each copy clears the clipboard first, so a stale text cannot pass; selectionText must match
    // the clipboard as UTF-8.
    const auto copied = [&] {
        clipboard->clear();
        shown.key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QString::fromUtf8(shown.list.selectionText()), clipboard->text());
        return clipboard->text();
    };

    // A single row, as one click selects it.
    shown.click(2);
    EXPECT_EQ(copied(), header + row[3]);

    // Ctrl+click adds rows out of order; they are copied in the list's order.
    shown.click(3, Qt::ControlModifier);
    shown.click(0, Qt::ControlModifier);
    EXPECT_EQ(copied(), header + row[1] + row[3] + row[4]);
    // Ctrl+click on a selected row takes it out again.
    shown.click(2, Qt::ControlModifier);
    EXPECT_EQ(copied(), header + row[1] + row[4]);

    // Shift+click and Shift+arrow extend from the last clicked row.
    shown.click(1);
    shown.click(3, Qt::ShiftModifier);
    EXPECT_EQ(copied(), header + row[2] + row[3] + row[4]);
    shown.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(copied(), header + row[2] + row[3] + row[4] + row[5]);

    // Reversed, the same points stay selected and are copied as now listed.
    shown.list.dataListViewColumnClick(0);
    EXPECT_EQ(copied(), header + row[5] + row[4] + row[3] + row[2]);
    EXPECT_EQ(shown.list.selectedRowRanges(), (std::vector<std::pair<int, int>>{{0, 3}}));

    // Nothing selected: the clipboard is left alone.
    shown.view()->clearSelection();
    clipboard->setText(u"kept"_qs);
    shown.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), u"kept");
}

TEST_F(PointListTest, SelectAllCopiesEveryRowFromOneRange) {
    ShownList shown(set(2500));
    // Ctrl+A must make one selection range; a range per row would be slow for 2500 rows.
    shown.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shown.view()->selectionModel()->selection().size(), 1) << "one range, not a row each";
    shown.list.copyAction()->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u"\r\n"_qs);
    // Every line ends in CRLF, so splitting leaves an empty string after the last row.
    ASSERT_EQ(lines.size(), 1 + 2500 + 1) << "the titles, the rows, and the end of the last";
    EXPECT_TRUE(lines.front().startsWith(u"番号\t"));
    EXPECT_TRUE(lines[1].startsWith(u"1\t2016/03/05 14:07:09\t"));
    EXPECT_TRUE(lines[2500].startsWith(u"2500\t"));
    EXPECT_TRUE(lines.back().isEmpty());

    // A point that arrives later is not selected by itself.
    auto data = set(2);
    ShownList growing(data);
    growing.list.selectAllAction()->trigger();
    // The select-all range stays at rows 0 to 1 and does not grow to the appended row.
    data->appendData(*onePoint(start() + 10 * DateTimeSerial::ONE_MINUTE, 7));
    EXPECT_EQ(growing.list.selectedRowRanges(), (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(PointListTest, TheContextMenuOffersCopyAndSelectAll) {
    ShownList shown(set(3));
    QStringList entries;
    QList<bool> enabled;
    const auto openMenu = [&] {
        entries.clear();
        enabled.clear();
        // The zero-delay timer, set before the menu is requested, reads the entries of the open
        // popup and closes it; with no popup it records nothing.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                entries.append(a->text() + u'|' + a->shortcut().toString());
                enabled.append(a->isEnabled());
            }
            menu->close();
        });
        const QPoint at = shown.view()->visualRect(shown.list.model()->index(1, 1)).center();
        emit shown.view()->customContextMenuRequested(at);
    };
    openMenu();
    EXPECT_EQ(entries, (QStringList{u"コピー|Ctrl+C"_qs, u"すべて選択|Ctrl+A"_qs}));
    // Copy is disabled until a row is selected.
    EXPECT_EQ(enabled, (QList<bool>{false, true})) << "nothing selected to copy yet";
    shown.click(1);
    openMenu();
    EXPECT_EQ(enabled, (QList<bool>{true, true}));
}

}  // namespace
