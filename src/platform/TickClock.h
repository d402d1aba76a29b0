#pragma once

#include <cstdint>

// The millisecond tick counter and the local clock.
class TickClock {
  public:
    virtual ~TickClock() = default;
    // Milliseconds since an arbitrary origin; wraps at 2^32.
    virtual std::uint32_t tickCount() = 0;
    // Local date and time as a day count since 1899-12-30 00:00.
    virtual double now() = 0;
    // Called by event-pumping waits between rounds of event processing, so a
    // real clock can yield the processor instead of spinning.
    virtual void idle() {}
};
