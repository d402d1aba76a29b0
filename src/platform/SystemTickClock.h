#pragma once

#include <QElapsedTimer>

#include "platform/TickClock.h"

class SystemTickClock : public TickClock {
  public:
    SystemTickClock();
    std::uint32_t tickCount() override;
    double now() override;
    void idle() override;

  private:
    QElapsedTimer timer_;
};
