#include "cli/Commands.h"

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "catalogue/Catalogue.h"
#include "cli/InputFile.h"
#include "cli/Interruption.h"
#include "cli/LoggerSession.h"
#include "cli/OutputTarget.h"
#include "cli/StatusReport.h"
#include "cli/SummaryCommand.h"
#include "cli/TerminalMessages.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/RecordRules.h"
#include "files/DataFile.h"
#include "link/Download.h"
#include "link/JobRunner.h"
#include "link/RealTimeSchedule.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace Commands {

namespace {

ExitCode refuse(const QString& text) {
    TerminalMessages::error(text);
    return ExitCode::Refused;
}

ExitCode usage(const QString& text) {
    return refuse(text + QStringLiteral(" (see tarvik-cli --help)"));
}

void writeOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

bool recordingOrReserved(const LoggerStatus& s) {
    return s.reservation == ReservationState::Registered ||
           s.operation == OperationState::Recording || s.operation == OperationState::Paused;
}

// "10s", "5m", "2h": the number and its unit letter, one of `units`; false
// for anything else.
bool numberWithUnit(const QString& text, const char* units, qint64& number, QChar& unit) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,7})\\s*([a-z])$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch() || !QByteArray(units).contains(m.captured(2).toLatin1())) return false;
    number = m.captured(1).toLongLong();
    unit = m.captured(2).at(0);
    return true;
}

// The dialogs' interval lists for the connected model hold this interval.
bool offered(int value, IntervalUnit unit) {
    const QString word =
        unit == IntervalUnit::Minutes ? catalogue().Lang_MINUTE() : catalogue().Lang_SECOND();
    return ApplicationStatus::intervalListTexts(unit).contains(QString::number(value) + word);
}

// "10s", "5m": a number of seconds or minutes; false for anything else.
// Whether the model offers it is known once the logger has told its model.
bool parseInterval(const QString& text, int& value, IntervalUnit& unit) {
    qint64 number = 0;
    QChar letter;
    if (!numberWithUnit(text, "sm", number, letter) || number < 1 || number > 9999) return false;
    unit = letter == u'm' ? IntervalUnit::Minutes : IntervalUnit::Seconds;
    value = static_cast<int>(number);
    return true;
}

ExitCode intervalRefusal(const QString& text) {
    return usage(QStringLiteral("--interval takes a number of seconds or minutes such as 10s or "
                                "5m, not \"%1\"")
                     .arg(text));
}

// The intervals the lists offer, first to last of each unit.
QString intervalChoices() {
    QStringList ranges;
    for (const IntervalUnit unit : {IntervalUnit::Seconds, IntervalUnit::Minutes}) {
        const QStringList list = ApplicationStatus::intervalListTexts(unit);
        if (!list.isEmpty()) ranges << list.first() + QStringLiteral("～") + list.last();
    }
    return ranges.join(QStringLiteral(", "));
}

QString unitMark(int tempMode) {
    return tempMode == 1 ? catalogue().LANG_0010() : catalogue().LANG_0015();
}

QString number(double value) {
    return QString::number(value, 'f', 0);
}

// ---- the progress line -------------------------------------------------------

// On standard error while it is a terminal: what is done, of what, and how
// fast; nothing when it is not a terminal or the run is quiet.
class ProgressLine {
  public:
    ProgressLine(const QString& what, bool quiet)
        : what_(what), shown_(!quiet && ::isatty(STDERR_FILENO) == 1) {
        clock_.start();
    }
    ~ProgressLine() { finish(); }

    void show(double ratio, qint64 done, qint64 total) {
        if (!shown_) return;
        const double seconds = std::max(clock_.elapsed(), qint64{1}) / 1000.0;
        QString text = QStringLiteral("\r%1 %2% %3").arg(what_).arg(ratio, 3, 'f', 0).arg(done);
        if (total > 0) text += QStringLiteral("/%1").arg(total);
        text += QStringLiteral(" points %1 points/s  ").arg(done / seconds, 0, 'f', 0);
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
        open_ = true;
    }
    void finish() {
        if (!open_) return;
        std::fputc('\n', stderr);
        std::fflush(stderr);
        open_ = false;
    }

  private:
    QString what_;
    bool shown_;
    bool open_ = false;
    QElapsedTimer clock_;
};

// ---- the output ----------------------------------------------------------------

