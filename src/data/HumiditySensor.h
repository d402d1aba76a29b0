#pragma once

// Humidity sensor (Sensirion SHT1x/SHT7x, 3 V, 14-bit temperature, 12-bit
// humidity) conversions and the Magnus dew point.
namespace HumiditySensor {

struct TemperatureHumidity {
    double celsius;
    double humidity;
};

double shtRawToCelsius(double rawTemperature);
// Inverse of shtRawToCelsius; not rounded.
double shtCelsiusToRaw(double celsius);
TemperatureHumidity shtRawToHumidity(double rawTemperature, double rawHumidity);
double dewPointCelsius(double celsius, double humidity);

}  // namespace HumiditySensor
