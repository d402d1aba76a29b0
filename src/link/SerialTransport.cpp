#include "link/SerialTransport.h"

#include <QCursor>
#include <QGuiApplication>

#include "core/ApplicationStatus.h"
#include "link/SystemCodePage.h"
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
    Terminator_ = QStringLiteral("\r");
    ErrorMarker_ = QStringLiteral("ERR\r");
    for (QTimer* t : {&InputTimer, &ComEndTimer, &MousePointerTimer}) {
        t->setTimerType(Qt::PreciseTimer);
    }
    InputTimer.setInterval(1);
    ComEndTimer.setInterval(1);
    MousePointerTimer.setSingleShot(true);
    connect(&InputTimer, &QTimer::timeout, this, &SerialTransport::InputTimer_Timer);
    connect(&ComEndTimer, &QTimer::timeout, this, &SerialTransport::ComEndTimer_Timer);
    connect(&MousePointerTimer, &QTimer::timeout, this, &SerialTransport::MousePointerTimer_Timer);
}

SerialTransport::~SerialTransport() {
    InputTimer.stop();
    ComEndTimer.stop();
    MousePointerTimer.stop();
    RestorePointer();
}

SerialPort& SerialTransport::port() const {
    return Platform::serialPort();
}

void SerialTransport::Port_Setting(std::uint8_t& port_number) {
    Port_Close();
    if (port_number == 0) port_number = 1;
    port().applySettings(port_number);
    Terminator_ = QStringLiteral("\r");
    ErrorMarker_ = QStringLiteral("ERR\r");
    CursorDelay_ = 1000;
    TimeoutLimit_ = 50;
    RetryLimit_ = 5;
    ErrorRetryLimit_ = 20;
}

bool SerialTransport::Port_Open() {
    if (port().isOpen()) return true;
    return port().open();
}

void SerialTransport::Port_Close() {
    if (port().isOpen()) port().close();
}

void SerialTransport::ComStart(std::shared_ptr<JobCommands> comm_para) {
    ++run_;
    running_ = true;
    stopRequested_ = false;
    stopped_ = false;
    CurrentIndex_ = -1;
    list_ = std::move(comm_para);
    MousePointerTimer.start(CursorDelay_);
    if (!list_ || list_->Count() < 0) {
        // Nothing to send: the job ends as any other, with nothing left to
        // send, so that the end of the job enables the panel again.
        ScheduleJobEnd();
        return;
    }
    AdvanceToNextCommand();
    if (!Port_Open()) {
        CheckPortError();
        return;
    }
    TimeoutTicks_ = 0;
    TimeoutRetries_ = 0;
    ErrorRetries_ = 0;
    SendCurrentCommand();
}

void SerialTransport::ComEntryReset() {
    ++run_;
    running_ = false;
    stopRequested_ = false;
    stopped_ = false;
    list_.reset();
    CurrentIndex_ = -1;
    // A run forgotten leaves nothing behind: no poll, no end to come and no
    // busy pointer a second later.
    InputTimer.stop();
    ComEndTimer.stop();
    MousePointerTimer.stop();
    RestorePointer();
}

void SerialTransport::StopAfterCurrent() {
    if (running_) stopRequested_ = true;
}

std::int16_t SerialTransport::NumberOfRemainder() const {
    if (!list_) return 0;
    return static_cast<std::int16_t>(list_->Count() - CurrentIndex_);
}

double SerialTransport::Input_ProgressRatio() const {
    if (!list_) return 0;
    const int commands = list_->Count() + 1;
    if (commands <= 0) return 0;
    const double ratio = static_cast<double>(CurrentIndex_) / commands * 100.0;
    if (ratio < 0) return 0;
    if (ratio > 100) return 100;
    return ratio;
}

void SerialTransport::AdvanceToNextCommand() {
    CurrentIndex_ += 1;
}

bool SerialTransport::HoldsCurrentCommand() const {
    return list_ && CurrentIndex_ >= 0 && CurrentIndex_ <= list_->Count();
}

void SerialTransport::SendCurrentCommand() {
    const std::uint64_t run = run_;
    // The poll must not take the previous answer, still in the buffer, for the
    // answer to this send while the pause runs.
    InputTimer.stop();
    ApplicationStatus::WaitMilliseconds(50);
    // Whatever ran during the pause may have ended or replaced this run.
    if (run != run_ || !HoldsCurrentCommand()) return;
    ReceiveBuffer_.clear();
    ChunkList_.clear();
    if (!port().discardInput()) {
        CheckPortError();
        return;
    }
    const QByteArray bytes = list_->Items(CurrentIndex_).OutCommand();
    sending_ = true;
    InputTimer.start(1);
    for (char byte : bytes) {
        if (!port().write(QByteArray(1, byte))) {
            sending_ = false;
            CheckPortError();
            return;
        }
        ApplicationStatus::WaitMilliseconds(1);
        // A poll during the pause may have met a port error and ended the job
        // (clearing `sending_`); the rest of the command must not end it again.
        if (run != run_ || !HoldsCurrentCommand() || !sending_) {
            sending_ = false;
            return;
        }
    }
    sending_ = false;
    lastTimeoutTickAt_ = Platform::clock().tickCount();
    InputTimer.start(1);
}