// The file -o names, looked at before the logger is touched.
ExitCode prepareOutput(Context& c, const QString& command) {
    const Invocation& inv = c.invocation;
    if (!inv.has(QStringLiteral("output")))
        return usage(QStringLiteral("%1 needs -o FILE").arg(command));
    c.output = std::make_shared<OutputTarget>();
    return c.output->prepare(inv.value(QStringLiteral("output")),
                             inv.has(QStringLiteral("no-clobber")));
}

// ---- settings ------------------------------------------------------------------

ExitCode applyName(const QString& name, LoggerStatus& working) {
    if (const QString refusal = RecordRules::nameRefusal(name); !refusal.isEmpty())
        return refuse(refusal);
    working.loggerName = name;
    return ExitCode::Ok;
}

ExitCode applyMode(const QString& mode, LoggerStatus& working) {
    if (mode == QLatin1String("one-time"))
        working.nextRecordMode = RecordMode::OneTime;
    else if (mode == QLatin1String("loop"))
        working.nextRecordMode = RecordMode::Loop;
    else
        return usage(QStringLiteral("the record mode is one-time or loop, not \"%1\"").arg(mode));
    return ExitCode::Ok;
}

// The interval of the record start dialog: the one asked for when its list
// holds it, else the logger's when the list holds that, else 10.
ExitCode applyInterval(const Invocation& inv, LoggerStatus& working) {
    if (inv.has(QStringLiteral("interval"))) {
        int value = 0;
        IntervalUnit unit = IntervalUnit::Seconds;
        if (!parseInterval(inv.value(QStringLiteral("interval")), value, unit))
            return intervalRefusal(inv.value(QStringLiteral("interval")));
        if (!offered(value, unit))
            return refuse(catalogue().LANG_0163() + QStringLiteral("\n") + intervalChoices());
        working.interval = value;
        working.intervalUnit = unit;
        return ExitCode::Ok;
    }
    if (working.intervalUnit != IntervalUnit::Minutes) working.intervalUnit = IntervalUnit::Seconds;
    if (!working.interval || !offered(*working.interval, *working.intervalUnit))
        working.interval = 10;
    return ExitCode::Ok;
}

// An alarm option's value: a whole number of degrees, or unset for off.
ExitCode parseAlarm(const Invocation& inv, const QString& option, std::optional<double>& value) {
    const QString text = inv.value(option).trimmed();
    value.reset();
    if (text == QLatin1String("off")) return ExitCode::Ok;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number != std::round(number))
        return usage(QStringLiteral("--%1 takes a whole number of degrees or off, not \"%2\"")
                         .arg(option, text));
    value = number;
    return ExitCode::Ok;
}

// One alarm of the record start dialog: its switch and its limit, held in
// degrees Celsius, shown whole in the run's unit.
struct AlarmSide {
    const char* option;
    bool present;
    std::optional<AlarmSwitch>& state;
    std::optional<double>& celsius;
    bool fahrenheit;
    std::optional<double> asked;

    double limit() const {
        const double c = celsius.value_or(0.0);
        return std::round(fahrenheit ? ApplicationStatus::celsiusToFahrenheit(c) : c);
    }
    void setLimit(double value) {
        celsius = fahrenheit ? ApplicationStatus::fahrenheitToCelsius(value) : value;
    }
};

