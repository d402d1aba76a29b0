// The status read's decoders on any answer of any logger: the first byte picks
// the model the answers are read as (or none decoded yet), then each record is
// a byte that picks the command code and a length-led answer as the transport
// hands it over (the received bytes in the code page). After the decoders the
// job's checks run over the answers and every text of the panel is built from
// the record they left.
#include <QString>

#include "FuzzFormats.h"
#include "FuzzSupport.h"
#include "data/LoggerModel.h"
#include "data/LoggerStatus.h"
#include "link/JobCommands.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "link/SystemCodePage.h"

namespace {

constexpr int kCodes = static_cast<int>(Fuzz::kStatusCodes.size());

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Fuzz::InstallPlatform();
    for (int i = 0; i < kCodes - 1; ++i)
        JobRunner::RegisterDecoder(QString::fromLatin1(Fuzz::kStatusCodes[i]),
                                   Fuzz::kStatusDecoders[i]);
}

// Every text the panel and the record start dialog show of a record.
void ShowAll(LoggerStatus status) {
    (void)status.INFOMATION_RECOGNITION_NAME();
    (void)status.INFOMATION_REC_INTERVAL();
    (void)status.INFOMATION_RESERVATION_INTERVAL();
    (void)status.INFOMATION_REC_POINT();
    (void)status.INFOMATION_REC_MAX_POINT();
    (void)status.INFOMATION_REC_DATA_HEAD_DATE();
    (void)status.INFOMATION_REC_DATA_END_DATE();
    (void)status.INFOMATION_REC_START_DATE();
    (void)status.INFOMATION_RESERVATION_START_DATE();
    (void)status.INFOMATION_STATE_OF_OPERATION();
    (void)status.INFOMATION_VOLTAGE_OF_BATTERY();
    (void)status.INFOMATION_REC_MODE_NOW_SETTING();
    (void)status.INFOMATION_ALARM_UPPER_BOUND();
    (void)status.INFOMATION_ALARM_LOWER_BOUND();
    (void)status.INFOMATION_LOOP();
    (void)status.INFOMATION_VERSION();
    (void)status.upperAlarmFahrenheit();
    (void)status.lowerAlarmFahrenheit();
    (void)status.model.name();
    (void)status.model.minimumIntervalSeconds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Register();
    Fuzz::Input in(data, size);
    ApplicationStatus::ResetStatusCopies();
    ApplicationStatus::NewWorkingStatus();
    const int models = static_cast<int>(LoggerModel::Models().size());
    const int model = in.Byte() % (models + 1);
    if (model < models) {
        LoggerStatus status;
        status.model.setModel(LoggerModel::Models()[model].model);
        ApplicationStatus::SetModelStatus(status);
    }

    JobCommands list;
    while (!in.empty()) {
        const int index = in.Byte() % kCodes;
        const QString code = QString::fromLatin1(Fuzz::kStatusCodes[index]);
        const QString response = SystemCodePage::ToText(in.Piece());
        list.Add_OutCommand(code, JobRunner::BuildFrame(code, QString()), QString());
        list.Items(list.Count()).InCommand_STR = response;
        const bool decoded = JobRunner::DecodeResponse(code, response);
        FUZZ_CHECK(index < kCodes - 1 || !decoded);
        (void)JobRunner::IsTransportFailure(response);
        (void)JobRunner::ResponsePayload(response);
    }
    (void)JobRunner::VerifyEchoes(list);
    const LoggerStatus& working = ApplicationStatus::WorkingStatus();
    FUZZ_CHECK(working.recordedPoints() >= 0);
    FUZZ_CHECK(working.recordedPoints() <= working.model.REC_MAX_POINT());
    ShowAll(working);
    ApplicationStatus::SetCurrentStatus(working);
    ShowAll(ApplicationStatus::GetCurrentStatus());
    return 0;
}
