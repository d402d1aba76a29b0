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
    // Handles the thread's events for at most `ms` milliseconds of this
    // clock, the thread asleep while none come; it may return sooner, once an
    // event has been handled. Event-pumping waits call it until their time is
    // up, so that a wait never spins.
    virtual void waitForEvents(int ms) = 0;
};