// The alarms of the record start dialog: a limit in the run's unit, whole as
// the dialog's spinners make it, within the model's range and the least
// distance from the other limit. A limit the other would cross pushes the
// other along when that alarm is off, as the dialog's spinner does; when it
// is on, the other alarm would change unasked, so it is refused.
ExitCode applyAlarms(const Invocation& inv, LoggerStatus& w, int tempMode) {
    const Catalogue& l = catalogue();
    const bool f = tempMode == 1;
    AlarmSide upper{
        "alarm-upper", w.model.alarmUpperDataNumber() > 0, w.upperAlarm, w.upperAlarmCelsius, f,
        std::nullopt};
    AlarmSide lower{
        "alarm-lower", w.model.alarmLowerEnabled(), w.lowerAlarm, w.lowerAlarmCelsius, f,
        std::nullopt};
    const double hi = w.model.mainValueUpperLimit();
    const double lo = w.model.mainValueLowerLimit();
    const double gap = RecordRules::alarmLeastDistance(tempMode);
    const QString range = number(lo) + QStringLiteral("～") + number(hi) + unitMark(tempMode);

    for (AlarmSide* side : {&upper, &lower}) {
        const QString option = QString::fromLatin1(side->option);
        if (!inv.has(option)) continue;
        if (!side->present) return refuse(l.LANG_0166() + QStringLiteral(": --") + option);
        std::optional<double> asked;
        const ExitCode parsed = parseAlarm(inv, option, asked);
        if (parsed != ExitCode::Ok) return parsed;
        if (!asked) {
            side->state = AlarmSwitch::Off;
            continue;
        }
        const double value = *asked;
        // Room for the other limit beside it, as the dialog's spinners keep.
        const double least = side == &upper ? lo + gap : lo;
        const double most = side == &upper ? hi : hi - gap;
        if (value < least || value > most)
            return refuse(l.LANG_0164() + QStringLiteral("\n") + range);
        side->asked = value;
    }
    for (AlarmSide* side : {&upper, &lower}) {
        if (!side->asked) continue;
        side->state = AlarmSwitch::On;
        side->setLimit(*side->asked);
    }
    if (upper.limit() - lower.limit() >= gap) return ExitCode::Ok;
    const QString gapText = l.LANG_0165() + QStringLiteral("\n") + number(gap) + unitMark(tempMode);
    if (upper.asked && lower.asked) return refuse(gapText);
    AlarmSide& other = upper.asked ? lower : upper;
    if (!other.present || other.state == AlarmSwitch::On) return refuse(gapText);
    other.setLimit(upper.asked ? *upper.asked - gap : *lower.asked + gap);
    return ExitCode::Ok;
}

// --at: "YYYY-MM-DD hh:mm" in local time, as a day count, a time that
// happens once and within the reservations the dialog allows from now.
ExitCode reservedStart(const Invocation& inv, double& at) {
    const QString text = inv.value(QStringLiteral("at"));
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    // The wall-clock time alone: whether it happens is asked below.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt());
    if (!m.hasMatch() || !date.isValid() || !time.isValid())
        return usage(QStringLiteral("--at takes \"YYYY-MM-DD hh:mm\", not \"%1\"").arg(text));
    at = DateTimeSerial::serial(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), 0});
    switch (DateTimeSerial::localTimeKind(at)) {
        case DateTimeSerial::LocalTimeKind::Skipped:
            return refuse(QStringLiteral("--at %1: this local time does not exist: the clocks go "
                                         "forward over it")
                              .arg(text));
        case DateTimeSerial::LocalTimeKind::Repeated:
            return refuse(QStringLiteral("--at %1: this local time happens twice: the clocks go "
                                         "back over it; choose a time outside that hour")
                              .arg(text));
        case DateTimeSerial::LocalTimeKind::Unique:
            break;
    }
    const double now = Platform::clock().now();
    if (at < RecordRules::earliestReservation(now) || at > RecordRules::latestReservation(now))
        return refuse(RecordRules::reservationRefusal(now));
    return ExitCode::Ok;
}

// ---- commands ------------------------------------------------------------------

ExitCode status(Context& c) {
    LoggerStatus s = ApplicationStatus::currentStatus();
    if (c.invocation.has(QStringLiteral("json")))
        writeOut(QJsonDocument(StatusReport::json(c.session->device(), s, c.tempMode))
                     .toJson(QJsonDocument::Indented));
    else
        writeOut(StatusReport::text(c.session->device(), s));
    return ExitCode::Ok;
}

// The settings row of the panel is closed while the logger records or waits
// for its reserved start.
ExitCode singleSetting(Context& c, Job job, const std::function<ExitCode(LoggerStatus&)>& apply) {
    LoggerStatus working = ApplicationStatus::currentStatus();
    if (recordingOrReserved(working)) return refuse(catalogue().LANG_0167());
    if (apply) {
        const ExitCode applied = apply(working);
        if (applied != ExitCode::Ok) return applied;
        ApplicationStatus::setPendingStatus(working);
    }
    return c.session->run(job);
}

ExitCode setClock(Context& c) {
    return singleSetting(c, Job::ClockSet, nullptr);
}

ExitCode setName(Context& c) {
    const QString name = c.invocation.arguments.value(0);
    return singleSetting(c, Job::NameSet, [&name](LoggerStatus& w) { return applyName(name, w); });
}

ExitCode setMode(Context& c) {
    const QString mode = c.invocation.arguments.value(0);
    return singleSetting(c, Job::ModeSet, [&mode](LoggerStatus& w) { return applyMode(mode, w); });
}

