// The present-value read of a real-time measurement (job 13) on any answers:
// the first byte picks the model the measurement runs on, then come the
// length-led answers to "31" and, for a model of two readings, to "32", as the
// transport hands them over. A point that reads is one point of finite values
// in every channel of the model, stamped with the poll's time. The value
// reader gives back every number of eight hexadecimal digits it is shown.
#include <QObject>
#include <QString>
#include <cmath>

#include "FuzzSupport.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/LoggerModel.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"
#include "link/JobCommands.h"
#include "link/JobRunner.h"
#include "link/RealTimeRead.h"
#include "link/StatusCopies.h"
#include "link/SystemCodePage.h"

namespace {

constexpr double kPollTime = 45000.5;

std::shared_ptr<DataSet>& Point() {
    static std::shared_ptr<DataSet> point;
    return point;
}

void Listen() {
    static bool done = false;
    if (done) return;
    done = true;
    Fuzz::InstallPlatform();
    ApplicationStatus::SetRealTimeStatusQuery([] { return 1; });
    ApplicationStatus::SetRealTimeCommOutDateTimeQuery([] { return kPollTime; });
    static QObject context;
    QObject::connect(&ApplicationStatus::Events(), &ApplicationEvents::RealTimeDataAdd, &context,
                     [](std::shared_ptr<DataSet> data) { Point() = std::move(data); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Listen();
    Fuzz::Input in(data, size);
    const auto models = LoggerModel::Models();
    const auto& model = models[in.Byte() % models.size()];
    ApplicationStatus::ResetStatusCopies();
    ApplicationStatus::NewWorkingStatus();
    LoggerStatus status;
    status.model.setModel(model.model);
    ApplicationStatus::SetModelStatus(status);
    ApplicationStatus::WorkingStatus().model.setModel(model.model);

    auto list = std::make_shared<JobCommands>();
    list->job = Job::RealTime;
    const bool two = status.model.OneDataSize() >= 4;
    for (const char* code : {"31", "32"}) {
        if (!two && code[1] == '2') break;
        const QString c = QString::fromLatin1(code);
        list->Add_OutCommand(c, JobRunner::BuildFrame(c, QString()), QString());
        list->Items(list->Count()).InCommand_STR = SystemCodePage::ToText(in.Piece());
    }
    JobRunner::CommandList() = list;
    Point().reset();
    RealTimeRead::RealTimeReadFinished();
    if (const std::shared_ptr<DataSet> point = Point()) {
        FUZZ_CHECK(point->size() == 1);
        FUZZ_CHECK(point->RecDate->size() == 1);
        FUZZ_CHECK(point->RecDate->StoredValue(1).toDouble() == kPollTime);
        FUZZ_CHECK(point->DataValueCount() >= 1);
        for (int c = 1; c <= point->DataValueCount(); ++c) {
            FUZZ_CHECK(point->DataValue(c)->size() == 1);
            FUZZ_CHECK(std::isfinite(point->DataValue(c)->StoredValue(1).toDouble()));
        }
    }
    JobRunner::CommandList().reset();

    // Any eight hexadecimal digits, in either case, read back as written.
    const std::uint32_t value = static_cast<std::uint32_t>(in.Word()) << 16 | in.Word();
    for (const bool upper : {true, false}) {
        QString digits = QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
        if (upper) digits = digits.toUpper();
        const std::optional<std::int32_t> read = RealTimeRead::ParseHexValue(
            QStringLiteral("31 ") + digits + u'\r', QStringLiteral("31"));
        FUZZ_CHECK(read && static_cast<std::uint32_t>(*read) == value);
    }
    return 0;
}
