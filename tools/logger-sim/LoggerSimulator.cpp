/*
 * Simulates a serial data logger on a Unix pseudo-terminal: the application opens the slave side,
 * while this object reads CR-terminated command lines from the master side, answers them as the
 * firmware does, and writes the replies back. Time is a simulated elapsed time (tau) taken from a
 * replaceable time source and a speed factor. The logger clock is tau plus an offset, and recorded
 * points are filled in lazily by advance() whenever state is queried or a command arrives. Replies
 * pass through optional fault counters and a segment queue that pump() drains. Plugging onto a
 * simulated USB bus folder publishes the slave path, and an optional CBUS wake pulse gates
 * replies.
 */
#include "LoggerSimulator.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "SimSignals.h"

namespace {

constexpr qint64 kSecondMs = 1000;
constexpr qint64 kMinuteMs = 60 * kSecondMs;

// The logger clock has no time zone: it is kept as the wall-clock reading
// written into a UTC value, so day and hour arithmetic never meets a DST jump.
qint64 toNaiveMs(const QDateTime& local) {
    // Example: a local reading of 10:00 becomes the UTC instant at 10:00 of the same date, and
    // fromNaiveMs turns it back into a local 10:00.
    return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch();
}

QDateTime fromNaiveMs(qint64 ms) {
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    // The result carries the UTC fields as local wall-clock fields, undoing toNaiveMs.
    return QDateTime(utc.date(), utc.time());
}

QByteArray hex(qint64 value, int digits) {
    // Pads with zeros and keeps only the last `digits` characters, so hex(5, 2) is "05" and
    // hex(0x1FF, 2) is "FF".
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').right(digits);
}

// The firmware takes numbers in uppercase hexadecimal only.
bool isUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Reads `count` fields of two hex digits each; false unless the text is exactly that long.
bool hexPairs(const QByteArray& param, int count, int* out) {
    if (param.size() != count * 2) return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const QByteArray field = param.mid(i * 2, 2);
        // Checked first because toInt with base 16 would also accept lowercase digits.
        if (!isUpperHexDigit(field[0]) || !isUpperHexDigit(field[1])) return false;
        out[i] = field.toInt(&ok, 16);
        if (!ok) return false;
    }
    return true;
}

// Four hex digits read as a high and a low byte: "1A2B" gives 0x1A * 256 + 0x2B = 6699.
bool hexQuad(const QByteArray& param, int* out) {
    int pairs[2];
    if (!hexPairs(param, 2, pairs)) return false;
    *out = pairs[0] * 256 + pairs[1];
    return true;
}

// Twelve characters, each field a two-digit hex number rather than decimal. For example, year 24,
// month 3, day 15 at 10:30:45 gives "18030F0A1E2D". The naive value is read as UTC so its fields
// are the wall-clock fields.
QByteArray formatClock(qint64 naiveMs) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(naiveMs, Qt::UTC);
    const QDate d = t.date();
    const QTime tm = t.time();
    return hex(d.year() % 100, 2) + hex(d.month(), 2) + hex(d.day(), 2) + hex(tm.hour(), 2) +
           hex(tm.minute(), 2) + hex(tm.second(), 2);
}

// The whole reply to any request that is rejected or not understood.
const QByteArray kErr = "ERR\r";

}  // namespace

LoggerSimulator::LoggerSimulator(SimLoggerModel model, QObject* parent)
    : QObject(parent), model_(SimModelTable::of(model)) {
    // The default source is the system's local clock. Tests replace it through setTimeSource or
    // setDayCountSource.
    source_ = [] { return QDateTime::currentDateTime(); };
    const QDateTime now = source_();
    realBaseMs_ = now.toMSecsSinceEpoch();
    // The logger clock starts at the source's wall-clock reading, since tau is measured from this
    // moment.
    clockOffsetMs_ = toNaiveMs(now);
    // All-ones marks an empty slot; memoryItem returns the same value for slots out of range.
    memory_.fill(0xFFFFFFFFu, model_.maxPoints);
    identity_.description = defaultDescription();
    pumpTimer_ = new QTimer(this);
    // Single-shot, because pump() re-arms it for either a segment delay or a 1 ms pacing retry.
    pumpTimer_->setSingleShot(true);
    connect(pumpTimer_, &QTimer::timeout, this, [this] {
        // With no piece in hand the wait was the delay before the next piece;
        // otherwise it was a pacing tick.
        if (current_.isEmpty()) delayDone_ = true;
        pump();
    });
}

LoggerSimulator::~LoggerSimulator() {
    // The bus entry is removed only while plugged; unplug() has already removed it otherwise.
    if (!busFolder_.isEmpty() && plugged_) SimulatedUsbBus::unplug(busFolder_, busName());
    closePty();
}

// ---------------------------------------------------------------- pty

