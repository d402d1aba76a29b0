#pragma once

// NTC thermistor (10 kΩ at 25 °C) resistance to temperature.
namespace NtcThermistor {

double ntcOhmToCelsius(double ohm);

}  // namespace NtcThermistor
