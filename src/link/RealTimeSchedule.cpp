/*
 * Keeps the timing of a real-time measurement. start fixes the interval in days and in
 * milliseconds and the start time; takePoll hands out each stamp as the start plus a multiple of
 * the interval; due compares the tick-counted elapsed milliseconds with the polls already sent.
 * start must come first, since it resets every field.
 */
#include "link/RealTimeSchedule.h"

#include "catalogue/Catalogue.h"
#include "data/DataSet.h"
#include "data/Series.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinutesPerDay = 1440.0;

}  // namespace

bool RealTimeSchedule::parseInterval(const QString& entry, int& value, IntervalUnit& unit) {
    const QString text = entry.trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit()) ++digits;
    bool ok = false;
    const int number = text.left(digits).toInt(&ok);
    // With no leading digit the text is empty and toInt rejects it; zero is refused as well.
    if (!ok || number < 1) return false;
    value = number;
    // Any entry without the minute word counts as seconds.
    unit = text.contains(catalogue().Lang_MINUTE()) ? IntervalUnit::Minutes : IntervalUnit::Seconds;
    return true;
}

void RealTimeSchedule::start(int value, IntervalUnit unit) {
    *this = RealTimeSchedule();
    const bool minutes = unit == IntervalUnit::Minutes;
    intervalValue_ = value;
    intervalUnit_ = unit;
    // For example, 5 minutes gives 5/1440 of a day and 300000 ms.
    interval_ = minutes ? value / kMinutesPerDay : value / kSecondsPerDay;
    intervalMs_ = static_cast<std::int64_t>(value) * (minutes ? 60000 : 1000);
    startTime_ = Platform::clock().now();
    lastTick_ = Platform::clock().tickCount();
    nextTime_ = startTime_;
}

double RealTimeSchedule::takePoll() {
    commOutDateTime_ = nextTime_;
    sent_ += 1;
    // Each stamp from the start, not from the stamp before, so that no
    // rounding adds up over half a million points.
    nextTime_ = startTime_ + static_cast<double>(sent_) * interval_;
    return commOutDateTime_;
}

std::int64_t RealTimeSchedule::elapsedMs() {
    // Summed in steps, so that the counter's wrap after 49 days is no end.
    const std::uint32_t now = Platform::clock().tickCount();
    // The unsigned subtraction gives the true step even across the wrap: from 4294967290 to 10 it
    // is 16.
    elapsedMs_ += static_cast<std::uint32_t>(now - lastTick_);
    lastTick_ = now;
    return elapsedMs_;
}

bool RealTimeSchedule::due() {
    return elapsedMs() >= sent_ * intervalMs_;
}

void RealTimeSchedule::prepareFirstPoint(DataSet& first) {
    first.dataType->changeBaseValue(1, 1);
    first.setDataWindowType(1);
}

void RealTimeSchedule::stampInterval(DataSet& data) const {
    if (!data.hardStatus) return;
    data.hardStatus->interval = intervalValue_;
    data.hardStatus->intervalUnit = intervalUnit_;
}
