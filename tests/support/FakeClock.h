#pragma once

#include <QCoreApplication>

#include "platform/TickClock.h"

// Test double: a clock the test sets and advances. With a step, every read of
// the tick counter moves it on. A wait for events handles what is pending and
// moves the clock on by the time asked for instead of sleeping, so waits end
// at once in wall time, after one round of events each.
class FakeClock : public TickClock {
  public:
    std::uint32_t tickCount() override {
        const std::uint32_t t = tick;
        tick += step;
        now_ += step / 86400000.0;
        return t;
    }
    double now() override { return now_; }
    void waitForEvents(int ms) override {
        ++waits;
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (ms > 0) advance(static_cast<std::uint32_t>(ms));
    }
    void advance(std::uint32_t ms) {
        tick += ms;
        now_ += ms / 86400000.0;
    }

    std::uint32_t tick = 0;
    std::uint32_t step = 1;
    double now_ = 45000.5;
    // Calls of waitForEvents.
    int waits = 0;
};
