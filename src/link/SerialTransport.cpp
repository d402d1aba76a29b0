#include "link/SerialTransport.h"

#include <algorithm>

#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/SystemCodePage.h"
#include "platform/Platform.h"
#include "platform/SerialPort.h"
#include "platform/TickClock.h"

namespace {

// A window timer asked for 1 ms fired about every 16 ms on the logger's home
// platform; the time-out limit of 50 silent ticks was sized for that pace.
constexpr std::int32_t kTimeoutTickMs = 16;
constexpr int kMaxChunksPerPoll = 10001;

}  // namespace

SerialTransport::SerialTransport(QObject* parent) : QObject(parent) {
    terminator_ = QStringLiteral("\r");
    errorMarker_ = QStringLiteral("ERR\r");
    for (QTimer* t : {&inputTimer, &comEndTimer, &mousePointerTimer}) {
        t->setTimerType(Qt::PreciseTimer);
    }
    inputTimer.setInterval(1);
    comEndTimer.setInterval(1);
    mousePointerTimer.setSingleShot(true);
    connect(&inputTimer, &QTimer::timeout, this, &SerialTransport::onInputTimerTimeout);
    connect(&comEndTimer, &QTimer::timeout, this, &SerialTransport::onComEndTimerTimeout);
    connect(&mousePointerTimer, &QTimer::timeout, this,
            &SerialTransport::onMousePointerTimerTimeout);
}

SerialTransport::~SerialTransport() {
    inputTimer.stop();
    comEndTimer.stop();
    mousePointerTimer.stop();
    restorePointer();
}

SerialPort& SerialTransport::port() const {
    return Platform::serialPort();
}

void SerialTransport::portSetting(std::uint8_t& portNumber) {
    portClose();
    if (portNumber == 0) portNumber = 1;
    port().applySettings(portNumber);
    terminator_ = QStringLiteral("\r");
    errorMarker_ = QStringLiteral("ERR\r");
    cursorDelay_ = 1000;
    timeoutLimit_ = 50;
    retryLimit_ = 5;
    errorRetryLimit_ = 20;
}

void SerialTransport::setAnswerWait(int ticks, int sends) {
    timeoutLimit_ = std::max(ticks, 1);
    retryLimit_ = std::max(sends, 1);
}

bool SerialTransport::portOpen() {
    if (port().isOpen()) return true;
    return port().open();
}

void SerialTransport::portClose() {
    if (port().isOpen()) port().close();
}

void SerialTransport::comStart(std::shared_ptr<JobCommands> commands) {
    ++run_;
    running_ = true;
    stopRequested_ = false;
    stopped_ = false;
    currentIndex_ = -1;
    list_ = std::move(commands);
    mousePointerTimer.start(cursorDelay_);
    if (!list_ || list_->lastIndex() < 0) {
        // Nothing to send: the job ends as any other, with nothing left to
        // send, so that the end of the job enables the panel again.
        scheduleJobEnd();
        return;
    }
    advanceToNextCommand();
    if (!portOpen()) {
        checkPortError();
        return;
    }
    timeoutTicks_ = 0;
    timeoutRetries_ = 0;
    errorRetries_ = 0;
    sendCurrentCommand();
}

void SerialTransport::comEntryReset() {
    ++run_;
    running_ = false;
    stopRequested_ = false;
    stopped_ = false;
    list_.reset();
    currentIndex_ = -1;
    // A run forgotten leaves nothing behind: no poll, no end to come and no
    // busy pointer a second later.
    inputTimer.stop();
    comEndTimer.stop();
    mousePointerTimer.stop();
    restorePointer();
}

void SerialTransport::stopAfterCurrent() {
    if (running_) stopRequested_ = true;
}

std::int16_t SerialTransport::numberOfRemainder() const {
    if (!list_) return 0;
    return static_cast<std::int16_t>(list_->lastIndex() - currentIndex_);
}

double SerialTransport::inputProgressRatio() const {
    if (!list_) return 0;
    const int commands = list_->lastIndex() + 1;
    if (commands <= 0) return 0;
    const double ratio = static_cast<double>(currentIndex_) / commands * 100.0;
    if (ratio < 0) return 0;
    if (ratio > 100) return 100;
    return ratio;
}

void SerialTransport::advanceToNextCommand() {
    currentIndex_ += 1;
}

bool SerialTransport::holdsCurrentCommand() const {
    return list_ && currentIndex_ >= 0 && currentIndex_ <= list_->lastIndex();
}

void SerialTransport::sendCurrentCommand() {
    const std::uint64_t run = run_;
    // The poll must not take the previous answer, still in the buffer, for the
    // answer to this send while the pause runs.
    inputTimer.stop();
    ApplicationStatus::waitMilliseconds(50);
    // Whatever ran during the pause may have ended or replaced this run.
    if (run != run_ || !holdsCurrentCommand()) return;
    receiveBuffer_.clear();
    chunkList_.clear();
    if (!port().discardInput()) {
        checkPortError();
        return;
    }
    const QByteArray bytes = list_->items(currentIndex_).outCommand();
    sending_ = true;
    inputTimer.start(1);
    for (char byte : bytes) {
        if (!port().write(QByteArray(1, byte))) {
            sending_ = false;
            checkPortError();
            return;
        }
        ApplicationStatus::waitMilliseconds(1);
        // A poll during the pause may have met a port error and ended the job
        // (clearing `sending_`); the rest of the command must not end it again.
        if (run != run_ || !holdsCurrentCommand() || !sending_) {
            sending_ = false;
            return;
        }
    }
    sending_ = false;
    lastTimeoutTickAt_ = Platform::clock().tickCount();
    inputTimer.start(1);
}

