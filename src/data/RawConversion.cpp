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

double Limit(double v, double bound) {
    if (v > bound) v = bound;
    if (v < -bound) v = -bound;
    return v;
}

}  // namespace

double AdcRawToVolt(double raw) {
    return kReferenceVolt * ((kMidScale - raw) / kMidScale);
}

double RawToVoltage30(double raw) {
    return Limit(26.641 * AdcRawToVolt(raw), 30.0);
}

double RawToVoltage10(double raw) {
    return Limit(11.0 * AdcRawToVolt(raw), 10.0);
}

double RawToCurrent(double raw) {
    return Limit(100.0 * AdcRawToVolt(raw), 100.0);
}

double ThermocoupleRawToMicrovolt(double raw) {
    return 1000000.0 * (AdcRawToVolt(raw) / kThermocoupleGain);
}

double ThermistorRawToOhm(double raw) {
    return ((1.0 * (raw / kThermistorScale)) / kThermistorDivisor) / kThermistorAmpere;
}

double ThermocoupleRawToCelsius(double raw1, double raw2) {
    const double coldJunction = NtcThermistor::NtcOhmToCelsius(ThermistorRawToOhm(raw2));
    double t = TypeKThermocouple::TypeKTemperature(ThermocoupleRawToMicrovolt(raw1), coldJunction);
    if (t > kThermocoupleCapCelsius) t = kThermocoupleCapCelsius;
    return t;
}

}  // namespace RawConversion
