#pragma once

#include <memory>

#include "data/Series.h"

// Raw logger readings before the model converts them: point i of both series
// belongs to logger record i. What each series holds depends on the model.
class RawReadings {
  public:
    std::shared_ptr<Series> data1 = std::make_shared<Series>();
    std::shared_ptr<Series> data2 = std::make_shared<Series>();
};
