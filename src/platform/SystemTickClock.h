/*
 * Implements the tick clock with an elapsed timer that starts when the clock is constructed.
 */
#pragma once

#include <QElapsedTimer>

#include "platform/TickClock.h"

class SystemTickClock : public TickClock {
  public:
    SystemTickClock();
    std::uint32_t tickCount() override;
    double now() override;
    void waitForEvents(int ms) override;

  private:
    QElapsedTimer timer_;
};
