#include "link/RealTimeRead.h"

#include <memory>

#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/RawReadings.h"
#include "link/HexDigits.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"

namespace RealTimeRead {

namespace {

const QString kFirst = QStringLiteral("31");
const QString kSecond = QStringLiteral("32");

// Two readings per record: "32" is asked as well.
bool readsSecond() {
    const std::optional<LoggerStatus> model = ApplicationStatus::modelStatus();
    const LoggerModel& descriptor = model ? model->model : ApplicationStatus::workingStatus().model;
    return descriptor.oneDataSize() >= 4;
}

// The response to the command `code` of the job's list; unset when the list
// holds no such command.
std::optional<QString> responseTo(const JobCommands& list, const QString& code) {
    for (int i = 0; i <= list.lastIndex(); ++i) {
        if (list.items(i).outComNumber == code) return list.items(i).inCommandStr;
    }
    return std::nullopt;
}

}  // namespace

void addRealTimeCommands() {
    JobRunner::addCommand(kFirst);
    if (readsSecond()) JobRunner::addCommand(kSecond);
    // The port was set up before the measurement began and stays open.
    JobRunner::transport().comStart(JobRunner::commandList());
}

std::optional<std::int32_t> parseHexValue(const QString& response, const QString& code) {
    // Taken after the echo rather than after the first blank, so that bytes
    // that came before the answer cannot pass for its value.
    const QString echo = code + u' ';
    const qsizetype at = response.indexOf(echo);
    if (at < 0) return std::nullopt;
    const qsizetype begin = at + echo.size();
    qsizetype end = begin;
    while (end < response.size() && response.at(end) != u' ' && response.at(end) != u'\r') ++end;
    const QStringView digits = QStringView(response).mid(begin, end - begin);
    if (digits.isEmpty()) return std::nullopt;
    const std::optional<std::uint32_t> value = HexDigits::value(digits);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

namespace {

// The point an answer gives; null when it cannot be read as one.
std::shared_ptr<DataSet> readPoint(const JobCommands& list) {
    const std::optional<QString> firstResponse = responseTo(list, kFirst);
    if (!firstResponse) return nullptr;
    const std::optional<std::int32_t> first = parseHexValue(*firstResponse, kFirst);
    if (!first) return nullptr;
    std::int32_t second = 0;
    if (const std::optional<QString> secondResponse = responseTo(list, kSecond)) {
        const std::optional<std::int32_t> value = parseHexValue(*secondResponse, kSecond);
        if (!value) return nullptr;
        second = *value;
    }

    RawReadings raw;
    raw.data1->addOneData(*first);
    raw.data2->addOneData(second);
    const LoggerStatus& w = ApplicationStatus::workingStatus();
    const std::shared_ptr<DataSet> data = w.model.allData(raw);
    if (!data || data->dataValueCount() < 1) return nullptr;
    data->recDate->addOneData(CellValue::fromDate(ApplicationStatus::realTimeCommOutDateTime()));
    data->dataType->addOneData(0);
    for (int c = 1; c <= data->dataValueCount(); ++c) {
        if (data->dataValue(c)->size() != 1) return nullptr;
    }
    data->hardStatus = std::make_shared<LoggerStatus>(w.deepCopy());
    return data;
}

}  // namespace

void realTimeReadFinished() {
    // A poll that comes back after its measurement ended has nobody to tell.
    if (ApplicationStatus::realTimeStatus() == 0) return;
    const std::shared_ptr<JobCommands> list = JobRunner::commandList();
    const std::shared_ptr<DataSet> data = list ? readPoint(*list) : nullptr;
    if (data)
        emit ApplicationStatus::events().realTimeDataAdd(data);
    else
        emit ApplicationStatus::events().realTimeAnswerUnreadable();
}

}  // namespace RealTimeRead