bool SerialTransport::CountTimeoutTick() {
    const std::uint32_t now = Platform::clock().tickCount();
    if (static_cast<std::int32_t>(now - lastTimeoutTickAt_) < kTimeoutTickMs) return false;
    lastTimeoutTickAt_ = now;
    return true;
}

void SerialTransport::InputTimer_Timer() {
    if (!HoldsCurrentCommand()) {
        InputTimer.stop();
        return;
    }
    qsizetype collected = ReceiveBuffer_.size();
    for (;;) {
        const std::int64_t waiting = port().bytesWaiting();
        if (waiting < 0) {
            CheckPortError();
            return;
        }
        // A peer that never ends its answer must not fill the memory: past
        // the limit nothing more is read, and the answer is dropped below.
        if (waiting == 0 || ChunkList_.size() >= kMaxChunksPerPoll || collected > ANSWER_LIMIT)
            break;
        TimeoutTicks_ = 0;
        lastTimeoutTickAt_ = Platform::clock().tickCount();
        QByteArray block;
        if (!port().readAll(block)) {
            CheckPortError();
            return;
        }
        if (block.isEmpty()) break;
        collected += block.size();
        ChunkList_.append(block);
    }
    for (const QByteArray& chunk : std::as_const(ChunkList_)) ReceiveBuffer_.append(chunk);
    ChunkList_.clear();
    // Between two written bytes the poll only collects: the answer is judged
    // once the whole command is out.
    if (sending_) return;

    // In the code page a carriage return byte is never part of a two-byte
    // character, so a buffer without one holds no complete response and need
    // not be converted on every poll of a long answer.
    const QString text =
        ReceiveBuffer_.contains('\r') ? SystemCodePage::ToText(ReceiveBuffer_) : QString();
    if (!text.contains(Terminator_)) {
        // Every byte resets the silence count, so a peer that keeps sending
        // without a carriage return would hold the job for ever.
        if (ReceiveBuffer_.size() > ANSWER_LIMIT) {
            EndWithTimeOut();
            return;
        }
        if (!CountTimeoutTick()) return;
        TimeoutTicks_ += 1;
        if (TimeoutTicks_ < TimeoutLimit_) return;
        TimeoutTicks_ = 0;
        TimeoutRetries_ += 1;
        if (TimeoutRetries_ < RetryLimit_) {
            SendCurrentCommand();
            return;
        }
        EndWithTimeOut();
        return;
    }

    TimeoutTicks_ = 0;
    TimeoutRetries_ = 0;
    if (text.contains(ErrorMarker_)) {
        ErrorRetries_ += 1;
        if (ErrorRetries_ < ErrorRetryLimit_) {
            SendCurrentCommand();
            return;
        }
        ErrorRetries_ = 0;
    }
    StoreResponse(text);
    if (stopRequested_ && NumberOfRemainder() != 0) {
        // The logger has answered in full and waits for the next command:
        // nothing is left half-sent on the line.
        stopped_ = true;
        ScheduleJobEnd();
    } else if (NumberOfRemainder() != 0) {
        AdvanceToNextCommand();
        SendCurrentCommand();
    } else {
        ScheduleJobEnd();
    }
}

void SerialTransport::EndWithTimeOut() {
    TimeoutTicks_ = 0;
    TimeoutRetries_ = 0;
    ReceiveBuffer_.clear();
    ReceiveBuffer_.squeeze();
    StoreResponse(COMMAND_MESSAGE_TIMEOUT());
    ScheduleJobEnd();
}

void SerialTransport::StoreResponse(const QString& text) {
    if (HoldsCurrentCommand()) list_->Items(CurrentIndex_).InCommand_STR = text;
}

void SerialTransport::ScheduleJobEnd() {
    // The run is over: no poll may take the stored answer a second time.
    InputTimer.stop();
    ComEndTimer.start(1);
}

void SerialTransport::ComEndTimer_Timer() {
    ComEndTimer.stop();
    InputTimer.stop();
    MousePointerTimer.stop();
    RestorePointer();
    running_ = false;
    if (stopped_) {
        ComEntryReset();
        if (onRunStopped) onRunStopped();
        return;
    }
    if (onJobFinished) onJobFinished();
}

void SerialTransport::CheckPortError() {
    sending_ = false;
    Port_Close();
    port().clearError();
    StoreResponse(COMMAND_MESSAGE_COMPORT_ERROR());
    ScheduleJobEnd();
}

void SerialTransport::MousePointerTimer_Timer() {
    if (pointerShown_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    pointerShown_ = true;
}

void SerialTransport::RestorePointer() {
    if (!pointerShown_) return;
    pointerShown_ = false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}
