#pragma once

// The loggers' analogue front end: raw converter readings to engineering units.
namespace RawConversion {

double adcRawToVolt(double raw);
double rawToVoltage30(double raw);
double rawToVoltage10(double raw);
double rawToCurrent(double raw);
double thermocoupleRawToMicrovolt(double raw);
double thermistorRawToOhm(double raw);
double thermocoupleRawToCelsius(double raw1, double raw2);

}  // namespace RawConversion
