#pragma once

#include <memory>

#include "data/Class_OneData.h"

// Raw logger readings before the model converts them: point i of both series
// belongs to logger record i. What each series holds depends on the model.
class Class_SensorData {
  public:
    std::shared_ptr<Class_OneData> Data1 = std::make_shared<Class_OneData>();
    std::shared_ptr<Class_OneData> Data2 = std::make_shared<Class_OneData>();
};
