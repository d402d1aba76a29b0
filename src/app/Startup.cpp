#include "app/Startup.h"

#include <QApplication>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/SystemCodePage.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "platform/TerminalText.h"
#include "platform_widgets/HostBindings.h"
#include "windows/WindowHelpers.h"

namespace {

// --help and --version answer without a display: before the window system.
// Anything else on the command line is no option of ours.
int answerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version") {
            std::printf("tarvik-control %s\n%s",
                        ApplicationStatus::releaseVersion().toUtf8().constData(),
                        ApplicationStatus::licenceNotice().toUtf8().constData());
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::printf(
                "Usage: tarvik-control [--help | --version]\n\n"
                "Sets up Tarvik and Dovra USB data loggers, downloads their records and shows,\n"
                "saves and prints them. The command-line tool is tarvik-cli.\n");
            return 0;
        }
    }
    return -1;
}

}  // namespace

int runTarvikControl(int argc, char** argv) {
    if (const int answered = answerCommandLine(argc, argv); answered >= 0) return answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationStatus::appName());
    QApplication::setApplicationVersion(ApplicationStatus::releaseVersion());
    QApplication::setWindowIcon(MainWindow::applicationIcon());
    Platform::installHostBindings(ApplicationStatus::appName());
    // The language is the user's or the desktop's; Qt's own dialogs follow it.
    setCatalogueLanguage(ApplicationStatus::interfaceLanguage());
    if (catalogue().language() == Language::Japanese) Platform::installWindowSystemTranslation();

    // A second start ends at once and silently. Where no one can tell, the
    // application runs rather than refuse its user, and says why.
    SingleInstance& single = Platform::singleInstance();
    if (!single.acquire()) return 0;
    if (const QString notice = single.notice(); !notice.isEmpty())
        std::fprintf(stderr, "tarvik-control: %s\n", TerminalText::escaped(notice).constData());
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
