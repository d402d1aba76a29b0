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
#include "link/RealTimeSchedule.h"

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
// Polls follow a `RealTimeSchedule`. A poll whose answer cannot be read is
// skipped and the schedule goes on; several such answers in a row end the
// measurement as a communication error.
class RealTimeMeasurement : public QObject {
    Q_OBJECT
  public:
    // Creates a hidden data window among the main window's child windows.
    using DataWindowFactory = std::function<DataWindow*()>;

    static constexpr int MAX_POINTS = RealTimeSchedule::MAX_POINTS;
    static constexpr int TIMER_MS = RealTimeSchedule::TIMER_MS;
    static constexpr int UNREADABLE_LIMIT = RealTimeSchedule::UNREADABLE_LIMIT;

    explicit RealTimeMeasurement(QObject* parent = nullptr);
    ~RealTimeMeasurement() override;

    void setDataWindowFactory(DataWindowFactory factory) { factory_ = std::move(factory); }

    // 0 idle, 1 measuring.
    int measurementState() const { return status_; }
    // The scheduled time of the poll in flight: the time stamp of its point.
    double commOutDateTime() const { return schedule_.commOutDateTime(); }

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
    double interval() const { return schedule_.interval(); }
    int intervalValue() const { return schedule_.intervalValue(); }
    IntervalUnit intervalUnit() const { return schedule_.intervalUnit(); }
    // Scheduled time of the next poll.
    double nextTime() const { return schedule_.nextTime(); }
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
    RealTimeSchedule schedule_;

    double displaySpan_ = 0;
    std::optional<double> displayStart_;
    std::optional<double> displayEnd_;
    // Per channel (index 0 is channel 1): the points of the lowest and the
    // highest value since the time axis last moved on.
    std::vector<int> minIndex_;
    std::vector<int> maxIndex_;

    QTimer* ownTimer_;

    QPointer<DataWindow> window_;
    // A window was opened for this measurement (it may be gone since).
    bool windowOpened_ = false;
    QList<QMetaObject::Connection> bindings_;
};
