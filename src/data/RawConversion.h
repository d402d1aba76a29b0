#pragma once

// The loggers' analogue front end: raw converter readings to engineering units.
namespace RawConversion {

double AdcRawToVolt(double raw);
double RawToVoltage30(double raw);
double RawToVoltage10(double raw);
double RawToCurrent(double raw);
double ThermocoupleRawToMicrovolt(double raw);
double ThermistorRawToOhm(double raw);
double ThermocoupleRawToCelsius(double raw1, double raw2);

}  // namespace RawConversion
