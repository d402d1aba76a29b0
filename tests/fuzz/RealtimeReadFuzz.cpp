// The present-value read of a real-time measurement (`Job::RealTime`) on any answers:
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
#include "core/SystemCodePage.h"
#include "data/DataSet.h"
#include "data/LoggerModel.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"
#include "link/JobCommands.h"
#include "link/JobRunner.h"
#include "link/RealTimeRead.h"
#include "link/StatusCopies.h"

namespace {

constexpr double kPollTime = 45000.5;

std::shared_ptr<DataSet>& point() {
    static std::shared_ptr<DataSet> point;
    return point;
}

void listen() {
    static bool done = false;
    if (done) return;
    done = true;
    Fuzz::installPlatform();
    ApplicationStatus::setRealTimeStatusQuery([] { return 1; });
    ApplicationStatus::setRealTimeCommOutDateTimeQuery([] { return kPollTime; });
    static QObject context;
    QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::realTimeDataAdd, &context,
                     [](std::shared_ptr<DataSet> data) { point() = std::move(data); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    listen();
    Fuzz::Input in(data, size);
    const auto models = LoggerModel::models();
    const auto& model = models[in.byte() % models.size()];
    ApplicationStatus::resetStatusCopies();
    ApplicationStatus::newWorkingStatus();
    LoggerStatus status;
    status.model.setModel(model.model);
    ApplicationStatus::setModelStatus(status);
    ApplicationStatus::workingStatus().model.setModel(model.model);

    auto list = std::make_shared<JobCommands>();
    list->job = Job::RealTime;
    const bool two = status.model.oneDataSize() >= 4;
    for (const char* code : {"31", "32"}) {
        if (!two && code[1] == '2') break;
        const QString c = QString::fromLatin1(code);
        list->addOutCommand(c, JobRunner::buildFrame(c, QString()), QString());
        list->items(list->lastIndex()).inCommandStr = SystemCodePage::toText(in.piece());
    }
    JobRunner::commandList() = list;
    point().reset();
    RealTimeRead::realTimeReadFinished();
    if (const std::shared_ptr<DataSet> added = point()) {
        FUZZ_CHECK(added->size() == 1);
        FUZZ_CHECK(added->recDate->size() == 1);
        FUZZ_CHECK(added->recDate->storedValue(1).toDouble() == kPollTime);
        FUZZ_CHECK(added->dataValueCount() >= 1);
        for (int c = 1; c <= added->dataValueCount(); ++c) {
            FUZZ_CHECK(added->dataValue(c)->size() == 1);
            FUZZ_CHECK(std::isfinite(added->dataValue(c)->storedValue(1).toDouble()));
        }
    }
    JobRunner::commandList().reset();

    // Any eight hexadecimal digits, in either case, read back as written.
    const std::uint32_t value = static_cast<std::uint32_t>(in.word()) << 16 | in.word();
    for (const bool upper : {true, false}) {
        QString digits = QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
        if (upper) digits = digits.toUpper();
        const std::optional<std::int32_t> read = RealTimeRead::parseHexValue(
            QStringLiteral("31 ") + digits + u'\r', QStringLiteral("31"));
        FUZZ_CHECK(read && static_cast<std::uint32_t>(*read) == value);
    }
    return 0;
}
