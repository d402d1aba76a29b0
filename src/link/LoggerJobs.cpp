/*
 * Fills the job runner's tables from two fixed arrays: each job's builder and any completion, the
 * download's stopped handler, and one decoder per command code. Front ends that replace a
 * completion must call their own registration after this one, since a later registration replaces
 * an earlier one.
 */
#include "link/LoggerJobs.h"

#include "link/Download.h"
#include "link/JobRunner.h"
#include "link/LoggerConnection.h"
#include "link/RealTimeRead.h"
#include "link/SettingJobs.h"
#include "link/StatusRead.h"

namespace LoggerJobs {

namespace {

// One row per job; a null completion stands for a job whose builder hands on to another job, as
// Connect's does by starting Identify.
struct JobRow {
    Job job;
    JobRunner::JobBuilder builder;
    JobRunner::JobCompletion completion;
};

// The code stays a plain literal until registration, and the decoder is a function pointer, so
// only free functions fit here.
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
        {Job::Probe, LoggerConnection::buildProbe, LoggerConnection::probeFinished},
        {Job::StatusRead, StatusRead::addStatusRead, StatusRead::decodeAll},
        {Job::RecordStart, SettingJobs::addRecStartCommands, SettingJobs::recStarted},
        {Job::StopAndDownload, SettingJobs::addStopCommands, SettingJobs::stoppedThenDownload},
        {Job::Download, Download::addDownloadCommands, Download::downloadFinished},
        {Job::Reserve, SettingJobs::addReserveCommands, StatusRead::decodeAll},
        {Job::CancelReservation, SettingJobs::addStopCommands, StatusRead::decodeAll},
        {Job::Stop, SettingJobs::addStopCommands, StatusRead::decodeAll},
        {Job::ClockSet, SettingJobs::addClockSetCommands, SettingJobs::settingDone},
        {Job::NameSet, SettingJobs::addRecoNameSetCommands, SettingJobs::settingDone},
        {Job::ModeSet, SettingJobs::addRecModeSetCommands, SettingJobs::settingDone},
        {Job::RealTime, RealTimeRead::addRealTimeCommands, RealTimeRead::realTimeReadFinished},
        {Job::MarkDownloaded, SettingJobs::addDownloadedFlagCommands,
         SettingJobs::markedDownloaded},
    };
    // Rows are registered in table order; a job listed twice would keep its last row.
    for (const JobRow& row : jobs) {
        JobRunner::registerBuilder(row.job, row.builder);
        // Skipping the null completion leaves any completion registered earlier for that job in
        // place instead of clearing it.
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
    // Each literal becomes the key that decodeResponse looks up by the command's code.
    for (const DecoderRow& row : decoders)
        JobRunner::registerDecoder(QString::fromLatin1(row.code), row.decoder);
}

}  // namespace LoggerJobs
