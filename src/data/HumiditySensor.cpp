#include "data/HumiditySensor.h"

#include <cmath>

namespace HumiditySensor {

namespace {

// Data sheet coefficients: 3 V supply, 14-bit temperature, 12-bit humidity.
constexpr double kD1 = -39.6;
constexpr double kD2 = 0.01;
constexpr double kQuadratic = -2e-8;  // on (SO_T - 7000)^2
constexpr double kQuadraticCentre = 7000.0;
constexpr double kC1 = -4.0;
constexpr double kC2 = 0.0405;
constexpr double kC3 = -2.8e-6;
constexpr double kT1 = 0.01;
constexpr double kT2 = 0.00008;
constexpr double kHumidityFloor = 0.01;

}  // namespace

double shtRawToCelsius(double rawTemperature) {
    const double d = rawTemperature - kQuadraticCentre;
    return (rawTemperature * kD2 + kD1) + d * d * kQuadratic;
}

double shtCelsiusToRaw(double celsius) {
    const double a = kQuadratic;
    const double b = kD2 - 2.0 * kQuadraticCentre * kQuadratic;
    const double c = kQuadratic * kQuadraticCentre * kQuadraticCentre + kD1;
    return (std::sqrt(b * b - 4.0 * a * (c - celsius)) - b) / (2.0 * a);
}

TemperatureHumidity shtRawToHumidity(double rawTemperature, double rawHumidity) {
    const double t = shtRawToCelsius(rawTemperature);
    const double linear = (rawHumidity * kC2 + kC1) + rawHumidity * rawHumidity * kC3;
    double rh = linear + (rawHumidity * kT2 + kT1) * (t - 25.0);
    // A saturated sensor may read above 100 %RH; that is passed on as it is.
    if (rh < kHumidityFloor) rh = kHumidityFloor;
    return {t, rh};
}

double dewPointCelsius(double celsius, double humidity) {
    // Magnus parameters over ice below 0 °C, over water from 0 °C.
    const bool ice = celsius < 0.0;
    const double tn = ice ? 272.62 : 243.12;
    const double m = ice ? 22.46 : 17.62;
    const double rh = humidity < kHumidityFloor ? kHumidityFloor : humidity;
    const double h = std::log(rh / 100.0) + (m * celsius) / (tn + celsius);
    return tn * h / (m - h);
}

}  // namespace HumiditySensor
