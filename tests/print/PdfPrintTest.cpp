#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "PrintTestSupport.h"
#include "data/SummaryReport.h"
#include "platform/Platform.h"
#include "platform_print/QtPrinter.h"

namespace {

using namespace PrintTestSupport;

// Printing through the host binding into its PDF entry; the pages are then
// rendered by poppler's pdftoppm and looked at.
class PdfPrintTest : public PdfHostTest {
  protected:
    static constexpr int DPI = 100;

    void SetUp() override {
        PdfHostTest::SetUp();
        pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    }

    // Prints through the dialog into `name` in the output folder.
    void printToPdf(int tab, std::shared_ptr<DataSet> data, const QList<QImage>& images, int end,
                    const QString& name) {
        form = std::make_unique<PrintDialog>();
        form->prepare(tab, images, data);
        if (end > 0) form->listEndCombo->setCurrentIndex(end - 1);
        fileDialogs.answers = {out.filePath(name)};
        form->okCommand->click();
    }

    // Every page of the PDF as an image of DPI dots an inch, without
    // smoothing so that a fine rule lands on whole dots.
    QList<QImage> render(const QString& pdf) {
        const QString prefix = out.filePath(u"page"_qs);
        QProcess p;
        p.start(pdftoppm, {u"-r"_qs, QString::number(DPI), u"-aa"_qs, u"no"_qs, u"-aaVector"_qs,
                           u"no"_qs, u"-png"_qs, pdf, prefix});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QList<QImage> pages;
        const QStringList files =
            QDir(out.path()).entryList({u"page-*.png"_qs}, QDir::Files, QDir::Name);
        for (const QString& f : files) pages.append(QImage(out.filePath(f)));
        return pages;
    }

    static int dots(double mm) { return static_cast<int>(std::lround(mm / 25.4 * DPI)); }

    // Whether a dark dot lies within one dot of (x, y) millimetres.
    static bool darkNear(const QImage& page, double xMm, double yMm) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(page.pixel(dots(xMm) + dx, dots(yMm) + dy)) < 100) return true;
        return false;
    }
    static bool whiteAround(const QImage& page, double xMm, double yMm) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(page.pixel(dots(xMm) + dx, dots(yMm) + dy)) < 250) return false;
        return true;
    }

    QString pdftoppm;
};

TEST_F(PdfPrintTest, AListOfThreeHundredPointsIsARuledTableOverItsPages) {
    auto data = makeSet(300, {11}, [](int, int point) { return 20 + point % 7 * 0.5; });
    printToPdf(PrintDialog::ListKind, data, {}, 300, u"list"_qs);

    ASSERT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_TRUE(fileDialogs.calls[0].save);
    EXPECT_EQ(fileDialogs.calls[0].proposedName, u"AB12_170125_093000.pdf"_qs);
    ASSERT_EQ(fileDialogs.calls[0].filters.size(), 1);
    EXPECT_EQ(fileDialogs.calls[0].filters[0].pattern, u"*.pdf"_qs);
    const QString pdf = out.filePath(u"list.pdf"_qs);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "the missing extension is added";

    // The pages the layout makes with this font: 11 lines of information, the
    // gap, then header and rows, a header again on every new page.
    const double text = host->textHeight(u"A"_qs);
    const double row = 1.3 * text;
    const double bottom = 297 - 20;
    double y = 20 + 11 * text + 5 + row;
    int pages = 1;
    for (int i = 1; i <= 300; ++i) {
        if (y + row >= bottom) {
            ++pages;
            y = 20 + row;
        }
        y += row;
    }
    ASSERT_GT(pages, 2);

    const QList<QImage> rendered = render(pdf);
    ASSERT_EQ(rendered.size(), pages);
    const QImage& second = rendered[1];
    ASSERT_EQ(second.width(), dots(210));
    // Page 2: the top rule at the top margin, the table's left rule down the
    // left margin, and nothing left of it.
    EXPECT_TRUE(darkNear(second, 50, 20));
    EXPECT_TRUE(darkNear(second, 130, 20));
    for (double at : {60.0, 120.0, 200.0}) {
        EXPECT_TRUE(darkNear(second, 20, at)) << at;
        EXPECT_TRUE(darkNear(second, 40, at)) << at << " mm: the rule after the number";
        EXPECT_TRUE(whiteAround(second, 10, at)) << at;
    }
}

