/*
 * Produces smooth synthetic readings over simulated seconds and turns them into the raw values a
 * logger of each kind stores. Each physical signal is a baseline plus two sine waves of different
 * periods. rawAt picks the signals for a model kind and passes them through the matching
 * converter. Voltage, current and thermocouple inputs use an inverted ADC scale.
 * Temperature/humidity uses the inverse of the SHT formulas. The cold junction uses a thermistor
 * divider.
 */
#include "SimSignals.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAdcReference = 1.17;
constexpr double kAdcMid = 32768.0;
constexpr double kThermocoupleGain = 16.0;

// Clamps before rounding, so out-of-range values saturate at 0 or at the given top instead of
// wrapping in quint16.
quint16 clampRaw(double value, double highest = 65535.0) {
    return static_cast<quint16>(std::lround(std::clamp(value, 0.0, highest)));
}

// The period is in seconds; phase is in radians.
double wave(double seconds, double period, double phase) {
    return std::sin(2.0 * kPi * seconds / period + phase);
}

// NTCG 10 kΩ thermistor, resistance ratio R/R25 every 5 °C from -40 °C.
constexpr std::array<double, 34> kNtcRatio = {
    18.85, 14.429, 11.133, 8.656, 6.779,  5.346, 4.245, 3.393,  2.728,  2.207, 1.796, 1.47,
    1.209, 1.0,    0.831,  0.694, 0.583,  0.491, 0.416, 0.354,  0.302,  0.259, 0.223, 0.192,
    0.167, 0.145,  0.127,  0.111, 0.0975, 0.086, 0.076, 0.0674, 0.0599, 0.0534};

}  // namespace

double SimSignals::airCelsiusAt(double s) {
    return 25.0 + 3.5 * wave(s, 1800.0, 0.0) + 0.8 * wave(s, 173.0, 1.0);
}

double SimSignals::humidityAt(double s) {
    return 50.0 - 7.0 * wave(s, 1800.0, 0.3) + 1.5 * wave(s, 241.0, 2.0);
}

double SimSignals::probeCelsiusAt(double s) {
    return 150.0 + 80.0 * wave(s, 1200.0, 0.0) + 5.0 * wave(s, 97.0, 0.5);
}

double SimSignals::coldJunctionCelsiusAt(double s) {
    return 25.0 + 1.5 * wave(s, 3600.0, 1.2);
}

double SimSignals::inputVoltsAt(int kind, double s) {
    switch (kind) {
        case 0:
            return 12.0 + 9.0 * wave(s, 900.0, 0.0) + 1.0 * wave(s, 61.0, 0.7);
        case 1:
            return 5.0 + 3.5 * wave(s, 900.0, 0.0) + 0.4 * wave(s, 61.0, 0.7);
        default:  // 4-20 mA loop
            return 12.0 + 6.0 * wave(s, 900.0, 0.0) + 0.5 * wave(s, 61.0, 0.7);
    }
}

// Kinds 0–2 fill only the first value, matching two-byte records; kinds 3 and 4 fill both.
std::pair<quint16, quint16> SimSignals::rawAt(int kind, double s) {
    switch (kind) {
        case 0:
            return {adcRaw(inputVoltsAt(0, s) / 26.641), 0};
        case 1:
            return {adcRaw(inputVoltsAt(1, s) / 11.0), 0};
        case 2:
            return {adcRaw(inputVoltsAt(2, s) / 100.0), 0};
        case 3: {
            // The temperature raw is made first because humidity compensation uses the temperature
            // decoded back from that raw.
            const quint16 soT = shtTemperatureRaw(airCelsiusAt(s));
            return {soT, shtHumidityRaw(humidityAt(s), soT)};
        }
        default: {
            const double cj = coldJunctionCelsiusAt(s);
            // The thermocouple sees only the difference between probe and cold junction, so the
            // cold junction's EMF is subtracted.
            const double microvolt = typeKMicrovolt(probeCelsiusAt(s)) - typeKMicrovolt(cj);
            return {adcRaw(microvolt * kThermocoupleGain / 1e6), thermistorRaw(cj)};
        }
    }
}

