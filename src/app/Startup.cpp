#include "app/Startup.h"

#include <QApplication>
#include <QFont>

#include "app/ApplicationStatus.h"
#include "app/LoggerConnection.h"
#include "app/MainForm.h"
#include "logger_ui/TarvikBaseForm.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"

int RunTarvikControl(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationStatus::AppName());
    QApplication::setApplicationVersion(ApplicationStatus::AppVersionText());
    Platform::installHostBindings(ApplicationStatus::AppName());

    // A second start ends at once and silently.
    if (!Platform::singleInstance().acquire()) return 0;

    ApplicationStatus::ResetState();
    ApplicationStatus::ResetConnectedDevice();

    MainForm mainForm;
    mainForm.ConnectApplicationHooks();
    QObject::connect(&mainForm, &MainForm::closed, &app, &QApplication::quit);
    mainForm.show();

    // The one logger panel of the run; the main window holds it as a child window.
    auto* loggerPanel = new TarvikBaseForm;
    loggerPanel->ConnectApplicationHooks();
    mainForm.setLoggerPanel(loggerPanel);
    loggerPanel->ShowPanel();
    LoggerConnection::RegisterJobs();

    ApplicationStatus::LoggerConnected = 0;
    if (ApplicationStatus::Hooks().UpdateTarvikInfomation)
        ApplicationStatus::Hooks().UpdateTarvikInfomation();

    return app.exec();
}
