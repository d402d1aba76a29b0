/*
 * Drives the whole application against the simulated logger through the panel's download button,
 * then checks the data windows, message boxes and progress window that follow. Each test plugs the
 * logger, clicks `logCommand[1]`, and lets `run` turn events until the application is idle and the
 * expected state holds. File dialogs and message boxes are answered from queues filled before the
 * click that opens them: `fileDialogs.answers` for paths, and `messages.expect` or
 * `messages.fallback` for boxes. A queue left unused or run short shows up in the checks on
 * `messages`.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

#include "LoggerSimulator.h"
#include "SimulatedBusSetup.h"
#include "WholeApplicationTest.h"
#include "app/MainWindow.h"
#include "app/ProgressWindow.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"
#include "display/DataWindow.h"
#include "display_controls/PointList.h"
#include "link/JobRunner.h"
#include "link/LoggerConnection.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "platform/Platform.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"
#include "support/TestPlatform.h"

namespace {

class DownloadWindowTest : public WholeApplicationTest {};

// Waits for both the data window and the status reporting `Downloaded`, because either can arrive
// first.
TEST_F(DownloadWindowTest, DownloadButtonOpensTheRecordingInTimeOrderAndMarksItDownloaded) {
    ASSERT_NO_FATAL_FAILURE(plugLogger());
    ASSERT_TRUE(panel->logCommand[1]->isEnabled());
    panel->logCommand[1]->click();
    ASSERT_TRUE(run([&] {
        return idle() && !dataWindows().isEmpty() &&
               ApplicationStatus::currentStatus().download == DownloadState::Downloaded;
    }));

    ASSERT_EQ(dataWindows().size(), 1);
    const std::shared_ptr<DataSet> data = dataWindows().first()->baseData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 2000);
    EXPECT_EQ(data->dataValueCount(), 3);
    // Indices are 1-based here, so the loop starts at 2 and compares each point's date with the
    // one before. Equal dates fail as well as reversed ones.
    for (int i = 2; i <= data->size(); ++i)
        ASSERT_LT(data->recDate->baseValue(i - 1).toDouble(),
                  data->recDate->baseValue(i).toDouble())
            << i;
    EXPECT_FALSE(main->isBusy());
    EXPECT_TRUE(messages.shown.isEmpty());
    // The port is opened only for the download; it must be closed again once the job ends.
    EXPECT_FALSE(Platform::serialPort().isOpen());
    DataWindow& window = *dataWindows().first();
    EXPECT_EQ(window.pointList()->rowCount(), 2000);

    // Saved from the window's button and opened again from the menu: the new
    // window lists the same points.
    QTemporaryDir dir;
    // The same path answers the save dialog and then the open dialog, so the second window reads
    // back exactly the file the first one wrote.
    const QString path = dir.filePath(u"download.csv"_qs);
    fileDialogs.answers = QStringList{path};
    window.fileSaveCommand()->click();
    EXPECT_TRUE(data->fileSaveFlag);
    fileDialogs.answers = QStringList{path};
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    ASSERT_EQ(dataWindows().size(), 2);
    const QAbstractItemModel& saved = *window.pointList()->model();
    const QAbstractItemModel& read = *dataWindows().last()->pointList()->model();
    ASSERT_EQ(read.rowCount(), saved.rowCount());
    ASSERT_EQ(read.columnCount(), saved.columnCount());
    // Every 199th row is compared across all columns: rows 0, 199, …, 1990, which is 11 of the
    // 2000 rows.
    for (int r = 0; r < saved.rowCount(); r += 199)
        for (int c = 0; c < saved.columnCount(); ++c)
            EXPECT_EQ(read.index(r, c).data(), saved.index(r, c).data()) << r << ',' << c;
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A window filled while the application is busy, from a download, from
// File › Open or from a dropped file, ends in front and active, and the
// window menu ticks it; the panel, active before, stays behind it.
TEST_F(DownloadWindowTest, ADataWindowOpenedWhileBusyEndsInFrontAndTicked) {
    plugLogger();
    // The panel is made active before each of the three openings, so each check shows the new
    // window taking the front from the panel.
    main->mdiArea()->setActiveSubWindow(main->loggerPanelWindow());
    panel->logCommand[1]->click();
    ASSERT_TRUE(run([&] {
        return idle() && !dataWindows().isEmpty() &&
               ApplicationStatus::currentStatus().download == DownloadState::Downloaded;
    }));
    ASSERT_EQ(dataWindows().size(), 1);
    expectInFrontAndTicked(dataWindows().last());

    QTemporaryDir dir;
    const QString path = dir.filePath(u"download.csv"_qs);
    fileDialogs.answers = QStringList{path};
    dataWindows().last()->fileSaveCommand()->click();

    main->mdiArea()->setActiveSubWindow(main->loggerPanelWindow());
    fileDialogs.answers = QStringList{path};
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    ASSERT_EQ(dataWindows().size(), 2);
    expectInFrontAndTicked(dataWindows().last());

    main->mdiArea()->setActiveSubWindow(main->loggerPanelWindow());
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(path)});
    // Hands the MIME data straight to the main window, the same path a drop would take, without a
    // real drag.
    main->openDroppedFiles(&drop);
    ASSERT_EQ(dataWindows().size(), 3);
    expectInFrontAndTicked(dataWindows().last());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A download that fails, the cable pulled out or the logger falling silent,
// tells so with its progress window gone: the box is never hidden behind it.
// The failure's word comes first, as users quote it, then what to check.
TEST_F(DownloadWindowTest, AFailedDownloadsMessageIsNotHiddenBehindTheProgressWindow) {
    // Each case pairs a fault with the single box text it must produce. That text is the failure's
    // word, a CR LF, and then the catalogue's advice.
    const struct {
        const char* fault;
        std::function<void(LoggerSimulator&)> strike;
        QString message;
    } cases[] = {
        {"cable pulled out",
         [](LoggerSimulator& l) {
             l.vanish();
             l.unplug();
         },
         u"ComPortError\r\n"_qs + catalogue().LANG_0132()},
        {"logger silent", [](LoggerSimulator& l) { l.silenceNext(5); },
         u"TimeOut\r\n"_qs + catalogue().LANG_0131()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        plugLogger();
        int blocks = 0;
        QObject::connect(sim.get(), &LoggerSimulator::commandReceived, listeners.get(),
                         [&](const QString& line) {
                             // Strikes on the second block command ("21"), so the download is
                             // already under way and its progress window is up when the fault
                             // hits.
                             if (line.startsWith(u"21"_qs) && ++blocks == 2) c.strike(*sim);
                         });
        QStringList boxes;
        QList<bool> progressShown;
        QList<bool> busy;
        // Records, for each box as it is shown, whether the progress window was visible and
        // whether the main window was busy. Every box is answered with Ok.
        messages.fallback = [&](const QString& text, MessageButtons) {
            boxes << text;
            progressShown << (main->progressWindow() && main->progressWindow()->isVisible());
            busy << main->isBusy();
            return MessageAnswer::Ok;
        };
        panel->logCommand[1]->click();
        ASSERT_TRUE(run([&] { return !boxes.isEmpty() && idle() && !main->isBusy(); }));

        // Exactly one box per failure; a second box, or a different word, fails the case.
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_EQ(progressShown, QList<bool>{false}) << "the progress window was over the box";
        EXPECT_EQ(busy, QList<bool>{false});
        EXPECT_FALSE(main->progressRatioTimer()->isActive());
        EXPECT_TRUE(main->isWindowEnabled());
        EXPECT_TRUE(dataWindows().isEmpty());
        EXPECT_FALSE(sim->downloaded());

        // Clears the hook, unplugs, and waits until the application sees no logger before dropping
        // the simulator. The next case's `plugLogger` then starts from a disconnected application.
        messages.fallback = nullptr;
        sim->unplug();
        ASSERT_TRUE(run([&] { return ApplicationStatus::loggerConnected == 0 && idle(); }));
        sim.reset();
    }
}

// Cancel on the progress window stops the download after the block under
// way: nothing marks the memory downloaded, no window opens, nothing is
// reported, and the panel reads the logger again as usual.
TEST_F(DownloadWindowTest,
       CancelOnTheProgressWindowStopsTheDownloadAndLeavesTheMemoryNotDownloaded) {
    // 15000 points make the download run over many block commands, so Cancel arrives well before
    // the end.
    ASSERT_NO_FATAL_FAILURE(plugLogger(15000));
    QStringList sent;
    QObject::connect(sim.get(), &LoggerSimulator::commandReceived, listeners.get(),
                     [&](const QString& line) { sent << line.left(2); });
    panel->logCommand[1]->click();
    // Waits for at least two block commands and a visible progress window, so the cancel lands in
    // the middle of the transfer.
    ASSERT_TRUE(run([&] {
        return sent.count(u"21"_qs) >= 2 && main->progressWindow() &&
               main->progressWindow()->isVisible();
    }));
    QPushButton* cancel = main->progressWindow()->cancelButton;
    ASSERT_TRUE(cancel->isVisible());
    ASSERT_TRUE(cancel->isEnabled());
    EXPECT_EQ(cancel->text(), catalogue().LANG_Cancel());
    // The block count at the moment of the click; one more block is allowed, for the block already
    // under way.
    const qsizetype blocksAtCancel = sent.count(u"21"_qs);
    cancel->click();
    ASSERT_TRUE(run([&] { return idle() && !main->isBusy(); }));
    // Let anything the stop might still send arrive.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();

    EXPECT_LE(sent.count(u"21"_qs), blocksAtCancel + 1) << "the download went on after Cancel";
    // Fewer than 15 block commands in all, so the download did not run on to the end.
    EXPECT_LT(sent.count(u"21"_qs), 15);
    EXPECT_FALSE(sent.contains(u"48"_qs)) << "the memory was marked downloaded";
    EXPECT_FALSE(sim->downloaded());
    EXPECT_TRUE(dataWindows().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(main->progressWindow()->isVisible());
    EXPECT_FALSE(main->progressRatioTimer()->isActive());
    EXPECT_TRUE(main->isWindowEnabled());
    EXPECT_FALSE(Platform::serialPort().isOpen());

    // 更新 reads the status as on any other day.
    const qsizetype before = sent.size();
    ASSERT_TRUE(panel->tarvikInfoCommand->isEnabled());
    panel->tarvikInfoCommand->click();
    ASSERT_TRUE(run([&] { return sent.size() > before && idle(); }));
    // The update must send "49" after the cancel, so the logger can be read again and is not left
    // refusing.
    EXPECT_TRUE(sent.mid(before).contains(u"49"_qs));
    EXPECT_TRUE(messages.shown.isEmpty());
    // The recording is still there and still not marked downloaded, so a later download can take
    // it whole.
    EXPECT_EQ(ApplicationStatus::currentStatus().recordedPoints(), 15000);
    EXPECT_NE(ApplicationStatus::currentStatus().download, DownloadState::Downloaded);
    EXPECT_FALSE(sim->downloaded());
    EXPECT_TRUE(dataWindows().isEmpty());
}

// Quitting asks for every unsaved window before any closes: Cancel at the
// second stops the quit with both windows open and their data whole, the
// first one saved as it was answered; the next quit asks only for the second.
TEST_F(DownloadWindowTest, CancelWhileQuittingKeepsEveryWindowAndItsData) {
    ASSERT_NO_FATAL_FAILURE(plugLogger());
    // Two downloads of the same recording, each waiting for its own window, so that two unsaved
    // windows are open.
    for (int n = 1; n <= 2; ++n) {
        panel->logCommand[1]->click();
        ASSERT_TRUE(run([&] { return idle() && !main->isBusy() && dataWindows().size() == n; }));
    }
    const QList<DataWindow*> windows = dataWindows();
    ASSERT_EQ(windows.size(), 2);
    const std::shared_ptr<DataSet> first = windows[0]->baseData();
    const std::shared_ptr<DataSet> second = windows[1]->baseData();
    ASSERT_FALSE(first->fileSaveFlag);
    ASSERT_FALSE(second->fileSaveFlag);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"first.csv"_qs);
    // The path answers the save dialog opened by the Yes. Yes goes to the first window's question
    // and Cancel to the second's, in the order they are asked.
    fileDialogs.answers = QStringList{path};
    messages.expect(MessageAnswer::Yes);
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(messages.shown.size(), 2);
    // Both questions offer Yes, No and Cancel; a two-button box would leave no way to stop the
    // quit.
    EXPECT_EQ(messages.buttonsShown,
              (QList<MessageButtons>{MessageButtons::YesNoCancel, MessageButtons::YesNoCancel}));
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(dataWindows(), windows) << "a window closed although the quit was cancelled";
    for (DataWindow* w : windows) EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(windows[0]->baseData(), first);
    EXPECT_EQ(windows[1]->baseData(), second);
    EXPECT_EQ(first->size(), 2000);
    EXPECT_EQ(second->size(), 2000);
    EXPECT_TRUE(first->fileSaveFlag) << "the first window's Yes saved it";
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(second->fileSaveFlag);

    // Closing the second window on its own asks again.
    messages.expect(MessageAnswer::Cancel);
    // Closing the second window alone asks again, and this Cancel keeps it open.
    EXPECT_FALSE(windows[1]->close());
    EXPECT_EQ(messages.shown.size(), 3);

    // Only the second window is still unsaved, so a single No lets the quit go through. The fourth
    // box is the last one, and the answer queue ends up empty.
    messages.expect(MessageAnswer::No);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(messages.shown.size(), 4) << "only the unsaved window is asked";
    EXPECT_TRUE(messages.answers.isEmpty());
}

}  // namespace