ExitCode start(Context& c) {
    const Invocation& inv = c.invocation;
    LoggerStatus working = ApplicationStatus::currentStatus();
    if (recordingOrReserved(working)) return refuse(catalogue().LANG_0167());
    if (RecordRules::memoryNeverDownloaded(working) && !inv.has(QStringLiteral("force"))) {
        // The panel's question without its last line, and what to do instead.
        QString question = RecordRules::downloadFirstQuestion();
        question = question.left(question.lastIndexOf(QStringLiteral("\r\n")));
        return refuse(question + QStringLiteral("\n") + catalogue().LANG_0171());
    }
    if (RecordRules::batteryTooLow(working)) return refuse(catalogue().LANG_0108());

    ExitCode applied = applyInterval(inv, working);
    if (applied == ExitCode::Ok && inv.has(QStringLiteral("mode")))
        applied = applyMode(inv.value(QStringLiteral("mode")), working);
    if (applied == ExitCode::Ok && inv.has(QStringLiteral("name")))
        applied = applyName(inv.value(QStringLiteral("name")), working);
    if (applied == ExitCode::Ok) applied = applyAlarms(inv, working, c.tempMode);
    if (applied != ExitCode::Ok) return applied;

    Job job = Job::RecordStart;
    if (inv.has(QStringLiteral("at"))) {
        // Looked at again: the minute may have turned while the logger woke.
        double at = 0;
        const ExitCode reserved = reservedStart(inv, at);
        if (reserved != ExitCode::Ok) return reserved;
        working.reservedStart = at;
        working.reservedInterval = working.interval;
        working.reservedIntervalUnit = working.intervalUnit;
        job = Job::Reserve;
    }
    ApplicationStatus::setPendingStatus(working);
    return c.session->run(job);
}

ExitCode stop(Context& c) {
    const LoggerStatus s = ApplicationStatus::currentStatus();
    if (s.operation != OperationState::Recording && s.operation != OperationState::Paused)
        return refuse(catalogue().LANG_0169());
    return c.session->run(Job::Stop);
}

ExitCode cancelReservation(Context& c) {
    if (ApplicationStatus::currentStatus().reservation != ReservationState::Registered)
        return refuse(catalogue().LANG_0170());
    return c.session->run(Job::CancelReservation);
}

ExitCode download(Context& c) {
    const Invocation& inv = c.invocation;
    // Stopping would cancel the reservation, as the panel's button does.
    if (ApplicationStatus::currentStatus().reservation == ReservationState::Registered)
        return refuse(catalogue().LANG_0167());

    bool downloaded = false;
    ExitCode result = ExitCode::Ok;
    const bool keepFlag = inv.has(QStringLiteral("keep-flag"));
    // The memory counts as downloaded only once its file is safely written.
    // The completion holds this call's state, and the table gets the common
    // one back however the call ends.
    struct Restore {
        ~Restore() { JobRunner::registerCompletion(Job::Download, Download::downloadFinished); }
    } restore;
    JobRunner::registerCompletion(Job::Download, [&] {
        downloaded = true;
        const std::shared_ptr<DataSet> data = Download::downloadedData();
        if (!data) {
            result = ExitCode::Communication;
            return;
        }
        if (!c.output->write(*data, DataFile::Encoding::ShiftJis, *c.messages)) {
            result = ExitCode::FileError;
            return;
        }
        // Interrupted while the file was written: the run ends without
        // marking, and the file is there all the same.
        if (!keepFlag && Interruption::signal() == 0) JobRunner::runJob(Job::MarkDownloaded);
    });

    ProgressLine progress(QStringLiteral("download"), c.quiet);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&progress] {
        const std::shared_ptr<JobCommands> list = JobRunner::commandList();
        if (!list || list->job != Job::Download) return;
        const int total = ApplicationStatus::workingStatus().recordedPoints();
        const double ratio = JobRunner::transport().inputProgressRatio();
        progress.show(ratio, std::llround(total * ratio / 100), total);
    });
    tick.start(200);
    const ExitCode ran = c.session->run(Job::StopAndDownload);
    tick.stop();
    progress.finish();
    // Interrupted: the run ends with the port closed; a memory whose file was
    // not written is not marked downloaded.
    if (c.session->interrupted() || Interruption::signal() != 0) return ExitCode::Failed;
    if (result != ExitCode::Ok) return result;
    if (ran != ExitCode::Ok) return ran;
    // Stopped, and nothing was recorded: the job has said so.
    return downloaded ? ExitCode::Ok : ExitCode::NoData;
}

