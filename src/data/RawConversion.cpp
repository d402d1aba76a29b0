/*
 * Turns raw converter readings into volts, ranged voltages, current, microvolts, ohms and a
 * thermocouple temperature. Every voltage path goes through adcRawToVolt. The thermocouple
 * temperature combines two readings: the thermistor reading gives the cold junction through the
 * NTC curve, and the other reading gives the thermocouple voltage.
 */
#include "data/RawConversion.h"

#include "data/NtcThermistor.h"
#include "data/TypeKThermocouple.h"

namespace RawConversion {

namespace {

constexpr double kReferenceVolt = 1.17;
constexpr double kMidScale = 32768.0;
constexpr double kThermocoupleGain = 16.0;
constexpr double kThermistorScale = 65536.0;
constexpr double kThermistorDivisor = 4.0;
constexpr double kThermistorAmpere = 0.00001;
constexpr double kThermocoupleCapCelsius = 1300.0;

double limit(double v, double bound) {
    if (v > bound) v = bound;
    if (v < -bound) v = -bound;
    return v;
}

}  // namespace

double adcRawToVolt(double raw) {
    // Higher readings give lower volts: raw 0 gives +1.17 V, raw 32768 gives 0 V and raw 65536
    // gives -1.17 V.
    return kReferenceVolt * ((kMidScale - raw) / kMidScale);
}

double rawToVoltage30(double raw) {
    return limit(26.641 * adcRawToVolt(raw), 30.0);
}

double rawToVoltage10(double raw) {
    return limit(11.0 * adcRawToVolt(raw), 10.0);
}

double rawToCurrent(double raw) {
    return limit(100.0 * adcRawToVolt(raw), 100.0);
}

double thermocoupleRawToMicrovolt(double raw) {
    return 1000000.0 * (adcRawToVolt(raw) / kThermocoupleGain);
}

double thermistorRawToOhm(double raw) {
    return ((1.0 * (raw / kThermistorScale)) / kThermistorDivisor) / kThermistorAmpere;
}

double thermocoupleRawToCelsius(double raw1, double raw2) {
    const double coldJunction = NtcThermistor::ntcOhmToCelsius(thermistorRawToOhm(raw2));
    double t = TypeKThermocouple::typeKTemperature(thermocoupleRawToMicrovolt(raw1), coldJunction);
    if (t > kThermocoupleCapCelsius) t = kThermocoupleCapCelsius;
    return t;
}

}  // namespace RawConversion
