#pragma once

#include <QString>
#include <cstdint>

#include "data/LoggerStatus.h"

class DataSet;

// When the polls of a real-time measurement go out and what each point is
// stamped with; the window's measurement and the command line's keep the
// same one.
//
// Polls are due at exact multiples of the interval from the start, counted on
// the platform's tick counter so that a change of the computer's clock
// neither stalls nor hurries them; each point is stamped with the local time
// of the start plus its multiple. A poll is sent only once the previous one
// has come back, so there is never more than one in flight; one that comes
// back late lets the next go at the next look, still stamped on the schedule.
class RealTimeSchedule {
  public:
    // Points after which a measurement ends.
    static constexpr int MAX_POINTS = 500000;
    // How often the schedule is looked at while a measurement runs.
    static constexpr int TIMER_MS = 100;
    // Unreadable answers in a row that end a measurement.
    static constexpr int UNREADABLE_LIMIT = 3;

    // The interval of an interval list entry ("10秒", "5分"): its leading
    // number in the unit its word names; false for an entry without a number
    // of at least 1.
    static bool parseInterval(const QString& entry, int& value, IntervalUnit& unit);

    // Starts at the clock's present time; the first poll is due at once.
    void start(int value, IntervalUnit unit);
    // The poll about to go out: its time stamp, which becomes
    // `commOutDateTime`, and the next one scheduled.
    double takePoll();
    // The next poll's time has come.
    bool due();

    // A point came back; an unreadable answer instead: true once there were
    // `UNREADABLE_LIMIT` in a row.
    void pointArrived() { unreadable_ = 0; }
    bool answerUnreadable() { return ++unreadable_ >= UNREADABLE_LIMIT; }

    // The first point's data set becomes the measurement's: its first time
    // stamp is the base of the others, and it is a real-time recording.
    static void prepareFirstPoint(DataSet& first);
    // The measurement's interval in its status, as its file reports it.
    void stampInterval(DataSet& data) const;

    // The interval in days and as chosen.
    double interval() const { return interval_; }
    int intervalValue() const { return intervalValue_; }
    IntervalUnit intervalUnit() const { return intervalUnit_; }
    double nextTime() const { return nextTime_; }
    // The time stamp of the poll in flight.
    double commOutDateTime() const { return commOutDateTime_; }

  private:
    std::int64_t elapsedMs();

    double interval_ = 0;
    int intervalValue_ = 0;
    IntervalUnit intervalUnit_ = IntervalUnit::Seconds;
    double startTime_ = 0;
    std::int64_t intervalMs_ = 0;
    // Polls sent so far; the next is due at this many intervals.
    std::int64_t sent_ = 0;
    double nextTime_ = 0;
    double commOutDateTime_ = 0;
    std::uint32_t lastTick_ = 0;
    std::int64_t elapsedMs_ = 0;
    int unreadable_ = 0;
};
