#pragma once

// Humidity sensor (Sensirion SHT1x/SHT7x, 3 V, 14-bit temperature, 12-bit
// humidity) conversions and the Magnus dew point.
namespace HumiditySensor {

struct TemperatureHumidity {
    double celsius;
    double humidity;
};

double ShtRawToCelsius(double so_t);
// Inverse of ShtRawToCelsius; not rounded.
double ShtCelsiusToRaw(double celsius);
TemperatureHumidity ShtRawToHumidity(double so_t, double so_rh);
double DewPointCelsius(double celsius, double humidity);

}  // namespace HumiditySensor