// The real-time measurement of the window, into a file: the same schedule,
// the same points, the same file.
class RealTimeRun {
  public:
    RealTimeRun(Context& c, int value, IntervalUnit unit, qint64 limit)
        : c_(c), limit_(limit), progress_(QStringLiteral("realtime"), c.quiet) {
        ApplicationEvents& events = ApplicationStatus::events();
        QObject::connect(&events, &ApplicationEvents::realTimeDataAdd, &context_,
                         [this](std::shared_ptr<DataSet> added) { pointArrived(added); });
        QObject::connect(&events, &ApplicationEvents::realTimeAnswerUnreadable, &context_,
                         [this] { answerUnreadable(); });
        // A poll that failed ends the measurement as the window's does.
        QObject::connect(&events, &ApplicationEvents::realEnd, &context_,
                         [this] { end(c_.session->outcome()); });
        ApplicationStatus::setRealTimeStatusQuery([this] { return measuring_ ? 1 : 0; });
        ApplicationStatus::setRealTimeCommOutDateTimeQuery(
            [this] { return schedule_.commOutDateTime(); });
        QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { look(); });
        schedule_.start(value, unit);
    }

    ~RealTimeRun() {
        ApplicationStatus::setRealTimeStatusQuery(nullptr);
        ApplicationStatus::setRealTimeCommOutDateTimeQuery(nullptr);
    }

    ExitCode exec() {
        measuring_ = true;
        timer_.start(RealTimeSchedule::TIMER_MS);
        sendPoll();
        if (measuring_) loop_.exec();
        if (!data_) {
            TerminalMessages::error(catalogue().LANG_0044());
            return result_ == ExitCode::Ok ? ExitCode::NoData : result_;
        }
        if (!c_.output->write(*data_, DataFile::Encoding::ShiftJis, *c_.messages))
            return ExitCode::FileError;
        return result_;
    }

    // Ctrl+C ends an open measurement, as the window's end button does: the
    // points so far are written, and the run ends as it would at its count.
    void interrupt() {
        if (!measuring_) return;
        Interruption::takeAsEnd();
        end(ExitCode::Ok);
    }

  private:
    void sendPoll() {
        schedule_.takePoll();
        JobRunner::runJob(Job::RealTime);
    }

    void look() {
        if (!measuring_ || JobRunner::isBusy() || !schedule_.due()) return;
        if (limit_ > 0 && polls_ >= limit_) return;
        ++polls_;
        sendPoll();
    }

    void pointArrived(const std::shared_ptr<DataSet>& added) {
        if (!measuring_ || !added || added->size() < 1) return;
        schedule_.pointArrived();
        if (!data_) {
            RealTimeSchedule::prepareFirstPoint(*added);
            data_ = added;
            schedule_.stampInterval(*data_);
        } else if (!data_->appendData(*added)) {
            return;
        }
        const qint64 points = data_->size();
        progress_.show(limit_ > 0 ? 100.0 * points / limit_ : 0, points, limit_);
        if (points >= RealTimeSchedule::MAX_POINTS) {
            c_.messages->warning(catalogue().LANG_0124());
            end(ExitCode::Ok);
        } else if (limit_ > 0 && points >= limit_) {
            end(ExitCode::Ok);
        }
    }

    void answerUnreadable() {
        if (!measuring_) return;
        if (schedule_.answerUnreadable()) {
            Platform::messages().show(catalogue().LANG_0123(), MessageButtons::Ok);
            end(ExitCode::Communication);
        }
    }

    void end(ExitCode result) {
        if (!measuring_) return;
        measuring_ = false;
        result_ = result;
        timer_.stop();
        JobRunner::abandonJob(Job::RealTime);
        JobRunner::transport().portClose();
        progress_.finish();
        loop_.quit();
    }

    Context& c_;
    qint64 limit_;
    ProgressLine progress_;
    QObject context_;
    QTimer timer_;
    QEventLoop loop_;
    RealTimeSchedule schedule_;
    std::shared_ptr<DataSet> data_;
    // The first poll goes out at the start; these are the ones after it.
    qint64 polls_ = 1;
    bool measuring_ = false;
    ExitCode result_ = ExitCode::Ok;
};

