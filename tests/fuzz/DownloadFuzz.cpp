// The memory download over any logger status and any answers: the first bytes
// set the status the download runs on (model, loop count, write pointer,
// start, interval, alarms), then one length-led answer per "21" request that
// the job builds for that status. What the completion does with a download
// that reads (time stamps, channels, alarm marks) runs too. Last, the ring is
// unrolled over a series of its own under the same status, which must give
// back every point once.
#include <QString>
#include <algorithm>

#include "FuzzFormats.h"
#include "FuzzSupport.h"
#include "core/DateTimeSerial.h"
#include "core/SystemCodePage.h"
#include "data/DataSet.h"
#include "data/LoggerModel.h"
#include "data/LoggerStatus.h"
#include "data/RawReadings.h"
#include "data/Series.h"
#include "link/Download.h"
#include "link/JobCommands.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"

namespace {

// Points of the series unrolled on its own; enough for every branch.
constexpr int kOwnSeries = 4096;

LoggerStatus statusOf(const Fuzz::DownloadHead& h) {
    LoggerStatus s;
    const auto models = LoggerModel::models();
    s.model.setModel(models[h.model % models.size()].model);
    s.loopCount = h.loops;
    s.memoryPointer = h.pointer;
    if (h.flags & 1)
        s.recordStart = DateTimeSerial::dateSerial(2000, 1, 1) + h.startDay +
                        h.startStep * 337 * DateTimeSerial::ONE_SECOND;
    s.intervalUnit = (h.flags & 2) ? IntervalUnit::Minutes : IntervalUnit::Seconds;
    s.interval = h.interval;
    s.upperAlarm = (h.flags & 4) ? AlarmSwitch::On : AlarmSwitch::Off;
    s.lowerAlarm = (h.flags & 8) ? AlarmSwitch::On : AlarmSwitch::Off;
    s.upperAlarmCelsius = h.upper;
    s.lowerAlarmCelsius = h.lower;
    return s;
}

// As the completion does after the blocks were read.
void complete(const LoggerStatus& w) {
    const std::shared_ptr<DataSet> data = w.allData(Download::sensorData());
    bool whole = data && data->size() == w.recordedPoints();
    for (int i = 1; whole && i <= data->dataValueCount(); ++i)
        whole = data->dataValue(i)->size() == data->size();
    if (!whole) return;
    data->hardStatus = std::make_shared<LoggerStatus>(w.deepCopy());
    w.alarmCheck(*data);
    for (int c = 1; c <= data->dataValueCount(); ++c) {
        const std::shared_ptr<Series> series = data->dataValue(c);
        (void)series->convertedMaxValue();
        (void)series->convertedMinValue();
    }
}

void unrollOwnSeries(const LoggerStatus& w, int points) {
    auto series = std::make_shared<Series>();
    for (int i = 1; i <= points; ++i) series->addOneData(i);
    const std::shared_ptr<Series> ordered = Download::unrollRing(series);
    FUZZ_CHECK(ordered);
    if (points > w.model.maxPoints()) return;
    // Every point once, in the order of the ring from some slot on.
    FUZZ_CHECK(ordered->size() == points);
    if (points == 0) return;
    const int first = ordered->storedValue(1).toInteger();
    for (int i = 1; i <= points; ++i)
        FUZZ_CHECK(ordered->storedValue(i).toInteger() == (first - 1 + i - 1) % points + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::installPlatform();
    Fuzz::Input in(data, size);
    ApplicationStatus::resetStatusCopies();
    ApplicationStatus::newWorkingStatus();
    LoggerStatus& w = ApplicationStatus::workingStatus();
    const Fuzz::DownloadHead head = Fuzz::DownloadHead::read(in);
    w = statusOf(head);
    const int ownPoints = head.ownPoints % (kOwnSeries + 1);

    // The requests the job sends for this status, each with its answer.
    auto list = std::make_shared<JobCommands>();
    list->job = Job::Download;
    const QString code = QStringLiteral("21");
    for (const QString& parameter : Download::blockParameters(w.recordedPoints())) {
        list->addOutCommand(code, JobRunner::buildFrame(code, parameter), QString());
        list->items(list->lastIndex()).inCommandStr = SystemCodePage::toText(in.piece(true));
    }
    JobRunner::commandList() = list;
    Download::sensorData() = RawReadings();
    if (Download::parseDownload()) {
        FUZZ_CHECK(Download::sensorData().data1->size() == w.recordedPoints());
        FUZZ_CHECK(Download::sensorData().data2->size() == w.recordedPoints());
        complete(w);
    }
    JobRunner::commandList().reset();
    unrollOwnSeries(w, ownPoints);
    return 0;
}
