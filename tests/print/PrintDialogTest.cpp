/*
 * Checks PrintDialog against the RecordingPrinter fake, which logs each call with its op,
 * position, page and text, lets a test hook `onCall`, and reports fixed page and text metrics.
 * Data sets come from makeSet, usually with Value as the source of the values. statistics() works
 * out the expected information lines on its own, so they can be compared with what the dialog
 * builds. The first group of tests checks what opening, choosing a range, typing and choosing a
 * printer do to the dialog's state. The second group reads the recorded calls to check the layout
 * of list and graph pages.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <limits>

#include "PrintTestSupport.h"
#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"
#include "print/PrintProgressBox.h"
#include "print/PrinterComboBox.h"
#include "screen/Twips.h"

namespace {

using namespace PrintTestSupport;
using Op = RecordingPrinter::Op;

// Temperature (channel 1): point i holds i / 100, except the highest value
// 99.5 at points 42 and 60 and the lowest −5.25 at point 77; every point after
// the 100th is higher than all of those. Humidity (channel 2): 50 + i mod 10.
double Value(int channel, int point) {
    // With 50 + i mod 10, humidity runs from 50 to 59.
    if (channel == 2) return 50 + point % 10;
    if (point == 42 || point == 60) return 99.5;
    if (point == 77) return -5.25;
    // Any range reaching past point 100 therefore has its highest value there.
    if (point > 100) return 1000 + point * 0.01;
    return point * 0.01;
}

// The statistics lines of a channel over a range, worked out here.
QStringList statistics(const DataSet& data, int channel, int start, int end) {
    // The series is read only for its title. The values come from Value itself, so the expected
    // numbers do not depend on the dialog.
    const auto series = data.dataValue(channel);
    int hi = start;
    int lo = start;
    double sum = 0;
    for (int i = start; i <= end; ++i) {
        const double v = Value(channel, i);
        // Only a strictly higher or lower value moves hi or lo, so the first of equal values wins:
        // 99.5 at point 42, not at point 60.
        if (v > Value(channel, hi)) hi = i;
        if (v < Value(channel, lo)) lo = i;
        sum += v;
    }
    const auto f = [](double v) { return NumberFormat::format(v, QStringLiteral("0.00")); };
    // Lines are a blank, the channel title, then highest and lowest (each with its point's time
    // and a trailing blank) and the mean. Over points 1 to 100 the mean is (50.5 − 1.79 + 193.75)
    // / 100 = 2.4246, shown as 2.42.
    return {QString(), series->kind.title(),
            u"   最高 "_qs + f(Value(channel, hi)) + u" - "_qs + pointTimeText(hi) + u' ',
            u"   最低 "_qs + f(Value(channel, lo)) + u" - "_qs + pointTimeText(lo) + u' ',
            u"   平均 "_qs + f(sum / (end - start + 1))};
}

// The information lines without statistics: what the graph kind shows, and the first line of the
// window title.
const QStringList SHORT_INFO{
    u"ダウンロードデータ - 認識名称:AB12 先頭記録日時:2017/01/25 09:30:00"_qs,
    QString(),
    u"認識名称 AB12"_qs,
    QString(),
    u"機種名 QM630-TH"_qs,
    u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ v1.02"_qs,
};

class PrintDialogTest : public PlatformTest {
  protected:
    // The dialog is destroyed before the platform test's own teardown runs.
    void TearDown() override {
        form.reset();
        PlatformTest::TearDown();
    }

    // The set is kept in `set` for statistics(); any earlier dialog is replaced.
    PrintDialog& open(int tab, std::shared_ptr<DataSet> data, QList<QImage> images = {}) {
        set = std::move(data);
        form = std::make_unique<PrintDialog>();
        form->prepare(tab, images, set);
        return *form;
    }
    // Codes 11 and 13 are read as channels 1 and 2, temperature and humidity.
    PrintDialog& openList(int points, std::vector<int> codes = {11, 13}) {
        return open(PrintDialog::ListKind, makeSet(points, codes, Value));
    }

    // Index 0 of each combo is point 1.
    void chooseStart(int point) { form->listStartCombo->setCurrentIndex(point - 1); }
    void chooseEnd(int point) { form->listEndCombo->setCurrentIndex(point - 1); }
    void print() { form->okCommand->click(); }

    // Page layout of the recording printer: 4 mm text, 5.2 mm rows.
    static constexpr double T = 20;
    static constexpr double B = 297 - 20;
    static constexpr double H = 5.2;

    std::shared_ptr<DataSet> set;
    std::unique_ptr<PrintDialog> form;
};

// ---- opening ---------------------------------------------------------------

// A missing point or an infinity is no measurement: the statistics lines
// take the finite values alone, and a dash where none of the points has one.
TEST_F(PrintDialogTest, StatisticsLinesLeaveOutPointsWithoutAFiniteValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Channel 1 has finite values only at point 2 (20) and point 4 (30), giving highest 30 at
    // point 4, lowest 20 at point 2 and mean 25. Channel 2 has only 40 at point 3.
    PrintDialog& f = open(PrintDialog::ListKind, makeSet(5, {11, 13}, [&](int channel, int point) {
                              if (channel == 2) return point == 3 ? 40.0 : nan;
                              const double v[] = {nan, 20, -inf, 30, inf};
                              return v[point - 1];
                          }));
    const QStringList lines = f.infoLines();
    // Six information lines plus five for each of the two channels.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[8], u"   最高 30.00 - "_qs + pointTimeText(4) + u' ');
    EXPECT_EQ(lines[9], u"   最低 20.00 - "_qs + pointTimeText(2) + u' ');
    EXPECT_EQ(lines[10], u"   平均 25.00"_qs);
    EXPECT_EQ(lines[15], u"   平均 40.00"_qs);

    open(PrintDialog::ListKind, makeSet(3, {11}, [&](int, int) { return nan; }));
    // From index 8 on: after the blank and the title come the three lines, each with a dash.
    EXPECT_EQ(form->infoLines().mid(8),
              (QStringList{u"   最高 -"_qs, u"   最低 -"_qs, u"   平均 -"_qs}));
}

TEST_F(PrintDialogTest, ListTabOpensTheListWithTheFirstHundredPointsAndTheirStatistics) {
    PrintDialog& f = openList(5000);
    EXPECT_EQ(f.printKind(), PrintDialog::ListKind);
    EXPECT_EQ(f.windowTitle(), u"印刷   ("_qs + SHORT_INFO[0] + u')');
    EXPECT_TRUE(f.printFrame[2]->isVisibleTo(&f));
    EXPECT_FALSE(f.printFrame[1]->isVisibleTo(&f));
    EXPECT_FALSE(f.printOutSelectFrame->isVisibleTo(&f));
    EXPECT_FALSE(f.printProgressPicture->isVisibleTo(&f));
    // The visible frame sits 120 twips from the dialog's top left corner.
    EXPECT_EQ(f.printFrame[2]->pos(), QPoint(Twips::toPixelsX(120), Twips::toPixelsY(120)));

    ASSERT_EQ(f.listStartCombo->count(), 5000);
    ASSERT_EQ(f.listEndCombo->count(), 5000);
    EXPECT_EQ(f.listStartCombo->itemText(0), u"1 - 2017/01/25 09:30:00"_qs);
    EXPECT_EQ(f.listEndCombo->itemText(4999), u"5000 - "_qs + pointTimeText(5000));
    EXPECT_EQ(f.rangeStart(), 1);
    EXPECT_EQ(f.rangeEnd(), 100);
    // The end is the 100th point; at one minute a point, that is 99 minutes after 09:30:00.
    EXPECT_EQ(f.listEndCombo->currentText(), u"100 - 2017/01/25 11:09:00"_qs);

    QStringList expected = SHORT_INFO;
    expected += statistics(*set, 1, 1, 100);
    expected += statistics(*set, 2, 1, 100);
    EXPECT_EQ(f.infoLines(), expected);
    // The first of equal highest values, the mean of exactly these points.
    EXPECT_EQ(expected[8], u"   最高 99.50 - "_qs + pointTimeText(42) + u' ');
    EXPECT_EQ(expected[9], u"   最低 -5.25 - "_qs + pointTimeText(77) + u' ');
    EXPECT_EQ(expected[10], u"   平均 2.42"_qs);
    EXPECT_EQ(expected[12], u"湿度[%RH]"_qs);

    EXPECT_TRUE(f.infoCheck->isChecked());
    EXPECT_TRUE(f.infoText->isEnabled());
    EXPECT_EQ(f.printerCombo->count(), 2);
    EXPECT_EQ(f.printerCombo->currentText(), u"Office"_qs);
    // Opening sets the printer to a 10.5 point font and a line width of 1.
    EXPECT_EQ(printer.fontSize, 10.5);
    EXPECT_EQ(printer.lineWidth, 1);
}

TEST_F(PrintDialogTest, GraphTabOpensTheGraphKindWithTheShortText) {
    PrintDialog& f = open(PrintDialog::GraphKind, makeSet(5000, {11, 13}, Value));
    EXPECT_EQ(f.printKind(), PrintDialog::GraphKind);
    EXPECT_TRUE(f.printFrame[1]->isVisibleTo(&f));
    EXPECT_FALSE(f.printFrame[2]->isVisibleTo(&f));
    EXPECT_EQ(f.printFrame[1]->pos(), QPoint(Twips::toPixelsX(120), Twips::toPixelsY(120)));
    EXPECT_EQ(f.graohPrintLabel->text(), u"表示中のグラフをそのまま印刷"_qs);
    EXPECT_EQ(f.infoLines(), SHORT_INFO);
}

TEST_F(PrintDialogTest, ASetOfFewerThanAHundredPointsStartsWithAllOfThem) {
    PrintDialog& f = openList(30);
    EXPECT_EQ(f.rangeStart(), 1);
    EXPECT_EQ(f.rangeEnd(), 30);
}

TEST_F(PrintDialogTest, ARangeTurnedRoundMovesTheOtherEndAndTheStatisticsFollow) {
    struct Case {
        const char* name;
        int start;  // chosen first; 0 leaves it
        int end;    // chosen next; 0 leaves it
        int wantStart;
        int wantEnd;
    };
    // Start 150 lies past the default end 100, so the end moves to 150. End 20 lies before start
    // 50, so the start moves to 20.
    const Case cases[] = {
        {"start after the end moves the end", 150, 0, 150, 150},
        {"end before the start moves the start", 50, 20, 20, 20},
        {"a range in order stays", 30, 60, 30, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openList(5000);
        if (c.start) chooseStart(c.start);
        if (c.end) chooseEnd(c.end);
        EXPECT_EQ(form->rangeStart(), c.wantStart);
        EXPECT_EQ(form->rangeEnd(), c.wantEnd);
        // Each case reopens the dialog, so the ranges do not carry over from one case to the next.
        QStringList expected = SHORT_INFO;
        expected += statistics(*set, 1, c.wantStart, c.wantEnd);
        expected += statistics(*set, 2, c.wantStart, c.wantEnd);
        EXPECT_EQ(form->infoLines(), expected);
    }
}

TEST_F(PrintDialogTest, TypedTextIsPrintedUnlessKindOrRangeChangesAfterwards) {
    struct Case {
        const char* name;
        std::function<void(PrintDialog&)> after;
        bool typedPrinted;
    };
    const Case cases[] = {
        {"typed text alone", [](PrintDialog&) {}, true},
        {"range changed", [](PrintDialog& f) { f.listEndCombo->setCurrentIndex(4); }, false},
        {"kind chosen", [](PrintDialog& f) { f.printOutSelectOption[2]->click(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.calls.clear();
        openList(10);
        form->infoText->setPlainText(u"試験室 A\n二行目"_qs);
        c.after(*form);
        print();
        const QStringList texts = printer.texts();
        ASSERT_GE(texts.size(), 3);
        // The first text sent to the printer is a single blank.
        EXPECT_EQ(texts[0], u" "_qs) << "the trial blank comes first";
        if (c.typedPrinted) {
            EXPECT_EQ(texts[1], u"試験室 A"_qs);
            EXPECT_EQ(texts[2], u"二行目"_qs);
        } else {
            // Any later change of range or kind rebuilds the text, which begins with the
            // information lines again.
            EXPECT_EQ(texts.mid(1, 6), SHORT_INFO);
        }
    }
}

TEST_F(PrintDialogTest, PageCountFollowsTheRangeTheInformationAndItsCheck) {
    PrintDialog& f = openList(5000);
    // 48 rows a page: ⌊(277 − 20 − 5.2) / 5.2⌋.
    chooseEnd(40);
    // On page 1, 16 lines end at 84 mm; with the 5 mm gap and the header, (277 − 89 − 5.2) / 5.2
    // leaves 35 rows, and the other 5 rows go onto page 2.
    EXPECT_EQ(f.pageCount(), 2) << "40 points and 16 lines";
    EXPECT_EQ(f.listAllPageNumLabel->text(), u"約 2 ﾍﾟｰｼﾞ"_qs);
    f.infoCheck->click();
    EXPECT_FALSE(f.infoText->isEnabled());
    EXPECT_EQ(f.pageCount(), 1) << "the information is no longer counted";
    EXPECT_EQ(f.listAllPageNumLabel->text(), u"約 1 ﾍﾟｰｼﾞ"_qs);
    f.infoCheck->click();
    EXPECT_TRUE(f.infoText->isEnabled());
    // Sixty line breaks make 61 lines.
    f.infoText->setPlainText(QString(u'\n').repeated(60));
    EXPECT_EQ(f.pageCount(), 3) << "40 points and 61 typed lines";
}

TEST_F(PrintDialogTest, PrinterListRefillsOnDropDownAndAChoiceBecomesCurrent) {
    PrintDialog& f = openList(5000);
    chooseEnd(40);
    ASSERT_EQ(f.pageCount(), 2);
    // The new name goes between Office and PDF. The list is refilled by name, so Office stays
    // current.
    printer.names.insert(1, u"Lab"_qs);
    f.printerCombo->showPopup();
    f.printerCombo->hidePopup();
    ASSERT_EQ(f.printerCombo->count(), 3);
    EXPECT_EQ(f.printerCombo->itemText(1), u"Lab"_qs);
    EXPECT_EQ(f.printerCombo->currentText(), u"Office"_qs);

    // The new printer's page is shorter: 20 rows a page.
    printer.height = 150;
    f.printerCombo->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice
    // would.
    emit f.printerCombo->activated(2);
    EXPECT_EQ(printer.current, u"PDF"_qs);
    // With a bottom limit of 130 mm: 6 rows fit below the 89 mm of information, then 20, then the
    // last 14, making 3 pages.
    EXPECT_EQ(f.pageCount(), 3);
}

TEST_F(PrintDialogTest, AnUnusablePrinterPrintsNothingSaysWhyAndCloses) {
    using Kind = Printer::Failure::Kind;
    const QString cannot = u"印刷できませんでした\r\n"_qs;
    const struct {
        Printer::Failure refusal;
        QString told;  // empty: nothing is said
    } cases[] = {
        {{Kind::PrinterMissing, QString(), QString()},
         cannot + u"Office: ﾌﾟﾘﾝﾀｰが見つかりません"_qs},
        {{Kind::PrinterRefused, QString(), QString()},
         cannot + u"Office: ﾌﾟﾘﾝﾀｰが印刷を受け付けませんでした"_qs},
        {{Kind::FileNotWritten, u"/out/a.pdf"_qs, u"Permission denied"_qs},
         cannot + u"/out/a.pdf: Permission denied"_qs},
        // The user called it off: nothing to tell.
        {{Kind::Cancelled, QString(), QString()}, QString()},
    };
    // Opening checks whether the printer is usable. Each refusal kind maps to its own text, and a
    // Cancelled refusal says nothing.
    printer.usable = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        printer.refusal = c.refusal;
        messages.shown.clear();
        // An answer is queued only when a message is due, so an unexpected message shows up in the
        // test.
        if (!c.told.isEmpty()) messages.expect(MessageAnswer::Ok);
        PrintDialog& f = openList(10);
        f.show();
        print();
        // Nothing at all reaches the printer.
        EXPECT_TRUE(printer.calls.isEmpty());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(messages.shown, c.told.isEmpty() ? QStringList() : QStringList{c.told});
    }
}

// Cancel pressed while the document is drawn stops it at the next picture
// or list step: the document is called off, never ended, nothing is said,
// and the dialog closes.
TEST_F(PrintDialogTest, CancelWhilePrintingCallsTheDocumentOffAndCloses) {
    const struct {
        const char* what;
        int tab;
        Op pressAt;  // the call during which the user presses Cancel
        // For the list, cancelling during the first NewPage allows at most 3 of them; for the
        // graphs, cancelling during the first Picture allows no second one.
        int most;    // of those calls in all: the list stops at its next step of 100 rows
    } cases[] = {
        {"list", PrintDialog::ListKind, Op::NewPage, 3},
        {"graphs", PrintDialog::GraphKind, Op::Picture, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printer.calls.clear();
        messages.shown.clear();
        PrintDialog& f =
            open(c.tab, makeSet(5000, {11, 13}, Value),
                 {graphPicture(378, 189), graphPicture(378, 189), graphPicture(378, 189)});
        // All 5000 points, so the list runs over many pages.
        if (c.tab == PrintDialog::ListKind) chooseEnd(5000);
        f.show();
        EXPECT_TRUE(f.cancelCommand->isEnabled());
        bool pressed = false;
        printer.onCall = [&](const RecordingPrinter::Call& call) {
            // `pressed` makes Cancel be clicked only once, from inside the first matching printer
            // call.
            if (pressed || call.op != c.pressAt) return;
            pressed = true;
            EXPECT_TRUE(f.cancelCommand->isEnabled()) << "Cancel is dead while printing";
            f.cancelCommand->click();
        };
        print();
        printer.onCall = nullptr;
        ASSERT_TRUE(pressed);
        // The document is aborted exactly once and never ended, and the printer is left with no
        // document open.
        EXPECT_EQ(printer.of(Op::Abort).size(), 1);
        EXPECT_TRUE(printer.of(Op::End).isEmpty()) << "the document went to the printer";
        EXPECT_LE(printer.of(c.pressAt).size(), c.most) << "drawing went on after Cancel";
        EXPECT_FALSE(printer.open);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

// ---- layout ----------------------------------------------------------------

// Texts printed in the bottom margin: the page numbers.
QList<RecordingPrinter::Call> pageNumbers(const RecordingPrinter& p, double bottom) {
    // Content stays above B, so any text at or below it is a page number.
    QList<RecordingPrinter::Call> out;
    for (const auto& c : p.of(Op::Text))
        if (c.y >= bottom) out.append(c);
    return out;
}

TEST_F(PrintDialogTest, ARangeOnOnePagePrintsNoPageNumber) {
    openList(5000);
    chooseEnd(10);
    print();
    EXPECT_TRUE(printer.of(Op::NewPage).isEmpty());
    EXPECT_TRUE(pageNumbers(printer, B).isEmpty());
    EXPECT_EQ(printer.of(Op::End).size(), 1);
}

TEST_F(PrintDialogTest, ARangeOverThreePagesNumbersEachAtTheBottomCentre) {
    openList(5000);
    // 16 lines of information, then 35 rows on page 1, 48 on page 2, 17 on 3.
    print();
    const auto numbers = pageNumbers(printer, B);
    ASSERT_EQ(numbers.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(numbers[k].text, QString::number(k + 1));
        EXPECT_EQ(numbers[k].page, k + 1);
        // A one-digit number 2 mm wide and 4 mm high: x is 104 mm, and y is (277 + 297) / 2 − 2 =
        // 285 mm.
        EXPECT_DOUBLE_EQ(numbers[k].x + 2.0 / 2, 210.0 / 2) << "centred across the page";
        EXPECT_DOUBLE_EQ(numbers[k].y + 4.0 / 2, (B + 297) / 2) << "centred in the margin";
    }
    EXPECT_EQ(printer.of(Op::NewPage).size(), 2);
    EXPECT_EQ(form->printProgressPicture->percent(), 100);

    // Every point once, in the number column; no rule below the bottom limit;
    // each new page starts with its top rule and the header.
    QList<int> points;
    for (const auto& c : printer.of(Op::Text))
        if (c.x == 21 && c.y < B && c.text != u"番号") points.append(c.text.toInt());
    ASSERT_EQ(points.size(), 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(points[i], i + 1);
    for (const auto& c : printer.of(Op::Line)) {
        EXPECT_LE(c.y, B + 1e-9);
        EXPECT_LE(c.y2, B + 1e-9);
    }
    for (int page = 2; page <= 3; ++page) {
        int i = 0;
        while (printer.calls[i].op != Op::NewPage || printer.calls[i].page != page) ++i;
        EXPECT_EQ(printer.calls[i + 1].op, Op::Line);
        EXPECT_DOUBLE_EQ(printer.calls[i + 1].y, T);
        EXPECT_EQ(printer.calls[i + 2].text, u"番号"_qs);
        EXPECT_DOUBLE_EQ(printer.calls[i + 2].y, T);
    }
}

TEST_F(PrintDialogTest, AValueWiderThanItsColumnIsCutNeverWrapped) {
    struct Case {
        double charWidth;
        QString printed;
    };
    // The column is 27 mm; the text must stay narrower than 26 mm.
    const Case cases[] = {{2, u"123456789012"_qs}, {30, u"1"_qs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charWidth);
        printer.calls.clear();
        printer.charWidth = c.charWidth;
        open(PrintDialog::ListKind,
             makeSet(3, {11}, [](int, int point) { return point == 2 ? 1234567890123.45 : 1.0; }));
        chooseEnd(3);
        print();
        // The left margin, the 20 mm number column and the 45 mm date column, then 1 mm inside the
        // first value column.
        const double column = 20 + 20 + 45 + 1;
        QList<RecordingPrinter::Call> cells;
        for (const auto& call : printer.of(Op::Text))
            if (call.x == column) cells.append(call);
        ASSERT_EQ(cells.size(), 4) << "header and three rows, one text each";
        // Index 0 is the header, so index 2 is the row holding the wide value.
        EXPECT_EQ(cells[2].text, c.printed);
        EXPECT_DOUBLE_EQ(cells[2].y - cells[1].y, H) << "the next row follows one row lower";
    }
}

TEST_F(PrintDialogTest, InformationUntickedIsNotPrintedButTheGapRemains) {
    struct Case {
        int kind;
        bool ticked;
        double firstTop;  // top rule of the table, or top of the first picture
    };
    // Unticked, the table or the first picture still starts 5 mm below T. Ticked, 16 lines (list)
    // or 6 lines (graphs) of 4 mm come first.
    const Case cases[] = {
        {PrintDialog::ListKind, false, T + 5},
        {PrintDialog::ListKind, true, T + 16 * 4 + 5},
        {PrintDialog::GraphKind, false, T + 5},
        {PrintDialog::GraphKind, true, T + 6 * 4 + 5},
    };
    for (const Case& c : cases) {
        // The trace key is the kind times ten plus the tick.
        SCOPED_TRACE(c.kind * 10 + c.ticked);
        printer.calls.clear();
        open(c.kind, makeSet(5, {11, 13}, Value), {graphPicture(378, 189), graphPicture(378, 189)});
        if (!c.ticked) form->infoCheck->click();
        print();
        const QStringList texts = printer.texts();
        EXPECT_EQ(texts.contains(SHORT_INFO[2]), c.ticked);
        const Op first = c.kind == PrintDialog::ListKind ? Op::Line : Op::Picture;
        ASSERT_FALSE(printer.of(first).isEmpty());
        EXPECT_DOUBLE_EQ(printer.of(first).first().y, c.firstTop);
    }
}

TEST_F(PrintDialogTest, HiddenChannelsAddNoPictureAndNoProgressStep) {
    // 378 × 189 pixels at 3780 dots a metre: 100 × 50 mm.
    const QImage a = graphPicture(378, 189);
    const QImage c = graphPicture(378, 189, 20);
    // A null image stands for the hidden channel.
    open(PrintDialog::GraphKind, makeSet(5, {11, 13, 14}, Value), {a, QImage(), c});
    printer.calls.clear();
    print();
    const auto pictures = printer.of(Op::Picture);
    const auto frames = printer.of(Op::Rectangle);
    ASSERT_EQ(pictures.size(), 2);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(pictures[0].picture, a);
    EXPECT_EQ(pictures[1].picture, c);
    const double top = T + 6 * 4 + 5;
    for (int k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(pictures[k].x, 20);
        // x2 and y2 hold the picture's width and height. Pictures are stacked with a 5 mm gap, the
        // first starting at 49 mm.
        EXPECT_DOUBLE_EQ(pictures[k].y, top + k * (50 + 5));
        EXPECT_NEAR(pictures[k].x2, 100, 1e-9);
        EXPECT_NEAR(pictures[k].y2, 50, 1e-9);
        EXPECT_DOUBLE_EQ(frames[k].x, pictures[k].x);
        EXPECT_DOUBLE_EQ(frames[k].y, pictures[k].y);
        EXPECT_DOUBLE_EQ(frames[k].x2, pictures[k].x2);
        EXPECT_DOUBLE_EQ(frames[k].y2, pictures[k].y2);
    }
    EXPECT_EQ(printer.of(Op::NewPage).size(), 0);
    EXPECT_TRUE(pageNumbers(printer, B).isEmpty());
}

TEST_F(PrintDialogTest, ProgressCountsOnlyThePicturesPrinted) {
    open(PrintDialog::GraphKind, makeSet(5, {11, 13, 14}, Value),
         {graphPicture(378, 189), QImage(), graphPicture(378, 189)});
    QList<int> seen;
    printer.onCall = [&](const RecordingPrinter::Call& call) {
        if (call.op == Op::Picture || call.op == Op::End)
            seen.append(form->printProgressPicture->percent());
    };
    print();
    // Two pictures are printed, so progress reads 0 at the first, 50 at the second and 100 at the
    // end.
    EXPECT_EQ(seen, (QList<int>{0, 50, 100}));
    EXPECT_EQ(form->printProgressPicture->text(), u"印刷中  100%"_qs);
}

TEST_F(PrintDialogTest, APictureLargerThanThePageShrinksAndOneThatDoesNotFitGoesOver) {
    // 1000 × 600 pixels: 264.6 × 158.8 mm, shrunk to the 170 mm between the
    // margins; the third no longer fits below the second.
    const QImage big = graphPicture(1000, 600);
    open(PrintDialog::GraphKind, makeSet(5, {11, 13, 14}, Value), {big, big, big});
    print();
    const auto pictures = printer.of(Op::Picture);
    ASSERT_EQ(pictures.size(), 3);
    // 600 × 170 / 1000 gives 102 mm of height.
    const double height = 600 * 170.0 / 1000;
    for (const auto& p : pictures) {
        EXPECT_NEAR(p.x2, 170, 1e-9);
        EXPECT_NEAR(p.y2, height, 1e-9);
        EXPECT_LE(p.y + p.y2, B);
    }
    EXPECT_EQ(pictures[1].page, 1);
    // The second picture starts at 49 + 102 + 5 = 156 mm and ends at 258 mm. A third would end at
    // 365 mm, past 277, so it starts page 2 at T.
    EXPECT_DOUBLE_EQ(pictures[1].y, T + 6 * 4 + 5 + height + 5);
    EXPECT_EQ(pictures[2].page, 2);
    EXPECT_DOUBLE_EQ(pictures[2].y, T);
    const auto numbers = pageNumbers(printer, B);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0].text, u"1"_qs);
    EXPECT_EQ(numbers[1].text, u"2"_qs);
}

TEST_F(PrintDialogTest, ALongInformationTextGoesOnOverTheNextPage) {
    openList(10);
    QStringList typed;
    for (int i = 1; i <= 80; ++i) typed.append(QString::number(i));
    form->infoText->setPlainText(typed.join(u'\n'));
    print();
    // 64 lines of 4 mm fit between 20 and 277 mm; the other 16 and the
    // table follow on page 2.
    QList<RecordingPrinter::Call> lines;
    for (const auto& c : printer.of(Op::Text))
        if (c.x == 20) lines.append(c);
    ASSERT_EQ(lines.size(), 80);
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(lines[i].text, typed[i]);
        EXPECT_LE(lines[i].y + 4, B);
        // 20 + 64 × 4 = 276 mm fits on page 1, while a 65th line would end at 280 mm.
        EXPECT_EQ(lines[i].page, i < 64 ? 1 : 2);
    }
    EXPECT_DOUBLE_EQ(lines[64].y, T);
    const auto rules = printer.of(Op::Line);
    ASSERT_FALSE(rules.isEmpty());
    EXPECT_EQ(rules.first().page, 2);
    // The 16 lines on page 2 end at 84 mm, and the table's rule follows after the 5 mm gap.
    EXPECT_DOUBLE_EQ(rules.first().y, T + 16 * 4 + 5);
    const auto numbers = pageNumbers(printer, B);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0].text, u"1"_qs);
    EXPECT_EQ(numbers[1].text, u"2"_qs);
}

TEST_F(PrintDialogTest, AnEmptySetOpensWithEmptyListsAndPrintsTheHeaderOnly) {
    PrintDialog& f = openList(0);
    EXPECT_EQ(f.listStartCombo->count(), 0);
    EXPECT_EQ(f.rangeStart(), 0);
    EXPECT_EQ(f.rangeEnd(), 0);
    EXPECT_EQ(f.infoLines().size(), 6) << "no statistics of no points";
    EXPECT_EQ(f.pageCount(), 1);
    print();
    QStringList cells;
    for (const auto& c : printer.of(Op::Text))
        if (c.y >= T + 6 * 4 + 5) cells.append(c.text);
    EXPECT_EQ(cells,
              (QStringList{u"番号"_qs, u"日時"_qs, u"温度[℃]"_qs, u"湿度[%RH]"_qs, u"備考"_qs}));
    EXPECT_EQ(printer.of(Op::End).size(), 1);
}

TEST_F(PrintDialogTest, ATableWiderThanAPortraitPageIsPrintedAcrossALandscapeOne) {
    struct Case {
        int kind;
        int channels;
        bool landscape;
    };
    // 110 mm of number, date and remarks and 27 mm a channel must fit the
    // 170 mm between the margins of a portrait page.
    const Case cases[] = {
        {PrintDialog::ListKind, 2, false},
        {PrintDialog::ListKind, 3, true},
        {PrintDialog::GraphKind, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        // All the channels share code 11.
        std::vector<int> codes(static_cast<std::size_t>(c.channels), 11);
        open(c.kind, makeSet(5, codes, Value));
        EXPECT_EQ(printer.landscape, c.landscape);
    }
}

}  // namespace
