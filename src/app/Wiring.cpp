#include "app/Wiring.h"

#include <QMdiArea>
#include <QTimer>

#include "app/ApplicationEvents.h"
#include "app/ApplicationStatus.h"
#include "app/LoggerConnection.h"
#include "app/MainForm.h"
#include "app/WindowHelpers.h"
#include "display/DataForm.h"
#include "files/File.h"
#include "link/Download.h"
#include "link/Form_CommandControl.h"
#include "link/JobRunner.h"
#include "link/RealTimeRead.h"
#include "link/SettingJobs.h"
#include "link/StatusRead.h"
#include "logger_ui/Class_RealTime.h"
#include "logger_ui/TarvikBaseForm.h"

namespace Wiring {

namespace {

struct JobRow {
    int job;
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
        {0, LoggerConnection::BuildConnect, nullptr},
        {1, LoggerConnection::BuildIdentify, LoggerConnection::IdentifyFinished},
        {2, StatusRead::AddStatusRead, StatusRead::DecodeAll},
        {3, SettingJobs::AddRecStartCommands, SettingJobs::RecStarted},
        {4, SettingJobs::AddStopCommands, SettingJobs::StoppedThenDownload},
        {5, Download::AddDownloadCommands, Download::DownloadFinished},
        {7, SettingJobs::AddReserveCommands, StatusRead::DecodeAll},
        {8, SettingJobs::AddStopCommands, StatusRead::DecodeAll},
        {9, SettingJobs::AddClockSetCommands, SettingJobs::SettingDone},
        {10, SettingJobs::AddRecoNameSetCommands, SettingJobs::SettingDone},
        {11, SettingJobs::AddRecModeSetCommands, SettingJobs::SettingDone},
        {13, RealTimeRead::AddRealTimeCommands, RealTimeRead::RealTimeReadFinished},
        {15, SettingJobs::AddDownloadedFlagCommands, SettingJobs::Downloaded},
    };
    for (const JobRow& row : jobs) {
        JobRunner::RegisterBuilder(row.job, row.builder);
        if (row.completion) JobRunner::RegisterCompletion(row.job, row.completion);
    }
    // The one job the user may stop midway, from the progress window.
    JobRunner::RegisterStopped(5, Download::DownloadStopped);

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

void ConnectPanel(TarvikBaseForm& panel, Class_RealTime& realTime) {
    ApplicationEvents& events = ApplicationStatus::Events();
    QObject::connect(&events, &ApplicationEvents::UpdateTarvikInfomation, &panel,
                     &TarvikBaseForm::UpdateTarvikInfomation);
    QObject::connect(&events, &ApplicationEvents::PanelEnabled, &panel, &QWidget::setEnabled);
    panel.setRealTime(&realTime);
    // The controller's end closes the port and redraws the panel, measuring
    // or not.
    QObject::connect(&events, &ApplicationEvents::RealEnd, &realTime, &Class_RealTime::RealEnd);
}

void ConnectRealTime(Class_RealTime& realTime, MainForm& main) {
    ApplicationEvents& events = ApplicationStatus::Events();
    QObject::connect(&events, &ApplicationEvents::RealTimeDataAdd, &realTime,
                     &Class_RealTime::DataAdd_);
    QObject::connect(&events, &ApplicationEvents::RealTimeAnswerUnreadable, &realTime,
                     &Class_RealTime::AnswerUnreadable);
    ApplicationStatus::SetRealTimeStatusQuery([&realTime] { return realTime.Status_(); });
    ApplicationStatus::SetRealTimeCommOutDateTimeQuery(
        [&realTime] { return realTime.CommOutDateTime(); });
    realTime.setDataWindowFactory([&main]() -> DataForm* {
        auto* form = new DataForm;
        main.AddDataWindow(form);
        return form;
    });
}

void ConnectMainWindow(MainForm& main) {
    ApplicationEvents& events = ApplicationStatus::Events();
    QObject::connect(&events, &ApplicationEvents::MainWindowEnabled, &main,
                     &MainForm::SetWindowEnabled);
    QObject::connect(&events, &ApplicationEvents::BeginBusy, &main, &MainForm::BeginBusy);
    QObject::connect(&events, &ApplicationEvents::EndBusy, &main, &MainForm::EndBusy);
    QObject::connect(&events, &ApplicationEvents::UpdateProgress, &main, &MainForm::UpdateProgress);
    QObject::connect(&events, &ApplicationEvents::OpenDataWindow, &main, &MainForm::OpenDataWindow);
    main.setDataWindowFactory([] { return new DataForm; });
    main.setDownloadCanceller([] { JobRunner::StopJob(5); });
    // File › Open and dropped files read data files; each opens its window
    // through OpenDataWindow above.
    main.setDataFileOpener([&main](const QString& path) {
        const QString chosen = path.isEmpty() ? File::AskOpenFileName(&main) : path;
        if (chosen.isEmpty()) return MainForm::FileOpen::NotChosen;
        return File::OpenDataFile(chosen, &main) ? MainForm::FileOpen::Opened
                                                 : MainForm::FileOpen::Failed;
    });
    QObject::connect(main.HardCheckTimer(), &QTimer::timeout, &main,
                     [] { LoggerConnection::SuperviseConnection(); });
    WindowHelpers::SetMainWindow(&main);
    ApplicationStatus::SetProgressRatioQuery(
        [] { return JobRunner::Transport().Input_ProgressRatio(); });
}

void ConnectWindows(MainForm& main, TarvikBaseForm& panel, Class_RealTime& realTime) {
    ConnectMainWindow(main);
    ConnectPanel(panel, realTime);
    ConnectRealTime(realTime, main);
    // The menu's update is the panel's update button; a disabled button ignores it.
    QObject::connect(&main, &MainForm::UpdateRequested, panel.TarvikInfoCommand,
                     &QPushButton::click);
}

}  // namespace Wiring
