#include "data/TypeKThermocouple.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace TypeKThermocouple {

namespace {

constexpr int kFirstCelsius = -270;
constexpr int kLastCelsius = 1372;

// Type K reference function of IEC 60584-1 (NIST ITS-90), in mV for t in °C.
constexpr std::array<double, 11> kBelowZero = {
    0.000000000000E+00,  0.394501280250E-01,  0.236223735980E-04,  -0.328589067840E-06,
    -0.499048287770E-08, -0.675090591730E-10, -0.574103274280E-12, -0.310888728940E-14,
    -0.104516093650E-16, -0.198892668780E-19, -0.163226974860E-22};
constexpr std::array<double, 10> kAboveZero = {
    -0.176004136860E-01, 0.389212049750E-01,  0.185587700320E-04, -0.994575928740E-07,
    0.318409457190E-09,  -0.560728448890E-12, 0.560750590590E-15, -0.320207200030E-18,
    0.971511471520E-22,  -0.121047212750E-25};
constexpr double kA0 = 0.118597600000E+00;
constexpr double kA1 = -0.118343200000E-03;
constexpr double kA2 = 0.126968600000E+03;

template <std::size_t N>
double horner(const std::array<double, N>& c, double t) {
    double sum = 0.0;
    for (std::size_t i = N; i-- > 0;) sum = sum * t + c[i];
    return sum;
}

double referenceMillivolt(double t) {
    if (t < 0.0) return horner(kBelowZero, t);
    const double d = t - kA2;
    return horner(kAboveZero, t) + kA0 * std::exp(kA1 * d * d);
}

std::vector<Row> buildTable() {
    std::vector<Row> rows;
    rows.reserve(kLastCelsius - kFirstCelsius + 1);
    for (int t = kFirstCelsius; t <= kLastCelsius; ++t) {
        rows.push_back({t, static_cast<int>(std::lround(referenceMillivolt(t) * 1000.0))});
    }
    return rows;
}

// Table lookup with linear interpolation; `Key` and `Result` pick the columns.
// A coarse pass in steps of about the square root of the row count finds the
// neighbourhood, a fine pass the first row whose key lies above the input.
template <typename Key, typename Result>
double lookup(double x, Key key, Result result) {
    const std::vector<Row>& rows = table();
    const int last = static_cast<int>(rows.size()) - 1;
    const int step = static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(rows.size()))));

    int lo = 1;
    for (int i = step; i <= last; i += step) {
        if (x < key(rows[i])) break;
        lo = i;
    }
    int u = last;
    for (int j = lo; j <= last; ++j) {
        if (x < key(rows[j])) {
            u = j;
            break;
        }
    }

    const double k0 = key(rows[u - 1]);
    const double k1 = key(rows[u]);
    const double r0 = result(rows[u - 1]);
    const double r1 = result(rows[u]);
    // Multiplying before dividing keeps whole-number rows exact at both segment ends.
    const double value = r0 + (x - k0) * (r1 - r0) / (k1 - k0);

    if (value > result(rows[last])) return result(rows[last]);
    // Below the table there is nothing to extrapolate towards: hold the coldest row.
    if (value < result(rows[0])) return result(rows[0]);
    return value;
}

double celsiusOf(const Row& row) {
    return row.celsius;
}
double microvoltOf(const Row& row) {
    return row.microvolt;
}

}  // namespace

const std::vector<Row>& table() {
    static const std::vector<Row> rows = buildTable();
    return rows;
}

double typeKMicrovoltToCelsius(double microvolt) {
    return lookup(microvolt, microvoltOf, celsiusOf);
}

double typeKCelsiusToMicrovolt(double celsius) {
    return lookup(celsius, celsiusOf, microvoltOf);
}

double typeKTemperature(double measuredMicrovolt, double coldJunctionCelsius) {
    return typeKMicrovoltToCelsius(typeKCelsiusToMicrovolt(coldJunctionCelsius) +
                                   measuredMicrovolt);
}

}  // namespace TypeKThermocouple
