/*
 * Drives the host printer binding on its PDF entry, which SetUp selects before each test, with
 * files written into a temporary folder. Names for the PDF come from the fixture's scripted file
 * dialogs: each answer queued in `fileDialogs.answers` is taken by one save dialog, and each
 * dialog is logged in `fileDialogs.calls`. The tests cover the printer list, page size and text
 * metrics, and then a full run of beginDocument, printText and endDocument.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/Platform.h"
#include "platform_print/QtPrinter.h"
#include "support/TestPlatform.h"

namespace {

// The host printer on its PDF entry; file names come from the scripted dialogs.
class PrinterTest : public PlatformTest {
  protected:
    // Both asserts stop the test at once, so every test starts with a usable folder and with PDF
    // as the current printer.
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(host.setCurrentPrinter(u"PDF"_qs));
    }

    QTemporaryDir dir;
    QtPrinter host{u"Tarvik Control"_qs};
};

TEST_F(PrinterTest, TheSystemPrintersAreListedWithThePdfEntryLast) {
    const QStringList names = host.printerNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), u"PDF"_qs);
    for (const QString& system : QPrinterInfo::availablePrinterNames())
        EXPECT_TRUE(names.contains(system));
    // A name that is not listed is refused, and the current printer stays as it was.
    EXPECT_FALSE(host.setCurrentPrinter(u"no such printer"_qs));
    EXPECT_EQ(host.currentPrinterName(), u"PDF"_qs);

    // Without a choice: the system's default, else its first, else the PDF entry.
    const QtPrinter fresh(u"Tarvik Control"_qs);
    QString expected = QPrinterInfo::defaultPrinterName();
    // On a host without system printers the list holds only the PDF entry, so its first name is
    // PDF.
    if (expected.isEmpty()) expected = names.first();
    EXPECT_EQ(fresh.currentPrinterName(), expected);
}

TEST_F(PrinterTest, ThePdfPageIsA4InMillimetresEitherWayRound) {
    // To a whole dot of 300 dpi or so.
    EXPECT_NEAR(host.pageWidth(), 210, 0.25);
    EXPECT_NEAR(host.pageHeight(), 297, 0.25);
    host.setLandscape(true);
    EXPECT_NEAR(host.pageWidth(), 297, 0.25);
    EXPECT_NEAR(host.pageHeight(), 210, 0.25);
}

TEST_F(PrinterTest, TextSizesFollowTheFontSize) {
    host.setFontSize(10.5);
    const double height = host.textHeight(u"A"_qs);
    // 10.5 points are 3.7 mm; the line height is a little more.
    EXPECT_GT(height, 3.7);
    EXPECT_LT(height, 6);
    const double one = host.textWidth(u"0"_qs);
    EXPECT_GT(one, 0.5);
    // Widths add up: four zeros measure four times one zero, to within 0.05 mm.
    EXPECT_NEAR(host.textWidth(u"0000"_qs), 4 * one, 0.05);
    host.setFontSize(21);
    // Doubling the size from 10.5 to 21 points doubles the line height, to within 0.3 mm.
    EXPECT_NEAR(host.textHeight(u"A"_qs), 2 * height, 0.3);
}

TEST_F(PrinterTest, ACancelledFileDialogBeginsNoDocument) {
    // The scripted dialog answers with no name, which stands for the user cancelling it.
    fileDialogs.answers = {QString()};
    EXPECT_FALSE(host.beginDocument(u"AB12_170125_093000"_qs));
    ASSERT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_EQ(fileDialogs.calls[0].title, u"Tarvik Control"_qs);
    // The dialog's title is the name given to the constructor, and the proposed file name is the
    // document name with .pdf added.
    EXPECT_EQ(fileDialogs.calls[0].proposedName, u"AB12_170125_093000.pdf"_qs);
    // With no document begun, printing and ending fail as well.
    EXPECT_FALSE(host.printText(u" "_qs));
    EXPECT_FALSE(host.endDocument());
}

TEST_F(PrinterTest, TheChosenFileGetsItsExtensionUnlessThatWouldReplaceAnother) {
    struct Case {
        const char* chosen;
        const char* existing;  // a file already there, or null
        const char* written;
    };
    // "a" gets .pdf added. "b.PDF" already ends in the extension in any case and is kept. "c"
    // stays bare because c.pdf already exists and would otherwise be replaced.
    const Case cases[] = {
        {"a", nullptr, "a.pdf"},
        {"b.PDF", nullptr, "b.PDF"},
        {"c", "c.pdf", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Opening for writing creates an empty file under that name.
        if (c.existing) {
            QFile f(dir.filePath(QString::fromLatin1(c.existing)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        fileDialogs.answers = {dir.filePath(QString::fromLatin1(c.chosen))};
        ASSERT_TRUE(host.beginDocument(u"doc"_qs));
        EXPECT_TRUE(host.printText(u"x"_qs));
        EXPECT_TRUE(host.endDocument());
        EXPECT_EQ(host.pdfFileName(), dir.filePath(QString::fromLatin1(c.written)));
        // A size above zero shows that the document was written into that file, not only named.
        EXPECT_GT(QFileInfo(host.pdfFileName()).size(), 0);
    }
}

TEST_F(PrinterTest, PrintingMovesToTheNextLineAndCountsPages) {
    fileDialogs.answers = {dir.filePath(u"pages.pdf"_qs)};
    ASSERT_TRUE(host.beginDocument(u"doc"_qs));
    // A change of printer is refused even when it names the current one.
    EXPECT_FALSE(host.setCurrentPrinter(u"PDF"_qs)) << "not while a document is open";
    EXPECT_EQ(host.pageNumber(), 1);
    host.setPosition(20, 30);
    EXPECT_TRUE(host.printText(u"印刷"_qs));
    // After a line is printed, x returns to 0 and y moves down by that text's height: from 30 to
    // 30 plus the height.
    EXPECT_DOUBLE_EQ(host.positionX(), 0);
    EXPECT_DOUBLE_EQ(host.positionY(), 30 + host.textHeight(u"印刷"_qs));
    host.newPage();
    EXPECT_EQ(host.pageNumber(), 2);
    // A new page starts again at the top, and the page count goes from 1 to 2.
    EXPECT_DOUBLE_EQ(host.positionY(), 0);
    EXPECT_TRUE(host.endDocument());
    EXPECT_GT(QFileInfo(host.pdfFileName()).size(), 0);
}

}  // namespace
