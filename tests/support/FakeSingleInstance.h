#pragma once

#include "platform/SingleInstance.h"

// Test double: says whether another instance is "running".
class FakeSingleInstance : public SingleInstance {
  public:
    bool acquire() override { return !otherRunning; }
    bool otherRunning = false;
};
