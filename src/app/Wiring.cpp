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

void RegisterJobs() {
    // Job, what sends it, what runs once every response echoed its code.
    const JobRow jobs[] = {
        {Job::Connect, LoggerConnection::BuildConnect, nullptr},
        {Job::Identify, LoggerConnection::BuildIdentify, LoggerConnection::IdentifyFinished},
        {Job::StatusRead, StatusRead::AddStatusRead, StatusRead::DecodeAll},
        {Job::RecordStart, SettingJobs::AddRecStartCommands, SettingJobs::RecStarted},
        {Job::StopAndDownload, SettingJobs::AddStopCommands, SettingJobs::StoppedThenDownload},
        {Job::Download, Download::AddDownloadCommands, Download::DownloadFinished},
        {Job::Reserve, SettingJobs::AddReserveCommands, StatusRead::DecodeAll},
        {Job::CancelReservation, SettingJobs::AddStopCommands, StatusRead::DecodeAll},
        {Job::ClockSet, SettingJobs::AddClockSetCommands, SettingJobs::SettingDone},
        {Job::NameSet, SettingJobs::AddRecoNameSetCommands, SettingJobs::SettingDone},
        {Job::ModeSet, SettingJobs::AddRecModeSetCommands, SettingJobs::SettingDone},
        {Job::RealTime, RealTimeRead::AddRealTimeCommands, RealTimeRead::RealTimeReadFinished},
        {Job::MarkDownloaded, SettingJobs::AddDownloadedFlagCommands, SettingJobs::Downloaded},
    };
    for (const JobRow& row : jobs) {
        JobRunner::RegisterBuilder(row.job, row.builder);
        if (row.completion) JobRunner::RegisterCompletion(row.job, row.completion);
    }
    // The one job the user may stop midway, from the progress window.
    JobRunner::RegisterStopped(Job::Download, Download::DownloadStopped);

    // Command code, the decoder of its response's payload.
    const DecoderRow decoders[] = {
        {"00", StatusRead::DecodeModel},        {"02", StatusRead::DecodeClock},
        {"12", StatusRead::DecodeInterval},     {"13", StatusRead::DecodeRecStart},
        {"15", StatusRead::DecodeReservation},  {"1A", StatusRead::DecodeUpperAlarm},
        {"1B", StatusRead::DecodeLowerAlarm},   {"23", StatusRead::DecodeMemoryPointer},
        {"42", StatusRead::DecodeState},        {"44", StatusRead::DecodeRecordedMode},
        {"45", StatusRead::DecodeBattery},      {"47", StatusRead::DecodeRecognitionName},
        {"49", StatusRead::DecodeDownloadFlag}, {"50", StatusRead::DecodeModeSetting},
    };
    for (const DecoderRow& row : decoders)
        JobRunner::RegisterDecoder(QString::fromLatin1(row.code), row.decoder);
}

void ConnectPanel(LoggerPanel& panel, RealTimeMeasurement& realTime) {
    ApplicationEvents& events = ApplicationStatus::Events();
    QObject::connect(&events, &ApplicationEvents::UpdateTarvikInfomation, &panel,
                     &LoggerPanel::UpdateTarvikInfomation);
    QObject::connect(&events, &ApplicationEvents::PanelEnabled, &panel, &QWidget::setEnabled);
    panel.setRealTime(&realTime);
    // The controller's end closes the port and redraws the panel, measuring
    // or not.
    QObject::connect(&events, &ApplicationEvents::RealEnd, &realTime,
                     &RealTimeMeasurement::RealEnd);
}

void ConnectRealTime(RealTimeMeasurement& realTime, MainWindow& main) {
    ApplicationEvents& events = ApplicationStatus::Events();
    QObject::connect(&events, &ApplicationEvents::RealTimeDataAdd, &realTime,
                     &RealTimeMeasurement::DataAdd_);
    QObject::connect(&events, &ApplicationEvents::RealTimeAnswerUnreadable, &realTime,
                     &RealTimeMeasurement::AnswerUnreadable);
    ApplicationStatus::SetRealTimeStatusQuery([&realTime] { return realTime.Status_(); });
    ApplicationStatus::SetRealTimeCommOutDateTimeQuery(
        [&realTime] { return realTime.CommOutDateTime(); });
    realTime.setDataWindowFactory([&main]() -> DataWindow* {
        auto* form = new DataWindow;
        main.AddDataWindow(form);
        return form;
    });
}

void ConnectMainWindow(MainWindow& main) {
    ApplicationEvents& events = ApplicationStatus::Events();
    QObject::connect(&events, &ApplicationEvents::MainWindowEnabled, &main,
                     &MainWindow::SetWindowEnabled);
    QObject::connect(&events, &ApplicationEvents::BeginBusy, &main, &MainWindow::BeginBusy);
    QObject::connect(&events, &ApplicationEvents::EndBusy, &main, &MainWindow::EndBusy);
    QObject::connect(&events, &ApplicationEvents::UpdateProgress, &main,
                     &MainWindow::UpdateProgress);
    QObject::connect(&events, &ApplicationEvents::OpenDataWindow, &main,
                     &MainWindow::OpenDataWindow);
    main.setDataWindowFactory([] { return new DataWindow; });
    main.setDownloadCanceller([] { JobRunner::StopJob(Job::Download); });
    // File › Open and dropped files read data files; each opens its window
    // through OpenDataWindow above.
    main.setDataFileOpener([&main](const QString& path) {
        const QString chosen = path.isEmpty() ? DataFile::AskOpenFileName(&main) : path;
        if (chosen.isEmpty()) return MainWindow::FileOpen::NotChosen;
        return DataFile::OpenDataFile(chosen, &main) ? MainWindow::FileOpen::Opened
                                                     : MainWindow::FileOpen::Failed;
    });
    QObject::connect(main.HardCheckTimer(), &QTimer::timeout, &main,
                     [] { LoggerConnection::SuperviseConnection(); });
    WindowHelpers::SetMainWindow(&main);
    ApplicationStatus::SetProgressRatioQuery(
        [] { return JobRunner::Transport().Input_ProgressRatio(); });
}

void ConnectWindows(MainWindow& main, LoggerPanel& panel, RealTimeMeasurement& realTime) {
    ConnectMainWindow(main);
    ConnectPanel(panel, realTime);
    ConnectRealTime(realTime, main);
    // The menu's update is the panel's update button; a disabled button ignores it.
    QObject::connect(&main, &MainWindow::UpdateRequested, panel.TarvikInfoCommand,
                     &QPushButton::click);
}

}  // namespace Wiring
