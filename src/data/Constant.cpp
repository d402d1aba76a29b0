/*
 * Gives each value kind's physical range by code. Temperatures run from absolute zero, -273.15, to
 * 3000 Celsius, with the Fahrenheit codes 12 and 15 converted from those numbers through
 * ApplicationStatus. Humidity runs from 0 to 100, and codes 16, 17 and 18 have symmetric ranges of
 * 10, 100 and 30. Any other code has no range.
 */
#include "data/Constant.h"

#include "core/ApplicationStatus.h"

namespace Constant {

std::optional<double> kindValueMin(int code) {
    switch (code) {
        case 11:
        case 14:
            return -273.15;
        case 12:
        case 15:
            return ApplicationStatus::celsiusToFahrenheit(-273.15);
        case 13:
            return 0.0;
        case 16:
            return -10.0;
        case 17:
            return -100.0;
        case 18:
            return -30.0;
        default:
            return std::nullopt;
    }
}

std::optional<double> kindValueMax(int code) {
    switch (code) {
        case 11:
        case 14:
            return 3000.0;
        case 12:
        case 15:
            return ApplicationStatus::celsiusToFahrenheit(3000);
        case 13:
            return 100.0;
        case 16:
            return 10.0;
        case 17:
            return 100.0;
        case 18:
            return 30.0;
        default:
            return std::nullopt;
    }
}

}  // namespace Constant
