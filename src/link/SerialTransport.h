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

    // Selects COM `port_number` (0 stands for 1, also in the caller's
    // variable) with the logger's serial settings; closes the port first.
    void Port_Setting(std::uint8_t& port_number);
    bool Port_Open();
    void Port_Close();

    // Runs `comm_para`; returns once its first command has been sent.
    void ComStart(std::shared_ptr<JobCommands> comm_para);
    // Forgets the list and the current command; the run's timers stop and
    // the busy pointer goes.
    void ComEntryReset();
    // Lets the command under way finish with its answer, then sends no more:
    // the run is forgotten and `onRunStopped` runs on a fresh turn of the
    // event loop instead of `onJobFinished`. A run that ends before (its last
    // answer, silence, a port error) ends as it would have.
    void StopAfterCurrent();

    // A run is under way: from ComStart until its end is handed to the job
    // runner or the run is forgotten.
    bool IsRunning() const { return running_; }

    // Commands still to be sent after the current one; 0 without a list.
    std::int16_t NumberOfRemainder() const;
    // Share of the list done, 0 to 100.
    double Input_ProgressRatio() const;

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
    // Called once a run stopped by StopAfterCurrent has let its command end.
    std::function<void()> onRunStopped;

    std::int16_t CurrentIndex() const { return CurrentIndex_; }

    QTimer InputTimer;
    QTimer ComEndTimer;
    QTimer MousePointerTimer;

  private:
    SerialPort& port() const;
    void AdvanceToNextCommand();
    void SendCurrentCommand();
    void InputTimer_Timer();
    void ComEndTimer_Timer();
    void MousePointerTimer_Timer();
    void ScheduleJobEnd();
    void CheckPortError();
    void StoreResponse(const QString& text);
    void EndWithTimeOut();
    bool CountTimeoutTick();
    void RestorePointer();
    bool HoldsCurrentCommand() const;

    // Fixed by Port_Setting.
    QString Terminator_;
    QString ErrorMarker_;
    int CursorDelay_ = 1000;
    int TimeoutLimit_ = 50;
    int RetryLimit_ = 5;
    int ErrorRetryLimit_ = 20;

    // Run state.
    std::shared_ptr<JobCommands> list_;
    std::int16_t CurrentIndex_ = -1;
    QByteArray ReceiveBuffer_;
    QList<QByteArray> ChunkList_;
    int TimeoutTicks_ = 0;
    int TimeoutRetries_ = 0;
    int ErrorRetries_ = 0;
    std::uint32_t lastTimeoutTickAt_ = 0;
    bool sending_ = false;
    bool running_ = false;
    bool pointerShown_ = false;
    bool stopRequested_ = false;
    bool stopped_ = false;
    // Moves on with every ComStart and ComEntryReset, so a send that waited
    // can tell that its run is over.
    std::uint64_t run_ = 0;
};