// "90s", "10m", "2h" in milliseconds; unset for anything else.
std::optional<qint64> parseDuration(const QString& text) {
    qint64 number = 0;
    QChar unit;
    if (!numberWithUnit(text, "smh", number, unit)) return std::nullopt;
    return number * (unit == u'h' ? 3600000 : unit == u'm' ? 60000 : 1000);
}

// The points --count or --for ask for, 0 for no end; the user told when
// the value is none.
ExitCode realTimeLimit(const Invocation& inv, int value, IntervalUnit unit, qint64& limit) {
    limit = 0;
    if (inv.has(QStringLiteral("count")) && inv.has(QStringLiteral("for")))
        return usage(QStringLiteral("realtime takes --count or --for, not both"));
    if (inv.has(QStringLiteral("count"))) {
        bool ok = false;
        limit = inv.value(QStringLiteral("count")).toLongLong(&ok);
        if (!ok || limit < 1 || limit > RealTimeSchedule::MAX_POINTS)
            return usage(QStringLiteral("--count takes 1 to %1").arg(RealTimeSchedule::MAX_POINTS));
    } else if (inv.has(QStringLiteral("for"))) {
        const std::optional<qint64> ms = parseDuration(inv.value(QStringLiteral("for")));
        if (!ms || *ms <= 0)
            return usage(QStringLiteral("--for takes a duration such as 90s, 10m or 2h"));
        // The polls due within the duration, the one at its start included.
        const qint64 intervalMs = qint64{value} * (unit == IntervalUnit::Minutes ? 60000 : 1000);
        limit = std::min<qint64>((*ms + intervalMs - 1) / intervalMs, RealTimeSchedule::MAX_POINTS);
    }
    return ExitCode::Ok;
}

ExitCode realTime(Context& c) {
    const Invocation& inv = c.invocation;
    int value = 0;
    IntervalUnit unit = IntervalUnit::Seconds;
    parseInterval(inv.value(QStringLiteral("interval")), value, unit);
    if (!offered(value, unit))
        return refuse(catalogue().LANG_0172() + QStringLiteral("\n") + intervalChoices());
    qint64 limit = 0;
    realTimeLimit(inv, value, unit, limit);
    // The panel offers real-time measurement only while the logger is stopped.
    const LoggerStatus s = ApplicationStatus::currentStatus();
    if (recordingOrReserved(s)) return refuse(catalogue().LANG_0167());

    RealTimeRun run(c, value, unit, limit);
    c.onInterrupt = [&run] { run.interrupt(); };
    const ExitCode result = run.exec();
    c.onInterrupt = nullptr;
    return result;
}

ExitCode convert(Context& c) {
    const Invocation& inv = c.invocation;
    const std::shared_ptr<DataSet> data = InputFile::read(inv.arguments.value(0));
    if (!data) return ExitCode::FileError;
    const DataFile::Encoding encoding =
        inv.has(QStringLiteral("utf8")) ? DataFile::Encoding::Utf8 : DataFile::Encoding::ShiftJis;
    return c.output->write(*data, encoding, *c.messages) ? ExitCode::Ok : ExitCode::FileError;
}

ExitCode summary(Context& c) {
    return SummaryCommand::run(c.invocation);
}

// ---- what is looked at before the logger is touched --------------------------
//
// Every option value that can be judged without the logger, and the files, so
// that a refusal never comes after the logger was woken, stopped or changed.
// What depends on the model (its intervals, its alarms and their range) is
// judged once its status is read, before any command that changes it.

ExitCode nothingToCheck(Context&) {
    return ExitCode::Ok;
}

ExitCode checkSetName(Context& c) {
    LoggerStatus scratch;
    return applyName(c.invocation.arguments.value(0), scratch);
}

ExitCode checkSetMode(Context& c) {
    LoggerStatus scratch;
    return applyMode(c.invocation.arguments.value(0), scratch);
}