bool SerialTransport::countTimeoutTick() {
    const std::uint32_t now = Platform::clock().tickCount();
    if (static_cast<std::int32_t>(now - lastTimeoutTickAt_) < kTimeoutTickMs) return false;
    lastTimeoutTickAt_ = now;
    return true;
}

void SerialTransport::onInputTimerTimeout() {
    if (!holdsCurrentCommand()) {
        inputTimer.stop();
        return;
    }
    qsizetype collected = receiveBuffer_.size();
    for (;;) {
        const std::int64_t waiting = port().bytesWaiting();
        if (waiting < 0) {
            checkPortError();
            return;
        }
        // A peer that never ends its answer must not fill the memory: past
        // the limit nothing more is read, and the answer is dropped below.
        if (waiting == 0 || chunkList_.size() >= kMaxChunksPerPoll || collected > ANSWER_LIMIT)
            break;
        timeoutTicks_ = 0;
        lastTimeoutTickAt_ = Platform::clock().tickCount();
        QByteArray block;
        if (!port().readAll(block)) {
            checkPortError();
            return;
        }
        if (block.isEmpty()) break;
        collected += block.size();
        chunkList_.append(block);
    }
    for (const QByteArray& chunk : std::as_const(chunkList_)) receiveBuffer_.append(chunk);
    chunkList_.clear();
    // Between two written bytes the poll only collects: the answer is judged
    // once the whole command is out.
    if (sending_) return;

    // In the code page a carriage return byte is never part of a two-byte
    // character, so a buffer without one holds no complete response and need
    // not be converted on every poll of a long answer.
    const QString text =
        receiveBuffer_.contains('\r') ? SystemCodePage::toText(receiveBuffer_) : QString();
    if (!text.contains(terminator_)) {
        // Every byte resets the silence count, so a peer that keeps sending
        // without a carriage return would hold the job for ever.
        if (receiveBuffer_.size() > ANSWER_LIMIT) {
            endWithTimeOut();
            return;
        }
        if (!countTimeoutTick()) return;
        timeoutTicks_ += 1;
        if (timeoutTicks_ < timeoutLimit_) return;
        timeoutTicks_ = 0;
        timeoutRetries_ += 1;
        if (timeoutRetries_ < retryLimit_) {
            sendCurrentCommand();
            return;
        }
        endWithTimeOut();
        return;
    }

    timeoutTicks_ = 0;
    timeoutRetries_ = 0;
    if (text.contains(errorMarker_)) {
        errorRetries_ += 1;
        if (errorRetries_ < errorRetryLimit_) {
            sendCurrentCommand();
            return;
        }
        errorRetries_ = 0;
    }
    storeResponse(text);
    if (stopRequested_ && numberOfRemainder() != 0) {
        // The logger has answered in full and waits for the next command:
        // nothing is left half-sent on the line.
        stopped_ = true;
        scheduleJobEnd();
    } else if (numberOfRemainder() != 0) {
        advanceToNextCommand();
        sendCurrentCommand();
    } else {
        scheduleJobEnd();
    }
}

void SerialTransport::endWithTimeOut() {
    timeoutTicks_ = 0;
    timeoutRetries_ = 0;
    receiveBuffer_.clear();
    receiveBuffer_.squeeze();
    storeResponse(COMMAND_MESSAGE_TIMEOUT());
    scheduleJobEnd();
}

void SerialTransport::storeResponse(const QString& text) {
    if (holdsCurrentCommand()) list_->items(currentIndex_).inCommandStr = text;
}

void SerialTransport::scheduleJobEnd() {
    // The run is over: no poll may take the stored answer a second time.
    inputTimer.stop();
    comEndTimer.start(1);
}

void SerialTransport::onComEndTimerTimeout() {
    comEndTimer.stop();
    inputTimer.stop();
    mousePointerTimer.stop();
    restorePointer();
    running_ = false;
    if (stopped_) {
        comEntryReset();
        if (onRunStopped) onRunStopped();
        return;
    }
    if (onJobFinished) onJobFinished();
}

void SerialTransport::checkPortError() {
    sending_ = false;
    portClose();
    port().clearError();
    storeResponse(COMMAND_MESSAGE_COMPORT_ERROR());
    scheduleJobEnd();
}

void SerialTransport::onMousePointerTimerTimeout() {
    if (pointerShown_) return;
    pointerShown_ = true;
    emit ApplicationStatus::events().busyPointer(true);
}

void SerialTransport::restorePointer() {
    if (!pointerShown_) return;
    pointerShown_ = false;
    emit ApplicationStatus::events().busyPointer(false);
}
