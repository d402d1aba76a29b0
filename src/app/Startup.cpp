#include "app/Startup.h"

#include <QApplication>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "link/SystemCodePage.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "platform/TerminalText.h"
#include "platform_widgets/HostBindings.h"
#include "windows/WindowHelpers.h"

int runTarvikControl(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationStatus::appName());
    QApplication::setApplicationVersion(ApplicationStatus::appVersionText());
    QApplication::setWindowIcon(MainWindow::applicationIcon());
    Platform::installHostBindings(ApplicationStatus::appName());

    // A second start ends at once and silently. Where no one can tell, the
    // application runs rather than refuse its user, and says why.
    SingleInstance& single = Platform::singleInstance();
    if (!single.acquire()) return 0;
    if (const QString why = single.uncheckedReason(); !why.isEmpty())
        std::fprintf(stderr,
                     "tarvik-control: starts without knowing whether it is already running: %s\n",
                     TerminalText::escaped(why).constData());

    ApplicationStatus::resetState();
    ApplicationStatus::resetStatusCopies();

    // Commands, responses and names travel in the Japanese code page; without
    // its converter no logger could be read correctly.
    if (!SystemCodePage::isAvailable()) {
        std::fprintf(stderr, "tarvik-control: no converter for the CP932 code page\n");
        return 1;
    }
    Wiring::registerJobs();
    // The one real-time controller of the run, idle until the panel starts it.
    RealTimeMeasurement realTime;
    // The hidden transport that owns the serial port, idle until the first job.
    JobRunner::transport();

    WindowHelpers::fitWindowsOnScreens(&app);
    MainWindow mainWindow;
    QObject::connect(&mainWindow, &MainWindow::closed, &app, &QApplication::quit);
    // The one logger panel of the run; the main window holds it as a child window.
    auto* loggerPanel = new LoggerPanel;
    mainWindow.setLoggerPanel(loggerPanel);
    Wiring::connectWindows(mainWindow, *loggerPanel, realTime);

    mainWindow.show();
    loggerPanel->showPanel();

    ApplicationStatus::loggerConnected = 0;
    ApplicationStatus::newWorkingStatus();
    emit ApplicationStatus::events().updateTarvikInformation();

    const int exitCode = app.exec();
    JobRunner::transport().portClose();
    return exitCode;
}
