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
bool ReadsSecond() {
    const std::optional<LoggerStatus> model = ApplicationStatus::ModelStatus();
    const LoggerModel& descriptor = model ? model->model : ApplicationStatus::WorkingStatus().model;
    return descriptor.OneDataSize() >= 4;
}

// The response to the command `code` of the job's list; unset when the list
// holds no such command.
std::optional<QString> ResponseTo(const JobCommands& list, const QString& code) {
    for (int i = 0; i <= list.Count(); ++i) {
        if (list.Items(i).OutComNumber == code) return list.Items(i).InCommand_STR;
    }
    return std::nullopt;
}

}  // namespace

void AddRealTimeCommands() {
    JobRunner::AddCommand(kFirst);
    if (ReadsSecond()) JobRunner::AddCommand(kSecond);
    // The port was set up before the measurement began and stays open.
    JobRunner::Transport().ComStart(JobRunner::CommandList());
}

std::optional<std::int32_t> ParseHexValue(const QString& response, const QString& code) {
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
    const std::optional<std::uint32_t> value = HexDigits::Value(digits);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

namespace {

// The point an answer gives; null when it cannot be read as one.
std::shared_ptr<DataSet> ReadPoint(const JobCommands& list) {
    const std::optional<QString> firstResponse = ResponseTo(list, kFirst);
    if (!firstResponse) return nullptr;
    const std::optional<std::int32_t> first = ParseHexValue(*firstResponse, kFirst);
    if (!first) return nullptr;
    std::int32_t second = 0;
    if (const std::optional<QString> secondResponse = ResponseTo(list, kSecond)) {
        const std::optional<std::int32_t> value = ParseHexValue(*secondResponse, kSecond);
        if (!value) return nullptr;
        second = *value;
    }

    RawReadings raw;
    raw.Data1->AddOneData(*first);
    raw.Data2->AddOneData(second);
    const LoggerStatus& w = ApplicationStatus::WorkingStatus();
    const std::shared_ptr<DataSet> data = w.model.GetAllData(raw);
    if (!data || data->DataValueCount() < 1) return nullptr;
    data->RecDate->AddOneData(CellValue::FromDate(ApplicationStatus::RealTimeCommOutDateTime()));
    data->DataType->AddOneData(0);
    for (int c = 1; c <= data->DataValueCount(); ++c) {
        if (data->DataValue(c)->size() != 1) return nullptr;
    }
    data->HardStatus = std::make_shared<LoggerStatus>(w.GetDeepCopy());
    return data;
}

}  // namespace

void RealTimeReadFinished() {
    // A poll that comes back after its measurement ended has nobody to tell.
    if (ApplicationStatus::RealTimeStatus() == 0) return;
    const std::shared_ptr<JobCommands> list = JobRunner::CommandList();
    const std::shared_ptr<DataSet> data = list ? ReadPoint(*list) : nullptr;
    if (data)
        emit ApplicationStatus::Events().RealTimeDataAdd(data);
    else
        emit ApplicationStatus::Events().RealTimeAnswerUnreadable();
}

}  // namespace RealTimeRead
