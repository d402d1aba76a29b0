// Writes the fuzz targets' seeds into the folder given (tests/fuzz/seeds):
// the answers of the simulated logger of every model as the status read and
// the download receive them, the CSV files the application writes of those
// downloads, the settings file it writes, the code page bytes of those files
// and the simulated bus's device files. The simulated clock stands still, so
// the seeds come out the same every time.
//
//   fuzz_seed_writer tests/fuzz/seeds
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "FuzzFormats.h"
#include "LoggerSimulator.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "core/SystemCodePage.h"
#include "data/DataKind.h"
#include "data/DataSet.h"
#include "data/LoggerModel.h"
#include "data/LoggerStatus.h"
#include "files/DataFile.h"
#include "link/Download.h"
#include "link/JobCommands.h"
#include "link/JobRunner.h"
#include "link/StatusCopies.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"
#include "screen/WindowPlacement.h"

namespace {

// The seed folder; main sets it before any write, and every seed lands in a subfolder of it.
QDir out;

// Makes the target's subfolder first, so a new corpus folder needs no setup; a failed open or a
// short write is reported and gives false, and callers fold that into their result with &= so the
// remaining seeds are still written.
bool write(const QString& target, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(out.filePath(target));
    QFile file(out.filePath(target + u'/' + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// With no table entry whose response name matches, this gives the table's size, the byte the
// status read seed uses for a model not decoded yet.
int modelIndex(const SimModel& sim) {
    const auto models = LoggerModel::models();
    for (std::size_t i = 0; i < models.size(); ++i)
        if (QString::fromLatin1(models[i].response) == sim.responseName) return static_cast<int>(i);
    return static_cast<int>(models.size());
}

// A name such as "A(B)" becomes "A_B": '(' turns into '_' and ')' is dropped.
QString fileName(const SimModel& sim) {
    QString name = sim.responseName;
    name.replace(u'(', u'_').remove(u')');
    return name;
}

std::unique_ptr<LoggerSimulator> logger(SimLoggerModel model, int points) {
    auto sim = std::make_unique<LoggerSimulator>(model);
    sim->setTimeSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    sim->setRecognitionName("AB12");
    sim->setAlarmRaw(0x8000 | 0x1A00, 0x0C00);
    LoggerSimulator::Recording r;
    r.points = points;
    r.start = QDateTime(QDate(2024, 3, 5), QTime(13, 0, 0));
    r.interval = 10;
    sim->fillMemory(r);
    return sim;
}

// Code and parameter are joined by a space even when the parameter is empty, so a plain status
// request ends in a space.
QByteArray ask(LoggerSimulator& sim, const QString& code, const QString& parameter = QString()) {
    return sim.answer((code + u' ' + parameter).toLatin1());
}

// The status read of one logger, decoded into the working status as `Job::StatusRead` does.
QByteArray statusSeed(LoggerSimulator& sim, int model, bool decode) {
    // Writes the first byte and then one record per code, in the layout the status read target
    // takes apart; the loop stops one short of the list's end because "21" has no decoder. With
    // `decode` the answers fill a fresh working status, which Download then reads, so this must
    // run first; a decoder's failure is ignored and leaves that field unset.
    QByteArray seed;
    seed.append(static_cast<char>(model));
    if (decode) ApplicationStatus::newWorkingStatus();
    for (std::size_t i = 0; i + 1 < Fuzz::kStatusCodes.size(); ++i) {
        const QString code = QString::fromLatin1(Fuzz::kStatusCodes[i]);
        const QByteArray answer = ask(sim, code);
        seed += Fuzz::statusRecord(static_cast<int>(i), answer);
        if (decode)
            (void)Fuzz::kStatusDecoders[i](
                JobRunner::responsePayload(SystemCodePage::toText(answer)));
    }
    return seed;
}

// The download of every recorded point, and the data set the application
// makes of it (null when it does not read).
std::shared_ptr<DataSet> Download(LoggerSimulator& sim, int model, QByteArray& seed) {
    // The head mirrors the working status just decoded, so the download target's statusOf rebuilds
    // the same status from these bytes.
    const LoggerStatus& w = ApplicationStatus::workingStatus();
    Fuzz::DownloadHead head;
    head.model = static_cast<std::uint8_t>(model);
    head.loops = static_cast<std::int8_t>(w.loopCount.value_or(0));
    head.pointer = static_cast<std::uint16_t>(w.memoryPointer.value_or(0));
    // Bit 1 is always set, so the target always takes a record start from startDay.
    head.flags = 1 | (w.intervalUnit == IntervalUnit::Minutes ? 2 : 0) |
                 (w.upperAlarm == AlarmSwitch::On ? 4 : 0) |
                 (w.lowerAlarm == AlarmSwitch::On ? 8 : 0);
    const double start = w.recordStart.value_or(0);
    const double day0 = DateTimeSerial::dateSerial(2000, 1, 1);
    // The cast drops the time of day: a start 3.5 days after day0 gives startDay 3, and with
    // startStep 0 the target's start falls at midnight of that day.
    head.startDay = static_cast<std::uint16_t>(start - day0);
    head.startStep = 0;
    head.interval = static_cast<std::uint8_t>(w.interval.value_or(0));
    head.upper = static_cast<std::int8_t>(w.upperAlarmCelsius.value_or(0));
    head.lower = static_cast<std::int8_t>(w.lowerAlarmCelsius.value_or(0));
    head.ownPoints = 7;
    seed = head.bytes();

    auto list = std::make_shared<JobCommands>();
    const QString code = QStringLiteral("21");
    // Each answer is added with a two-byte length, the way the target reads it with
    // in.piece(true), and in the order of blockParameters, which is the order the target pairs
    // answers with requests.
    for (const QString& parameter : Download::blockParameters(w.recordedPoints())) {
        const QByteArray answer = ask(sim, code, parameter);
        seed += Fuzz::widePiece(answer);
        list->addOutCommand(code, JobRunner::buildFrame(code, parameter), QString());
        list->items(list->lastIndex()).inCommandStr = SystemCodePage::toText(answer);
    }
    // parseDownload reads the answers from the installed command list, so the list must be in
    // place before the call.
    JobRunner::commandList() = list;
    if (!Download::parseDownload()) return nullptr;
    // The same steps the download target's completion takes, without its check that every channel
    // is whole.
    std::shared_ptr<DataSet> data = w.allData(Download::sensorData());
    if (!data) return nullptr;
    data->hardStatus = std::make_shared<LoggerStatus>(w.deepCopy());
    w.alarmCheck(*data);
    return data;
}

// The answers to one poll of a real-time measurement, and a value to read back.
QByteArray presentValueSeed(LoggerSimulator& sim, int model) {
    // The model byte, then the answer to "31" and, only for a model with oneDataSize of at least 4
    // (the test the real-time target makes), the answer to "32", each led by a one-byte length and
    // cut at 255 bytes.
    QByteArray seed(1, static_cast<char>(model));
    const auto piece = [&seed](const QByteArray& answer) {
        seed.append(static_cast<char>(answer.size() > 255 ? 255 : answer.size()));
        seed.append(answer.left(255));
    };
    piece(ask(sim, QStringLiteral("31")));
    LoggerModel descriptor;
    descriptor.setModel(LoggerModel::models()[model].model);
    if (descriptor.oneDataSize() >= 4) piece(ask(sim, QStringLiteral("32")));
    // Four more bytes, which the real-time target reads as the two words of the value it formats
    // and reads back.
    return seed + QByteArray("\x12\x34\xAB\xCD", 4);
}

QByteArray csvBytes(const DataSet& data) {
    // Writes into memory, so no file is made for the CSV seed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DataFile::writeDataFile(buffer, data);
    return buffer.data();
}

bool loggerSeeds() {
    bool ok = true;
    const int none = static_cast<int>(LoggerModel::models().size());
    for (const SimModel& m : SimModelTable::all()) {
        const QString name = fileName(m);
        const int model = modelIndex(m);
        std::unique_ptr<LoggerSimulator> sim = logger(m.model, 5);
        // Each logger starts from fresh status copies, so nothing decoded for the previous model
        // carries over.
        ApplicationStatus::resetStatusCopies();
        ok &= write(QStringLiteral("status_read"), name, statusSeed(*sim, model, true));
        QByteArray seed;
        const std::shared_ptr<DataSet> data = Download(*sim, model, seed);
        ok &= write(QStringLiteral("download"), name, seed);
        ok &= write(QStringLiteral("realtime_read"), name, presentValueSeed(*sim, model));
        // The status read, download and real-time seeds are already written; a download that does
        // not read only marks the run failed and moves on to the next model.
        if (!data) {
            std::fprintf(stderr, "the download of %s does not read\n", qPrintable(name));
            ok = false;
            continue;
        }
        const QByteArray csv = csvBytes(*data);
        ok &= write(QStringLiteral("csv_file"), name + QStringLiteral(".csv"), csv);
        // The head of the file: the code page's characters of every kind it writes.
        ok &= write(QStringLiteral("code_page"), name, csv.left(csv.indexOf("1,")));

        // The same logger read before its model is known, and a longer
        // recording of two blocks for the first model of each kind.
        if (m.model == SimLoggerModel::QM630_TH || m.model == SimLoggerModel::QM610_V) {
            // Read again with decode off, so the seed carries the `none` model byte while the
            // simulator answers as before.
            ApplicationStatus::resetStatusCopies();
            ok &= write(QStringLiteral("status_read"), name + QStringLiteral("-unknown"),
                        statusSeed(*sim, none, false));
        }
        if (m.model == SimLoggerModel::QM610_A) {
            // A fresh status is decoded from the longer logger so Download sees its 1200 recorded
            // points; this seed is written only when it reads, and its failure does not mark the
            // run failed.
            std::unique_ptr<LoggerSimulator> longer = logger(m.model, 1200);
            ApplicationStatus::resetStatusCopies();
            (void)statusSeed(*longer, model, true);
            QByteArray two;
            if (Download(*longer, model, two))
                ok &= write(QStringLiteral("download"), name + QStringLiteral("-1200"), two);
        }
    }
    return ok;
}

// The settings file after the user chose every setting the application keeps.
bool settingsSeed() {
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    // Every save below goes into this one temporary store, which is uninstalled before its file is
    // read back.
    Platform::setSettings(&store);
    ApplicationStatus::saveTempMode(1);
    WindowPlacement main;
    main.width = 15360;
    // A fractional height and a negative left give the settings target numbers with a decimal part
    // and a minus sign.
    main.height = 11520.5;
    main.top = 480;
    main.left = -120;
    main.save(QStringLiteral("MainForm"));
    const QString app = ApplicationStatus::appName();
    store.setValue(app, QStringLiteral("DataForm"), QStringLiteral("SizeW"), u"12000"_qs);
    store.setValue(app, QStringLiteral("DataForm"), QStringLiteral("SizeH"), u"9000"_qs);
    // A path with non-Latin characters, so the file holds escaped text.
    DataFile::saveDirPath(QStringLiteral("/home/user/データ/a.csv"));
    // Two of the kinds whose conversion the settings target reads, each with a scaled range whose
    // bottom is small enough to be written with an exponent.
    for (const int code : {16, 17}) {
        DataKind kind;
        kind.setCode(code);
        ScalingRange measured = kind.scalingValue->measurements;
        ScalingRange scaled;
        scaled.name = QStringLiteral("圧力");
        scaled.unit = QStringLiteral("kPa");
        scaled.top = 100.5;
        scaled.bottom = -2.25e-5;
        kind.scalingValue->setData(measured, scaled, true);
        kind.scalingValueSave();
    }
    Platform::setSettings(nullptr);
    QFile file(store.fileFor(app));
    if (!file.open(QIODevice::ReadOnly)) return false;
    return write(QStringLiteral("settings"), QStringLiteral("chosen.ini"), file.readAll()) &&
           write(QStringLiteral("settings"), QStringLiteral("empty.ini"), QByteArray());
}

// The device files of a logger and of another FTDI device on the bus.
bool busSeeds() {
    QTemporaryDir dir;
    LoggerSimulator sim(SimLoggerModel::QM630_TH);
    if (!sim.attachToBus(dir.path())) return false;
    SimulatedUsbBus::Device other;
    other.serial = QStringLiteral("FT1ABCDE");
    other.description = QStringLiteral("USB シリアル");
    other.com = -1;
    LoggerSimulator::plugOtherDevice(dir.path(), QStringLiteral("other"), other);
    // Each seed starts with its own byte, 0 or 1; only the first device file read, the logger's,
    // goes into `one`, while `two` gets both in order.
    QByteArray one(1, '\0');
    QByteArray two(1, '\1');
    for (const QString& name : {sim.busName(), QStringLiteral("other")}) {
        QFile file(SimulatedUsbBus::deviceFile(dir.path(), name));
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray piece = Fuzz::widePiece(file.readAll());
        if (one.size() == 1) one += piece;
        two += piece;
    }
    return write(QStringLiteral("sim_bus"), QStringLiteral("logger"), one) &&
           write(QStringLiteral("sim_bus"), QStringLiteral("logger-and-other"), two);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A missing or extra argument ends with exit code 2, before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED-FOLDER\n", argv[0]);
        return 2;
    }
    out = QDir(QString::fromLocal8Bit(argv[1]));
    // The downloads read the temperature unit; nothing the user chose.
    QTemporaryDir settingsDir;
    QtSettingsStore settings(settingsDir.path());
    Platform::setSettings(&settings);
    // The && stops at the first failing group: when the logger seeds fail, the settings and bus
    // seeds are not written.
    const bool ok = loggerSeeds() && settingsSeed() && busSeeds();
    return ok ? 0 : 1;
}