ExitCode checkStart(Context& c) {
    const Invocation& inv = c.invocation;
    LoggerStatus scratch;
    int value = 0;
    IntervalUnit unit = IntervalUnit::Seconds;
    if (inv.has(QStringLiteral("interval")) &&
        !parseInterval(inv.value(QStringLiteral("interval")), value, unit))
        return intervalRefusal(inv.value(QStringLiteral("interval")));
    if (inv.has(QStringLiteral("mode"))) {
        const ExitCode mode = applyMode(inv.value(QStringLiteral("mode")), scratch);
        if (mode != ExitCode::Ok) return mode;
    }
    if (inv.has(QStringLiteral("name"))) {
        const ExitCode name = applyName(inv.value(QStringLiteral("name")), scratch);
        if (name != ExitCode::Ok) return name;
    }
    for (const QString& option : {QStringLiteral("alarm-upper"), QStringLiteral("alarm-lower")}) {
        if (!inv.has(option)) continue;
        std::optional<double> limit;
        const ExitCode alarm = parseAlarm(inv, option, limit);
        if (alarm != ExitCode::Ok) return alarm;
    }
    double at = 0;
    return inv.has(QStringLiteral("at")) ? reservedStart(inv, at) : ExitCode::Ok;
}

ExitCode checkDownload(Context& c) {
    return prepareOutput(c, QStringLiteral("download"));
}

ExitCode checkRealTime(Context& c) {
    const Invocation& inv = c.invocation;
    if (!inv.has(QStringLiteral("output"))) return usage(QStringLiteral("realtime needs -o FILE"));
    if (!inv.has(QStringLiteral("interval")))
        return usage(QStringLiteral("realtime needs --interval"));
    int value = 0;
    IntervalUnit unit = IntervalUnit::Seconds;
    if (!parseInterval(inv.value(QStringLiteral("interval")), value, unit))
        return intervalRefusal(inv.value(QStringLiteral("interval")));
    qint64 limit = 0;
    const ExitCode limited = realTimeLimit(inv, value, unit, limit);
    if (limited != ExitCode::Ok) return limited;
    return prepareOutput(c, QStringLiteral("realtime"));
}

ExitCode checkConvert(Context& c) {
    if (!c.invocation.has(QStringLiteral("output")))
        return usage(QStringLiteral("convert needs -o FILE"));
    const QString in = c.invocation.arguments.value(0);
    const QString reason = InputFile::problem(in);
    if (!reason.isEmpty()) {
        TerminalMessages::error(catalogue().LANG_0057() + QStringLiteral("\n") + in +
                                QStringLiteral(": ") + reason);
        return ExitCode::FileError;
    }
    return prepareOutput(c, QStringLiteral("convert"));
}

struct CommandRow {
    const char* name;
    ExitCode (*check)(Context&);
    ExitCode (*run)(Context&);
};

constexpr CommandRow kCommands[] = {
    {"status", nothingToCheck, status},
    {"set-clock", nothingToCheck, setClock},
    {"set-name", checkSetName, setName},
    {"set-mode", checkSetMode, setMode},
    {"start", checkStart, start},
    {"stop", nothingToCheck, stop},
    {"cancel-reservation", nothingToCheck, cancelReservation},
    {"download", checkDownload, download},
    {"realtime", checkRealTime, realTime},
    {"convert", checkConvert, convert},
    {"summary", nothingToCheck, summary},
    {"list", nothingToCheck, listLoggers},
};

const CommandRow* commandRow(const QString& name) {
    for (const CommandRow& row : kCommands)
        if (name == QLatin1String(row.name)) return &row;
    return nullptr;
}

}  // namespace

ExitCode check(Context& context) {
    const CommandRow* row = commandRow(context.invocation.command);
    return row ? row->check(context) : ExitCode::Refused;
}

ExitCode run(Context& context) {
    const CommandRow* row = commandRow(context.invocation.command);
    return row ? row->run(context) : ExitCode::Refused;
}

ExitCode listLoggers(Context& c) {
    QList<StatusReport::Listed> listed;
    for (const LoggerSession::Device& device : LoggerSession::attachedLoggers()) {
        StatusReport::Listed l{device, std::nullopt, false};
        LoggerSession session;
        c.session = &session;
        const ExitCode opened = session.open(device);
        if (opened == ExitCode::InUse)
            l.inUse = true;
        else if (opened == ExitCode::Ok)
            l.model = ApplicationStatus::currentStatus().model.name();
        session.close();
        c.session = nullptr;
        listed.append(l);
        if (c.interrupted || Interruption::signal() != 0) return ExitCode::Failed;
    }
    writeOut(c.invocation.has(QStringLiteral("json")) ? StatusReport::listJson(listed)
                                                      : StatusReport::listText(listed));
    return ExitCode::Ok;
}

}  // namespace Commands
