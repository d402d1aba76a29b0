#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "link/JobCommands.h"

class SerialPort;

// The hidden transport that owns the logger's serial port. It sends the
// commands of one list after the other, collects each response up to its
// carriage return, repeats a command on silence and on error responses, and
// when the list is done calls the job runner's completion on a fresh turn of
// the event loop. It knows nothing of what the commands mean.
class SerialTransport : public QObject {
    Q_OBJECT

  public:
    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    // Selects COM `portNumber` (0 stands for 1, also in the caller's
    // variable) with the logger's serial settings; closes the port first.
    void portSetting(std::uint8_t& portNumber);
    bool portOpen();
    void portClose();
    // How long an answer is waited for, in ticks of 16 ms, and how often a
    // silent command is sent in all; until the next portSetting.
    void setAnswerWait(int ticks, int sends);

    // Runs `commands`; returns once its first command has been sent.
    void comStart(std::shared_ptr<JobCommands> commands);
    // Forgets the list and the current command; the run's timers stop and
    // the busy pointer goes.
    void comEntryReset();
    // Lets the command under way finish with its answer, then sends no more:
    // the run is forgotten and `onRunStopped` runs on a fresh turn of the
    // event loop instead of `onJobFinished`. A run that ends before (its last
    // answer, silence, a port error) ends as it would have.
    void stopAfterCurrent();

    // A run is under way: from comStart until its end is handed to the job
    // runner or the run is forgotten.
    bool isRunning() const { return running_; }

    // Commands still to be sent after the current one; 0 without a list.
    std::int16_t numberOfRemainder() const;
    // Share of the list done, 0 to 100.
    double inputProgressRatio() const;

    // The longest answer the logger gives: a memory block of 1000 items of
    // eight digits and a comma each, after "21 " and before the carriage
    // return. Bytes beyond ANSWER_LIMIT without a carriage return are no
    // answer: the command ends as on silence.
    static constexpr qsizetype LONGEST_ANSWER = 3 + 1000 * 9 + 1;
    static constexpr qsizetype ANSWER_LIMIT = 4 * LONGEST_ANSWER;

    QString COMMAND_MESSAGE_TIMEOUT() const { return QStringLiteral("TimeOut"); }
    QString COMMAND_MESSAGE_COMPORT_ERROR() const { return QStringLiteral("ComPortError"); }

    // Called once at the end of every run. Unset: the end goes unnoticed.
    std::function<void()> onJobFinished;
    // Called once a run stopped by stopAfterCurrent has let its command end.
    std::function<void()> onRunStopped;

    std::int16_t currentIndex() const { return currentIndex_; }

    QTimer inputTimer;
    QTimer comEndTimer;
    QTimer mousePointerTimer;

  private:
    SerialPort& port() const;
    void advanceToNextCommand();
    void sendCurrentCommand();
    void onInputTimerTimeout();
    void onComEndTimerTimeout();
    void onMousePointerTimerTimeout();
    void scheduleJobEnd();
    void checkPortError();
    void storeResponse(const QString& text);
    void endWithTimeOut();
    bool countTimeoutTick();
    void restorePointer();
    bool holdsCurrentCommand() const;

    // Fixed by portSetting.
    QString terminator_;
    QString errorMarker_;
    int cursorDelay_ = 1000;
    int timeoutLimit_ = 50;
    int retryLimit_ = 5;
    int errorRetryLimit_ = 20;

    // Run state.
    std::shared_ptr<JobCommands> list_;
    std::int16_t currentIndex_ = -1;
    QByteArray receiveBuffer_;
    QList<QByteArray> chunkList_;
    int timeoutTicks_ = 0;
    int timeoutRetries_ = 0;
    int errorRetries_ = 0;
    std::uint32_t lastTimeoutTickAt_ = 0;
    bool sending_ = false;
    bool running_ = false;
    bool pointerShown_ = false;
    bool stopRequested_ = false;
    bool stopped_ = false;
    // Moves on with every comStart and comEntryReset, so a send that waited
    // can tell that its run is over.
    std::uint64_t run_ = 0;
};
