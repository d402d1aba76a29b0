/*
 * A fixture base that builds the main window, the logger panel and their wiring against a
 * simulated FTDI driver on a temporary bus folder, for tests that drive the whole application.
 * SetUp installs the simulated bus and then calls the prepareSettings hook, so subclasses can
 * write settings that the main window reads when it is constructed. The hard-check timer is
 * stopped, and run calls supervision itself on each round while it spins the event loop.
 * plugLogger attaches a simulated logger with filled memory and waits until its status has been
 * read; idle, dataWindows and expectInFrontAndTicked are the checks that tests build on. TearDown
 * resets the job runner and destroys the main window before the simulator and the bus.
 */
#pragma once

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

// The whole application as start-up wires it (main window, logger panel, job
// tables, every connection), against the simulated logger on a simulated USB
// bus: what a user sees when they press the panel's download button.
class WholeApplicationTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        clock.step = 16;
        // The temporary bus folder must exist before the driver is made on its path.
        ASSERT_TRUE(bus.isValid());
        driver = std::make_unique<SimulatedFtdiDriver>(bus.path());
        installSimulatedBus(*driver, port);
        // Called after the bus is installed and before MainWindow is constructed, because the main
        // window reads its settings as it is made.
        prepareSettings();
        main = std::make_unique<MainWindow>();
        // The fixture keeps panel only as a raw pointer and never deletes it itself; TearDown
        // destroys just the main window.
        panel = new LoggerPanel;
        main->setLoggerPanel(panel);
        Wiring::connectWindows(*main, *panel, realTime);
        // Supervision is driven by the test, not the timer.
        main->hardCheckTimer()->stop();
        main->show();
        panel->showPanel();
        panel->updateTarvikInformation();
    }

    void TearDown() override {
        // Static job-runner state is cleared first, so that no job from one test carries into the
        // next.
        JobRunner::resetState();
        // Order matters: the main window goes before the simulator, and the simulated bus is
        // removed only after both.
        main.reset();
        sim.reset();
        removeSimulatedBus();
        PlatformTest::TearDown();
    }

    // Settings the main window reads as it is made.
    virtual void prepareSettings() {}

    // Alternates one supervision call and four passes of event processing, checking done() after
    // each round, until done() holds or limitMs of wall time has passed; it returns whether done()
    // held. With the default limit, a condition never met costs eight seconds.
    bool run(const std::function<bool()>& done, int limitMs = 8000) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < limitMs) {
            // Called here on every round because SetUp stopped the timer that would otherwise
            // drive it.
            LoggerConnection::superviseConnection();
            // Several passes let events posted while events were being processed run before done()
            // is checked.
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
            if (done()) return true;
        }
        return false;
    }

    // Idle means the transport has nothing left to send, neither of its timers is running, and the
    // panel is enabled again.
    bool idle() const {
        const SerialTransport& t = JobRunner::transport();
        return t.numberOfRemainder() == 0 && !t.comEndTimer.isActive() &&
               !t.inputTimer.isActive() && panel->isEnabled();
    }

    // Keeps only the sub-windows whose widget is a DataWindow, in subWindowList's default creation
    // order, so the panel's sub-window is skipped.
    QList<DataWindow*> dataWindows() const {
        QList<DataWindow*> forms;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (auto* form = qobject_cast<DataWindow*>(sub->widget())) forms << form;
        return forms;
    }

    // A logger of `points` points, found and read.
    void plugLogger(int points = 2000) {
        // Each call replaces sim with a new simulator of the default model.
        sim = std::make_unique<LoggerSimulator>(SimLoggerModel::QM630_TH);
        ASSERT_TRUE(sim->open()) << sim->errorString().toStdString();
        LoggerSimulator::BusIdentity id;
        id.name = u"logger"_qs;
        // The bus identity gives the name and COM number 3 under which the simulator is found.
        id.com = 3;
        sim->setBusIdentity(id);
        ASSERT_TRUE(sim->attachToBus(bus.path()));
        LoggerSimulator::Recording rec;
        rec.points = points;
        rec.start = QDateTime(QDate(2026, 12, 1), QTime(10, 0, 0));
        rec.interval = 10;
        ASSERT_TRUE(sim->fillMemory(rec));
        // Waits until the application holds a status whose recorded point count equals points, so
        // every test starts from a known status.
        ASSERT_TRUE(run([&] {
            return idle() && ApplicationStatus::hasCurrentStatus() &&
                   ApplicationStatus::currentStatus().recordedPoints() == points;
        }));
    }

    // The window is the work area's front and active one, and the window
    // menu ticks it alone, in the first place.
    void expectInFrontAndTicked(DataWindow* form) {
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(main->mdiArea()->currentSubWindow(), sub);
        // StackingOrder puts the topmost window last, so the window has to be both current and on
        // top.
        EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), sub);
        // The check timer's slot is called directly instead of waiting for the timer, so the menu
        // is up to date before it is read.
        main->onWindowCheckTimerTimeout();
        QStringList ticked;
        // Only visible, checked actions of that object name count; exactly one may be ticked, and
        // its text is "1 " followed by the window's title.
        for (QAction* slot : main->findChildren<QAction*>(u"MENU_TOOL_WINDOW_OpenDataForm"_qs))
            if (slot->isVisible() && slot->isChecked()) ticked << slot->text();
        EXPECT_EQ(ticked, QStringList{u"1 "_qs + form->windowTitle()});
    }

    QTemporaryDir bus;
    std::unique_ptr<SimulatedFtdiDriver> driver;
    QtSerialPort port;
    std::unique_ptr<LoggerSimulator> sim;
    RealTimeMeasurement realTime;
    std::unique_ptr<MainWindow> main;
    LoggerPanel* panel = nullptr;
};