bool LoggerSimulator::open() {
    // Calling open() again while the pty is open does nothing and succeeds.
    if (masterFd_ >= 0) return true;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        error_ = QString("posix_openpt: %1").arg(std::strerror(errno));
        return false;
    }
    char name[128] = {};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        error_ = QString("pty setup: %1").arg(std::strerror(errno));
        ::close(master);
        return false;
    }
    // The simulator holds its own slave descriptor, so the pty stays open whether or not the
    // application has the device open.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
        error_ = QString("open %1: %2").arg(name, std::strerror(errno));
        ::close(master);
        return false;
    }
    // Raw on the application's side: no echo, no CR/NL translation, no signals.
    termios tio{};
    // If the attributes cannot be read, the slave keeps its default line settings.
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);

    masterFd_ = master;
    slaveFd_ = slave;
    slavePath_ = QString::fromLocal8Bit(name);
    readNotifier_ = new QSocketNotifier(masterFd_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, [this] { onReadable(); });
    writeNotifier_ = new QSocketNotifier(masterFd_, QSocketNotifier::Write, this);
    // Enabled only after a write hits EAGAIN; a pty that can be written would otherwise fire this
    // notifier continuously.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, [this] {
        // Turned off on each firing for the same reason, then pump() resumes the pending output.
        writeNotifier_->setEnabled(false);
        pump();
    });
    return true;
}

