#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/LoggerStatus.h"

class DataSet;
class DataWindow;
class QTimer;

// The real-time measurement: the application polls the connected logger at a
// fixed interval (one run of `Job::RealTime` per poll) and records every answer as a
// point of a data window of its own, whose axes follow the newest point. There
// is one for the whole run. A measurement ends when the user asks, when a poll
// fails, when the logger goes away, when its window closes, or at 500,000
// points.
//
// Polls are due at exact multiples of the interval from the start, counted on
// the platform's tick counter so that a change of the computer's clock
// neither stalls nor hurries them; each point is stamped with the local time
// of the start plus its multiple. A poll is sent only once the previous one
// has come back as a point, so there is never more than one in flight; one
// that comes back late lets the next go at the next timer tick, still stamped
// on the schedule. A poll whose answer cannot be read is skipped and the
// schedule goes on; several such answers in a row end the measurement as a
// communication error.
class RealTimeMeasurement : public QObject {
    Q_OBJECT
  public:
    // Creates a hidden data window among the main window's child windows.
    using DataWindowFactory = std::function<DataWindow*()>;

    static constexpr int MAX_POINTS = 500000;
    static constexpr int TIMER_MS = 100;
    // Unreadable answers in a row that end a measurement.
    static constexpr int UNREADABLE_LIMIT = 3;

    explicit RealTimeMeasurement(QObject* parent = nullptr);
    ~RealTimeMeasurement() override;

    void setDataWindowFactory(DataWindowFactory factory) { factory_ = std::move(factory); }

    // 0 idle, 1 measuring.
    int measurementState() const { return status_; }
    // The scheduled time of the poll in flight: the time stamp of its point.
    double commOutDateTime() const { return commOutDateTime_; }

    // Starts a measurement at the interval of an interval list entry ("10秒",
    // "5分"); an entry without a number of at least 1 starts nothing. The
    // first poll goes out at once.
    void realStart(const QString& intervalText);
    // Ends the measurement: the port closes, the panel shows the logger
    // again, the window becomes an ordinary data window and offers to save.
    // Without a measurement it still closes the port and redraws the panel.
    void realEnd();
    // The point(s) of one answer; ignored while idle.
    void addMeasuredData(std::shared_ptr<DataSet> added);
    // The answer of the poll in flight cannot be read: that sample is
    // skipped, or at the limit the measurement ends with the communication
    // error message.
    void answerUnreadable();
    // The follow box ticked: the axes show the present range and the user
    // may not change them; unticked: the user may.
    void dispChangeEnableUpdate();
    // Lets go of the data window and its controls.
    void clearControls();
    // The data window is closing: the measurement stops; the window offers
    // to save by itself.
    void onRealTimeWindowCloseQuery();
    // One tick of the poll timer (the window's, or before the first point
    // the controller's own): the next poll when it is due.
    void onRealTimerTimeout();

    // The window receiving the points; null before the first point.
    DataWindow* measurementWindow() const;
    // The interval in days and as chosen (unit 0 seconds, 1 minutes).
    double interval() const { return interval_; }
    int intervalValue() const { return intervalValue_; }
    IntervalUnit intervalUnit() const { return intervalUnit_; }
    // Scheduled time of the next poll.
    double nextTime() const { return nextTime_; }
    // Width and present range of the time axis while it follows the data;
    // the range is unset before the first point.
    double displaySpan() const { return displaySpan_; }
    std::optional<double> displayStart() const { return displayStart_; }
    std::optional<double> displayEnd() const { return displayEnd_; }

  private:
    void resetState();
    void sendPoll();
    // The timer that paces the polls: the window's once it is open, the
    // controller's own before; null when the window went without telling.
    QTimer* pollTimer();
    std::int64_t elapsedMs();
    void openDataWindow(const std::shared_ptr<DataSet>& data);
    void bind(DataWindow* form);
    void updateDisplayRange(const DataSet& data);
    // Puts the follow state on the graph's axes; true when that laid the
    // graph out (and so drew it).
    bool applyFollowAxes();
    // What ending and the window's closing share: the schedule stops, the
    // port closes, the panel is redrawn and the window's controls are those
    // of an ordinary window.
    void stopMeasuring();

    DataWindowFactory factory_;
    int status_ = 0;
    double commOutDateTime_ = 0;

    double interval_ = 0;
    int intervalValue_ = 0;
    IntervalUnit intervalUnit_ = IntervalUnit::Seconds;
    double startTime_ = 0;
    std::int64_t intervalMs_ = 0;
    // Polls sent so far; the next is due at this many intervals.
    std::int64_t sent_ = 0;
    double nextTime_ = 0;
    std::uint32_t lastTick_ = 0;
    std::int64_t elapsedMs_ = 0;

    double displaySpan_ = 0;
    std::optional<double> displayStart_;
    std::optional<double> displayEnd_;
    // Per channel (index 0 is channel 1): the points of the lowest and the
    // highest value since the time axis last moved on.
    std::vector<int> minIndex_;
    std::vector<int> maxIndex_;

    // Unreadable answers since the last point.
    int unreadable_ = 0;
    QTimer* ownTimer_;

    QPointer<DataWindow> window_;
    // A window was opened for this measurement (it may be gone since).
    bool windowOpened_ = false;
    QList<QMetaObject::Connection> bindings_;
};
