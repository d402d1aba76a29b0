#pragma once

#include <QtGlobal>
#include <utility>

// The physical world in front of the simulated sensors: smooth, plausible
// signals over time, and the sensor and converter curves that turn them into
// the raw readings the firmware stores and reports.
class SimSignals {
  public:
    // Raw readings (first, second) of a logger of the given kind (0 voltage 30 V,
    // 1 voltage 10 V, 2 current, 3 SHT temperature/humidity, 4 type K) at a
    // moment given in seconds of the logger clock. Kinds with one reading give 0
    // as the second.
    static std::pair<quint16, quint16> rawAt(int kind, double seconds);

    // The signals themselves.
    static double airCelsiusAt(double seconds);            // about 20..30 °C
    static double humidityAt(double seconds);              // about 40..60 %RH
    static double probeCelsiusAt(double seconds);          // thermocouple tip, about 60..240 °C
    static double coldJunctionCelsiusAt(double seconds);   // about 23..27 °C
    static double inputVoltsAt(int kind, double seconds);  // volts, or mA for the current kind

    // Sensor curves.
    static quint16 shtTemperatureRaw(double celsius);       // SO_T, 14 bit
    static quint16 shtHumidityRaw(double rh, quint16 soT);  // SO_RH, 12 bit
    static double shtCelsius(double soT);
    static quint16 adcRaw(double volts);  // mid-scale 32768, reference 1.17 V, inverted
    static double typeKMicrovolt(double celsius);
    static quint16 thermistorRaw(double celsius);
};
