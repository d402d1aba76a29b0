#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "link/JobCommand.h"

// Every exchange with the logger. The numbers only order the tables.
enum class Job {
    Connect = 0,
    Identify = 1,
    StatusRead = 2,
    RecordStart = 3,
    StopAndDownload = 4,
    Download = 5,
    Reserve = 7,
    CancelReservation = 8,
    ClockSet = 9,
    NameSet = 10,
    ModeSet = 11,
    RealTime = 13,
    MarkDownloaded = 15,
    // The recording stops and nothing is downloaded (the command line's stop).
    Stop = 16,
    // "00" once with a short wait: a logger already awake is connected
    // without the wake-up (the command line's connection).
    Probe = 17,
};

// The command list of one job. Items are numbered from 0; `lastIndex` is the
// highest index, -1 for an empty list.
class JobCommands {
  public:
    Job job = Job::Connect;

    void addOutCommand(const QString& comNum, const QString& outCom, const QString& outMemo);
    std::int16_t lastIndex() const { return static_cast<std::int16_t>(items_.size()) - 1; }
    JobCommand& items(int index) { return items_.at(static_cast<size_t>(index)); }
    const JobCommand& items(int index) const { return items_.at(static_cast<size_t>(index)); }

  private:
    std::vector<JobCommand> items_;
};
