#pragma once

#include "platform/TickClock.h"

// Test double: a clock the test sets and advances. With a step, every read of
// the tick counter moves it on, so event-pumping waits end without wall time.
class FakeClock : public TickClock {
  public:
    std::uint32_t tickCount() override {
        const std::uint32_t t = tick;
        tick += step;
        now_ += step / 86400000.0;
        return t;
    }
    double now() override { return now_; }
    void advance(std::uint32_t ms) {
        tick += ms;
        now_ += ms / 86400000.0;
    }

    std::uint32_t tick = 0;
    std::uint32_t step = 1;
    double now_ = 45000.5;
};
