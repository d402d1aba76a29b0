#pragma once

#include <optional>

// Physical range of each kind of value: the default display range of a channel
// and the default range of its data conversion. Empty for kinds without one.
namespace Constant {

std::optional<double> kindValueMin(int code);
std::optional<double> kindValueMax(int code);

}  // namespace Constant