double SimSignals::shtCelsius(double soT) {
    return (soT * 0.01 - 39.6) + (soT - 7000.0) * (soT - 7000.0) * -2e-8;
}

// Solves shtCelsius(s) = celsius as a quadratic in s. With a negative, this root is the smaller,
// positive one: 25 °C gives about 6461. The result is clamped to 14 bits.
quint16 SimSignals::shtTemperatureRaw(double celsius) {
    const double a = -2e-8;
    const double b = 0.01 + 2.0 * 7000.0 * 2e-8;
    const double c = -2e-8 * 7000.0 * 7000.0 - 39.6;
    const double s = (std::sqrt(b * b - 4.0 * a * (c - celsius)) - b) / (2.0 * a);
    return clampRaw(s, 16383.0);
}

quint16 SimSignals::shtHumidityRaw(double rh, quint16 soT) {
    // RH = c1 + c2 h + c3 h² + (t1 + t2 h)(T - 25), solved for h.
    const double t = shtCelsius(soT) - 25.0;
    const double a = -2.8e-6;
    const double b = 0.0405 + 0.00008 * t;
    const double c = -4.0 + 0.01 * t - rh;
    // Picks the root in range; the result is clamped to 12 bits (4095).
    const double h = (-b + std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
    return clampRaw(h, 4095.0);
}

quint16 SimSignals::adcRaw(double volts) {
    // The scale is inverted: 0 V gives 32768, 1.17 V gives 0, and negative volts rise towards
    // 65535. For example, kind 1 at s = 0 is about 5.258 V; divided by 11 that is 0.478 V, giving
    // raw 19382.
    return clampRaw(kAdcMid - volts / kAdcReference * kAdcMid);
}

double SimSignals::typeKMicrovolt(double t) {
    // Type K reference function (IEC 60584-1), result in mV.
    double mv = 0.0;
    if (t < 0.0) {
        static constexpr std::array<double, 11> c = {0.0,
                                                     0.394501280250E-01,
                                                     0.236223735980E-04,
                                                     -0.328589067840E-06,
                                                     -0.499048287770E-08,
                                                     -0.675090591730E-10,
                                                     -0.574103274280E-12,
                                                     -0.310888728940E-14,
                                                     -0.104516093650E-16,
                                                     -0.198892668780E-19,
                                                     -0.163226974860E-22};
        // Horner evaluation from the highest coefficient down.
        for (std::size_t i = c.size(); i-- > 0;) mv = mv * t + c[i];
    } else {
        static constexpr std::array<double, 10> c = {
            -0.176004136860E-01, 0.389212049750E-01,  0.185587700320E-04, -0.994575928740E-07,
            0.318409457190E-09,  -0.560728448890E-12, 0.560750590590E-15, -0.320207200030E-18,
            0.971511471520E-22,  -0.121047212750E-25};
        for (std::size_t i = c.size(); i-- > 0;) mv = mv * t + c[i];
        // This term is added only above 0 °C.
        mv += 0.118597600000 * std::exp(-0.118343200000E-03 * (t - 126.9686) * (t - 126.9686));
    }
    return mv * 1000.0;
}

quint16 SimSignals::thermistorRaw(double celsius) {
    // Log-linear interpolation of the ratio table, then the divider: raw = R · 65536 · 4 · 10 µA.
    const double pos = std::clamp((celsius + 40.0) / 5.0, 0.0, 32.999);
    const auto i = static_cast<std::size_t>(pos);
    const double f = pos - static_cast<double>(i);
    const double logRatio =
        std::log10(kNtcRatio[i]) + f * (std::log10(kNtcRatio[i + 1]) - std::log10(kNtcRatio[i]));
    const double ohm = 10000.0 * std::pow(10.0, logRatio);
    return clampRaw(ohm * 65536.0 * 4.0 * 0.00001);
}
