/*
 * Tests the summary tab of a data window: limits typed into its table and the excursions they
 * count, the stored activation-energy setting, the mean kinetic temperature between graph markers,
 * CSV saving and refresh of a growing set. Each test opens one data window through the fixture,
 * switched to the summary tab; TearDown deletes it. File dialogs and message boxes are answered by
 * the platform test doubles, fileDialogs and messages, set up before the call that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "DisplayTestData.h"
#include "catalogue/Catalogue.h"
#include "data/SummaryReport.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"
#include "display/SummaryPage.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "print/PrintDialog.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// One temperature channel, a point a second, the values given.
std::shared_ptr<DataSet> temperatures(const std::vector<double>& values, int type = 0) {
    // Point j counts from 1, so it takes values[j - 1]; one channel, one second apart.
    return DisplayTestData::make(
        {11}, static_cast<int>(values.size()), DisplayTestData::start(), ONE_SECOND,
        [&](int, int j) { return values[static_cast<std::size_t>(j - 1)]; }, type);
}

class SummaryPageTest : public PlatformTest {
  protected:
    void TearDown() override {
        delete form.data();
        PlatformTest::TearDown();
    }

    // Tab index 2 is the summary page; the window is kept in form for TearDown.
    SummaryPage& open(std::shared_ptr<DataSet> data) {
        form = new DataWindow;
        form->resize(1200, 800);
        form->allDataSet(std::move(data));
        form->mainTabStrip()->setCurrentIndex(2);
        return *form->summaryPage();
    }

    // Types `text` into a cell as the user does and lets the page take it.
    static void type(SummaryPage& page, int row, int column, const QString& text) {
        // Setting the text fires the table's change signal; processEvents lets any queued handling
        // run before the test reads the summary.
        page.table()->item(row, column)->setText(text);
        QCoreApplication::processEvents();
    }

    QPointer<DataWindow> form;
};

TEST_F(SummaryPageTest, TypedLimitsCountTheExcursionsUntilTheLoggerLimitsComeBack) {
    SummaryPage& page = open(temperatures({20, 26, 27, 20, 25, 26, 20, 15, 20}));
    ASSERT_GE(page.upperLimitRow(), 0);
    ASSERT_GE(page.lowerLimitRow(), 0);
    EXPECT_FALSE(page.summary().channels.at(0).limits.any()) << "the logger's alarms are off";
    // Only limit rows take typing; the figures above them are read only.
    EXPECT_TRUE(page.table()->item(page.upperLimitRow(), 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(page.table()->item(0, 0)->flags() & Qt::ItemIsEditable);

    // 25 itself is inside: two runs above, 26 27 and 26.
    type(page, page.upperLimitRow(), 0, u"25"_qs);
    // With 16 as lower limit only the 15 at point 8 lies below.
    type(page, page.lowerLimitRow(), 0, u"16"_qs);
    const DataSummary::Channel& c = page.summary().channels.at(0);
    EXPECT_EQ(c.limits.upper, 25.0);
    EXPECT_EQ(c.limits.lower, 16.0);
    EXPECT_EQ(c.above.count, 2);
    // Three points above, one second each: two in the first run, one in the second.
    EXPECT_DOUBLE_EQ(c.above.seconds, 3);
    ASSERT_TRUE(c.above.longest);
    // The longest run is points 2 and 3, whose highest value is 27.
    EXPECT_EQ(c.above.longest->firstPoint, 2);
    EXPECT_DOUBLE_EQ(c.above.longest->extreme, 27);
    EXPECT_EQ(c.below.count, 1);
    // The typed limit is shown again in the page's two-decimal form.
    EXPECT_EQ(page.table()->item(page.upperLimitRow(), 0)->text(), u"25.00"_qs);

    // Something that is no number leaves the limit as it was.
    type(page, page.upperLimitRow(), 0, u"warm"_qs);
    EXPECT_EQ(page.summary().channels.at(0).limits.upper, 25.0);
    EXPECT_EQ(page.table()->item(page.upperLimitRow(), 0)->text(), u"25.00"_qs);
    // An empty cell is no limit.
    type(page, page.upperLimitRow(), 0, QString());
    EXPECT_FALSE(page.summary().channels.at(0).limits.upper);
    EXPECT_EQ(page.summary().channels.at(0).above.count, 0);

    // The logger limits command drops every typed limit.
    page.loggerLimitsCommand()->click();
    EXPECT_TRUE(page.options().limits.empty());
    EXPECT_FALSE(page.summary().channels.at(0).limits.any());
}

TEST_F(SummaryPageTest, DeltaHOverRIsKeptForEveryWindowAndMovesTheMeanKineticTemperature) {
    // Half the time at 5 °C, half at 25 °C.
    SummaryPage& page = open(temperatures({5, 25, 5, 25}));
    // The field starts at the default when nothing has been stored.
    const double kelvin = page.deltaHOverRField()->value();
    EXPECT_DOUBLE_EQ(kelvin, DataSummary::DEFAULT_DELTA_H_OVER_R);
    const double before = page.summary().channels.at(0).meanKineticTemperature.value();

    page.deltaHOverRField()->setValue(20000);
    // The new value is stored at once, as text, under the summary section.
    EXPECT_EQ(Platform::settings().value(u"Tarvik Control"_qs, u"Summary"_qs, u"DeltaHOverR"_qs),
              u"20000"_qs);
    const double after = page.summary().channels.at(0).meanKineticTemperature.value();
    EXPECT_GT(after, before) << "a higher activation energy weighs the warm half more";
    EXPECT_LT(after, 25);

    // A fresh page reads the stored value.
    SummaryPage other;
    EXPECT_DOUBLE_EQ(other.deltaHOverRField()->value(), 20000);
    Platform::settings().setValue(u"Tarvik Control"_qs, u"Summary"_qs, u"DeltaHOverR"_qs, u"-3"_qs);
    // A stored value that is not positive falls back to the default.
    EXPECT_DOUBLE_EQ(SummaryPage::storedDeltaHOverR(), DataSummary::DEFAULT_DELTA_H_OVER_R);
}

TEST_F(SummaryPageTest, TheMarkersAddTheMeanKineticTemperatureBetweenThem) {
    SummaryPage& page = open(temperatures({30, 30, 10, 10, 10, 30, 30}));
    const int rows = page.table()->rowCount();
    GraphView& graph = *form->graphView();
    const double start = DisplayTestData::start();
    // Markers at 2 s and 4 s bound points 3 to 5.
    graph.setMarkerTime(GraphView::Marker::A, start + 2 * ONE_SECOND);
    graph.setMarkerTime(GraphView::Marker::B, start + 4 * ONE_SECOND);
    // Setting both markers adds exactly one row to the table.
    ASSERT_EQ(page.table()->rowCount(), rows + 1);
    // Right under the whole set's.
    int whole = -1;
    for (int r = 0; r < rows; ++r)
        if (page.table()->verticalHeaderItem(r)->text() == catalogue().LANG_0242()) whole = r;
    ASSERT_GE(whole, 0);
    const int between = whole + 1;
    EXPECT_EQ(page.table()->verticalHeaderItem(between)->text(), catalogue().LANG_0270());
    EXPECT_EQ(page.table()->item(between, 0)->text(), u"10.000"_qs) << "points 3 … 5, all 10 °C";

    graph.clearMarkers();
    // Clearing the markers takes the added row away again.
    EXPECT_EQ(page.table()->rowCount(), rows);
}

// What the page shows between the markers is what its CSV and the print
// of the summary hold.
TEST_F(SummaryPageTest, TheMeanKineticTemperatureBetweenTheMarkersIsSavedAndPrintedAsShown) {
    SummaryPage& page = open(temperatures({30, 30, 10, 10, 10, 30, 30}));
    GraphView& graph = *form->graphView();
    const double start = DisplayTestData::start();
    graph.setMarkerTime(GraphView::Marker::A, start + 2 * ONE_SECOND);
    graph.setMarkerTime(GraphView::Marker::B, start + 4 * ONE_SECOND);
    const QString between = catalogue().LANG_0270();
    int row = -1;
    for (int r = 0; r < page.table()->rowCount(); ++r)
        if (page.table()->verticalHeaderItem(r)->text() == between) row = r;
    ASSERT_GE(row, 0);
    const QString shown = page.table()->item(row, 0)->text();
    ASSERT_EQ(shown, u"10.000"_qs);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"summary.csv"_qs);
    fileDialogs.answers = {path};
    // Filter 1 is the UTF-8 CSV choice.
    fileDialogs.filterAnswers = {1};  // CSV (UTF-8)
    ASSERT_TRUE(page.saveCsv());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // mid(3) skips the byte order mark; lines end with CRLF.
    const QStringList saved = QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_qs);
    EXPECT_TRUE(saved.contains(between + u',' + shown)) << saved.join(u'\n').toStdString();

    // The summary page prints the graphs with the summary ticked.
    QStringList printed;
    // Reads the dialog's information and cancels, so nothing is printed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        printed = dialog->infoLines();
        dialog->cancelCommand->click();
    });
    form->printOutCommand()->click();
    // The print shows heading and value apart by two spaces, the CSV by a comma.
    EXPECT_TRUE(printed.contains(between + u"  "_qs + shown)) << printed.join(u'\n').toStdString();
}

TEST_F(SummaryPageTest, AGrowingSetIsSummedUpAgainSoonNotAtEveryPoint) {
    // Type 1 here is passed to the data set maker, so it can be appended to.
    auto data = temperatures({20, 21}, 1);
    SummaryPage& page = open(data);
    ASSERT_EQ(page.summary().points, 2);
    for (int k = 0; k < 3; ++k) data->appendData(*temperatures({22.0 + k}, 1));
    // Three appended points do not refresh the summary straight away.
    EXPECT_EQ(page.summary().points, 2) << "not at every point";
    // Within five seconds the summary catches up to all five points.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.summary().points == 5; }, 5000));
    EXPECT_DOUBLE_EQ(page.summary().channels.at(0).max, 24);
}

TEST_F(SummaryPageTest, SaveWritesTheSummaryAsCsvOrSaysWhyNot) {
    SummaryPage& page = open(temperatures({20, 26, 20}));
    type(page, page.upperLimitRow(), 0, u"25"_qs);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"summary.csv"_qs);
    fileDialogs.answers = {path};
    fileDialogs.filterAnswers = {1};  // CSV (UTF-8)
    ASSERT_TRUE(page.saveCsv());
    ASSERT_EQ(fileDialogs.calls.size(), 1);
    // The proposed file name carries the catalogue's summary word.
    EXPECT_TRUE(fileDialogs.calls[0].proposedName.contains(catalogue().LANG_0273()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The UTF-8 CSV starts with a byte order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = SummaryReport::csvLines(*form->baseData(), page.summary());
    // The file is exactly the report's CSV lines joined with CRLF, with one after the last.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), lines.join(u"\r\n"_qs) + u"\r\n"_qs);

    // A folder that is not there: nothing written, and the user told why.
    const QString nowhere = dir.filePath(u"gone/summary.csv"_qs);
    fileDialogs.answers = {nowhere};
    // The error message is answered with OK so the save can return.
    messages.expect(MessageAnswer::Ok);
    EXPECT_FALSE(page.saveCsv());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(SummaryPageTest, ACharacterShiftJisCannotHoldIsToldAfterTheSave) {
    auto data = temperatures({20, 21});
    // A quantity of the user's, named with a character outside Shift_JIS.
    data->dataValue(1)->kind.setTitle(u"Temp 🌡[°C]"_qs);
    SummaryPage& page = open(data);
    QTemporaryDir dir;
    fileDialogs.answers = {dir.filePath(u"summary.csv"_qs)};
    // Filter 0 writes Shift_JIS.
    fileDialogs.filterAnswers = {0};  // CSV in Shift_JIS
    messages.expect(MessageAnswer::Ok);
    // The save still succeeds; the character that cannot be written is reported after it.
    ASSERT_TRUE(page.saveCsv());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(catalogue().LANG_0137()));
    EXPECT_TRUE(messages.shown[0].contains(u"🌡"_qs));
}

}  // namespace
