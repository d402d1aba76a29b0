#include "app/Wiring.h"

#include <QMdiArea>
#include <QTimer>

#include "app/LoggerConnection.h"
#include "app/MainWindow.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "display/DataWindow.h"
#include "files/DataFile.h"
#include "link/Download.h"
#include "link/JobRunner.h"
#include "link/RealTimeRead.h"
#include "link/SerialTransport.h"
#include "link/SettingJobs.h"
#include "link/StatusRead.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "windows/WindowHelpers.h"

namespace Wiring {

namespace {

struct JobRow {
    Job job;
    JobRunner::JobBuilder builder;
    JobRunner::JobCompletion completion;
};

struct DecoderRow {
    const char* code;
    bool (*decoder)(const QString& payload);
};

}  // namespace

void registerJobs() {
    // Job, what sends it, what runs once every response echoed its code.
    const JobRow jobs[] = {
        {Job::Connect, LoggerConnection::buildConnect, nullptr},
        {Job::Identify, LoggerConnection::buildIdentify, LoggerConnection::identifyFinished},
        {Job::StatusRead, StatusRead::addStatusRead, StatusRead::decodeAll},
        {Job::RecordStart, SettingJobs::addRecStartCommands, SettingJobs::recStarted},
        {Job::StopAndDownload, SettingJobs::addStopCommands, SettingJobs::stoppedThenDownload},
        {Job::Download, Download::addDownloadCommands, Download::downloadFinished},
        {Job::Reserve, SettingJobs::addReserveCommands, StatusRead::decodeAll},
        {Job::CancelReservation, SettingJobs::addStopCommands, StatusRead::decodeAll},
        {Job::ClockSet, SettingJobs::addClockSetCommands, SettingJobs::settingDone},
        {Job::NameSet, SettingJobs::addRecoNameSetCommands, SettingJobs::settingDone},
        {Job::ModeSet, SettingJobs::addRecModeSetCommands, SettingJobs::settingDone},
        {Job::RealTime, RealTimeRead::addRealTimeCommands, RealTimeRead::realTimeReadFinished},
        {Job::MarkDownloaded, SettingJobs::addDownloadedFlagCommands,
         SettingJobs::markedDownloaded},
    };
    for (const JobRow& row : jobs) {
        JobRunner::registerBuilder(row.job, row.builder);
        if (row.completion) JobRunner::registerCompletion(row.job, row.completion);
    }
    // The one job the user may stop midway, from the progress window.
    JobRunner::registerStopped(Job::Download, Download::downloadStopped);

    // Command code, the decoder of its response's payload.
    const DecoderRow decoders[] = {
        {"00", StatusRead::decodeModel},        {"02", StatusRead::decodeClock},
        {"12", StatusRead::decodeInterval},     {"13", StatusRead::decodeRecStart},
        {"15", StatusRead::decodeReservation},  {"1A", StatusRead::decodeUpperAlarm},
        {"1B", StatusRead::decodeLowerAlarm},   {"23", StatusRead::decodeMemoryPointer},
        {"42", StatusRead::decodeState},        {"44", StatusRead::decodeRecordedMode},
        {"45", StatusRead::decodeBattery},      {"47", StatusRead::decodeRecognitionName},
        {"49", StatusRead::decodeDownloadFlag}, {"50", StatusRead::decodeModeSetting},
    };
    for (const DecoderRow& row : decoders)
        JobRunner::registerDecoder(QString::fromLatin1(row.code), row.decoder);
}

void connectPanel(LoggerPanel& panel, RealTimeMeasurement& realTime) {
    ApplicationEvents& events = ApplicationStatus::events();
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
    ApplicationStatus::setRealTimeStatusQuery([&realTime] { return realTime.measurementState(); });
    ApplicationStatus::setRealTimeCommOutDateTimeQuery(
        [&realTime] { return realTime.commOutDateTime(); });
    realTime.setDataWindowFactory([&main]() -> DataWindow* {
        auto* form = new DataWindow;
        main.addDataWindow(form);
        return form;
    });
}

void connectMainWindow(MainWindow& main) {
    ApplicationEvents& events = ApplicationStatus::events();
    QObject::connect(&events, &ApplicationEvents::mainWindowEnabled, &main,
                     &MainWindow::setWindowEnabled);
    QObject::connect(&events, &ApplicationEvents::beginBusy, &main, &MainWindow::beginBusy);
    QObject::connect(&events, &ApplicationEvents::endBusy, &main, &MainWindow::endBusy);
    QObject::connect(&events, &ApplicationEvents::updateProgress, &main,
                     &MainWindow::updateProgress);
    QObject::connect(&events, &ApplicationEvents::openDataWindow, &main,
                     &MainWindow::openDataWindow);
    main.setDataWindowFactory([] { return new DataWindow; });
    main.setDownloadCanceller([] { JobRunner::stopJob(Job::Download); });
    // File › Open and dropped files read data files; each opens its window
    // through openDataWindow above.
    main.setDataFileOpener([&main](const QString& path) {
        const QString chosen = path.isEmpty() ? DataFile::askOpenFileName(&main) : path;
        if (chosen.isEmpty()) return MainWindow::FileOpen::NotChosen;
        return DataFile::openDataFile(chosen, &main) ? MainWindow::FileOpen::Opened
                                                     : MainWindow::FileOpen::Failed;
    });
    QObject::connect(main.hardCheckTimer(), &QTimer::timeout, &main,
                     [] { LoggerConnection::superviseConnection(); });
    WindowHelpers::setMainWindow(&main);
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
