#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "LoggerSimulator.h"
#include "WholeApplicationTest.h"
#include "app/MainWindow.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "data/DataKind.h"
#include "data/DataSet.h"
#include "data/SummaryReport.h"
#include "display/DataWindow.h"
#include "display/OverlayPicture.h"
#include "display/OverlayWindow.h"
#include "display/SummaryPage.h"
#include "logger_ui/LoggerPanel.h"
#include "platform/Platform.h"
#include "platform_print/QtPrinter.h"
#include "print/PrintDialog.h"

namespace {

// What a user does to compare two recordings of one logger: download both,
// lay them over each other, read the summary and print it into a PDF.
class CompareRecordingsTest : public WholeApplicationTest {
  protected:
    // Downloads what the logger holds into a new data window.
    DataWindow* download() {
        const int before = static_cast<int>(dataWindows().size());
        panel->logCommand[1]->click();
        if (!run([&] { return idle() && dataWindows().size() > before; })) return nullptr;
        return dataWindows().last();
    }

    // A new recording in the logger's memory, read by the panel.
    bool record(int points, int intervalSeconds, const QDateTime& start) {
        LoggerSimulator::Recording rec;
        rec.points = points;
        rec.start = start;
        rec.interval = intervalSeconds;
        if (!sim->fillMemory(rec)) return false;
        panel->tarvikInfoCommand->click();
        return run([&] {
            return idle() && ApplicationStatus::currentStatus().recordedPoints() == points;
        });
    }

    OverlayWindow* overlay() const {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (auto* o = qobject_cast<OverlayWindow*>(sub->widget())) return o;
        return nullptr;
    }
};

TEST_F(CompareRecordingsTest, TwoDownloadsOverlaidTheirSummaryAndTheSummaryPrinted) {
    ASSERT_NO_FATAL_FAILURE(plugLogger(600));
    DataWindow* lastWeek = download();
    ASSERT_NE(lastWeek, nullptr);
    ASSERT_TRUE(record(300, 20, QDateTime(QDate(2026, 12, 8), QTime(9, 0, 0))));
    DataWindow* thisWeek = download();
    ASSERT_NE(thisWeek, nullptr);
    ASSERT_NE(thisWeek, lastWeek);

    // The window menu's overlay takes both, each temperature in a colour of
    // its own, laid from its own start.
    QAction* open = main->findChild<QAction*>(u"MENU_TOOL_WINDOW_OVERLAY"_qs);
    ASSERT_NE(open, nullptr);
    open->trigger();
    QCoreApplication::processEvents();
    OverlayWindow* o = overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->overlay().setCount(), 2);
    o->setQuantity(DataKind::kindUnit(11));
    o->startOption()->click();
    QStringList legend;
    for (const int line : o->overlay().drawnLines())
        legend << overlayLegendText(o->overlay(), line);
    EXPECT_GE(legend.size(), 2);
    EXPECT_TRUE(legend.join(u'\n').contains(u"2026/12/08 09:00:00"_qs))
        << legend.join(u'\n').toStdString();
    EXPECT_TRUE(o->lastDrawing().plotted);

    // The summary page of this week's recording.
    thisWeek->mainTabStrip()->setCurrentIndex(2);
    const DataSummary::Summary& summary = thisWeek->summaryPage()->summary();
    EXPECT_EQ(summary.points, 300);
    EXPECT_DOUBLE_EQ(summary.intervalSeconds, 20);
    ASSERT_FALSE(summary.channels.empty());
    ASSERT_TRUE(summary.channels[0].meanKineticTemperature);

    // Printed from the summary page into a PDF, the summary stands in it.
    QTemporaryDir out;
    QtPrinter pdf(u"Tarvik Control"_qs);
    Platform::setPrinter(&pdf);
    ASSERT_TRUE(pdf.setCurrentPrinter(u"PDF"_qs));
    const QString path = out.filePath(u"this-week.pdf"_qs);
    fileDialogs.answers = {path};
    bool ticked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ticked = dialog->summaryCheck->isChecked();
        dialog->okCommand->click();
    });
    thisWeek->printOutCommand()->click();
    Platform::setPrinter(&printer);
    EXPECT_TRUE(ticked);
    ASSERT_TRUE(QFileInfo::exists(path));
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_qs);
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess text;
    text.start(pdftotext, {path, u"-"_qs});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(catalogue().LANG_0242())) << printed.toStdString();
}

}  // namespace
