#include "link/Download.h"

#include <algorithm>
#include <optional>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/RawReadings.h"
#include "data/Series.h"
#include "link/HexDigits.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace Download {

namespace {

const QString kCode = QStringLiteral("21");
const QString kHead = QStringLiteral("21 ");

QString hex4(int value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper().right(4);
}

// At most four digits here, so the value always fits.
std::optional<int> hexValue(QStringView digits) {
    const std::optional<std::uint32_t> value = HexDigits::value(digits);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

// Points a "21" command asked for, from its parameter; unset when the text
// does not carry one.
std::optional<int> requestedPoints(const QString& command) {
    const QStringView parameter = QStringView(command).mid(kHead.size(), 8);
    if (parameter.size() != 8) return std::nullopt;
    const std::optional<int> first = hexValue(parameter.left(4));
    const std::optional<int> last = hexValue(parameter.mid(4));
    if (!first || !last || *last < *first) return std::nullopt;
    return *last - *first + 1;
}

// The items of one response, appended to the two series; false when the
// response or an item cannot be read. Returns the number of items in `count`.
bool readBlock(const QString& response, Series& data1, Series& data2, int& count) {
    const qsizetype head = response.indexOf(kHead);
    if (head < 0) return false;
    QStringView items = QStringView(response).mid(head + kHead.size());
    const qsizetype cr = items.indexOf(u'\r');
    if (cr < 0) return false;
    items = items.left(cr);
    const qsizetype blank = items.indexOf(u' ');
    if (blank >= 0) items = items.left(blank);
    if (items.endsWith(u',')) items.chop(1);
    count = 0;
    if (items.isEmpty()) return true;
    for (const QStringView item : items.split(u',')) {
        if (item.size() != 4 && item.size() != 8) return false;
        const std::optional<int> first = hexValue(item.left(4));
        const std::optional<int> second =
            item.size() == 8 ? hexValue(item.mid(4)) : std::optional<int>(0);
        if (!first || !second) return false;
        data1.addOneData(*first);
        data2.addOneData(*second);
        ++count;
    }
    return true;
}

void fail() {
    emit ApplicationStatus::events().endBusy();
    Platform::messages().show(catalogue().LANG_0045(), MessageButtons::Ok);
}

}  // namespace

RawReadings& sensorData() {
    static RawReadings data;
    return data;
}

QStringList blockParameters(int points) {
    QStringList parameters;
    for (int first = 1; first <= points; first += BLOCK_POINTS) {
        const int last = std::min(first + BLOCK_POINTS - 1, points);
        parameters << hex4(first) + hex4(last);
    }
    return parameters;
}

void addDownloadCommands() {
    sensorData() = RawReadings();
    JobRunner::transport().portClose();
    for (const QString& parameter :
         blockParameters(ApplicationStatus::workingStatus().recordedPoints()))
        JobRunner::addCommand(kCode, parameter);
    // Before the first command goes out, so that nothing the transport does
    // meanwhile can end the busy state before it began.
    emit ApplicationStatus::events().beginBusy(0);
    JobRunner::configurePortAndStart();
}

bool parseDownload() {
    auto data1 = std::make_shared<Series>();
    auto data2 = std::make_shared<Series>();
    int total = 0;
    const std::shared_ptr<JobCommands> list = JobRunner::commandList();
    for (int i = 0; list && i <= list->lastIndex(); ++i) {
        const JobCommand& item = list->items(i);
        if (item.outComNumber != kCode) continue;
        int count = 0;
        if (!readBlock(item.inCommandStr, *data1, *data2, count)) return false;
        // A short block followed by a long one adds up, but every point after
        // the short one would sit in the wrong place.
        const std::optional<int> requested = requestedPoints(item.outCommandStr);
        if (requested && count != *requested) return false;
        total += count;
    }
    if (total != ApplicationStatus::workingStatus().recordedPoints()) return false;
    sensorData().data1 = unrollRing(data1);
    sensorData().data2 = unrollRing(data2);
    return true;
}

std::shared_ptr<Series> unrollRing(const std::shared_ptr<Series>& series) {
    const LoggerStatus& w = ApplicationStatus::workingStatus();
    const int m = w.memoryPointer.value_or(0);
    const int n = std::min(w.model.maxPoints(), series ? series->size() : 0);
    if (!series || w.loopCount.value_or(0) <= 0 || m >= n) return series;
    auto ordered = std::make_shared<Series>();
    for (int i = m + 1; i <= n; ++i) ordered->addOneData(series->storedValue(i));
    for (int i = 1; i <= m; ++i) ordered->addOneData(series->storedValue(i));
    return ordered;
}

std::shared_ptr<DataSet> downloadedData() {
    JobRunner::transport().portClose();
    if (!parseDownload()) {
        fail();
        return nullptr;
    }
    const LoggerStatus& w = ApplicationStatus::workingStatus();
    const std::shared_ptr<DataSet> data = w.allData(sensorData());
    // Time stamps that do not match the points (a logger that reports points
    // but no start) would make a data set whose series disagree.
    bool whole = data && data->size() == w.recordedPoints();
    for (int i = 1; whole && i <= data->dataValueCount(); ++i)
        whole = data->dataValue(i)->size() == data->size();
    if (!whole) {
        fail();
        return nullptr;
    }
    data->hardStatus = std::make_shared<LoggerStatus>(w.deepCopy());
    w.alarmCheck(*data);
    return data;
}

void downloadFinished() {
    const std::shared_ptr<DataSet> data = downloadedData();
    if (!data) return;
    emit ApplicationStatus::events().openDataWindow(data);
    emit ApplicationStatus::events().endBusy();
    JobRunner::runJob(Job::MarkDownloaded);
}

void downloadStopped() {
    JobRunner::transport().portClose();
    sensorData() = RawReadings();
    emit ApplicationStatus::events().endBusy();
}

}  // namespace Download
