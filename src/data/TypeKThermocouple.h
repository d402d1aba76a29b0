#pragma once

#include <vector>

// Type K thermocouple reference table (IEC 60584-1 / JIS C 1602, reference
// junction at 0 °C) and cold-junction compensation.
namespace TypeKThermocouple {

struct Row {
    int celsius;
    int microvolt;
};

// The 1643 rows from -270 °C to 1372 °C, built on first use.
const std::vector<Row>& table();

double typeKMicrovoltToCelsius(double microvolt);
double typeKCelsiusToMicrovolt(double celsius);
double typeKTemperature(double measuredMicrovolt, double coldJunctionCelsius);

}  // namespace TypeKThermocouple