void LoggerSimulator::closePty() {
    // The pty may die from inside one of these notifiers' own signals (a slot
    // on commandReceived calling vanish()), so they go later, disabled now.
    for (QSocketNotifier* notifier : {readNotifier_, writeNotifier_}) {
        if (!notifier) continue;
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    readNotifier_ = nullptr;
    writeNotifier_ = nullptr;
    if (masterFd_ >= 0) ::close(masterFd_);
    if (slaveFd_ >= 0) ::close(slaveFd_);
    masterFd_ = -1;
    slaveFd_ = -1;
    // Pending output and any partial input line are dropped. slavePath_ is kept, so statusText can
    // still show the port as closed.
    outQueue_.clear();
    current_.clear();
    inBuffer_.clear();
    if (pumpTimer_) pumpTimer_->stop();
}

void LoggerSimulator::vanish() {
    closePty();
}

void LoggerSimulator::onReadable() {
    char buffer[4096];
    for (;;) {
        // Drains the descriptor until it would block, so one notifier firing collects everything
        // available.
        const ssize_t n = ::read(masterFd_, buffer, sizeof buffer);
        if (n > 0) {
            inBuffer_.append(buffer, n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        // EIO or end of file: nobody can reach us any more; stop listening
        // rather than spin on a descriptor that is always readable.
        if (readNotifier_) readNotifier_->setEnabled(false);
        break;
    }
    // A command line is short; a long run of bytes without CR is line noise,
    // which the firmware's small receive buffer would not keep either.
    if (!inBuffer_.contains('\r') && inBuffer_.size() > 256) inBuffer_.clear();
    // The masterFd_ test ends the loop if a handler closed the pty, leaving the remaining bytes
    // unhandled.
    for (qsizetype cr = inBuffer_.indexOf('\r'); cr >= 0 && masterFd_ >= 0;
         cr = inBuffer_.indexOf('\r')) {
        // Only CR ends a line. Bytes after the last CR wait for the next read, and the LF of a
        // CRLF pair leads the next line, where trimming removes it.
        const QByteArray line = inBuffer_.left(cr);
        inBuffer_.remove(0, cr + 1);
        handleLine(line);
    }
}

void LoggerSimulator::handleLine(const QByteArray& raw) {
    const QByteArray line = raw.trimmed();
    // Every line is logged and announced, even while unplugged, asleep or silenced, so tests can
    // see what the application sent.
    received_ << QString::fromLatin1(line);
    // The history keeps at most the last 10000 lines.
    if (received_.size() > 10000) received_.removeFirst();
    emit commandReceived(QString::fromLatin1(line));
    // Silence and error counters are checked before answer(), so a command they consume has no
    // effect on the simulated state.
    if (!plugged_ || !isAwake()) return;
    if (silence_ > 0) {
        --silence_;
        return;
    }
    if (errors_ > 0) {
        --errors_;
        queueAnswer(kErr);
        return;
    }
    // answer() gets the raw text and strips only leading whitespace, so trailing blanks stay in
    // the parameter and fail its length checks.
    QByteArray reply = answer(raw);
    // The code in the reply is swapped for "00", or for "02" when the request was "00". A reply
    // "02 18030F0A1E2D\r" becomes "00 18030F0A1E2D\r", and "ERR\r" becomes "00R\r".
    if (wrongEcho_ > 0) {
        --wrongEcho_;
        const QByteArray code = line.left(2);
        const QByteArray other = code == "00" ? "02" : "00";
        QByteArray wrong = other + reply.mid(std::min<qsizetype>(2, reply.size()));
        // If the request's code still shows in the forged text, followed by a blank or CR, the
        // reply is cut down to the other code and CR alone.
        if (wrong.contains(code + ' ') || wrong.contains(code + '\r')) wrong = other + '\r';
        reply = wrong;
    }
    queueAnswer(reply);
}

void LoggerSimulator::queueAnswer(QByteArray bytes) {
    // lastAnswer_ and the signal carry the reply as generated, before any delay, noise or
    // splitting.
    lastAnswer_ = bytes;
    emit answerQueued(bytes);
    // A delay and a noise prefix apply only to the first segment of this answer.
    int wait = 0;
    if (delay_ > 0) {
        --delay_;
        wait = delayMs_;
    }
    QByteArray prefix;
    if (noise_ > 0) {
        --noise_;
        prefix = noiseBytes_;
    }
    if (split_ > 0 && bytes.size() > 1) {
        --split_;
        // The head ends after the first blank, or takes the first two bytes (at most all but one)
        // when there is none.
        qsizetype head = bytes.indexOf(' ');
        head = head < 0 ? std::min<qsizetype>(2, bytes.size() - 1) : head + 1;
        outQueue_.push_back({prefix + bytes.left(head), wait});
        const QByteArray rest = bytes.mid(head);
        // The rest goes out in at most splitParts_ - 1 pieces of rounded-up size, each waiting
        // splitDelayMs_. Example: "02 18030F0A1E2D\r" with 3 parts sends "02 ", then "18030F0" and
        // "A1E2D\r". The rounding can yield fewer pieces: 4 bytes in 3 pieces gives two of 2.
        const int pieces = std::max(1, std::min<int>(splitParts_ - 1, int(rest.size())));
        const qsizetype step = (rest.size() + pieces - 1) / pieces;
        for (qsizetype pos = 0; pos < rest.size(); pos += step)
            outQueue_.push_back({rest.mid(pos, step), splitDelayMs_});
    } else {
        outQueue_.push_back({prefix + bytes, wait});
    }
    pump();
}

void LoggerSimulator::pump() {
    if (masterFd_ < 0) {
        outQueue_.clear();
        current_.clear();
        return;
    }
    // An active timer means a delay or pacing wait is pending, and its timeout calls pump() again.
    if (pumpTimer_->isActive()) return;
    for (;;) {
        if (current_.isEmpty()) {
            if (outQueue_.empty()) return;
            const Segment& head = outQueue_.front();
            // A delayed segment first arms the timer. The timeout sets delayDone_, because
            // current_ is still empty, and the next pass takes the segment.
            if (head.delayMs > 0 && !delayDone_) {
                pumpTimer_->start(head.delayMs);
                return;
            }
            current_ = head.bytes;
            outQueue_.pop_front();
            // Reset so the following segment's own delay is honoured.
            delayDone_ = false;
            // The pace clock restarts for each segment, so time spent waiting between pieces does
            // not count as sending time.
            paceClock_.start();
            paceSent_ = 0;
            if (current_.isEmpty()) continue;
        }
        qint64 allowed = current_.size();
        if (pacing_) {
            // Bytes allowed so far at wire rate, minus those already sent. The + 1 lets the first
            // byte go out at once.
            const qint64 budget =
                qint64(double(paceClock_.elapsed()) * kWireBytesPerMs) + 1 - paceSent_;
            if (budget <= 0) {
                pumpTimer_->start(1);
                return;
            }
            allowed = std::min(allowed, budget);
        }
        const ssize_t n = ::write(masterFd_, current_.constData(), size_t(allowed));
        if (n < 0) {
            // EINTR is handled like EAGAIN: the write notifier resumes sending rather than
            // retrying in place.
            if (errno == EAGAIN || errno == EINTR) {
                writeNotifier_->setEnabled(true);
            } else {
                // Any other write error drops everything still queued.
                outQueue_.clear();
                current_.clear();
            }
            return;
        }
        current_.remove(0, n);
        paceSent_ += n;
    }
}

// ---------------------------------------------------------------- time

void LoggerSimulator::setTimeSource(TimeSource source) {
    // Tau continues from its value under the old source, so the recording and point counts carry
    // on without a jump. The logger clock is reset to the new source's wall-clock reading.
    const qint64 tau = tauMs();
    source_ = std::move(source);
    const QDateTime now = source_();
    realBaseMs_ = now.toMSecsSinceEpoch();
    tauBaseMs_ = tau;
    clockOffsetMs_ = toNaiveMs(now) - tau;
}

void LoggerSimulator::setDayCountSource(std::function<double()> source) {
    // The source returns days since the 1899-12-30 epoch, with the fraction as time of day. For
    // example, 1.25 is one day and six hours past the epoch, rounded to whole milliseconds.
    setTimeSource([source = std::move(source)] {
        const double days = source();
        const qint64 ms = std::llround(days * 86400000.0);
        static const qint64 epoch =
            QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        // Returned as local fields, so toNaiveMs in setTimeSource reads back the same wall-clock
        // reading.
        return fromNaiveMs(epoch + ms);
    });
}

void LoggerSimulator::setSpeed(double factor) {
    // The negated test also rejects NaN as well as zero and negative factors.
    if (!(factor > 0)) return;
    // Tau is rebased at the old speed before the new one takes effect, so it stays continuous.
    tauBaseMs_ = tauMs();
    realBaseMs_ = source_().toMSecsSinceEpoch();
    speed_ = factor;
}

qint64 LoggerSimulator::tauMs() {
    const qint64 real = source_().toMSecsSinceEpoch();
    // Example: at speed 60, 2000 ms of source time past the base adds 120000 ms of tau, two logger
    // minutes.
    return tauBaseMs_ + std::llround(speed_ * double(real - realBaseMs_));
}

qint64 LoggerSimulator::clockMs() {
    return clockOffsetMs_ + tauMs();
}

QDateTime LoggerSimulator::loggerClock() {
    return fromNaiveMs(clockMs());
}

void LoggerSimulator::setLoggerClock(const QDateTime& localTime) {
    // advance() runs first, so a reservation due under the old clock fires and points are taken
    // before the offset changes.
    advance();
    clockOffsetMs_ = toNaiveMs(localTime) - tauMs();
}

void LoggerSimulator::advance() {
    const qint64 now = tauMs();
    if (reserved_) {
        // The reservation target is a clock reading; subtracting the current offset turns it into
        // tau.
        const qint64 target = resTargetClockMs_ - clockOffsetMs_;
        if (now >= target) {
            reserved_ = false;
            intervalValue_ = resInterval_;
            intervalMinutes_ = resMinutes_;
            // If the clock was moved forward past the target after registration, the target's tau
            // falls before registration, and the start is clamped to the registration time
            // instead.
            startRecording(std::max(target, resRegisteredTau_), resInterval_, resMinutes_);
        }
    }
    takePoints(now);
}

// ---------------------------------------------------------------- recording

qint64 LoggerSimulator::intervalMs() const {
    return recInterval_ * (recMinutes_ ? kMinuteMs : kSecondMs);
}

void LoggerSimulator::startRecording(qint64 startTau, int interval, bool minutes) {
    recStartTau_ = startTau;
    // The start's clock reading is fixed here. Later clock changes do not shift the timestamps
    // used to sample the signals.
    recStartClockMs_ = clockOffsetMs_ + startTau;
    recInterval_ = interval;
    recMinutes_ = minutes;
    // The loop mode in force at the start governs the whole recording.
    recordedLoop_ = modeSettingLoop_;
    taken_ = 0;
    recording_ = true;
    haveRecord_ = true;
    downloaded_ = false;
    batteryFailureEnded_ = false;
}

void LoggerSimulator::takePoints(qint64 upToTau) {
    if (!recording_ || upToTau < recStartTau_) return;
    const qint64 max = model_.maxPoints;
    // Point k falls at recStartTau_ + k * interval, and point 0 at the start itself. Example: a 10
    // s interval with 35 s elapsed gives 4 points.
    qint64 due = (upToTau - recStartTau_) / intervalMs() + 1;
    if (!recordedLoop_) due = std::min(due, max);
    if (due <= taken_) return;
    // Only the last pass round the memory survives; skip what it overwrites.
    qint64 from = std::max(taken_, due - max);
    // Example: capacity 1000, none taken and 2500 due in loop mode writes points 1500 to 2499.
    for (qint64 k = from; k < due; ++k) writePoint(k);
    taken_ = due;
    // One-time mode stops by itself once memory is full.
    if (!recordedLoop_ && taken_ >= max) recording_ = false;
}

void LoggerSimulator::writePoint(qint64 index) {
    // Each point samples the signals at its own clock time, not at the time it is written.
    const double seconds = double(recStartClockMs_ + index * intervalMs()) / 1000.0;
    const auto [first, second] = SimSignals::rawAt(model_.kind, seconds);
    // Four-byte models pack the first value in the high half and the second in the low half;
    // two-byte models store the first value only.
    const quint32 item = model_.bytesPerPoint == 4 ? (quint32(first) << 16) | second : first;
    memory_[int(index % model_.maxPoints)] = item;
}

void LoggerSimulator::stopRecording() {
    recording_ = false;
    reserved_ = false;
}

bool LoggerSimulator::isRecording() {
    advance();
    return recording_;
}

bool LoggerSimulator::reservationRegistered() {
    advance();
    return reserved_;
}

QDateTime LoggerSimulator::reservedStart() const {
    return reserved_ ? fromNaiveMs(resTargetClockMs_) : QDateTime();
}

QDateTime LoggerSimulator::recordStart() const {
    return haveRecord_ ? fromNaiveMs(recStartClockMs_) : QDateTime();
}

int LoggerSimulator::memoryPointer() {
    advance();
    // The 1-based slot of the newest point: with capacity 1000, taking 1000 points gives 1000 and
    // taking 1001 gives 1.
    return taken_ == 0 ? 0 : int((taken_ - 1) % model_.maxPoints) + 1;
}

int LoggerSimulator::loopCount() {
    advance();
    // Completed passes round memory: 1000 points taken is 0 loops, 1001 is 1.
    return taken_ == 0 ? 0 : int((taken_ - 1) / model_.maxPoints);
}

int LoggerSimulator::recordedPoints() {
    advance();
    return int(std::min<qint64>(taken_, model_.maxPoints));
}

quint32 LoggerSimulator::memoryItem(int slot) const {
    // Slots are 1-based.
    if (slot < 1 || slot > model_.maxPoints) return 0xFFFFFFFFu;
    const quint32 item = memory_[slot - 1];
    // Two-byte models mask to 16 bits, so an empty slot reads FFFF.
    return model_.bytesPerPoint == 4 ? item : item & 0xFFFFu;
}

QString LoggerSimulator::memoryItemText(int slot) const {
    return QString::fromLatin1(hex(memoryItem(slot), model_.bytesPerPoint * 2));
}

bool LoggerSimulator::fillMemory(const Recording& r) {
    const qint64 max = model_.maxPoints;
    // Points must fit the memory, extra loops need loop mode and at least one point in the last
    // pass, and the interval must fit one byte.
    if (r.points < 0 || r.points > max || r.loops < 0 ||
        (r.loops > 0 && (!r.loop || r.points < 1)) || r.interval < 1 || r.interval > 255)
        return false;
    advance();
    const qint64 total = r.loops * max + r.points;
    recInterval_ = r.interval;
    recMinutes_ = r.minutes;
    qint64 startClock = 0;
    if (r.start.isValid()) {
        startClock = toNaiveMs(r.start);
    } else {
        const qint64 now = clockMs();
        // Without a start, the points end one interval before now, truncated to the second.
        // Example: 10 s interval, 3 points, clock 12:00:05.4 puts them at 11:59:35, :45 and :55.
        // If running, the point at 12:00:05 is then taken at once.
        startClock = now - now % kSecondMs - total * intervalMs();
    }
    recStartClockMs_ = startClock;
    recStartTau_ = startClock - clockOffsetMs_;
    recordedLoop_ = r.loop;
    intervalValue_ = r.interval;
    intervalMinutes_ = r.minutes;
    modeSettingLoop_ = r.loop;
    // Only the final pass is written, since earlier passes would be overwritten. Slots outside it
    // keep whatever they held.
    for (qint64 k = std::max<qint64>(0, total - max); k < total; ++k) writePoint(k);
    taken_ = total;
    haveRecord_ = total > 0 || r.running;
    recording_ = r.running;
    reserved_ = false;
    downloaded_ = false;
    if (recording_) takePoints(tauMs());
    return true;
}

// Settings and any registered reservation are left as they are.
void LoggerSimulator::eraseMemory() {
    memory_.fill(0xFFFFFFFFu, model_.maxPoints);
    recording_ = false;
    haveRecord_ = false;
    taken_ = 0;
}

// ---------------------------------------------------------------- reservation

bool LoggerSimulator::registerReservation() {
    // A day of 0 means command 14 has not stored a reservation time.
    if (resDay_ < 1) return false;
    const qint64 now = clockMs();
    const QDate today = QDateTime::fromMSecsSinceEpoch(now, Qt::UTC).date();
    // The next moment at or after now whose day of month, hour and minute
    // match; months without that day are passed over.
    for (int m = 0; m <= 24; ++m) {
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(m);
        const QDate day(first.year(), first.month(), resDay_);
        if (!day.isValid()) continue;
        const qint64 target =
            QDateTime(day, QTime(resHour_, resMinute_), Qt::UTC).toMSecsSinceEpoch();
        // A target equal to now is accepted. The search covers this month and the 24 after it.
        if (target < now) continue;
        resTargetClockMs_ = target;
        resRegisteredTau_ = tauMs();
        reserved_ = true;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- state setters

void LoggerSimulator::setVersion(int major, int minor) {
    // One hex digit each, as command 00 reports them.
    model_.versionMajor = major & 0xF;
    model_.versionMinor = minor & 0xF;
}

void LoggerSimulator::setRecognitionName(const QByteArray& name) {
    // Always four bytes: cut to four characters or padded with blanks.
    name_ = name.left(4).leftJustified(4, ' ');
}

void LoggerSimulator::setBatteryRaw(int raw) {
    batteryRaw_ = std::clamp(raw, 0, 0xFFFF);
}

void LoggerSimulator::setBatteryLow(bool low) {
    batteryLow_ = low;
}

void LoggerSimulator::setRecordEndedByBatteryFailure(bool ended) {
    advance();
    batteryFailureEnded_ = ended;
    if (ended) stopRecording();
}

void LoggerSimulator::setStateFlagsOverride(std::optional<int> flags) {
    flagsOverride_ = flags;
}

int LoggerSimulator::stateFlags() {
    advance();
    // The override replaces every computed bit, keeping only its low eight bits.
    if (flagsOverride_) return *flagsOverride_ & 0xFF;
    // Bits: 0x01 recording, 0x04 reservation registered, 0x08 battery low, 0x10 record ended by
    // battery failure.
    return (recording_ ? 0x01 : 0) | (reserved_ ? 0x04 : 0) | (batteryLow_ ? 0x08 : 0) |
           (batteryFailureEnded_ ? 0x10 : 0);
}

void LoggerSimulator::setRecordModeSettingLoop(bool loop) {
    modeSettingLoop_ = loop;
}

void LoggerSimulator::setIntervalSetting(int value, bool minutes) {
    // Only changes what command 12 reports; no recording starts.
    intervalValue_ = std::clamp(value, 1, 255);
    intervalMinutes_ = minutes;
}

void LoggerSimulator::setDownloaded(bool downloaded) {
    downloaded_ = downloaded;
}

void LoggerSimulator::setAlarmRaw(int upper, int lower) {
    alarmUpper_ = upper & 0xFFFF;
    alarmLower_ = lower & 0xFFFF;
}

// ---------------------------------------------------------------- faults

void LoggerSimulator::silenceNext(int commands) {
    // Each fault counter applies to that many future commands or answers; a negative count means
    // none.
    silence_ = std::max(0, commands);
}

void LoggerSimulator::errorNext(int answers) {
    errors_ = std::max(0, answers);
}

void LoggerSimulator::wrongEchoNext(int answers) {
    wrongEcho_ = std::max(0, answers);
}

void LoggerSimulator::splitNext(int answers, int parts, int delayMs) {
    split_ = std::max(0, answers);
    // At least two parts: the head plus one piece.
    splitParts_ = std::max(2, parts);
    splitDelayMs_ = std::max(0, delayMs);
}

void LoggerSimulator::delayNext(int answers, int delayMs) {
    delay_ = std::max(0, answers);
    delayMs_ = std::max(0, delayMs);
}

void LoggerSimulator::noiseNext(int answers, const QByteArray& noise) {
    noise_ = std::max(0, answers);
    noiseBytes_ = noise;
    // A CR in the noise would end a line early on the application's side, so it is replaced.
    noiseBytes_.replace('\r', '?');
}

void LoggerSimulator::setPacing(bool wireRate) {
    pacing_ = wireRate;
}

void LoggerSimulator::clearFaults() {
    // Only the counts and pacing are reset; split parts, delays and noise bytes stay for the next
    // use.
    silence_ = errors_ = wrongEcho_ = split_ = noise_ = delay_ = 0;
    pacing_ = false;
}

// ---------------------------------------------------------------- bus

void LoggerSimulator::setBusIdentity(const BusIdentity& identity) {
    identity_ = identity;
    // An empty description falls back to one derived from the model's response name.
    if (identity_.description.isEmpty()) identity_.description = defaultDescription();
}

QString LoggerSimulator::defaultDescription() const {
    // The DN models are the Dovra instruments built on the same logger.
    const QString maker = model_.responseName.startsWith("DN-") ? "Dovra" : "Tarvik";
    return maker + ' ' + model_.responseName;
}

QString LoggerSimulator::busName() const {
    // This name keys the device's entry in the bus folder.
    return identity_.name.isEmpty() ? identity_.serial : identity_.name;
}

bool LoggerSimulator::attachToBus(const QString& folder) {
    busFolder_ = folder;
    return plug();
}

bool LoggerSimulator::plug() {
    plugged_ = true;
    // When a wake pulse is required, each plug starts asleep.
    awake_ = !wakeOnCbus_;
    if (busFolder_.isEmpty()) return true;
    // Counts CBUS writes already present, so only a pulse after plugging wakes the device.
    cbusSeen_ = int(SimulatedUsbBus::cbusWrites(busFolder_, busName()).size());
    SimulatedUsbBus::Device device;
    device.serial = identity_.serial;
    device.description = identity_.description;
    device.com = identity_.com;
    // slavePath_ is set only by open(), so opening before plugging lets the bus entry carry the
    // device path.
    device.path = slavePath_;
    return SimulatedUsbBus::plug(busFolder_, busName(), device);
}

void LoggerSimulator::unplug() {
    plugged_ = false;
    if (!busFolder_.isEmpty()) SimulatedUsbBus::unplug(busFolder_, busName());
}

void LoggerSimulator::setWakeOnCbusPulse(bool required) {
    wakeOnCbus_ = required;
    awake_ = !required;
    if (!busFolder_.isEmpty())
        cbusSeen_ = int(SimulatedUsbBus::cbusWrites(busFolder_, busName()).size());
}

bool LoggerSimulator::isAwake() {
    if (awake_ || busFolder_.isEmpty()) return true;
    const QList<int> masks = SimulatedUsbBus::cbusWrites(busFolder_, busName());
    // Wakes on two consecutive writes, 0xFF then 0xF0, made after cbusSeen_. Once awake, the
    // device stays awake until plugged again or the requirement is set again.
    for (qsizetype i = cbusSeen_; i + 1 < masks.size(); ++i) {
        if (masks[i] == 0xFF && masks[i + 1] == 0xF0) {
            awake_ = true;
            break;
        }
    }
    return awake_;
}

// Adds an unrelated device entry to a bus folder; nothing in this simulator changes.
bool LoggerSimulator::plugOtherDevice(const QString& folder, const QString& name,
                                      const SimulatedUsbBus::Device& device) {
    return SimulatedUsbBus::plug(folder, name, device);
}

// ---------------------------------------------------------------- firmware

QByteArray LoggerSimulator::readClock() {
    return formatClock(clockMs());
}

QByteArray LoggerSimulator::readStart() const {
    // Twelve zeros when nothing has been recorded.
    if (!haveRecord_) return "000000000000";
    return formatClock(recStartClockMs_ + (model_.reportsStartOneSecondLate ? kSecondMs : 0));
}

QByteArray LoggerSimulator::answer(const QByteArray& request) {
    // A request is its code, a blank and the parameter, exactly; the firmware
    // does not guess at a frame without its blank or with blanks inside.
    qsizetype begin = 0;
    // Leading whitespace, such as the LF of a CRLF pair, is skipped.
    while (begin < request.size() && std::isspace(static_cast<unsigned char>(request[begin])))
        ++begin;
    const QByteArray line = request.mid(begin);
    // "02" without its blank is rejected, while "02 " is accepted with an empty parameter.
    if (line.size() < 3 || line[2] != ' ') return kErr;
    const QByteArray code = line.left(2);
    const QByteArray param = line.mid(3);
    // Pending reservations and points are brought up to date before any command reads or changes
    // state.
    advance();

    // Read commands answer with code, blank, payload and CR; setting commands echo only the code
    // and CR.
    const auto reply = [&code](const QByteArray& payload) { return code + ' ' + payload + '\r'; };
    const QByteArray echo = code + '\r';
    int f[6] = {};
    int v = 0;

    if (code == "00") {
        return reply(model_.responseName.toLatin1() + hex(model_.versionMajor, 1) +
                     hex(model_.versionMinor, 1));
    }
    // Sets the clock from six hex pairs YYMMDDhhmmss, with the year counted from 2000, for example
    // "18030F0A1E2D".
    if (code == "01") {
        if (!hexPairs(param, 6, f)) return kErr;
        const QDate d(2000 + f[0], f[1], f[2]);
        const QTime t(f[3], f[4], f[5]);
        if (!d.isValid() || !t.isValid()) return kErr;
        clockOffsetMs_ = QDateTime(d, t, Qt::UTC).toMSecsSinceEpoch() - tauMs();
        return echo;
    }
    if (code == "02") return reply(readClock());
    if (code == "11") {
        // First pair 00 for seconds or 01 for minutes, second pair the interval. A byte caps the
        // interval at 255, and seconds below the model's minimum are refused.
        if (!hexPairs(param, 2, f) || f[0] > 1 || f[1] < 1) return kErr;
        if (f[0] == 0 && f[1] < model_.minIntervalSeconds) return kErr;
        intervalMinutes_ = f[0] == 1;
        intervalValue_ = f[1];
        reserved_ = false;
        const qint64 now = tauMs();
        const qint64 clock = clockOffsetMs_ + now;
        // The start is aligned to the last whole clock second: at clock 10:00:00.7 it lies 700 ms
        // back, and point 0 is taken at once. Any reservation is cancelled.
        startRecording(now - (clock % kSecondMs), intervalValue_, intervalMinutes_);
        takePoints(now);
        return echo;
    }
    if (code == "12") return reply(hex(intervalMinutes_ ? 1 : 0, 2) + hex(intervalValue_, 2));
    if (code == "13") return reply(readStart());
    if (code == "14") {
        // Stores day, hour and minute only; command 16 registers the reservation.
        if (!hexPairs(param, 3, f) || f[0] < 1 || f[0] > 31 || f[1] > 23 || f[2] > 59) return kErr;
        resDay_ = f[0];
        resHour_ = f[1];
        resMinute_ = f[2];
        return echo;
    }
    if (code == "15") {
        // Reports the stored values whether or not a reservation is registered.
        return reply(hex(resDay_, 2) + hex(resHour_, 2) + hex(resMinute_, 2) +
                     hex(resMinutes_ ? 1 : 0, 2) + hex(resInterval_, 2));
    }
    if (code == "16") {
        if (!hexPairs(param, 2, f) || f[0] > 1 || f[1] < 1) return kErr;
        if (f[0] == 0 && f[1] < model_.minIntervalSeconds) return kErr;
        resMinutes_ = f[0] == 1;
        resInterval_ = f[1];
        // Fails with ERR when no reservation day has been stored.
        if (!registerReservation()) return kErr;
        return echo;
    }
    if (code == "17") {
        stopRecording();
        return echo;
    }
    if (code == "18" || code == "19") {
        // Alarm limits take four hex digits and exist only on models with alarms.
        if (!model_.hasAlarms || !hexQuad(param, &v)) return kErr;
        (code == "18" ? alarmUpper_ : alarmLower_) = v;
        return echo;
    }
    if (code == "1A" || code == "1B") {
        if (!model_.hasAlarms) return kErr;
        return reply(hex(code == "1A" ? alarmUpper_ : alarmLower_, 4));
    }
    if (code == "21") {
        int first = 0, last = 0;
        // Two 1-based slot numbers of four hex digits each, inclusive. "00010003" returns three
        // items, each followed by a comma, the last one included.
        if (param.size() != 8 || !hexQuad(param.left(4), &first) || !hexQuad(param.mid(4), &last) ||
            first < 1 || first > last || last > model_.maxPoints)
            return kErr;
        QByteArray items;
        items.reserve((last - first + 1) * (model_.bytesPerPoint * 2 + 1));
        for (int slot = first; slot <= last; ++slot)
            items += hex(memoryItem(slot), model_.bytesPerPoint * 2) + ',';
        return reply(items);
    }
    if (code == "23") {
        // Same computation as memoryPointer(), but without its advance() call.
        const qint64 pointer = taken_ == 0 ? 0 : (taken_ - 1) % model_.maxPoints + 1;
        // Reported in bytes, not points: slot 10 on a four-byte model reads "0028".
        return reply(hex(pointer * model_.bytesPerPoint, 4));
    }
    if (code == "31" || code == "32") {
        if (code == "32" && model_.bytesPerPoint < 4) return kErr;
        // Live values at the current clock. The second value exists only on four-byte models.
        const auto [first, second] = SimSignals::rawAt(model_.kind, double(clockMs()) / 1000.0);
        return reply(hex(code == "31" ? first : second, 4));
    }
    if (code == "42") return reply(hex(stateFlags(), 2));
    if (code == "43") {
        if (!hexPairs(param, 1, f) || f[0] > 1) return kErr;
        modeSettingLoop_ = f[0] == 1;
        return echo;
    }
    if (code == "44") {
        const bool loop = haveRecord_ && recordedLoop_;
        const qint64 loops = taken_ == 0 ? 0 : (taken_ - 1) / model_.maxPoints;
        // The loop count is capped at FF to fit its two digits.
        return reply(hex(loop ? 1 : 0, 2) + hex(std::min<qint64>(loops, 0xFF), 2));
    }
    if (code == "45") return reply(hex(batteryRaw_, 4));
    if (code == "46") {
        // Four raw bytes; any byte value is stored, printable or not.
        if (!hexPairs(param, 4, f)) return kErr;
        name_.resize(4);
        for (int i = 0; i < 4; ++i) name_[i] = char(f[i]);
        return echo;
    }
    if (code == "47") {
        QByteArray text;
        for (char c : name_) text += hex(static_cast<unsigned char>(c), 2);
        return reply(text);
    }
    if (code == "48") {
        if (!hexPairs(param, 1, f)) return kErr;
        // Any nonzero value sets the downloaded mark.
        downloaded_ = f[0] != 0;
        return echo;
    }
    if (code == "49") return reply(hex(downloaded_ ? 1 : 0, 2));
    if (code == "50") return reply(hex(modeSettingLoop_ ? 1 : 0, 2));
    return kErr;
}

// ---------------------------------------------------------------- status

QString LoggerSimulator::statusText() {
    // One text of newline-separated lines. memoryPointer, loopCount and stateFlags each call
    // advance() again while it is built.
    advance();
    QStringList lines;
    lines << QString("model %1 v%2.%3, %4 points x %5 bytes")
                 .arg(model_.responseName)
                 .arg(model_.versionMajor)
                 .arg(model_.versionMinor, 2, 10, QChar('0'))
                 .arg(model_.maxPoints)
                 .arg(model_.bytesPerPoint);
    lines << QString("port %1%2").arg(slavePath_, isOpen() ? "" : " (closed)");
    lines << QString("clock %1, speed x%2")
                 .arg(loggerClock().toString("yyyy-MM-dd hh:mm:ss"))
                 .arg(speed_);
    lines << QString("%1, pointer %2, loops %3, mode %4, interval %5 %6, downloaded %7")
                 .arg(recording_ ? "recording" : "stopped")
                 .arg(memoryPointer())
                 .arg(loopCount())
                 .arg(recordedLoop_ ? "loop" : "one-time")
                 .arg(recInterval_)
                 .arg(recMinutes_ ? "min" : "s")
                 .arg(downloaded_ ? "yes" : "no");
    if (haveRecord_)
        lines << QString("first record %1").arg(recordStart().toString("yyyy-MM-dd hh:mm:ss"));
    if (reserved_)
        lines << QString("reserved start %1").arg(reservedStart().toString("yyyy-MM-dd hh:mm"));
    lines << QString("flags %1, battery raw %2, name \"%3\"")
                 .arg(QString::fromLatin1(hex(stateFlags(), 2)))
                 .arg(batteryRaw_)
                 .arg(QString::fromLatin1(name_));
    if (!busFolder_.isEmpty())
        lines << QString("bus %1 (%2) %3%4")
                     .arg(busFolder_, busName(), plugged_ ? "plugged" : "unplugged",
                          plugged_ && !isAwake() ? ", asleep" : "");
    lines << QString(
                 "faults: silence %1, errors %2, wrong echo %3, split %4, noise %5, "
                 "delay %6, pace %7")
                 .arg(silence_)
                 .arg(errors_)
                 .arg(wrongEcho_)
                 .arg(split_)
                 .arg(noise_)
                 .arg(delay_)
                 .arg(pacing_ ? "on" : "off");
    return lines.join('\n');
}