TEST_F(PdfPrintTest, AGraphPageShowsEachPictureInvertedInItsFrame) {
    auto data = makeSet(50, {11, 13, 14}, [](int, int point) { return point; });
    // 600 × 150 dots at 96 dpi: 158.75 × 39.69 mm, a 10-dot cyan band across.
    const QImage picture = graphPicture(600, 150, 10);
    printToPdf(PrintDialog::GraphKind, data, {picture, picture, picture}, 0, u"graph.pdf"_qs);
    const QString pdf = out.filePath(u"graph.pdf"_qs);
    ASSERT_TRUE(QFileInfo::exists(pdf));

    const QList<QImage> rendered = render(pdf);
    ASSERT_EQ(rendered.size(), 1);
    const QImage& page = rendered[0];
    const double width = 600 / 3.78;
    const double height = 150 / 3.78;
    const double first = 20 + 6 * host->textHeight(u"A"_qs) + 5;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const double top = first + k * (height + 5);
        const QColor band = page.pixelColor(dots(20 + width / 2), dots(top + height / 2));
        EXPECT_GT(band.red(), 200) << "cyan inverted is red";
        EXPECT_LT(band.green(), 60);
        EXPECT_LT(band.blue(), 60);
        EXPECT_TRUE(whiteAround(page, 20 + width / 2, top + height / 4)) << "black inverted";
        EXPECT_TRUE(darkNear(page, 20, top + height / 4)) << "the frame's left side";
        EXPECT_TRUE(darkNear(page, 20 + width, top + height / 4)) << "the frame's right side";
        EXPECT_TRUE(whiteAround(page, 20 + width + 5, top + height / 2));
    }
}

TEST_F(PdfPrintTest, ATickedSummaryIsPrintedWithTheInformation) {
    // A fridge that went warm twice over a 10 °C limit.
    auto data = makeSet(60, {11}, [](int, int point) {
        return (point >= 10 && point < 15) || point == 40 ? 12.5 : 5.0;
    });
    DataSummary::Options options;
    options.limits[1] = {10.0, 2.0};
    form = std::make_unique<PrintDialog>();
    const DataSummary::Summary summed = DataSummary::summarise(*data, options);
    form->setSummary(summed, true);
    form->prepare(PrintDialog::GraphKind, {graphPicture(600, 150)}, data);
    ASSERT_TRUE(form->summaryCheck->isChecked());
    const QStringList summary = SummaryReport::printLines(summed);
    ASSERT_FALSE(summary.isEmpty());
    const QString shown = form->infoText->toPlainText();
    for (const QString& line : summary) EXPECT_TRUE(shown.contains(line)) << line.toStdString();

    // Taken off again, the text is the information alone.
    form->summaryCheck->click();
    EXPECT_FALSE(form->infoText->toPlainText().contains(summary.back()));
    form->summaryCheck->click();

    const QString pdf = out.filePath(u"summary.pdf"_qs);
    fileDialogs.answers = {pdf};
    form->okCommand->click();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_qs);
    ASSERT_FALSE(pdftotext.isEmpty());
    QProcess p;
    p.start(pdftotext, {u"-layout"_qs, pdf, u"-"_qs});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Blanks as the PDF's text layer lays them out: compared without them.
    QString printed = QString::fromUtf8(p.readAllStandardOutput());
    printed.remove(u' ');
    for (const QString& line : summary) {
        QString expected = line;
        expected.remove(u' ');
        EXPECT_TRUE(printed.contains(expected)) << line.toStdString();
    }
}

}  // namespace
