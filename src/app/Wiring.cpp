/*
 * Ties the shared events object from ApplicationStatus::events() to the main window, the logger
 * panel and the real-time controller. It also installs lambdas as the status queries, window
 * factories, file opener and download canceller that those parts call back through. connectWindows
 * runs the three connect steps in the order main window, panel, real-time, then routes the menu's
 * update to the panel's button. Signal connections use the windows as context and so lapse with
 * them. The installed queries, however, capture the windows by reference, so those windows must
 * outlive every later call of the queries.
 */
#include "app/Wiring.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

#include "app/MainWindow.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "display/DataWindow.h"
#include "display/OverlayWindow.h"
#include "files/DataFile.h"
#include "link/JobRunner.h"
#include "link/LoggerConnection.h"
#include "link/LoggerJobs.h"
#include "link/SerialTransport.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "windows/WindowHelpers.h"

namespace Wiring {

// Only forwards to LoggerJobs::registerJobs.
void registerJobs() {
    LoggerJobs::registerJobs();
}

void connectPanel(LoggerPanel& panel, RealTimeMeasurement& realTime) {
    ApplicationEvents& events = ApplicationStatus::events();
    // Each connection names the panel as its context, so Qt drops it when the panel is destroyed.
    QObject::connect(&events, &ApplicationEvents::updateTarvikInformation, &panel,
                     &LoggerPanel::updateTarvikInformation);
    QObject::connect(&events, &ApplicationEvents::panelEnabled, &panel, &QWidget::setEnabled);
    panel.setRealTime(&realTime);
    // The controller's end closes the port and redraws the panel, measuring
    // or not.
    QObject::connect(&events, &ApplicationEvents::realEnd, &realTime,
                     &RealTimeMeasurement::realEnd);
}

void connectRealTime(RealTimeMeasurement& realTime, MainWindow& main) {
    ApplicationEvents& events = ApplicationStatus::events();
    QObject::connect(&events, &ApplicationEvents::realTimeDataAdd, &realTime,
                     &RealTimeMeasurement::addMeasuredData);
    QObject::connect(&events, &ApplicationEvents::realTimeAnswerUnreadable, &realTime,
                     &RealTimeMeasurement::answerUnreadable);
    // These lambdas hold a reference to the controller, and nothing here removes them, so the
    // controller must outlive any later query call.
    ApplicationStatus::setRealTimeStatusQuery([&realTime] { return realTime.measurementState(); });
    ApplicationStatus::setRealTimeCommOutDateTimeQuery(
        [&realTime] { return realTime.commOutDateTime(); });
    // A new data window is added to the main window before the controller gets it, so every
    // real-time window is already one of the main window's child windows.
    realTime.setDataWindowFactory([&main]() -> DataWindow* {
        auto* form = new DataWindow;
        main.addDataWindow(form);
        return form;
    });
}

void openOverlay(MainWindow& main, const std::shared_ptr<DataSet>& data) {
    // One overlay at a time: asking again brings it forward.
    QMdiArea* area = main.mdiArea();
    OverlayWindow* overlay = nullptr;
    QMdiSubWindow* sub = nullptr;
    // If several sub-windows hold an overlay, the loop keeps the last one found.
    for (QMdiSubWindow* w : area->subWindowList()) {
        if (auto* o = qobject_cast<OverlayWindow*>(w->widget())) {
            overlay = o;
            sub = w;
        }
    }
    if (!overlay) {
        overlay = new OverlayWindow;
        sub = area->addSubWindow(overlay);
        const QSize room = area->viewport()->size();
        // The overlay takes three quarters of the work area, but never less than 640×420. Example:
        // a 1200×800 viewport gives 900×600 at (150, 100). A 600×400 viewport gives 640×420 at (0,
        // 0), because the offsets −20 and −10 are clamped so the top-left corner stays in sight.
        const QSize size(std::max(room.width() * 3 / 4, 640), std::max(room.height() * 3 / 4, 420));
        // Centred in the work area, so that all of it is in sight.
        sub->setGeometry(QRect(QPoint(std::max((room.width() - size.width()) / 2, 0),
                                      std::max((room.height() - size.height()) / 2, 0)),
                               size));
        sub->show();
    }
    // A null data pointer only brings the overlay forward.
    if (data) overlay->showSet(data);
    // A minimized overlay is restored before it is made the active sub-window.
    if (sub->isMinimized()) sub->showNormal();
    area->setActiveSubWindow(sub);
}

void connectMainWindow(MainWindow& main) {
    ApplicationEvents& events = ApplicationStatus::events();
    QObject::connect(&events, &ApplicationEvents::mainWindowEnabled, &main,
                     &MainWindow::setWindowEnabled);
    QObject::connect(&events, &ApplicationEvents::beginBusy, &main, &MainWindow::beginBusy);
    QObject::connect(&events, &ApplicationEvents::endBusy, &main, &MainWindow::endBusy);
    QObject::connect(&events, &ApplicationEvents::updateProgress, &main,
                     &MainWindow::updateProgress);
    QObject::connect(&events, &ApplicationEvents::busyPointer, &main, [](bool busy) {
        // Qt stacks override cursors, so each busy true must be matched by a false, or the busy
        // pointer stays.
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
    QObject::connect(&events, &ApplicationEvents::openDataWindow, &main,
                     &MainWindow::openDataWindow);
    // The main window's own data windows are plain. The real-time factory, by contrast, also adds
    // its windows to the main window.
    main.setDataWindowFactory([] { return new DataWindow; });
    QObject::connect(&events, &ApplicationEvents::openOverlay, &main,
                     [&main](const std::shared_ptr<DataSet>& data) { openOverlay(main, data); });
    main.setDownloadCanceller([] { JobRunner::stopJob(Job::Download); });
    // File › Open and dropped files read data files; each opens its window
    // through openDataWindow above.
    main.setDataFileOpener([&main](const QString& path) {
        // An empty path means asking the user. Cancelling the file dialog gives an empty choice
        // and so NotChosen, which callers can tell apart from Failed.
        const QString chosen = path.isEmpty() ? DataFile::askOpenFileName(&main) : path;
        if (chosen.isEmpty()) return MainWindow::FileOpen::NotChosen;
        return DataFile::openDataFile(chosen, &main) ? MainWindow::FileOpen::Opened
                                                     : MainWindow::FileOpen::Failed;
    });
    // Each timeout of the main window's timer runs one connection check.
    QObject::connect(main.hardCheckTimer(), &QTimer::timeout, &main,
                     [] { LoggerConnection::superviseConnection(); });
    WindowHelpers::setMainWindow(&main);
    // The lambda reads the job runner's transport on each call, not once here.
    ApplicationStatus::setProgressRatioQuery(
        [] { return JobRunner::transport().inputProgressRatio(); });
}

void connectWindows(MainWindow& main, LoggerPanel& panel, RealTimeMeasurement& realTime) {
    connectMainWindow(main);
    connectPanel(panel, realTime);
    connectRealTime(realTime, main);
    // The menu's update is the panel's update button; a disabled button ignores it.
    QObject::connect(&main, &MainWindow::updateRequested, panel.tarvikInfoCommand,
                     &QPushButton::click);
}

}  // namespace Wiring
