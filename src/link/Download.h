#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class DataSet;
class Series;
class RawReadings;

// Job 5: the logger's recorded memory in blocks of up to 1000 points, put in
// time order, converted into a data set with time stamps and alarm marks and
// handed to a data window; `Job::MarkDownloaded` then marks the memory downloaded. It runs
// after `Job::StopAndDownload` has stopped the recording and read the status into
// `workingStatus`, which says how many points there are and where the memory
// wrapped.
namespace Download {

// Points per "21" request.
inline constexpr int BLOCK_POINTS = 1000;

// The raw readings of the running download; replaced when `Job::Download` is built.
RawReadings& sensorData();

// The "21" parameters for `points` recorded points: first and last slot of
// each block, counted from 1, four hex digits each.
QStringList blockParameters(int points);

// Builder of `Job::Download`: one "21" per block, inside the busy state.
void addDownloadCommands();
// The downloaded memory as a data set with its status and alarm marks; null,
// the busy state ended and the user told, when it cannot be read.
std::shared_ptr<DataSet> downloadedData();
// Completion of `Job::Download`: the data window, then `Job::MarkDownloaded`; a download that
// cannot be read tells the user and leaves the logger's data not downloaded.
void downloadFinished();
// The user stopped `Job::Download` midway: what was read is dropped, no data window
// opens and the memory stays not downloaded, as if nothing had been read.
void downloadStopped();

// Reads every "21" response of the job's list into `sensorData` in time
// order. Fails, leaving `sensorData` as it was, when a response lacks "21"
// with its blank or its carriage return, a block holds another number of
// items than it asked for, an item is not 4 or 8 hexadecimal digits, or the
// items do not add up to the recorded points.
bool parseDownload();

// The series in time order: a loop recording that has wrapped starts after
// the slot written last (per `workingStatus`); anything else is already in
// order and comes back as it is.
std::shared_ptr<Series> unrollRing(const std::shared_ptr<Series>& series);

}  // namespace Download
