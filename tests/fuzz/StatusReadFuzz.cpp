// The status read's decoders on any answer of any logger: the first byte picks
// the model the answers are read as (or none decoded yet), then each record is
// a byte that picks the command code and a length-led answer as the transport
// hands it over (the received bytes in the code page). After the decoders the
// job's checks run over the answers and every text of the panel is built from
// the record they left.
#include <QString>

#include "FuzzFormats.h"
#include "FuzzSupport.h"
#include "core/SystemCodePage.h"
#include "data/LoggerModel.h"
#include "data/LoggerStatus.h"
#include "link/JobCommands.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"

namespace {

constexpr int kCodes = static_cast<int>(Fuzz::kStatusCodes.size());

void registerInstance() {
    static bool done = false;
    if (done) return;
    done = true;
    Fuzz::installPlatform();
    for (int i = 0; i < kCodes - 1; ++i)
        JobRunner::registerDecoder(QString::fromLatin1(Fuzz::kStatusCodes[i]),
                                   Fuzz::kStatusDecoders[i]);
}

// Every text the panel and the record start dialog show of a record.
void showAll(LoggerStatus status) {
    (void)status.loggerNameText();
    (void)status.intervalText();
    (void)status.reservedIntervalText();
    (void)status.recordedPointsText();
    (void)status.capacityText();
    (void)status.firstPointTimeText();
    (void)status.lastPointTimeText();
    (void)status.recordStartText();
    (void)status.reservedStartText();
    (void)status.operationText();
    (void)status.batteryVoltageText();
    (void)status.nextRecordModeText();
    (void)status.upperAlarmText();
    (void)status.lowerAlarmText();
    (void)status.loopCountText();
    (void)status.versionText();
    (void)status.upperAlarmFahrenheit();
    (void)status.lowerAlarmFahrenheit();
    (void)status.model.name();
    (void)status.model.minimumIntervalSeconds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    registerInstance();
    Fuzz::Input in(data, size);
    ApplicationStatus::resetStatusCopies();
    ApplicationStatus::newWorkingStatus();
    const int models = static_cast<int>(LoggerModel::models().size());
    const int model = in.byte() % (models + 1);
    if (model < models) {
        LoggerStatus status;
        status.model.setModel(LoggerModel::models()[model].model);
        ApplicationStatus::setModelStatus(status);
    }

    JobCommands list;
    while (!in.empty()) {
        const int index = in.byte() % kCodes;
        const QString code = QString::fromLatin1(Fuzz::kStatusCodes[index]);
        const QString response = SystemCodePage::toText(in.piece());
        list.addOutCommand(code, JobRunner::buildFrame(code, QString()), QString());
        list.items(list.lastIndex()).inCommandStr = response;
        const bool decoded = JobRunner::decodeResponse(code, response);
        FUZZ_CHECK(index < kCodes - 1 || !decoded);
        (void)JobRunner::isTransportFailure(response);
        (void)JobRunner::responsePayload(response);
    }
    (void)JobRunner::verifyEchoes(list);
    const LoggerStatus& working = ApplicationStatus::workingStatus();
    FUZZ_CHECK(working.recordedPoints() >= 0);
    FUZZ_CHECK(working.recordedPoints() <= working.model.maxPoints());
    showAll(working);
    ApplicationStatus::setCurrentStatus(working);
    showAll(ApplicationStatus::currentStatus());
    return 0;
}
