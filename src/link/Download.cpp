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

QString Hex4(int value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper().right(4);
}

// At most four digits here, so the value always fits.
std::optional<int> HexValue(QStringView digits) {
    const std::optional<std::uint32_t> value = HexDigits::Value(digits);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

// Points a "21" command asked for, from its parameter; unset when the text
// does not carry one.
std::optional<int> RequestedPoints(const QString& command) {
    const QStringView parameter = QStringView(command).mid(kHead.size(), 8);
    if (parameter.size() != 8) return std::nullopt;
    const std::optional<int> first = HexValue(parameter.left(4));
    const std::optional<int> last = HexValue(parameter.mid(4));
    if (!first || !last || *last < *first) return std::nullopt;
    return *last - *first + 1;
}

// The items of one response, appended to the two series; false when the
// response or an item cannot be read. Returns the number of items in `count`.
bool ReadBlock(const QString& response, Series& data1, Series& data2, int& count) {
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
        const std::optional<int> first = HexValue(item.left(4));
        const std::optional<int> second =
            item.size() == 8 ? HexValue(item.mid(4)) : std::optional<int>(0);
        if (!first || !second) return false;
        data1.AddOneData(*first);
        data2.AddOneData(*second);
        ++count;
    }
    return true;
}

void Fail() {
    emit ApplicationStatus::Events().EndBusy();
    Platform::messages().show(Langage().LANG_0045(), MessageButtons::Ok);
}

}  // namespace

RawReadings& SensorData() {
    static RawReadings data;
    return data;
}

QStringList BlockParameters(int points) {
    QStringList parameters;
    for (int first = 1; first <= points; first += BLOCK_POINTS) {
        const int last = std::min(first + BLOCK_POINTS - 1, points);
        parameters << Hex4(first) + Hex4(last);
    }
    return parameters;
}

void AddDownloadCommands() {
    SensorData() = RawReadings();
    JobRunner::Transport().Port_Close();
    for (const QString& parameter :
         BlockParameters(ApplicationStatus::WorkingStatus().recordedPoints()))
        JobRunner::AddCommand(kCode, parameter);
    // Before the first command goes out, so that nothing the transport does
    // meanwhile can end the busy state before it began.
    emit ApplicationStatus::Events().BeginBusy(0);
    JobRunner::ConfigurePortAndStart();
}

bool ParseDownload() {
    auto data1 = std::make_shared<Series>();
    auto data2 = std::make_shared<Series>();
    int total = 0;
    const std::shared_ptr<JobCommands> list = JobRunner::CommandList();
    for (int i = 0; list && i <= list->Count(); ++i) {
        const JobCommand& item = list->Items(i);
        if (item.OutComNumber != kCode) continue;
        int count = 0;
        if (!ReadBlock(item.InCommand_STR, *data1, *data2, count)) return false;
        // A short block followed by a long one adds up, but every point after
        // the short one would sit in the wrong place.
        const std::optional<int> requested = RequestedPoints(item.OutCommand_STR);
        if (requested && count != *requested) return false;
        total += count;
    }
    if (total != ApplicationStatus::WorkingStatus().recordedPoints()) return false;
    SensorData().Data1 = UnrollRing(data1);
    SensorData().Data2 = UnrollRing(data2);
    return true;
}

std::shared_ptr<Series> UnrollRing(const std::shared_ptr<Series>& series) {
    const LoggerStatus& w = ApplicationStatus::WorkingStatus();
    const int m = w.memoryPointer.value_or(0);
    const int n = std::min(w.model.REC_MAX_POINT(), series ? series->size() : 0);
    if (!series || w.loopCount.value_or(0) <= 0 || m >= n) return series;
    auto ordered = std::make_shared<Series>();
    for (int i = m + 1; i <= n; ++i) ordered->AddOneData(series->StoredValue(i));
    for (int i = 1; i <= m; ++i) ordered->AddOneData(series->StoredValue(i));
    return ordered;
}

void DownloadFinished() {
    JobRunner::Transport().Port_Close();
    if (!ParseDownload()) {
        Fail();
        return;
    }
    const LoggerStatus& w = ApplicationStatus::WorkingStatus();
    const std::shared_ptr<DataSet> data = w.GetAllData(SensorData());
    // Time stamps that do not match the points (a logger that reports points
    // but no start) would make a data set whose series disagree.
    bool whole = data && data->size() == w.recordedPoints();
    for (int i = 1; whole && i <= data->DataValueCount(); ++i)
        whole = data->DataValue(i)->size() == data->size();
    if (!whole) {
        Fail();
        return;
    }
    data->HardStatus = std::make_shared<LoggerStatus>(w.GetDeepCopy());
    w.AlarmCheck(*data);
    emit ApplicationStatus::Events().OpenDataWindow(data);
    emit ApplicationStatus::Events().EndBusy();
    JobRunner::RunJob(Job::MarkDownloaded);
}

void DownloadStopped() {
    JobRunner::Transport().Port_Close();
    SensorData() = RawReadings();
    emit ApplicationStatus::Events().EndBusy();
}

}  // namespace Download
